#ifndef ZARN_TESTS_SUPPORT_NESTING_OUTLINE_CHECKS_H
#define ZARN_TESTS_SUPPORT_NESTING_OUTLINE_CHECKS_H

#include "geometry/polygon.h"

#include <string>
#include <vector>

// Validity checks of outlines for the nesting tests: outlines are sampled into
// closed polylines (arcs in small steps) and tested geometrically, never against
// coordinates copied from the code under test.

struct t_outline_edge
{
    double x, y;   // the vertex the edge starts at
    bool arc;      // straight when false
    int direction; // 0 counter-clockwise, 1 clockwise
    double cx, cy; // arc centre
};

// A complete polygon: arc radii, end points and angles from the vertices, box,
// area and perimeter updated.
t_polygon make_outline(const std::vector<t_outline_edge>& edges);

// The closed polyline of an outline: straight edges in 16 pieces, arcs in steps of
// at most 360 / steps_per_turn degrees from their stored start angle and sweep.
std::vector<t_point> sample_outline(const t_polygon& polygon, int steps_per_turn = 720);

// Signed area of a closed polyline (positive counter-clockwise), exact to the
// ring's own size wherever it lies.
double polyline_area(const std::vector<t_point>& ring);
// Even-odd test of p against a closed polyline.
bool polyline_contains(const std::vector<t_point>& ring, const t_point& p);
// Distance from p to a closed polyline.
double polyline_distance(const std::vector<t_point>& ring, const t_point& p);
// Whether two non-adjacent segments of the ring cross or touch.
bool polyline_self_intersects(const std::vector<t_point>& ring, double tol);

// The outline's polyline lies at distance d from the input outline's polyline
// everywhere (within eps), contains the input, runs counter-clockwise and does
// not cross itself. Returns an empty text when all hold, else what failed.
std::string check_offset_outline(const t_polygon& input, const t_polygon& grown, double d, double eps);

#endif
