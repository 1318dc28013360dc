#ifndef ZARN_NESTING_NEST_OUTLINE_AREAS_H
#define ZARN_NESTING_NEST_OUTLINE_AREAS_H

#include "geometry/item_shape.h"
#include "geometry/polygon.h"

// The tolerance with which the engine finds the angle of an arc's end about its
// centre: the precision, but never above the default precision of 1e-6. The
// angle test compares sines, cosines and radians with it, so a precision meant
// for lengths (0.5, say) would put an end near the top or bottom of its circle
// on the wrong side of the vertical through the centre: an arc of 37 degrees
// would be taken as a full circle, or as one of 30 degrees, and the part's
// area, box and raster would follow that other arc.
double ArcAngleTolerance(double precision);

// Completes the arc edges of an outline set through the engine's setters: every
// arc takes its start and end from its vertices, its radius from the start and
// its angles and sweep from both (angles within ArcAngleTolerance(tol)). An arc
// whose end lies off its circle by no more than rounding (tol, a length) first
// gets its centre moved along its chord so that both ends lie on its circle.
void RepairArcEdges(t_polygon& polygon, double tol);

// Repairs a hole outline (arcs, box, area) and returns its unsigned area; 0 for
// a hole without outline.
double RepairedHoleArea(t_item_shape& hole, double tol);

// Reverses an outline that runs clockwise, judged by its area with its arcs
// (doubled, not above tol, as the vertex test of make_counter_clockwise
// judges a straight outline). The vertex test alone reads an outline of two
// vertices (a half-moon, a lens) as clockwise whichever way it runs, and an
// outline whose arcs turn it against its vertices (a dome over a notch) the
// way its vertices run. Arc radii and sweeps must be up to date.
void MakeCounterClockwiseWithArcs(t_polygon& polygon, double tol);

#endif
