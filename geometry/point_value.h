/*
 * Carries a point's coordinates together with one real number, which starts at 0 unless the caller
 * gives it.
 */
#ifndef ZARN_GEOMETRY_POINT_VALUE_H
#define ZARN_GEOMETRY_POINT_VALUE_H

#include "geometry/point.h"

// A point with a real value attached. Plain value.
struct t_point_value
{
    double x;
    double y;
    double value;

    t_point_value() : x(0.0), y(0.0), value(0.0) {}
    t_point_value(const t_point_value& other) = default;
    t_point_value& operator=(const t_point_value& other) = default;
    // Explicit, so a plain point never turns into a valued one unnoticed.
    explicit t_point_value(const t_point& p) : x(p.x), y(p.y), value(0.0) {}
    t_point_value(double px, double py, double v) : x(px), y(py), value(v) {}
};

#endif
