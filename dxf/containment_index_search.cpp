#include "dxf/containment_index.h"

#include "dxf/records/dxf_circle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The listings a search goes through, in order.
constexpr uint8_t k_plan_not_started = 0;
// By the top of the contours, then by the radius of the circles.
constexpr uint8_t k_plan_by_top = 1;
// A circle's: by the four sides of the contours, then by the radius.
constexpr uint8_t k_plan_by_sides = 2;
// An item not located: every item.
constexpr uint8_t k_plan_every_item = 3;

constexpr uint8_t k_step_everywhere = 0xff;

// Above this radius the squares of the distances to a circle's centre may
// overflow, and a vertex in the inscribed square would test as far away.
constexpr double k_largest_radius_by_sides = 1e150;
constexpr double k_half_root_two = 0.70710678118654752;

// A search that has passed over this many contours, or circles, that do not
// hold the searched item goes on through the tree of that kind. Nested
// outlines find what holds them among the first few. The circles' tree
// leaves out nearly every circle that does not hold a circle, by their
// centres in x and in y, so it pays sooner.
constexpr uint32_t k_contours_passed_before_tree = 32;
constexpr uint32_t k_circles_passed_before_tree = 8;

// Whether an outer item whose reach has those sides (tree values 0 to 3, each
// outwards) may hold the box.
bool reach_holds(const double* values, const t_bounding_box& box)
{
    return values[0] >= -box.min.x && values[1] >= -box.min.y && values[2] >= box.max.x &&
           values[3] >= box.max.y;
}
} // namespace

bool t_containment_index::t_free_key::operator<(const t_free_key& other) const
{
    if (cell != other.cell)
        return cell < other.cell;
    if (kind != other.kind)
        return kind < other.kind;
    if (key != other.key)
        return key < other.key;
    return item < other.item;
}

namespace
{
// The places of one cell's listing on that layer from the first key above
// (or at least) the bound up to the layer's end.
template <typename L>
void keys_from(const L& listing, size_t cell, int32_t layer, double bound, bool strictly_above, size_t& at,
               size_t& end)
{
    const int32_t* layers = listing.layers.data();
    const auto on_layer =
        std::equal_range(layers + listing.starts[cell], layers + listing.starts[cell + 1], layer);
    const double* first = listing.keys.data() + (on_layer.first - layers);
    const double* last = listing.keys.data() + (on_layer.second - layers);
    const double* from =
        strictly_above ? std::upper_bound(first, last, bound) : std::lower_bound(first, last, bound);
    at = static_cast<size_t>(from - listing.keys.data());
    end = static_cast<size_t>(on_layer.second - layers);
}

// The half side of the square inscribed in a circle of that radius about
// centre, less the rounding: every vertex of a contour whose vertices all lie
// in it is nearer the centre than the radius, so the contour does not hold
// the circle.
double inscribed_half_side(double radius, const t_point& centre)
{
    const double size = std::max(std::max(std::fabs(centre.x), std::fabs(centre.y)), std::fabs(radius));
    return radius * k_half_root_two - t_containment_index::rounding_slack(size);
}

// The side bounds of a circle's search: a contour holds the circle only when
// one side of its vertex box lies beyond the inscribed square.
void side_bounds(const t_point& centre, double half, double bounds[4])
{
    bounds[0] = centre.y + half;
    bounds[1] = half - centre.y;
    bounds[2] = centre.x + half;
    bounds[3] = half - centre.x;
}
} // namespace

void t_containment_index::plan_search(int32_t item, t_cursor& cursor) const
{
    const t_item& it = items[static_cast<size_t>(item)];
    cursor.step = 0;
    if (it.located == 0)
    {
        cursor.plan = k_plan_every_item;
        keys_from(every_item, 0, it.layer, -std::numeric_limits<double>::infinity(), false, cursor.at,
                  cursor.end);
        return;
    }
    cursor.plan = k_plan_by_top;
    const size_t cell = probe_cell(item);
    keys_from(by_top, cell, it.layer, it.probe.max.y, true, cursor.at, cursor.end);
    if (it.circle == nullptr)
        return;
    // A circle nested among contours is tested against every contour whose
    // top stands above its centre, the contours inside it too; by the sides
    // it meets only those reaching out of it. Whichever lists fewer.
    const double radius = it.circle->circle.radius;
    const double half = inscribed_half_side(radius, it.circle->circle.centre);
    if (!(half > 0.0) || !(radius <= k_largest_radius_by_sides))
        return;
    double bounds[4];
    side_bounds(it.circle->circle.centre, half, bounds);
    // A contour reaching out on several sides is listed by each: the most
    // listed by one side is what the sides cost at least.
    size_t by_sides = 0;
    for (int32_t side = 0; side < 4; ++side)
    {
        size_t at = 0;
        size_t end = 0;
        keys_from(by_side[side], cell, it.layer, bounds[side], true, at, end);
        by_sides = std::max(by_sides, end - at);
    }
    if (by_sides >= cursor.end - cursor.at)
        return;
    cursor.plan = k_plan_by_sides;
    keys_from(by_side[0], cell, it.layer, bounds[0], true, cursor.at, cursor.end);
}

bool t_containment_index::next_listing(int32_t item, t_cursor& cursor) const
{
    if (cursor.plan == k_plan_every_item || cursor.step == k_step_everywhere)
        return false;
    const t_item& it = items[static_cast<size_t>(item)];
    const size_t cell = probe_cell(item);
    ++cursor.step;
    if (cursor.plan == k_plan_by_sides && cursor.step < 4)
    {
        double bounds[4];
        side_bounds(it.circle->circle.centre,
                    inscribed_half_side(it.circle->circle.radius, it.circle->circle.centre), bounds);
        keys_from(by_side[cursor.step], cell, it.layer, bounds[cursor.step], true, cursor.at, cursor.end);
        return true;
    }
    const uint8_t radius_step = cursor.plan == k_plan_by_sides ? 4 : 1;
    if (cursor.step == radius_step)
    {
        cursor.passed = 0;
        if (it.circle != nullptr)
        {
            // a circle lies only in a larger circle
            keys_from(by_radius, cell, it.layer, it.circle->circle.radius, true, cursor.at, cursor.end);
            return true;
        }
        // A contour's vertices lie within the radius of a circle holding it,
        // so the circle is at least half as wide as their box.
        const t_bounding_box& box = it.probe;
        const double size = std::max(std::max(std::fabs(box.min.x), std::fabs(box.max.x)),
                                     std::max(std::fabs(box.min.y), std::fabs(box.max.y)));
        const double least = 0.5 * std::max(box.max.x - box.min.x, box.max.y - box.min.y) -
                             k_circle_radius_tolerance - rounding_slack(size);
        keys_from(by_radius, cell, it.layer, least, false, cursor.at, cursor.end);
        return true;
    }
    cursor.step = k_step_everywhere;
    keys_from(everywhere, 0, it.layer, -std::numeric_limits<double>::infinity(), false, cursor.at,
              cursor.end);
    return true;
}

t_containment_index::t_listing& t_containment_index::listing_of(const t_cursor& cursor)
{
    if (cursor.plan == k_plan_every_item)
        return every_item;
    if (cursor.step == k_step_everywhere)
        return everywhere;
    if (cursor.plan == k_plan_by_sides)
        return cursor.step < 4 ? by_side[cursor.step] : by_radius;
    return cursor.step == 0 ? by_top : by_radius;
}

size_t t_containment_index::first_not_taken(t_listing& listing, size_t at, size_t end)
{
    std::vector<size_t>& skip = listing.skip;
    size_t k = at;
    while (k < end)
    {
        ++looked;
        if (skip[k] != k)
        {
            k = skip[k];
            continue;
        }
        if (!taken(listing.items[k]))
            break;
        skip[k] = k + 1;
        ++k;
    }
    // Every run passed now leads straight to where this search stopped.
    for (size_t j = at; j < k;)
    {
        const size_t next = skip[j];
        skip[j] = k;
        j = next;
    }
    return k;
}

bool t_containment_index::in_circles(const t_cursor& cursor) const
{
    return cursor.step == (cursor.plan == k_plan_by_sides ? 4 : 1);
}

bool t_containment_index::next_kind(int32_t item, t_cursor& cursor) const
{
    const uint8_t radius_step = cursor.plan == k_plan_by_sides ? 4 : 1;
    if (cursor.step < radius_step)
        cursor.step = static_cast<uint8_t>(radius_step - 1);
    return next_listing(item, cursor);
}

int32_t t_containment_index::find_in_contours(int32_t item)
{
    if (contour_tree_planted == 0)
        plant_tree(false);
    const t_item& it = items[static_cast<size_t>(item)];
    const auto holds = [this, item](int32_t other) { return inside(item, other); };
    const auto is_taken = [this](int32_t other) { return taken(other); };
    const t_bounding_box& probe = it.probe;
    if (it.circle == nullptr)
    {
        // every vertex in the reach and below the top
        const auto may_hold = [&probe](const double* values)
        { return reach_holds(values, probe) && values[4] > probe.max.y; };
        return contour_tree.find(item, it.layer, cursors[static_cast<size_t>(item)].at, may_hold, holds,
                                 is_taken, looked);
    }
    // The centre in the reach and below the top, and a side of the vertex box
    // beyond the inscribed square.
    const t_circle& circle = it.circle->circle;
    const double half = inscribed_half_side(circle.radius, circle.centre);
    const bool by_sides = half > 0.0 && circle.radius <= k_largest_radius_by_sides;
    double bounds[4];
    side_bounds(circle.centre, half, bounds);
    const auto may_hold = [&probe, by_sides, &bounds](const double* values)
    {
        return reach_holds(values, probe) && values[4] > probe.max.y &&
               (!by_sides || values[5] > bounds[0] || values[6] > bounds[1] || values[7] > bounds[2] ||
                values[8] > bounds[3]);
    };
    return contour_tree.find(item, it.layer, cursors[static_cast<size_t>(item)].at, may_hold, holds, is_taken,
                             looked);
}

int32_t t_containment_index::find_in_circles(int32_t item)
{
    if (circle_tree_planted == 0)
        plant_tree(true);
    const t_item& it = items[static_cast<size_t>(item)];
    const auto holds = [this, item](int32_t other) { return inside(item, other); };
    const auto is_taken = [this](int32_t other) { return taken(other); };
    const t_bounding_box& probe = it.probe;
    if (it.circle == nullptr)
    {
        // A contour's vertices lie within the radius of a circle holding it,
        // so the circle is at least half as wide as their box.
        const double size = std::max(std::max(std::fabs(probe.min.x), std::fabs(probe.max.x)),
                                     std::max(std::fabs(probe.min.y), std::fabs(probe.max.y)));
        const double least = 0.5 * std::max(probe.max.x - probe.min.x, probe.max.y - probe.min.y) -
                             k_circle_radius_tolerance - rounding_slack(size);
        const auto may_hold = [&probe, least](const double* values)
        { return reach_holds(values, probe) && values[4] >= least; };
        return circle_tree.find(item, it.layer, cursors[static_cast<size_t>(item)].at, may_hold, holds,
                                is_taken, looked);
    }
    // A larger circle whose centre lies nearer than the difference of the
    // radii, in x and in y too.
    const t_circle& circle = it.circle->circle;
    const double size =
        std::max(std::max(std::fabs(circle.centre.x), std::fabs(circle.centre.y)), std::fabs(circle.radius));
    const double slack = rounding_slack(size);
    const double radius = circle.radius;
    const double beyond[4] = {radius - circle.centre.x - slack, radius + circle.centre.x - slack,
                              radius - circle.centre.y - slack, radius + circle.centre.y - slack};
    const auto may_hold = [&probe, radius, &beyond](const double* values)
    {
        return reach_holds(values, probe) && values[4] > radius && values[5] > beyond[0] &&
               values[6] > beyond[1] && values[7] > beyond[2] && values[8] > beyond[3];
    };
    return circle_tree.find(item, it.layer, cursors[static_cast<size_t>(item)].at, may_hold, holds, is_taken,
                            looked);
}

int32_t t_containment_index::next_outer(int32_t item)
{
    t_cursor& cursor = cursors[static_cast<size_t>(item)];
    if (cursor.plan == k_plan_not_started)
        plan_search(item, cursor);
    const int32_t layer = items[static_cast<size_t>(item)].layer;
    for (;;)
    {
        if (cursor.in_tree != 0)
        {
            const int32_t found = in_circles(cursor) ? find_in_circles(item) : find_in_contours(item);
            if (found >= 0)
                return found;
            // nothing of this kind holds item now, nor will later
            cursor.in_tree = 0;
            if (!next_kind(item, cursor))
                return -1;
            continue;
        }
        t_listing& listing = listing_of(cursor);
        const size_t k = first_not_taken(listing, cursor.at, cursor.end);
        cursor.at = k;
        if (k >= cursor.end)
        {
            if (!next_listing(item, cursor))
                return -1;
            continue;
        }
        const int32_t other = listing.items[k];
        if (other == item)
        {
            cursor.at = k + 1;
            continue;
        }
        ++looked;
        if (items[static_cast<size_t>(other)].layer == layer && inside(item, other))
            return other;
        // item lies in no copy of other either
        cursor.at = std::min(listing.other_shape[k], cursor.end);
        // The items of the listing's kind that do not hold item are many:
        // the tree leaves most of them out.
        if (cursor.plan != k_plan_every_item && cursor.step != k_step_everywhere &&
            ++cursor.passed >
                (in_circles(cursor) ? k_circles_passed_before_tree : k_contours_passed_before_tree))
        {
            cursor.in_tree = 1;
            // the tree's search starts from its first member
            cursor.at = 0;
        }
    }
}

t_containment_index::t_free_key t_containment_index::free_key(int32_t item) const
{
    const t_item& it = items[static_cast<size_t>(item)];
    if (it.circle != nullptr)
        return t_free_key{probe_cell(item), 1, it.circle->circle.radius, item};
    return t_free_key{probe_cell(item), 0, it.probe.max.y, item};
}

void t_containment_index::set_free(int32_t item)
{
    t_item& it = items[static_cast<size_t>(item)];
    if (taken(item) || it.free != 0)
        return;
    it.free = 1;
    if (it.located != 0)
        free_items.insert(free_key(item));
    else
        free_anywhere.push_back(item);
}

void t_containment_index::free_inside(int32_t outer, std::vector<int32_t>& out)
{
    out.clear();
    const t_item& o = items[static_cast<size_t>(outer)];
    const auto take_if_may_lie_in = [&](int32_t i)
    {
        ++looked;
        if (i != outer && !taken(i) && may_lie_in(items[static_cast<size_t>(i)], o))
            out.push_back(i);
    };
    // The free items not located: those taken are dropped as they are met.
    size_t kept = 0;
    for (int32_t i : free_anywhere)
    {
        if (taken(i))
            continue;
        free_anywhere[kept++] = i;
        take_if_may_lie_in(i);
    }
    free_anywhere.resize(kept);
    const double lowest = -std::numeric_limits<double>::infinity();
    if (o.located == 0)
    {
        for (const t_free_key& key : free_items)
            take_if_may_lie_in(key.item);
        std::sort(out.begin(), out.end());
        return;
    }
    int64_t first_column = 0;
    int64_t first_row = 0;
    int64_t last_column = 0;
    int64_t last_row = 0;
    cells_of(o, first_column, first_row, last_column, last_row);
    for (int64_t row = first_row; row <= last_row; ++row)
    {
        const size_t last_cell = static_cast<size_t>(row * columns + last_column);
        auto at = free_items.lower_bound(
            t_free_key{static_cast<size_t>(row * columns + first_column), 0, lowest, -1});
        while (at != free_items.end() && at->cell <= last_cell)
        {
            const size_t cell = at->cell;
            // In a contour only contours whose highest vertex is lower than
            // its top may lie; in a circle every contour.
            for (; at != free_items.end() && at->cell == cell && at->kind == 0 &&
                   (o.circle != nullptr || at->key < o.top);
                 ++at)
                take_if_may_lie_in(at->item);
            // In a circle only smaller circles; in a contour every circle.
            at = free_items.lower_bound(t_free_key{cell, 1, lowest, -1});
            for (; at != free_items.end() && at->cell == cell &&
                   (o.circle == nullptr || at->key < o.circle->circle.radius);
                 ++at)
                take_if_may_lie_in(at->item);
            at = free_items.lower_bound(t_free_key{cell + 1, 0, lowest, -1});
        }
    }
    std::sort(out.begin(), out.end());
}
