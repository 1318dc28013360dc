#ifndef ZARN_DXF_CONTOUR_CONTAINMENT_H
#define ZARN_DXF_CONTOUR_CONTAINMENT_H

#include "geometry/arc.h"
#include "geometry/bounding_box.h"
#include "geometry/point.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct t_circle;
struct t_dxf_chain;
struct t_dxf_circle;
struct t_list;
struct t_polygon;
class t_edge_height_index;

// Which linked contour or circle of a DXF import lies inside which. Contours
// are t_dxf_chain records whose vertices carry the arc edge that leaves them;
// only vertices are tested, so crossing outlines may count as inside. Layers
// compare byte for byte. Pure functions of their arguments.

// A contour cut for point tests: every arc edge split where it passes the top
// and the bottom of its circle, so that every piece is monotone in y. Piece k
// runs from points[k] to points[k + 1], the last back to points[0]. reach is
// derived: the box of the points and of the whole circle of every arc piece,
// beyond which (by more than the arc tolerance and rounding) contains()
// counts no point inside; the empty box when there are no points.
//
// A contour of many points tested often gets an index of its pieces by
// height (built by the tests themselves, so one thread at a time), with
// which a test looks only at the pieces at the point's height. Not copyable.
struct t_split_contour
{
    std::vector<t_point> points;
    std::vector<t_arc> pieces;
    t_bounding_box reach;

    explicit t_split_contour(const t_dxf_chain& contour);
    // The polygon's vertices and edges as they are (its derived values are
    // not needed).
    explicit t_split_contour(const t_polygon& polygon);
    t_split_contour(const t_split_contour&) = delete;
    t_split_contour& operator=(const t_split_contour&) = delete;
    ~t_split_contour();

    // Even-odd count along the ray from p towards +x; an edge counts when p's
    // height lies in the half-open range from its lower to its higher end.
    bool contains(const t_point& p) const;

  private:
    void split(const t_polygon& polygon);
    // Whether the ray from p towards +x crosses piece k, by the rule above.
    bool ray_crosses(size_t k, const t_point& p) const;

    // null until the contour has answered enough tests to pay for it
    mutable std::unique_ptr<t_edge_height_index> by_height;
    mutable uint32_t tests;
};

// The slack of the distance tests against a circle's radius.
constexpr double k_circle_radius_tolerance = 1e-6;

// Every vertex of inner inside outer.
bool contour_inside_contour(const t_dxf_chain& inner, const t_split_contour& outer);
// Every vertex within the radius (+1e-6) of the centre.
bool contour_inside_circle(const t_dxf_chain& contour, const t_circle& circle);
// The centres closer than the outer radius minus the inner one (strictly).
bool circle_inside_circle(const t_circle& inner, const t_circle& outer);
// No vertex of the contour nearer the centre than the radius (+1e-6), and the
// centre inside the contour.
bool circle_inside_contour(const t_circle& circle, const t_dxf_chain& contour, const t_split_contour& split);

// Inside at least one other member of the list on the item's own layer.
bool contour_inside_contour_list(const t_dxf_chain& item, const t_list& contours);
bool contour_inside_circle_list(const t_dxf_chain& item, const t_list& circles);
bool circle_inside_contour_list(const t_dxf_circle& item, const t_list& contours);
bool circle_inside_circle_list(const t_dxf_circle& item, const t_list& circles);

// Tests the import does not run itself, kept for callers that sort outlines
// by their boxes or test against plain straight chains.

// The index of the first item whose box lies in no other item's box, any
// layer: the contours count first in list order (0 .. contours.count - 1),
// then the circles (contours.count + k for circle k). -1 when there is none:
// both lists empty, or every item inside another's box (two equal boxes lie
// in each other). Contour boxes take their arc edges in; circle boxes are
// centre -/+ radius.
int32_t outermost_item_index(const t_list& contours, const t_list& circles);
// inner lies in outer, edges touching included (corner slack 2e-6).
bool boxes_nested(const t_bounding_box& inner, const t_bounding_box& outer);
// Even-odd test of p against the chain's vertices joined by straight edges
// (arc edges taken as chords), with the half-open height rule above. An empty
// chain holds nothing.
bool point_in_chain(const t_point& p, const t_dxf_chain& chain);
// Inside a same-layer member of either list (the list tests above).
bool contour_inside_anything(const t_dxf_chain& item, const t_list& contours, const t_list& circles);
bool circle_inside_anything(const t_dxf_circle& item, const t_list& contours, const t_list& circles);

#endif
