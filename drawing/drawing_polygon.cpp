/*
 * Copies the given polygon into a heap object that the entity owns until its destructor deletes
 * it.
 */
#include "drawing/drawing_polygon.h"

#include "geometry/polygon.h"

t_drawing_polygon::t_drawing_polygon() : outline(nullptr) {}

t_drawing_polygon::t_drawing_polygon(const t_polygon& polygon, const t_drawing_style& s)
    : style(s), outline(new t_polygon(polygon))
{
}

t_drawing_polygon::~t_drawing_polygon()
{
    delete outline;
    outline = nullptr;
}
