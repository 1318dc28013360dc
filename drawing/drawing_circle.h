/*
 * Holds one circle as centre coordinates, radius and style; the centre can be given as two numbers
 * or as a point, of which only x and y are kept.
 */
#ifndef ZARN_DRAWING_DRAWING_CIRCLE_H
#define ZARN_DRAWING_DRAWING_CIRCLE_H

#include "geometry/point.h"
#include "drawing/drawing_style.h"

// A circle of a drawing in model units. Owns nothing; plain value.
struct t_drawing_circle
{
    double centre_x;
    double centre_y;
    double radius;
    // Constructors without a style argument leave this at its default: black pen of width 1, solid
    // white brush.
    t_drawing_style style;

    t_drawing_circle() : centre_x(0.0), centre_y(0.0), radius(0.0) {}
    t_drawing_circle(double cx, double cy, double r) : centre_x(cx), centre_y(cy), radius(r) {}
    t_drawing_circle(double cx, double cy, double r, const t_drawing_style& s)
        : centre_x(cx), centre_y(cy), radius(r), style(s)
    {
    }
    t_drawing_circle(const t_point& centre, double r) : centre_x(centre.x), centre_y(centre.y), radius(r) {}
    t_drawing_circle(const t_point& centre, double r, const t_drawing_style& s)
        : centre_x(centre.x), centre_y(centre.y), radius(r), style(s)
    {
    }
};

#endif
