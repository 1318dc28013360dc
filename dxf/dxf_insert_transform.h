#ifndef ZARN_DXF_DXF_INSERT_TRANSFORM_H
#define ZARN_DXF_DXF_INSERT_TRANSFORM_H

#include "geometry/arc.h"
#include "geometry/point.h"

// Where an insert puts a point of its block: taken from the block's base
// point (which lands on the insertion point), mirrored in x when the insert
// is drawn in a mirrored frame (dxf_object_frame.h), then scaled about the
// base point by the insert's one scale, turned counter-clockwise about it by
// the rotation, then moved to the insertion point. Rotation and insertion
// point are the drawing's (a mirrored frame's turn and x already flipped);
// the base point is the block's own. Each copy of an array insert has a
// transform of its own, moved to where the copy lands (dxf_insert_array.h).
// Plain values.
struct t_insert_transform
{
    double scale;
    double rotation; // degrees
    double x;
    double y;
    bool mirrored;
    double base_x; // the base point of the block placed: (0, 0) for a block drawn about the origin
    double base_y;

    t_point apply(double px, double py) const;
    // The same transform for a block with that base point.
    t_insert_transform from_base(double block_base_x, double block_base_y) const;
    // Where the block's arc lands, still counter-clockwise: centre and ends
    // placed, angles turned and brought into [0, 360), radius scaled, sweep
    // kept, direction 0. A mirrored insert mirrors the arc first, which swaps
    // its ends.
    t_arc place_arc(const t_arc& arc) const;
    // A bulge of the block's polyline as placed: the mirror turns an arc the
    // other way round; a uniform scale and a turn keep it (it is the tangent
    // of a quarter of the arc's angle).
    double place_bulge(double bulge) const;

    // The transform of an insert that stands in this block (its own scale,
    // rotation, insertion point inner_* and mirror), as seen from outside:
    // inner's point p lands where this one puts inner's T(p). Scales
    // multiply; a mirror here turns the inner rotation the other way, and
    // two mirrors cancel. Its base point is (0, 0): the blocks the inner
    // insert places give theirs (from_base).
    t_insert_transform then_inner(double inner_scale, double inner_rotation, double inner_x, double inner_y,
                                  bool inner_mirrored) const;

  private:
    // Where the block's point p lies from its base point.
    t_point from_base_point(const t_point& p) const;
    // apply for a point already taken from the base point and mirrored: the
    // scale, the turn and the move.
    t_point turn_and_move(double px, double py) const;
};

// The insert's scale when x and y scale alike by a positive finite number: a
// copy then keeps its shape, its arcs and the bulges of its polylines. 0
// otherwise (a stretched, flattened or mirrored copy).
double uniform_insert_scale(double scale_x, double scale_y);

#endif
