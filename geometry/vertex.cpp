/*
 * Turns a point into a polygon vertex without caller data.
 */
#include "geometry/vertex.h"

t_vertex make_vertex(const t_point& p)
{
    return t_vertex(p.x, p.y, 0);
}
