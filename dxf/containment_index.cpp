#include "dxf/containment_index.h"

#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_layer.h"
#include "geometry/double_bits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace
{
// The slack around an item's reach: the containment tests meet arc pieces
// within 1e-6 and interpolate straight edges with rounding, so a point a
// little outside may still count; these keep every such point in.
constexpr double k_reach_slack = 1e-5;
constexpr double k_reach_slack_per_unit = 1e-9;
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
    const double slack = t_containment_index::rounding_slack(size);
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

double t_containment_index::rounding_slack(double size)
{
    return k_reach_slack + k_reach_slack_per_unit * size;
}

t_containment_index::t_containment_index(const std::vector<t_dxf_chain*>& contours,
                                         const std::vector<t_dxf_circle*>& circles)
    : contour_count(static_cast<int32_t>(contours.size())), columns(0), rows(0), cell_length(0.0),
      cell_width(0.0), contour_tree_planted(0), circle_tree_planted(0), looked(0)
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
        item.free = 0;
    }
    for (size_t k = 0; k < circles.size(); ++k)
    {
        t_item& item = items[contours.size() + k];
        const t_circle& circle = circles[k]->circle;
        item.contour = nullptr;
        item.circle = circles[k];
        item.probe = point_box(circle.centre.x, circle.centre.y);
        const double r = std::fabs(circle.radius) + k_circle_radius_tolerance;
        item.reach = with_slack(t_bounding_box(2.0 * r, 2.0 * r, circle.centre.x - r, circle.centre.y - r,
                                               circle.centre.x + r, circle.centre.y + r));
        item.located = finite_box(item.probe) && finite_box(item.reach) ? 1 : 0;
        item.top = k_infinity;
        item.free = 0;
    }
    taken_items.assign(items.size(), 0);
    cursors.assign(items.size(), t_cursor{0, 0, 0, 0, 0, 0});
    number_layers();
    number_shapes();
    locate_in_grid();
}

void t_containment_index::number_layers()
{
    // Items without a layer name share none with a named one. Items of one
    // layer mostly follow each other.
    std::map<std::string, int32_t, std::less<>> numbers;
    int32_t unnamed = -1;
    int32_t next = 0;
    const char* last_layer = nullptr;
    int32_t last_number = -1;
    for (int32_t i = 0; i < item_count(); ++i)
    {
        const char* layer = layer_of(i);
        if (last_number < 0 || !same_dxf_layer(layer, last_layer))
        {
            int32_t* number = &unnamed;
            if (layer != nullptr)
            {
                auto found = numbers.find(layer);
                if (found == numbers.end())
                    found = numbers.emplace(layer, -1).first;
                number = &found->second;
            }
            if (*number < 0)
                *number = next++;
            last_layer = layer;
            last_number = *number;
        }
        items[static_cast<size_t>(i)].layer = last_number;
    }
}

namespace
{
// Orders numbers by their bits, so that equal ones, NaN included, compare
// equal and -0 differs from 0.
int32_t compare_bits(double a, double b)
{
    const uint64_t bits_a = double_bits(a);
    const uint64_t bits_b = double_bits(b);
    return bits_a < bits_b ? -1 : bits_a > bits_b ? 1 : 0;
}

int32_t compare_vertices(const t_dxf_vertex& a, const t_dxf_vertex& b)
{
    if (a.is_arc != b.is_arc)
        return a.is_arc < b.is_arc ? -1 : 1;
    if (a.direction != b.direction)
        return a.direction < b.direction ? -1 : 1;
    const double t_dxf_vertex::*const fields[] = {
        &t_dxf_vertex::x,         &t_dxf_vertex::y,      &t_dxf_vertex::centre_x,
        &t_dxf_vertex::centre_y,  &t_dxf_vertex::radius, &t_dxf_vertex::start_angle,
        &t_dxf_vertex::end_angle, &t_dxf_vertex::sweep,  &t_dxf_vertex::bulge};
    for (const auto field : fields)
        if (const int32_t order = compare_bits(a.*field, b.*field))
            return order;
    return 0;
}

int32_t compare_contours(const t_dxf_chain& a, const t_dxf_chain& b)
{
    if (a.vertices.count != b.vertices.count)
        return a.vertices.count < b.vertices.count ? -1 : 1;
    const t_dlist_node* node_a = a.vertices.head;
    const t_dlist_node* node_b = b.vertices.head;
    for (int32_t i = 0; i < a.vertices.count && node_a != nullptr && node_b != nullptr;
         ++i, node_a = node_a->next, node_b = node_b->next)
        if (const int32_t order = compare_vertices(*static_cast<const t_dxf_vertex*>(node_a->item),
                                                   *static_cast<const t_dxf_vertex*>(node_b->item)))
            return order;
    return 0;
}

// Mixes the bits of value into hash.
uint64_t mixed(uint64_t hash, double value)
{
    hash ^= double_bits(value) + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
    return hash;
}

// Equal for items that compare equal below.
uint64_t contour_hash(const t_dxf_chain& contour)
{
    uint64_t hash = static_cast<uint64_t>(contour.vertices.count);
    const t_dlist_node* node = contour.vertices.head;
    for (int32_t i = 0; i < contour.vertices.count && node != nullptr; ++i, node = node->next)
    {
        const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(node->item);
        hash = mixed(mixed(mixed(hash, v.x), v.y), v.radius);
        hash = mixed(hash, static_cast<double>(v.is_arc));
    }
    return hash;
}

uint64_t circle_hash(const t_circle& circle)
{
    return mixed(mixed(mixed(1, circle.centre.x), circle.centre.y), circle.radius);
}

int32_t compare_circles(const t_circle& a, const t_circle& b)
{
    if (const int32_t order = compare_bits(a.centre.x, b.centre.x))
        return order;
    if (const int32_t order = compare_bits(a.centre.y, b.centre.y))
        return order;
    return compare_bits(a.radius, b.radius);
}
} // namespace

void t_containment_index::number_shapes()
{
    // Outlines piled up by blocks are copies, number for number.
    const auto compare = [this](int32_t a, int32_t b)
    {
        const t_item& item_a = items[static_cast<size_t>(a)];
        const t_item& item_b = items[static_cast<size_t>(b)];
        if (is_contour(a) != is_contour(b))
            return is_contour(a) ? -1 : 1;
        return is_contour(a) ? compare_contours(*item_a.contour, *item_b.contour)
                             : compare_circles(item_a.circle->circle, item_b.circle->circle);
    };
    // Most items differ in their hash, which is cheaper to compare. Sorted
    // with their numbers, so that the sort reads them in place.
    struct t_hashed
    {
        uint64_t hash;
        int32_t item;
    };
    std::vector<t_hashed> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        const t_item& item = items[i];
        order[i] =
            t_hashed{item.contour != nullptr ? contour_hash(*item.contour) : circle_hash(item.circle->circle),
                     static_cast<int32_t>(i)};
    }
    std::sort(order.begin(), order.end(),
              [](const t_hashed& a, const t_hashed& b)
              { return a.hash != b.hash ? a.hash < b.hash : a.item < b.item; });
    // Items of one hash are copies of one item, or of a few: the first of
    // each that no earlier one of the hash equals stands for its copies.
    // Compared in item order, so that the items' vertices are read in the
    // order they lie in memory while the few standing for them stay at hand.
    std::vector<int32_t> hash_of(items.size());
    std::vector<int32_t> first_standing;
    for (size_t k = 0; k < order.size(); ++k)
    {
        if (k == 0 || order[k - 1].hash != order[k].hash)
            first_standing.push_back(-1);
        hash_of[static_cast<size_t>(order[k].item)] = static_cast<int32_t>(first_standing.size() - 1);
    }
    // next_standing: the next item standing for copies under the same hash;
    // copy_of: the item standing for each item's copies (itself for those
    // that stand).
    std::vector<int32_t> next_standing(items.size(), -1);
    std::vector<int32_t> last_standing(first_standing.size(), -1);
    std::vector<int32_t> copy_of(items.size(), -1);
    for (int32_t item = 0; item < item_count(); ++item)
    {
        const size_t hash = static_cast<size_t>(hash_of[static_cast<size_t>(item)]);
        for (int32_t first = first_standing[hash]; first >= 0 && copy_of[static_cast<size_t>(item)] < 0;
             first = next_standing[static_cast<size_t>(first)])
            if (compare(first, item) == 0)
                copy_of[static_cast<size_t>(item)] = first;
        if (copy_of[static_cast<size_t>(item)] >= 0)
            continue;
        copy_of[static_cast<size_t>(item)] = item;
        if (last_standing[hash] < 0)
            first_standing[hash] = item;
        else
            next_standing[static_cast<size_t>(last_standing[hash])] = item;
        last_standing[hash] = item;
    }
    // Shapes numbered in the order of the hashes, each item of a hash before
    // the higher ones: an item standing for copies comes before its copies.
    int32_t shapes = 0;
    for (const t_hashed& hashed : order)
    {
        const int32_t item = hashed.item;
        const int32_t first = copy_of[static_cast<size_t>(item)];
        items[static_cast<size_t>(item)].shape =
            first == item ? shapes++ : items[static_cast<size_t>(first)].shape;
    }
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
        columns = 1;
        rows = 1;
    }
    else
        size_grid(located);
    std::vector<int32_t> contours;
    std::vector<int32_t> circles;
    std::vector<int32_t> unlisted;
    // The cells of each listed item, worked out once for all its listings.
    std::vector<t_cell_span> spans(items.size(), t_cell_span{0, 0, 0, 0});
    for (int32_t i = 0; i < item_count(); ++i)
    {
        const t_item& item = items[static_cast<size_t>(i)];
        t_cell_span& span = spans[static_cast<size_t>(i)];
        if (item.located != 0)
            cells_of(item, span.first_column, span.first_row, span.last_column, span.last_row);
        if (item.located == 0 ||
            (span.last_column - span.first_column + 1) * (span.last_row - span.first_row + 1) >
                k_most_cells_per_item)
            unlisted.push_back(i);
        else
            (is_contour(i) ? contours : circles).push_back(i);
    }
    fill_listing(by_top, contours, spans, false,
                 [this](int32_t i) { return items[static_cast<size_t>(i)].top; });
    fill_listing(by_radius, circles, spans, false,
                 [this](int32_t i) { return items[static_cast<size_t>(i)].circle->circle.radius; });
    // The sides are looked at only by the searches of located circles.
    const bool sides = std::any_of(items.begin() + contour_count, items.end(),
                                   [](const t_item& item) { return item.located != 0; });
    const std::vector<int32_t> no_items;
    const std::vector<int32_t>& side_members = sides ? contours : no_items;
    fill_listing(by_side[0], side_members, spans, false,
                 [this](int32_t i) { return items[static_cast<size_t>(i)].probe.max.y; });
    fill_listing(by_side[1], side_members, spans, false,
                 [this](int32_t i) { return -items[static_cast<size_t>(i)].probe.min.y; });
    fill_listing(by_side[2], side_members, spans, false,
                 [this](int32_t i) { return items[static_cast<size_t>(i)].probe.max.x; });
    fill_listing(by_side[3], side_members, spans, false,
                 [this](int32_t i) { return -items[static_cast<size_t>(i)].probe.min.x; });
    fill_listing(everywhere, unlisted, spans, true, [](int32_t) { return 0.0; });
    // Only the searches of items not located look at every item.
    std::vector<int32_t> all;
    if (static_cast<int64_t>(items.size()) > located)
        for (int32_t i = 0; i < item_count(); ++i)
            all.push_back(i);
    fill_listing(every_item, all, spans, true, [](int32_t) { return 0.0; });
}

template <typename F>
void t_containment_index::fill_listing(t_listing& listing, const std::vector<int32_t>& members,
                                       const std::vector<t_cell_span>& spans, bool one_cell, const F& key_of)
{
    // Each member's numbers that its place depends on, side by side, so that
    // the sort reads them in place rather than through the items.
    struct t_member
    {
        int32_t layer;
        int32_t shape;
        double key;
        int32_t item;
    };
    std::vector<t_member> order(members.size());
    for (size_t m = 0; m < members.size(); ++m)
    {
        const int32_t i = members[m];
        const t_item& item = items[static_cast<size_t>(i)];
        order[m] = t_member{item.layer, item.shape, key_of(i), i};
    }
    // The sort takes outer items in rising number: of equal ones the
    // highest goes last, so a search that finds it first need not look again
    // until that one is taken.
    std::sort(order.begin(), order.end(),
              [](const t_member& a, const t_member& b)
              {
                  if (a.layer != b.layer)
                      return a.layer < b.layer;
                  if (a.key != b.key)
                      return a.key < b.key;
                  if (a.shape != b.shape)
                      return a.shape < b.shape;
                  return a.item > b.item;
              });
    const size_t cells = one_cell ? 1 : static_cast<size_t>(columns * rows);
    // Calls visit(cell) for every cell that item i reaches.
    const auto for_cells_of = [&](int32_t i, const auto& visit)
    {
        if (one_cell)
        {
            visit(size_t{0});
            return;
        }
        const t_cell_span& span = spans[static_cast<size_t>(i)];
        for (int64_t row = span.first_row; row <= span.last_row; ++row)
            for (int64_t column = span.first_column; column <= span.last_column; ++column)
                visit(static_cast<size_t>(row * columns + column));
    };
    // Counted first, then put in place, so that all cells share the arrays.
    listing.starts.assign(cells + 1, 0);
    for (int32_t i : members)
        for_cells_of(i, [&listing](size_t cell) { ++listing.starts[cell + 1]; });
    for (size_t c = 1; c < listing.starts.size(); ++c)
        listing.starts[c] += listing.starts[c - 1];
    const size_t count = listing.starts.back();
    listing.items.resize(count);
    listing.layers.resize(count);
    listing.keys.resize(count);
    listing.skip.resize(count);
    for (size_t k = 0; k < count; ++k)
        listing.skip[k] = k;
    std::vector<int32_t> shapes(count);
    std::vector<size_t> next(listing.starts.begin(), listing.starts.end() - 1);
    for (const t_member& member : order)
        for_cells_of(member.item,
                     [&](size_t cell)
                     {
                         const size_t at = next[cell]++;
                         listing.items[at] = member.item;
                         listing.layers[at] = member.layer;
                         listing.keys[at] = member.key;
                         shapes[at] = member.shape;
                     });
    listing.other_shape.resize(count);
    for (size_t k = count; k-- > 0;)
        listing.other_shape[k] =
            k + 1 < count && shapes[k] == shapes[k + 1] ? listing.other_shape[k + 1] : k + 1;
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

size_t t_containment_index::probe_cell(int32_t item) const
{
    int64_t column = 0;
    int64_t row = 0;
    cell_of(items[static_cast<size_t>(item)].probe.min, column, row);
    return static_cast<size_t>(row * columns + column);
}

void t_containment_index::take(int32_t item)
{
    t_item& it = items[static_cast<size_t>(item)];
    if (it.free != 0 && it.located != 0)
        free_items.erase(free_key(item));
    it.free = 0;
    taken_items[static_cast<size_t>(item)] = 1;
}
