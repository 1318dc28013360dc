#ifndef ZARN_NESTING_OFFSET_TRACE_H
#define ZARN_NESTING_OFFSET_TRACE_H

#include "geometry/point.h"
#include "geometry/polygon.h"
#include "nesting/nest_polygon.h"

#include <cstdint>

// The steps both cutter offsettings share: the raw offset of a cleaned outline
// (every edge moved sideways by a distance, neighbouring moved edges joined
// about their corner) and the walk along the raw offset that keeps one side of
// its loops. Lengths in the outline's units; tol is a length, or a sweep in
// degrees where arcs are compared. Pure apart from the records passed in.

// The side the edges move to, looking along the edge.
enum class t_offset_side
{
    right, // outward for a counter-clockwise outline
    left   // inward for a counter-clockwise outline
};

// Raw offset of outline (at least one vertex) into raw: edge 2i is edge i moved
// by d to the given side, edge 2i + 1 joins it to the next moved edge about
// corner i + 1. To the right every joint is a counter-clockwise arc of radius d
// (a loop at a concave corner). To the left a joint is a clockwise arc of
// radius d where the outline turns right at the corner and a straight edge
// elsewhere (where the moved edges overlap and cross).
void BuildRawOffset(const t_polygon& outline, double d, t_offset_side side, double tol, TNestPolygon& raw);

// Where a walk along the raw offset starts: a point on edge `edge`, with its
// angle about the edge's centre when the edge is an arc.
struct t_trace_start
{
    t_point point;
    int32_t edge;
    double angle;
};

// The lowest raw vertex or lowest arc point; equal heights go to the later
// candidate. It lies on the outer envelope of the raw offset.
t_trace_start FindLowestTraceStart(const t_polygon& raw, double tol);

// A point of the raw offset that lies on the envelope of an inward offset: the
// middle of the first piece of a raw edge, between two of its crossings with
// other raw edges, that keeps at least d from every edge of outline (the
// cleaned outline the raw offset was built from). False, start untouched, when
// no piece does: nothing of the outline is left.
bool FindInnerTraceStart(const t_polygon& raw, const t_polygon& outline, double d, double tol,
                         t_trace_start& start);

// Walks the raw offset from start, switching to the nearest crossing edge
// ahead each time, into result, whose arrays hold capacity entries; count is
// set to the vertices written. Returns false when the walk would overrun the
// arrays.
bool TraceEnvelope(const t_polygon& raw, const t_trace_start& start, t_polygon& result, int32_t capacity,
                   double tol);

// Every arc edge takes its start and end points from its two vertices.
void SetArcEndPoints(t_polygon& polygon);

#endif
