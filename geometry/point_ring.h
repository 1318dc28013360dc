#ifndef ZARN_GEOMETRY_POINT_RING_H
#define ZARN_GEOMETRY_POINT_RING_H

#include <cstdint>
#include <vector>

struct t_point;
struct t_polygon;

// A ring is a closed polyline in drawing units: its last point joins its
// first. The containment tests of holes, outlines and finished layouts read
// outlines as rings (arcs cut into chords); these are the rules they share.

// The containment tests cut arcs into chords of at most 10 degrees; such a
// chord leaves its arc by at most this part of the radius, which their
// comparisons allow.
constexpr double k_ring_chord_sag = 0.004;

// Whether p lies inside the ring, taken the even-odd way. A point on an edge
// may read either way; callers that care ask ring_distance as well.
bool ring_contains(const std::vector<t_point>& ring, const t_point& p);

// How far p lies from the nearest edge of the ring; INFINITY for no points.
double ring_distance(const std::vector<t_point>& ring, const t_point& p);

// The area the ring encloses, positive counter-clockwise (the shoelace sum).
double ring_area(const std::vector<t_point>& ring);

// The box of the ring's points. Returns false for no points and leaves the
// out-values unwritten.
bool ring_box(const std::vector<t_point>& ring, double& min_x, double& min_y, double& max_x, double& max_y);

// Arc i of a polygon read from its centre, direction and end vertices only
// (the derived angles of a placed or edited outline may be stale): the radius
// at its start vertex, the angle of that vertex about the centre and the
// sweep to the end vertex in (0, 2 pi] radians; turn is -1 for a clockwise
// arc, else 1. The polygon must hold vertices and arcs and i lie below count.
struct t_arc_from_ends
{
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    double turn = 1.0;
};
t_arc_from_ends arc_from_ends(const t_polygon& polygon, int32_t i);

// Appends the points between the arc's ends when it is cut into `chords`
// chords of equal angle (neither end vertex; nothing for one chord or fewer).
void append_arc_chords(const t_point& centre, const t_arc_from_ends& arc, int32_t chords,
                       std::vector<t_point>& points);

#endif
