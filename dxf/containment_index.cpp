#include "dxf/containment_index.h"

#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The slack around an item's reach: the containment tests meet arc pieces
// within 1e-6 and interpolate straight edges with rounding, so a point a
// little outside may still count; these keep every such point in.
constexpr double k_reach_slack = 1e-5;
constexpr double k_reach_slack_per_unit = 1e-9;
// The distance slack of the tests against a circle's radius.
constexpr double k_radius_tolerance = 1e-6;
// At most this many cells per located item, so that the grid stays linear in
// the drawing however thin or long it is.
constexpr int64_t k_most_cells_per_located_item = 4;
// An item whose reach spans more cells than this is looked at by every
// search instead of being listed in each cell.
constexpr int64_t k_most_cells_per_item = 256;
constexpr double k_infinity = std::numeric_limits<double>::infinity();

bool finite_box(const t_bounding_box& box)
{
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y) && box.min.x <= box.max.x && box.min.y <= box.max.y;
}

t_bounding_box point_box(double x, double y)
{
    return t_bounding_box(0.0, 0.0, x, y, x, y);
}

void widen(t_bounding_box& box, double x, double y)
{
    box.min.x = std::min(box.min.x, x);
    box.min.y = std::min(box.min.y, y);
    box.max.x = std::max(box.max.x, x);
    box.max.y = std::max(box.max.y, y);
}

// The box grown by the slack that rounding needs at its size.
t_bounding_box with_slack(const t_bounding_box& box)
{
    const double size = std::max(std::max(std::fabs(box.min.x), std::fabs(box.max.x)),
                                 std::max(std::fabs(box.min.y), std::fabs(box.max.y)));
    const double slack = k_reach_slack + k_reach_slack_per_unit * size;
    t_bounding_box grown = box;
    grown.min.x -= slack;
    grown.min.y -= slack;
    grown.max.x += slack;
    grown.max.y += slack;
    grown.L = grown.max.x - grown.min.x;
    grown.W = grown.max.y - grown.min.y;
    return grown;
}

bool box_in_box(const t_bounding_box& inner, const t_bounding_box& outer)
{
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Whether every point and arc piece of the split is finite, so that its reach
// bounds what it holds.
bool finite_split(const t_split_contour& split)
{
    for (size_t k = 0; k < split.points.size(); ++k)
    {
        const t_arc& piece = split.pieces[k];
        if (!std::isfinite(split.points[k].x) || !std::isfinite(split.points[k].y) ||
            (piece.is_arc != 0 && !(std::isfinite(piece.centre.x) && std::isfinite(piece.centre.y) &&
                                    std::isfinite(piece.radius))))
            return false;
    }
    return true;
}

// The box of the contour's vertices; false when it has none or one is not finite.
bool vertex_box(const t_dxf_chain& contour, t_bounding_box& box)
{
    const t_dlist_node* node = contour.vertices.head;
    bool any = false;
    for (int32_t i = 0; i < contour.vertices.count && node != nullptr; ++i, node = node->next)
    {
        const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(node->item);
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return false;
        if (!any)
            box = point_box(v.x, v.y);
        else
            widen(box, v.x, v.y);
        any = true;
    }
    return any;
}
} // namespace

t_containment_index::t_containment_index(const std::vector<t_dxf_chain*>& contours,
                                         const std::vector<t_dxf_circle*>& circles)
    : contour_count(static_cast<int32_t>(contours.size())), columns(0), rows(0), cell_length(0.0),
      cell_width(0.0), search(0), looked(0)
{
    items.resize(contours.size() + circles.size());
    for (size_t i = 0; i < contours.size(); ++i)
    {
        t_item& item = items[i];
        item.contour = contours[i];
        item.circle = nullptr;
        item.split.reset(new t_split_contour(*contours[i]));
        item.reach = with_slack(item.split->reach);
        item.top = -k_infinity;
        for (const t_point& p : item.split->points)
            item.top = std::max(item.top, p.y);
        item.located =
            vertex_box(*contours[i], item.probe) && finite_split(*item.split) && finite_box(item.reach) ? 1
                                                                                                        : 0;
        item.place = k_to_sort;
    }
    for (size_t k = 0; k < circles.size(); ++k)
    {
        t_item& item = items[contours.size() + k];
        const t_circle& circle = circles[k]->circle;
        item.contour = nullptr;
        item.circle = circles[k];
        item.probe = point_box(circle.centre.x, circle.centre.y);
        const double r = std::fabs(circle.radius) + k_radius_tolerance;
        item.reach = with_slack(t_bounding_box(2.0 * r, 2.0 * r, circle.centre.x - r, circle.centre.y - r,
                                               circle.centre.x + r, circle.centre.y + r));
        item.located = finite_box(item.probe) && finite_box(item.reach) ? 1 : 0;
        item.top = k_infinity;
        item.place = k_to_sort;
    }
    seen.assign(items.size(), 0);
    locate_in_grid();
}

void t_containment_index::locate_in_grid()
{
    int64_t located = 0;
    for (const t_item& item : items)
    {
        if (item.located == 0)
            continue;
        if (located == 0)
            extent = item.reach;
        widen(extent, item.reach.min.x, item.reach.min.y);
        widen(extent, item.reach.max.x, item.reach.max.y);
        ++located;
    }
    if (located == 0)
    {
        // no box to look up: every search looks at every item
        for (int32_t i = 0; i < item_count(); ++i)
            everywhere.push_back(i);
        columns = 1;
        rows = 1;
        cell_starts.assign(2, 0);
        low_starts.assign(2, 0);
        return;
    }
    size_grid(located);
    std::vector<int32_t> listed;
    listed.reserve(static_cast<size_t>(located));
    for (int32_t i = 0; i < item_count(); ++i)
    {
        const t_item& item = items[static_cast<size_t>(i)];
        int64_t first_column = 0;
        int64_t first_row = 0;
        int64_t last_column = 0;
        int64_t last_row = 0;
        if (item.located != 0)
            cells_of(item, first_column, first_row, last_column, last_row);
        if (item.located == 0 ||
            (last_column - first_column + 1) * (last_row - first_row + 1) > k_most_cells_per_item)
            everywhere.push_back(i);
        else
            listed.push_back(i);
    }
    // Listed in this order, every cell holds its contours first, from the
    // highest top down, and then its circles from the largest down.
    std::stable_sort(listed.begin(), listed.end(),
                     [this](int32_t a, int32_t b)
                     {
                         const double radius_a = listed_radius(a);
                         const double radius_b = listed_radius(b);
                         if (radius_a != radius_b)
                             return radius_a > radius_b;
                         return is_contour(a) && is_contour(b) &&
                                items[static_cast<size_t>(a)].top > items[static_cast<size_t>(b)].top;
                     });
    // Calls visit(cell) for every cell that item i reaches.
    const auto for_cells_of = [this](int32_t i, const auto& visit)
    {
        int64_t first_column = 0;
        int64_t first_row = 0;
        int64_t last_column = 0;
        int64_t last_row = 0;
        cells_of(items[static_cast<size_t>(i)], first_column, first_row, last_column, last_row);
        for (int64_t row = first_row; row <= last_row; ++row)
            for (int64_t column = first_column; column <= last_column; ++column)
                visit(static_cast<size_t>(row * columns + column));
    };
    // Lists the items of order in every cell they reach, in that order:
    // counted first (make_room(count) then sizes the arrays), then put(at, i)
    // for each listing, so that all cells share their arrays.
    const auto list_in_cells = [&](const std::vector<int32_t>& order, std::vector<size_t>& starts,
                                   const auto& make_room, const auto& put)
    {
        starts.assign(static_cast<size_t>(columns * rows) + 1, 0);
        for (int32_t i : order)
            for_cells_of(i, [&starts](size_t cell) { ++starts[cell + 1]; });
        for (size_t c = 1; c < starts.size(); ++c)
            starts[c] += starts[c - 1];
        make_room(starts.back());
        std::vector<size_t> next(starts.begin(), starts.end() - 1);
        for (int32_t i : order)
            for_cells_of(i, [&](size_t cell) { put(next[cell]++, i); });
    };
    list_in_cells(
        listed, cell_starts,
        [this](size_t count)
        {
            cell_items.resize(count);
            cell_radii.resize(count);
            cell_tops.resize(count);
        },
        [this](size_t at, int32_t i)
        {
            cell_items[at] = i;
            cell_radii[at] = listed_radius(i);
            cell_tops[at] = items[static_cast<size_t>(i)].top;
        });
    // The contours once more, from the lowest highest vertex up.
    std::vector<int32_t> low;
    for (int32_t i : listed)
        if (is_contour(i))
            low.push_back(i);
    std::stable_sort(
        low.begin(), low.end(),
        [this](int32_t a, int32_t b)
        { return items[static_cast<size_t>(a)].probe.max.y < items[static_cast<size_t>(b)].probe.max.y; });
    list_in_cells(
        low, low_starts,
        [this](size_t count)
        {
            low_items.resize(count);
            low_heights.resize(count);
        },
        [this](size_t at, int32_t i)
        {
            low_items[at] = i;
            low_heights[at] = items[static_cast<size_t>(i)].probe.max.y;
        });
}

void t_containment_index::size_grid(int64_t located)
{
    const double length = extent.max.x - extent.min.x;
    const double width = extent.max.y - extent.min.y;
    // The usual item: the median of the longer sides of the located items'
    // reach.
    std::vector<double> sides;
    sides.reserve(static_cast<size_t>(located));
    for (const t_item& item : items)
        if (item.located != 0)
            sides.push_back(
                std::max(item.reach.max.x - item.reach.min.x, item.reach.max.y - item.reach.min.y));
    const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    // Square cells of about one item each over the extent, but none smaller
    // than the usual item: smaller cells would list each item in many.
    const double shared = std::sqrt(length / static_cast<double>(located)) * std::sqrt(width);
    const double side = std::max(shared, *middle);
    const double most = static_cast<double>(k_most_cells_per_located_item * located);
    // Computed as reals and clamped first: a long extent over small cells
    // must not overflow the conversion.
    const auto cells_along = [side](double span, double limit) -> int64_t
    {
        if (!(span > 0.0) || !std::isfinite(span) || !(side > 0.0) || !std::isfinite(side))
            return 1;
        return static_cast<int64_t>(std::min(std::max(std::ceil(span / side), 1.0), limit));
    };
    columns = cells_along(length, most);
    rows = cells_along(width, std::max(1.0, std::floor(most / static_cast<double>(columns))));
    cell_length = columns > 1 ? length / static_cast<double>(columns) : 0.0;
    cell_width = rows > 1 ? width / static_cast<double>(rows) : 0.0;
}

void t_containment_index::cells_of(const t_item& item, int64_t& first_column, int64_t& first_row,
                                   int64_t& last_column, int64_t& last_row) const
{
    cell_of(item.reach.min, first_column, first_row);
    cell_of(item.reach.max, last_column, last_row);
}

double t_containment_index::listed_radius(int32_t item) const
{
    const t_item& it = items[static_cast<size_t>(item)];
    return it.circle != nullptr ? it.circle->circle.radius : k_infinity;
}

void t_containment_index::cell_of(const t_point& p, int64_t& column, int64_t& row) const
{
    // Computed as reals and clamped first: a point far outside the grid
    // must not overflow the conversion.
    const double x = cell_length > 0.0 ? std::floor((p.x - extent.min.x) / cell_length) : 0.0;
    const double y = cell_width > 0.0 ? std::floor((p.y - extent.min.y) / cell_width) : 0.0;
    column = static_cast<int64_t>(std::min(std::max(x, 0.0), static_cast<double>(columns - 1)));
    row = static_cast<int64_t>(std::min(std::max(y, 0.0), static_cast<double>(rows - 1)));
}

const char* t_containment_index::layer_of(int32_t item) const
{
    const t_item& it = items[static_cast<size_t>(item)];
    return it.contour != nullptr ? it.contour->layer : it.circle->layer;
}

bool t_containment_index::may_lie_in(const t_item& item, const t_item& other) const
{
    return item.located == 0 || other.located == 0 || box_in_box(item.probe, other.reach);
}

bool t_containment_index::inside(int32_t item, int32_t outer) const
{
    const t_item& a = items[static_cast<size_t>(item)];
    const t_item& b = items[static_cast<size_t>(outer)];
    if (!may_lie_in(a, b))
        return false;
    if (a.contour != nullptr)
        return b.contour != nullptr ? contour_inside_contour(*a.contour, *b.split)
                                    : contour_inside_circle(*a.contour, b.circle->circle);
    return b.contour != nullptr ? circle_inside_contour(a.circle->circle, *b.contour, *b.split)
                                : circle_inside_circle(a.circle->circle, b.circle->circle);
}

bool t_containment_index::inside_any_on_layer(int32_t item, t_place place) const
{
    const t_item& it = items[static_cast<size_t>(item)];
    const char* layer = layer_of(item);
    const auto test = [&](int32_t other)
    {
        ++looked;
        return other != item && items[static_cast<size_t>(other)].place == place &&
               same_dxf_layer(layer_of(other), layer) && inside(item, other);
    };
    if (it.located == 0)
    {
        // no box to look up: every item, as the plain list test
        for (int32_t other = 0; other < item_count(); ++other)
            if (test(other))
                return true;
        return false;
    }
    // An item it lies in reaches over its probe's corner, so lists that cell.
    int64_t column = 0;
    int64_t row = 0;
    cell_of(it.probe.min, column, row);
    const size_t cell = static_cast<size_t>(row * columns + column);
    const size_t first = cell_starts[cell];
    const size_t end = cell_starts[cell + 1];
    const double* radii = cell_radii.data();
    const size_t circles_from = static_cast<size_t>(
        std::partition_point(radii + first, radii + end, [](double r) { return r == k_infinity; }) - radii);
    // A contour holds it only when its top is higher than the item's highest
    // point: the contours end there.
    const double height = it.probe.max.y;
    for (size_t k = first; k < circles_from && cell_tops[k] > height; ++k)
        if (test(cell_items[k]))
            return true;
    // A circle lies only in a larger circle: the cell's circles end where they
    // are no larger than this one (a contour looks at them all).
    const double radius = it.circle != nullptr ? it.circle->circle.radius : -k_infinity;
    for (size_t k = circles_from; k < end && cell_radii[k] > radius; ++k)
        if (test(cell_items[k]))
            return true;
    for (int32_t other : everywhere)
        if (test(other))
            return true;
    return false;
}

void t_containment_index::candidates_inside(int32_t outer, t_place place, std::vector<int32_t>& out) const
{
    out.clear();
    const t_item& o = items[static_cast<size_t>(outer)];
    const auto take = [&](int32_t i)
    {
        ++looked;
        if (seen[static_cast<size_t>(i)] == search)
            return;
        seen[static_cast<size_t>(i)] = search;
        const t_item& it = items[static_cast<size_t>(i)];
        if (i != outer && it.place == place && may_lie_in(it, o))
            out.push_back(i);
    };
    if (++search == 0)
    {
        // the marks wrapped: start them afresh
        std::fill(seen.begin(), seen.end(), 0);
        search = 1;
    }
    if (o.located == 0)
    {
        for (int32_t i = 0; i < item_count(); ++i)
            take(i);
        return;
    }
    int64_t first_column = 0;
    int64_t first_row = 0;
    int64_t last_column = 0;
    int64_t last_row = 0;
    cells_of(o, first_column, first_row, last_column, last_row);
    const double* radii = cell_radii.data();
    for (int64_t row = first_row; row <= last_row; ++row)
        for (int64_t column = first_column; column <= last_column; ++column)
        {
            const size_t cell = static_cast<size_t>(row * columns + column);
            const size_t first = cell_starts[cell];
            const size_t end = cell_starts[cell + 1];
            const size_t circles_from = static_cast<size_t>(
                std::partition_point(radii + first, radii + end, [](double r) { return r == k_infinity; }) -
                radii);
            size_t circles_to = circles_from;
            if (o.circle != nullptr)
            {
                // In a circle every contour may lie, and only smaller circles:
                // the cell's circles at least as large as it are passed over.
                const double radius = o.circle->circle.radius;
                for (size_t k = first; k < circles_from; ++k)
                    take(cell_items[k]);
                circles_to =
                    static_cast<size_t>(std::partition_point(radii + circles_from, radii + end,
                                                             [radius](double r) { return r >= radius; }) -
                                        radii);
            }
            else
            {
                // In a contour only contours whose highest vertex is lower
                // than its top may lie.
                const size_t low_end = low_starts[cell + 1];
                for (size_t k = low_starts[cell]; k < low_end && low_heights[k] < o.top; ++k)
                    take(low_items[k]);
            }
            for (size_t k = circles_to; k < end; ++k)
                take(cell_items[k]);
        }
    for (int32_t i : everywhere)
        take(i);
    std::sort(out.begin(), out.end());
}
