#ifndef ZARN_DXF_DXF_INSERT_TRANSFORM_H
#define ZARN_DXF_DXF_INSERT_TRANSFORM_H

#include "geometry/point.h"

// Where an insert puts a point of its block: scaled about the origin by the
// insert's one scale, turned counter-clockwise about it by the rotation, then
// moved to the insertion point. Columns and rows of an insert are not
// applied. Plain values.
struct t_insert_transform
{
    double scale;
    double rotation; // degrees
    double x;
    double y;

    t_point apply(double px, double py) const
    {
        t_point p(px * scale, py * scale);
        p.rotate(t_point(0.0, 0.0), rotation);
        return t_point(p.x + x, p.y + y);
    }

    // The transform of an insert that stands in this block (its own scale,
    // rotation and insertion point inner_*), as seen from outside: inner's
    // point p lands where this one puts inner's T(p). Scales multiply and
    // rotations add, since a uniform scale and a turn commute.
    t_insert_transform then_inner(double inner_scale, double inner_rotation, double inner_x,
                                  double inner_y) const
    {
        const t_point at = apply(inner_x, inner_y);
        return {scale * inner_scale, rotation + inner_rotation, at.x, at.y};
    }
};

// The insert's scale when x and y scale alike by a positive finite number: a
// copy then keeps its shape, its arcs and the bulges of its polylines. 0
// otherwise (a stretched, flattened or mirrored copy).
double uniform_insert_scale(double scale_x, double scale_y);

#endif
