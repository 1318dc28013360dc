/*
 * Checks the containment index against a plain test of every pair, and then checks how much work
 * its searches do. Both tests build drawings through a table of lambdas and drive the index in one
 * order: search each item's outer item, mark those with none as free, then take items and ask
 * which free ones lie inside. The first test repeats its checks after each item taken, so stale
 * answers show up as a mismatch with the pairwise result. The second bounds the index's running
 * count of looked-at items on drawings in which nothing lies in anything else.
 */
#include "dxf/containment_index.h"

#include "dxf/dxf_layer.h"

#include "containment_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace
{

// Whether item lies in another item not taken on its own layer, by the pair
// test run against every other item.
bool inside_any_by_every_pair(const t_containment_index& index, int32_t item)
{
    // An item is skipped as its own outer, and taken or other-layer items are ruled out before the
    // geometry is tested. This is the reference answer, so it goes through the index's own pair
    // test but none of its searches.
    for (int32_t other = 0; other < index.item_count(); ++other)
        if (other != item && !index.taken(other) &&
            same_dxf_layer(index.layer_of(other), index.layer_of(item)) && index.inside(item, other))
            return true;
    return false;
}

// One drawing to index: draw fills an empty Drawing, and why names the case in the trace of a
// failed check.
struct DrawingCase
{
    const char* why;
    std::function<void(Drawing&)> draw;
};

TEST(ContainmentIndex, SearchesFindWhatATestOfEveryPairFinds)
{
    const std::vector<DrawingCase> cases = {
        {"circles of three sizes piled up at five places, on two layers",
         [](Drawing& d)
         {
             // The layer alternates with copy and place, so place 0 has copies 0 and 2 on "0" and
             // copy 1 on "A". Each place thus has equal circles on one layer and equal ones on the
             // other. Places 2.5 apart make neighbours cross without nesting: a radius 1 circle
             // reaches 3.5 from the next centre, past radius 3.
             for (int32_t copy = 0; copy < 3; ++copy)
                 for (int32_t place = 0; place < 5; ++place)
                     for (double radius : {3.0, 1.0, 2.0})
                         d.circle(2.5 * place, 0.0, radius, (copy + place) % 2 == 0 ? "0" : "A");
         }},
        {"circles just inside, touching and just outside a larger one",
         [](Drawing& d)
         {
             d.circle(0.0, 0.0, 2.0);
             // Centre distance plus radius is 1.999999 here, 2 for the next circle and 2.000001
             // for the one after, against the outer radius of 2.
             d.circle(0.999999, 0.0, 1.0);
             d.circle(1.0, 0.0, 1.0);
             d.circle(1.000001, 0.0, 1.0);
             d.circle(0.0, 0.0, 2.0 - 1e-12);
         }},
        {"squares around circles around squares, and circles crossing squares",
         [](Drawing& d)
         {
             for (int32_t place = 0; place < 6; ++place)
             {
                 const double x = 10.0 * place;
                 // Each layer "0" item nests in the one before: the half 2 square has its corners
                 // at 2.83, within the circle of radius 3. The circle at x + 4 crosses the big
                 // square's right side. The next place's big square starts at x + 6, so places do
                 // not mix.
                 d.square(x, 0.0, 4.0);
                 d.circle(x, 0.0, 3.0);
                 d.square(x, 0.0, 2.0);
                 d.circle(x, 0.0, 1.0);
                 d.circle(x + 4.0, 0.0, 1.0);
                 d.square(x, 0.0, 2.0, "A");
             }
         }},
        {"equal squares on top of each other, with smaller squares and circles in them and at their top",
         [](Drawing& d)
         {
             for (int32_t copy = 0; copy < 3; ++copy)
             {
                 d.square(0.0, 0.0, 2.0);
                 // This square spans heights 0 to 2 and so shares the top of the big one, while
                 // the circle of radius 0.5 at height 2 crosses that top and the one of radius
                 // 0.05 stays below it, up to 1.95.
                 d.square(0.0, 1.0, 1.0);
                 d.square(0.0, 0.5, 1.0);
                 d.circle(0.0, 2.0, 0.5);
                 d.circle(0.0, 1.9, 0.05);
                 d.square(0.0, 0.0, 2.0, "A");
             }
         }},
        {"half discs, whose top is above their vertices, around squares and circles higher than the vertices",
         [](Drawing& d)
         {
             for (int32_t place = 0; place < 4; ++place)
             {
                 const double x = 10.0 * place;
                 d.half_disc(x, 0.0, 4.0);
                 d.square(x, 2.0, 0.5);
                 d.circle(x, 3.0, 0.5);
                 // Its upper corners lie 3.9503 from the centre, just within the radius of 4; the
                 // next square, reaching up to 4.05, crosses the arc's top.
                 d.square(x, 3.9, 0.05);
                 d.square(x, 4.0, 0.05);
                 d.half_disc(x, 0.0, 4.0);
                 d.half_disc(x, 1.0, 2.0);
             }
         }},
        {"half discs bulging either way over one chord, alike in corners and radius, hold different items",
         [](Drawing& d)
         {
             for (int32_t copy = 0; copy < 3; ++copy)
             {
                 // Both contours get centre (0, 0) and radius 2, but bulge 1 runs through x = 2
                 // and bulge -1 through x = -2. An index that took them for equal would give the
                 // items at x = 1 and x = -1 the same outer contour.
                 d.bulged({{0.0, -2.0}, {0.0, 2.0}}, {1.0, 0.0});
                 d.bulged({{0.0, -2.0}, {0.0, 2.0}}, {-1.0, 0.0});
                 d.square(1.0, 0.0, 0.3);
                 d.square(-1.0, 0.0, 0.3);
                 d.circle(-1.0, 0.0, 0.2);
             }
         }},
        {"a circle whose radius is not a number is tested against every item",
         [](Drawing& d)
         {
             d.square(0.0, 0.0, 5.0);
             // Comparisons with NaN are false, so this circle cannot be ordered or placed by size
             // like the others.
             d.circle(0.0, 0.0, std::numeric_limits<double>::quiet_NaN());
             d.circle(0.0, 0.0, 1.0);
             d.circle(0.0, 0.0, 7.0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Drawing drawing;
        c.draw(drawing);
        t_containment_index index(drawing.contours, drawing.circles);
        const int32_t count = index.item_count();
        // What each item's search found last; the items it found nothing for
        // are free.
        std::vector<int32_t> found(static_cast<size_t>(count), -1);
        // Keeps found and the index in step: an item whose search fails is set free at once, so a
        // negative entry in found means free in the index too.
        const auto search = [&](int32_t item)
        {
            const int32_t outer = index.next_outer(item);
            found[static_cast<size_t>(item)] = outer;
            if (outer < 0)
                index.set_free(item);
        };
        // Every item must have searched before the rounds begin, as the checks read found for all
        // items not taken.
        for (int32_t item = 0; item < count; ++item)
            search(item);
        // Items taken one at a time in a scrambled order; the items whose
        // outer item was taken search again, as the sort does.
        for (int32_t round = 0; round <= count; ++round)
        {
            if (round > 0)
            {
                // 7919 is prime, so unless it divides count, rounds 1 to count take every item
                // once. With a count of 28, rounds 1 and 2 take items 23 and 18, and the last
                // round takes item 0. Round 0 takes nothing and checks the state after the first
                // searches.
                const int32_t taken = static_cast<int32_t>((int64_t{round} * 7919) % count);
                index.take(taken);
                // Only these items lost their answer. Any other found item is still there, and a
                // free item stays free because taking items never adds an outer one.
                for (int32_t item = 0; item < count; ++item)
                    if (!index.taken(item) && found[static_cast<size_t>(item)] == taken)
                        search(item);
            }
            for (int32_t item = 0; item < count; ++item)
            {
                if (index.taken(item))
                    continue;
                const int32_t outer = found[static_cast<size_t>(item)];
                // Only whether an outer item exists must agree; which one is returned is left open
                // when several hold the item.
                EXPECT_EQ(outer >= 0, inside_any_by_every_pair(index, item))
                    << "item " << item << ", round " << round;
                // The sign test comes first, as a negative outer must not reach the index's
                // methods.
                const bool holds = outer >= 0 && outer != item && !index.taken(outer) &&
                                   same_dxf_layer(index.layer_of(outer), index.layer_of(item)) &&
                                   index.inside(item, outer);
                EXPECT_TRUE(outer < 0 || holds)
                    << "item " << item << " found " << outer << ", round " << round;
                std::vector<int32_t> free;
                index.free_inside(item, free);
                EXPECT_TRUE(std::is_sorted(free.begin(), free.end()));
                for (int32_t other = 0; other < count; ++other)
                {
                    // Layers are left out on purpose here: a free item on another layer that lies
                    // inside must be listed as well.
                    const bool lies_in = other != item && !index.taken(other) &&
                                         found[static_cast<size_t>(other)] < 0 && index.inside(other, item);
                    // The list may hold more than what lies inside, but must not miss anything.
                    // The sorted order checked above is what makes the binary search valid.
                    EXPECT_TRUE(!lies_in || std::binary_search(free.begin(), free.end(), other))
                        << "free item " << other << " lies in " << item << ", round " << round;
                }
            }
        }
    }
}

// A row of circles made every circle span the grid's whole height, so each
// was looked at by every search; circles, and then contours, on top of each
// other all shared one cell and were tested against each other.
TEST(ContainmentIndex, ManySeparateCirclesAreNotEachComparedWithAllOthers)
{
    constexpr int32_t k_count = 4096;
    const std::vector<DrawingCase> cases = {
        {"equal circles in a row",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(3.0 * i, 0.0, 1.0);
         }},
        {"equal circles on top of each other",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(0.0, 0.0, 1.0);
         }},
        {"equal circles at 28 places a unit apart, as blocks placing a circle four times a level lay them",
         [](Drawing& d)
         {
             // 4096 circles over 28 places put 146 or 147 on each. With radius 0.4, neighbouring
             // places stay 0.2 apart.
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(i % 28, 0.0, 0.4);
         }},
        {"equal squares in a row",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(3.0 * i, 0.0, 0.5);
         }},
        {"equal squares on top of each other",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(0.0, 0.0, 0.5);
         }},
        {"equal triangles on top of each other, their apex down",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.triangle(0.0, 0.0, -1.0);
         }},
        {"equal squares in a square",
         [](Drawing& d)
         {
             // 64 columns by 64 rows use up all 4096 squares, with a gap of 2 between neighbours.
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(3.0 * (i % 64), 3.0 * (i / 64), 0.5);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Drawing drawing;
        c.draw(drawing);
        t_containment_index index(drawing.contours, drawing.circles);
        // The searches of the sort's first pass, which takes every item as an
        // outline of its own.
        std::vector<int32_t> free;
        for (int32_t item = 0; item < index.item_count(); ++item)
        {
            // Items here are either apart or equal, and equal ones must not count as inside each
            // other, or none of a pile would be outermost.
            EXPECT_EQ(index.next_outer(item), -1);
            index.set_free(item);
        }
        // Starts only once all items are free, so the early calls face the fullest set of
        // candidates; each item is taken after its own query.
        for (int32_t item = 0; item < index.item_count(); ++item)
        {
            index.free_inside(item, free);
            for (int32_t candidate : free)
                EXPECT_FALSE(index.inside(candidate, item));
            index.take(item);
        }
        // The count covers both loops. The limit is 65536, where comparing every ordered pair
        // would come to about 16.8 million.
        EXPECT_LE(index.looked_at(), 16 * int64_t{k_count}) << "a few neighbours for each item";
    }
}

} // namespace
