/*
 * Decides which outlines of a drawing lie inside which by testing vertices and centres, not whole
 * edges. A chain used as the outer outline is turned into a polygon and cut into pieces monotone
 * in y; contains() then counts ray crossings over those pieces, walking them all at first and
 * later asking an index by height. The list functions narrow the candidates to the item's layer,
 * build a fresh split for each chain they try and stop at the first hit. The box functions at the
 * end work on bounding boxes alone and ignore layers.
 */
#include "dxf/contour_containment.h"

#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_chain_geometry.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/edge_height_index.h"
#include "dxf/dxf_layer.h"

#include <cmath>

namespace
{
// Tolerance of the arc splitting and of meeting an arc piece.
constexpr double k_split_tolerance = 1e-6;
// A contour of this many pieces or more gets its index by height once it has
// answered this many tests: a test then costs a few steps instead of a walk
// of every piece, and the index costs about as much as these tests did.
// Above the most, a piece's number would not fit the index.
constexpr size_t k_fewest_indexed_points = 64;
constexpr size_t k_most_indexed_points = size_t(1) << 24;
constexpr uint32_t k_tests_before_index = 16;

// L and W are derived from the corners, so they are recomputed on each widening and never lag
// behind.
void widen_box(t_bounding_box& box, double x, double y)
{
    box.min.x = std::fmin(box.min.x, x);
    box.min.y = std::fmin(box.min.y, y);
    box.max.x = std::fmax(box.max.x, x);
    box.max.y = std::fmax(box.max.y, y);
    box.L = box.max.x - box.min.x;
    box.W = box.max.y - box.min.y;
}

// Stops at the first vertex that fails. A chain without vertices passes whatever the test, so an
// empty contour counts as inside any circle or split contour.
template <typename F> bool all_vertices(const t_dxf_chain& contour, F test)
{
    const t_dlist_node* node = contour.vertices.head;
    for (int32_t i = 0; i < contour.vertices.count && node != nullptr; ++i, node = node->next)
    {
        const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(node->item);
        if (!test(t_point(v.x, v.y)))
            return false;
    }
    return true;
}

// Whether a y-monotone arc piece meets the horizontal segment from p to the
// right of the piece.
bool ray_meets_arc_piece(const t_arc& stored_piece, const t_point& p)
{
    // Works on a copy because update_angles changes the arc, while the stored piece must stay as
    // it was split.
    t_arc piece = stored_piece;
    piece.update_angles(k_split_tolerance);
    double min_x = 0.0;
    double min_y = 0.0;
    double max_x = 0.0;
    double max_y = 0.0;
    piece.get_bounding_box(piece.start, piece.end, min_x, min_y, max_x, max_y);
    const t_arc straight;
    t_point meeting;
    // The segment ends one unit right of the piece's box. With max_x = 5 it ends at x = 6: a point
    // at x = 2 sweeps across the piece, while one at x = 9 gets a segment from 9 back to 6, which
    // stays clear of it.
    return piece.intersects_edge(p, t_point(max_x + 1.0, p.y), straight, meeting, k_split_tolerance);
}
} // namespace

t_split_contour::t_split_contour(const t_dxf_chain& contour) : tests(0)
{
    t_polygon polygon;
    chain_to_polygon(polygon, contour);
    split(polygon);
}

t_split_contour::t_split_contour(const t_polygon& polygon) : tests(0)
{
    split(polygon);
}

// Defined here rather than in the header, where t_edge_height_index is only declared: the
// unique_ptr needs the complete type to delete it.
t_split_contour::~t_split_contour() = default;

void t_split_contour::split(const t_polygon& polygon)
{
    int32_t room = 0;
    polygon.count_top_bottom_split(room, k_split_tolerance);
    // room is only the space to reserve; the split reports the number really written in count, and
    // both arrays are cut to it so that points[k] and pieces[k] stay paired.
    points.resize(static_cast<size_t>(room));
    pieces.resize(static_cast<size_t>(room));
    int32_t count = 0;
    if (room > 0)
        polygon.split_arcs_at_top_bottom(points.data(), pieces.data(), count, k_split_tolerance);
    points.resize(static_cast<size_t>(count));
    pieces.resize(static_cast<size_t>(count));
    for (size_t k = 0; k < points.size(); ++k)
    {
        widen_box(reach, points[k].x, points[k].y);
        // A straight piece needs no more than its start point, since its end is the start of the
        // next piece.
        if (pieces[k].is_arc == 0)
            continue;
        // an arc piece is met anywhere on its circle, within its tolerance
        const double r = std::fabs(pieces[k].radius);
        widen_box(reach, pieces[k].centre.x - r, pieces[k].centre.y - r);
        widen_box(reach, pieces[k].centre.x + r, pieces[k].centre.y + r);
    }
}

bool t_split_contour::ray_crosses(size_t k, const t_point& p) const
{
    const t_point& a = points[k];
    const t_point& b = points[k + 1 < points.size() ? k + 1 : 0];
    const double low = a.y < b.y ? a.y : b.y;
    const double high = a.y < b.y ? b.y : a.y;
    // The half-open range makes a vertex shared by two rising edges count once: with edges from y
    // = 0 to 5 and 5 to 10, a point at y = 5 meets only the second. A horizontal edge has low
    // equal to high and is always rejected here, which also keeps the division below from dividing
    // by zero.
    if (!(p.y >= low && p.y < high))
        return false;
    if (pieces[k].is_arc == 0)
    {
        // For a = (0, 0), b = (4, 2) and p.y = 1 this gives x = 2, so p.x = 1 crosses and p.x = 2
        // does not.
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        return p.x < x;
    }
    return ray_meets_arc_piece(pieces[k], p);
}

bool t_split_contour::contains(const t_point& p) const
{
    const size_t n = points.size();
    // tests is raised only after the other conditions hold, so contours outside the size limits
    // never count. The first 16 tests walk the pieces and the 17th builds the index. Once built it
    // is not refreshed, so points and pieces must not change afterwards.
    if (by_height == nullptr && n >= k_fewest_indexed_points && n <= k_most_indexed_points &&
        ++tests > k_tests_before_index)
    {
        std::vector<uint8_t> straight(n);
        for (size_t k = 0; k < n; ++k)
            straight[k] = pieces[k].is_arc == 0 ? 1 : 0;
        by_height.reset(new t_edge_height_index());
        by_height->build(points, straight);
    }
    bool inside = false;
    if (by_height != nullptr)
    {
        // ray_crosses checks the height again, so a piece handed over needlessly does no harm, but
        // one handed over twice would flip the parity back.
        by_height->for_edges_at(p.y,
                                [&](size_t k)
                                {
                                    if (ray_crosses(k, p))
                                        inside = !inside;
                                });
        return inside;
    }
    for (size_t k = 0; k < n; ++k)
        if (ray_crosses(k, p))
            inside = !inside;
    return inside;
}

bool contour_inside_contour(const t_dxf_chain& inner, const t_split_contour& outer)
{
    return all_vertices(inner, [&](const t_point& p) { return outer.contains(p); });
}

bool contour_inside_circle(const t_dxf_chain& contour, const t_circle& circle)
{
    return all_vertices(
        contour, [&](const t_point& p)
        { return point_distance(p, circle.centre) <= circle.radius + k_circle_radius_tolerance; });
}

bool circle_inside_circle(const t_circle& inner, const t_circle& outer)
{
    // A larger inner circle makes the right side negative, so it never fits. Radii 5 and 2 with
    // centres 3 apart give 3 < 3: touching from within is not inside.
    return point_distance(inner.centre, outer.centre) < outer.radius - inner.radius;
}

bool circle_inside_contour(const t_circle& circle, const t_dxf_chain& contour, const t_split_contour& split)
{
    // A vertex lying exactly on the circle fails, because the tolerance widens the radius.
    const bool clear_of_vertices = all_vertices(
        contour, [&](const t_point& p)
        { return !(point_distance(p, circle.centre) < circle.radius + k_circle_radius_tolerance); });
    // contour and split must describe the same outline, as the vertices come from one and the
    // centre test from the other.
    return clear_of_vertices && split.contains(circle.centre);
}

bool contour_inside_contour_list(const t_dxf_chain& item, const t_list& contours)
{
    for (const t_list_node* node = contours.head; node != nullptr; node = node->next)
    {
        const t_dxf_chain* other = static_cast<const t_dxf_chain*>(node->item);
        if (other == &item || !same_dxf_layer(other->layer, item.layer))
            continue;
        // The split is a temporary serving all vertices of item, so a long item can still trigger
        // its index; nothing is kept for the next call.
        if (contour_inside_contour(item, t_split_contour(*other)))
            return true;
    }
    return false;
}

bool contour_inside_circle_list(const t_dxf_chain& item, const t_list& circles)
{
    for (const t_list_node* node = circles.head; node != nullptr; node = node->next)
    {
        const t_dxf_circle* other = static_cast<const t_dxf_circle*>(node->item);
        if (same_dxf_layer(other->layer, item.layer) && contour_inside_circle(item, other->circle))
            return true;
    }
    return false;
}

bool circle_inside_contour_list(const t_dxf_circle& item, const t_list& contours)
{
    for (const t_list_node* node = contours.head; node != nullptr; node = node->next)
    {
        const t_dxf_chain* other = static_cast<const t_dxf_chain*>(node->item);
        // The layer is compared first because splitting the contour is the costly part. Each split
        // answers at most one point test here, so it never builds an index.
        if (same_dxf_layer(other->layer, item.layer) &&
            circle_inside_contour(item.circle, *other, t_split_contour(*other)))
            return true;
    }
    return false;
}

bool circle_inside_circle_list(const t_dxf_circle& item, const t_list& circles)
{
    for (const t_list_node* node = circles.head; node != nullptr; node = node->next)
    {
        const t_dxf_circle* other = static_cast<const t_dxf_circle*>(node->item);
        if (other == &item || !same_dxf_layer(other->layer, item.layer))
            continue;
        if (circle_inside_circle(item.circle, other->circle))
            return true;
    }
    return false;
}

namespace
{
// Slack of the box corners in the nesting test.
constexpr double k_box_tolerance = 1e-6;

t_bounding_box contour_box(const t_dxf_chain& contour)
{
    t_bounding_box box;
    chain_bounding_box(contour, box.min.x, box.min.y, box.max.x, box.max.y);
    // Without vertices there is no extent to derive, and L and W keep their default values.
    if (contour.vertices.count > 0)
    {
        box.L = box.max.x - box.min.x;
        box.W = box.max.y - box.min.y;
    }
    return box;
}

t_bounding_box circle_box(const t_circle& circle)
{
    const double r = circle.radius;
    return t_bounding_box(2.0 * r, 2.0 * r, circle.centre.x - r, circle.centre.y - r, circle.centre.x + r,
                          circle.centre.y + r);
}
} // namespace

// Compares every box with the others until one is free, so the work can grow with the square of
// the item count. The boxes are pushed contours first, which makes the position in the array the
// returned index: with two contours, the second circle is 3.
int32_t outermost_item_index(const t_list& contours, const t_list& circles)
{
    std::vector<t_bounding_box> boxes;
    for (const t_list_node* node = contours.head; node != nullptr; node = node->next)
        boxes.push_back(contour_box(*static_cast<const t_dxf_chain*>(node->item)));
    for (const t_list_node* node = circles.head; node != nullptr; node = node->next)
        boxes.push_back(circle_box(static_cast<const t_dxf_circle*>(node->item)->circle));
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        bool inside_another = false;
        // An item is skipped against itself by position, so a lone item is always outermost.
        for (size_t j = 0; j < boxes.size() && !inside_another; ++j)
            inside_another = j != i && boxes_nested(boxes[i], boxes[j]);
        if (!inside_another)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool boxes_nested(const t_bounding_box& inner, const t_bounding_box& outer)
{
    return inner.is_inside(outer, k_box_tolerance);
}

bool point_in_chain(const t_point& p, const t_dxf_chain& chain)
{
    // The polygon is rebuilt on every call; for many points against one chain, a t_split_contour
    // converts it once, but it follows the arcs instead of their chords.
    t_polygon polygon;
    chain_to_polygon(polygon, chain);
    return polygon.contains_point(p);
}

bool contour_inside_anything(const t_dxf_chain& item, const t_list& contours, const t_list& circles)
{
    return contour_inside_contour_list(item, contours) || contour_inside_circle_list(item, circles);
}

bool circle_inside_anything(const t_dxf_circle& item, const t_list& contours, const t_list& circles)
{
    return circle_inside_contour_list(item, contours) || circle_inside_circle_list(item, circles);
}
