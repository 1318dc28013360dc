#ifndef ZARN_GEOMETRY_EDGE_INTERSECTION_H
#define ZARN_GEOMETRY_EDGE_INTERSECTION_H

#include "geometry/arc.h"
#include "geometry/point.h"
#include "geometry/vertex.h"

// Meeting points of polygon edges and row queries for the nesting engine's
// offsetting and rasteriser. Every test takes the caller's tolerance; an angle of
// -1 marks that no meeting point was found. Pure and allocation free.

// x at height y on an edge: a straight edge from a to b (line_x_at_y), or the
// y-monotone arc piece edge itself (t_arc::x_at_y; a and b unused).
bool edge_x_at_y(const t_arc& edge, const t_point& a, const t_point& b, double& x, double y, double tol);
// The same with both ends of a straight edge excluded.
bool edge_x_at_y_strict(const t_arc& edge, const t_point& a, const t_point& b, double& x, double y,
                        double tol);

// Where the segment p0-p1, walked from ref (on its line) towards p1, first meets the
// edge from q0 to q1. For an arc edge, angle is the meeting point's angle about the
// edge's centre (-1 when none); for a straight edge angle is not written.
bool intersect_segment_with_edge(const t_point& p0, const t_point& p1, const t_point& q0, const t_point& q1,
                                 const t_point& ref, const t_arc& edge, t_vertex& out, double& angle,
                                 double tol);

// Where the arc, walked from from_angle towards its end angle, first meets the edge
// (an arc, or the straight edge from p0 to p1). angle_a is the meeting point's
// angle about the arc (-1 when none); angle_e its angle about an arc edge.
bool intersect_arc_with_edge(const t_point& p0, const t_point& p1, const t_arc& arc, double from_angle,
                             double tol, const t_arc& edge, t_vertex& out, double& angle_a, double& angle_e);

// First meeting of the segment p0-p1 with an edge: an arc edge as
// t_arc::intersects_edge, a straight edge from q0 to q1 as segments_intersect.
bool segment_meets_edge(const t_point& p0, const t_point& p1, const t_point& q0, const t_point& q1,
                        const t_arc& edge, t_point& out, double tol);

#endif
