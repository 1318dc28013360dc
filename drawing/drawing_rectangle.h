#ifndef ZARN_DRAWING_DRAWING_RECTANGLE_H
#define ZARN_DRAWING_DRAWING_RECTANGLE_H

#include "geometry/point.h"
#include "drawing/drawing_style.h"

// An axis-parallel rectangle of a drawing in model units: (x, y) is the corner
// with the smallest coordinates, width and height extend toward larger ones.
// Owns nothing; plain value.
struct t_drawing_rectangle
{
    double x;
    double y;
    double width;
    double height;
    t_drawing_style style;

    t_drawing_rectangle() : x(0.0), y(0.0), width(0.0), height(0.0) {}
    t_drawing_rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}
    t_drawing_rectangle(double px, double py, double w, double h, const t_drawing_style& s)
        : x(px), y(py), width(w), height(h), style(s)
    {
    }
    t_drawing_rectangle(const t_point& corner, double w, double h)
        : x(corner.x), y(corner.y), width(w), height(h)
    {
    }
    t_drawing_rectangle(const t_point& corner, double w, double h, const t_drawing_style& s)
        : x(corner.x), y(corner.y), width(w), height(h), style(s)
    {
    }
};

#endif
