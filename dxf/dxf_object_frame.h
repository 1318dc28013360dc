#ifndef ZARN_DXF_DXF_OBJECT_FRAME_H
#define ZARN_DXF_DXF_OBJECT_FRAME_H

#include "geometry/arc.h"

#include <cstdint>

// How the frame a DXF entity is drawn in (its object frame, given by its
// extrusion direction, groups 210, 220 and 230) lies against the drawing's
// plane. Circles, arcs, 2D polylines (of both kinds) and inserts hold their
// coordinates in that frame; lines, splines and 3D polylines hold the
// drawing's own. A frame whose z axis is the drawing's has the drawing's x
// and y axes; one whose z axis points down (as CAD writes an entity after a
// mirror) has its x axis along the drawing's -x and its y axis along the
// drawing's y: seen from above, the entity lies mirrored in x.
enum class t_dxf_frame : uint8_t
{
    drawing,  // coordinates as the drawing's
    mirrored, // x (and z) point the other way
    tilted,   // not parallel to the drawing's plane, or no direction: cannot be laid flat
};

// The frame of an entity with that extrusion direction (any length). A
// direction counts as the drawing's z axis, up or down, when it leans from it
// by no more than the rounding of the numbers a file holds; the lean itself
// is then dropped with the z coordinates. A direction of length 0 or with a
// number that is not finite gives tilted.
t_dxf_frame dxf_frame_of(double dx, double dy, double dz);

// Where the point (x, y, z) of the frame with that extrusion direction (any
// length) lies seen from above: its x and y in the drawing, by the frame's
// axes as DXF derives them from the direction (the arbitrary axis rule).
// False, out unwritten, for a direction of length 0 or with a number that is
// not finite.
bool frame_point_seen_from_above(double dx, double dy, double dz, double x, double y, double z, t_point& out);

// A mirrored frame's x (or z, or a turn, or a bulge) as the drawing sees it:
// the opposite number, but 0 stays 0 rather than -0, so that a mirrored
// drawing shows no "-0".
inline double frame_flipped(double v)
{
    return 0.0 - v;
}

// An arc of a mirrored frame as the drawing sees it: the centre and the ends
// mirrored in x, and the ends swapped so that it still runs counter-clockwise
// (from the mirror of its end to the mirror of its start). Angles in [0, 360);
// radius, sweep, direction and the rest kept.
t_arc arc_seen_from_mirrored_frame(const t_arc& arc);

#endif
