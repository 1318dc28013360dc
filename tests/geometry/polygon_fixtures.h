#ifndef ZARN_TESTS_GEOMETRY_POLYGON_FIXTURES_H
#define ZARN_TESTS_GEOMETRY_POLYGON_FIXTURES_H

#include "geometry/polygon.h"

#include <initializer_list>

// A polygon with straight edges through the given points.
inline t_polygon make_straight_polygon(std::initializer_list<t_point> points)
{
    t_polygon p(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const t_point& q : points)
        p.vertices[i++].assign_point(q);
    return p;
}

// Vertices (1, 0) and (-1, 0); edge 0 an arc of radius 1 about the origin,
// counter-clockwise through (0, 1) for direction 0, clockwise through (0, -1) for 1.
inline t_polygon make_half_disc(uint8_t direction)
{
    t_polygon p = make_straight_polygon({{1, 0}, {-1, 0}});
    p.arcs[0] = t_arc::from_points(direction, t_point(0, 0), t_point(1, 0), t_point(-1, 0), 0, 1e-6);
    return p;
}

#endif
