#ifndef ZARN_DRAWING_DRAWING_LINE_H
#define ZARN_DRAWING_DRAWING_LINE_H

#include "geometry/point.h"
#include "drawing/drawing_style.h"

// A line of a drawing in model units. It has a pen and no brush, and does not
// count for the drawing's extent. Owns nothing; plain value.
struct t_drawing_line
{
    double x1;
    double y1;
    double x2;
    double y2;
    t_drawing_pen pen;

    t_drawing_line() : x1(0.0), y1(0.0), x2(0.0), y2(0.0) {}
    t_drawing_line(double ax, double ay, double bx, double by) : x1(ax), y1(ay), x2(bx), y2(by) {}
    t_drawing_line(double ax, double ay, double bx, double by, const t_drawing_pen& p)
        : x1(ax), y1(ay), x2(bx), y2(by), pen(p)
    {
    }
    t_drawing_line(const t_point& a, const t_point& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
    t_drawing_line(const t_point& a, const t_point& b, const t_drawing_pen& p)
        : x1(a.x), y1(a.y), x2(b.x), y2(b.y), pen(p)
    {
    }
};

#endif
