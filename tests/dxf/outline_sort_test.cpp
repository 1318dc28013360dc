/*
 * Compares sort_into_outlines with a plain reference sort that tests every pair, and bounds the
 * work it does. Each drawing is built by a function, indexed twice, sorted once by each method,
 * and the two orders are compared as text. The reference only reads its index and keeps its own
 * marks, while sort_into_outlines gets an index of its own, which afterwards reports its items as
 * taken and how many it looked at. The two work tests first compare results on a small drawing,
 * then sort a large one where only the count of items and of looks is checked, as the reference
 * would be too slow there.
 */
#include "dxf/outline_sort.h"

#include "dxf/containment_index.h"
#include "dxf/dxf_layer.h"

#include "containment_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr double k_pi = 3.141592653589793;

// The sort written out plainly, each search a test of every pair: passes
// over the items still to sort in rising number; an item inside nothing
// still to sort on its layer becomes an outline and takes as holes the items
// inside it (on its layer unless layers mix) that lie in nothing still to
// sort nor in a hole taken before them, on their own layer; a pass that
// takes nothing makes every item left an outline.
void sort_by_every_pair(const t_containment_index& index, uint32_t allow_mix_layers, t_outline_order& order)
{
    // An item moves from to_sort to done, either directly as an outline or by way of hole. The
    // hole state lasts only while the holes of one outline are being gathered.
    enum t_place
    {
        to_sort,
        hole,
        done
    };
    const int32_t count = index.item_count();
    std::vector<t_place> place(static_cast<size_t>(count), to_sort);
    const auto same_layer = [&](int32_t a, int32_t b)
    { return same_dxf_layer(index.layer_of(a), index.layer_of(b)); };
    // Tells whether item lies in another item that is in the given state. It compares layers even
    // when layers mix: mixing widens only the choice of holes, not what keeps an item waiting.
    const auto inside_any = [&](int32_t item, t_place in)
    {
        for (int32_t other = 0; other < count; ++other)
            if (other != item && place[static_cast<size_t>(other)] == in && same_layer(item, other) &&
                index.inside(item, other))
                return true;
        return false;
    };
    // Outline k owns the holes from hole_starts[k] up to but not including hole_starts[k + 1], so
    // hole_starts begins with 0 and stays one entry longer than outlines.
    order.outlines.clear();
    order.holes.clear();
    order.hole_starts.assign(1, 0);
    // Ends because each round marks at least one item done: either an outline is taken or the
    // fallback below takes all that are left.
    for (;;)
    {
        // A snapshot of the items to sort when the pass begins; some of them may be taken as holes
        // before their turn comes.
        std::vector<int32_t> left;
        for (int32_t item = 0; item < count; ++item)
            if (place[static_cast<size_t>(item)] == to_sort)
                left.push_back(item);
        if (left.empty())
            return;
        int32_t taken = 0;
        for (int32_t item : left)
        {
            // The state is looked up afresh, since an earlier outline of this pass may have taken
            // the item as a hole. Items already done no longer hold it back, so of three
            // concentric squares numbered from the outside in, 0 takes 1 as its hole and 2 becomes
            // an outline in the same pass.
            if (place[static_cast<size_t>(item)] != to_sort || inside_any(item, to_sort))
                continue;
            // Must come before the search for holes: were the outline still to sort, each
            // candidate inside it on its layer would count as lying in something unsorted and be
            // refused.
            place[static_cast<size_t>(item)] = done;
            order.outlines.push_back(item);
            std::vector<int32_t> holes;
            for (int32_t candidate = 0; candidate < count; ++candidate)
                if (place[static_cast<size_t>(candidate)] == to_sort &&
                    (allow_mix_layers == 1 || same_layer(candidate, item)) && index.inside(candidate, item) &&
                    !inside_any(candidate, to_sort) && !inside_any(candidate, hole))
                {
                    // Marked at once, so that a later candidate inside this hole is refused and
                    // left to become an outline itself.
                    place[static_cast<size_t>(candidate)] = hole;
                    holes.push_back(candidate);
                }
            // Once the holes are done they hold nothing back, and the islands inside them are free
            // for this pass or the next.
            for (int32_t h : holes)
            {
                place[static_cast<size_t>(h)] = done;
                order.holes.push_back(h);
            }
            // Written for an outline without holes too, which gives it an empty range.
            order.hole_starts.push_back(order.holes.size());
            ++taken;
        }
        // Taking an outline may have freed items that were passed over earlier in this pass, so
        // they get another look before the fallback.
        if (taken > 0)
            continue;
        // Reached when each item left lies in another one left, as copies that test as inside each
        // other do. None was taken in this pass, so the snapshot is still exact, and taking all of
        // it without holes ends the loop.
        for (int32_t item : left)
        {
            place[static_cast<size_t>(item)] = done;
            order.outlines.push_back(item);
            order.hole_starts.push_back(order.holes.size());
        }
    }
}

// The order as text: "outline(hole hole) outline() ...".
std::string order_text(const t_outline_order& order)
{
    // Outlines 2 and 0 with holes {1} and starts {0, 1, 1} read "2(1) 0() ". Both the order of the
    // outlines and that of the holes show in the text, so a difference in either fails a
    // comparison.
    std::string text;
    for (size_t k = 0; k < order.outlines.size(); ++k)
    {
        text += std::to_string(order.outlines[k]) + "(";
        for (size_t h = order.hole_starts[k]; h < order.hole_starts[k + 1]; ++h)
            text += (h > order.hole_starts[k] ? " " : "") + std::to_string(order.holes[h]);
        text += ") ";
    }
    return text;
}

// A drawing is kept as a function that fills a Drawing, so each run can start from a fresh one.
struct SortCase
{
    const char* why;
    std::function<void(Drawing&)> draw;
};

// A regular polygon of sides corners about (x, y), its first corner at angle
// turn (degrees).
void regular_polygon(Drawing& d, double x, double y, double radius, int32_t sides, double turn,
                     const char* layer = "0")
{
    t_dxf_chain* chain = new t_dxf_chain();
    chain->layer = text_buffer::new_copy(layer);
    for (int32_t k = 0; k < sides; ++k)
    {
        // Corner k stands k steps of 360 / sides degrees on from turn. Four sides, radius 11 and
        // turn 45 put the first corner at about (7.78, 7.78), which makes an upright square. The
        // first corner is not repeated at the end.
        const double a = (turn + 360.0 * k / sides) * k_pi / 180.0;
        t_dxf_vertex* v = new t_dxf_vertex();
        v->x = x + radius * std::cos(a);
        v->y = y + radius * std::sin(a);
        chain->vertices.append(v);
    }
    chain->flags = 1;
    d.contours.push_back(chain);
}

// Built on the first call and handed out by reference; the drawings themselves are not kept here.
const std::vector<SortCase>& sort_cases()
{
    static const std::vector<SortCase> cases = {
        {"circles piled up in squares piled up, at two places",
         [](Drawing& d)
         {
             // Twelve identical copies of each outline at each place, so the result depends on how
             // ties between equal outlines are settled.
             for (int32_t i = 0; i < 12; ++i)
             {
                 d.square(0.0, 0.0, 1.0);
                 d.circle(0.0, 0.0, 0.5);
                 d.square(5.0, 0.0, 1.0);
                 d.circle(5.0, 0.0, 0.5);
             }
         }},
        {"squares piled up in circles piled up",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 12; ++i)
             {
                 d.circle(0.0, 0.0, 1.0);
                 d.square(0.0, 0.0, 0.5);
             }
         }},
        {"circles in squares piled up, the squares on one layer and the circles on another",
         [](Drawing& d)
         {
             // From the outside in the sizes 2, 1, 0.5 and 0.25 change layer at each step, so the
             // nearest outline around any of them is on the other layer. Keeping layers apart or
             // mixing them therefore gives different holes.
             for (int32_t i = 0; i < 12; ++i)
             {
                 d.square(0.0, 0.0, 1.0, "A");
                 d.circle(0.0, 0.0, 0.5, "B");
                 d.circle(0.0, 0.0, 2.0, "B");
                 d.square(0.0, 0.0, 0.25, "A");
             }
         }},
        {"concentric squares written innermost first",
         [](Drawing& d)
         {
             // Each outline takes just the next square inward as its hole, as the others lie in
             // that one too. Fifteen squares thus give eight outlines and seven holes, the
             // innermost square being left without a hole.
             for (int32_t i = 1; i <= 15; ++i)
                 d.square(0.0, 0.0, i);
         }},
        {"concentric squares written outermost first",
         [](Drawing& d)
         {
             for (int32_t i = 15; i >= 1; --i)
                 d.square(0.0, 0.0, i);
         }},
        {"concentric circles written innermost first and outermost first",
         [](Drawing& d)
         {
             for (int32_t i = 1; i <= 15; ++i)
                 d.circle(0.0, 0.0, i);
             // The second stack stands 40 away with radii up to 15, so the two stacks do not meet.
             for (int32_t i = 15; i >= 1; --i)
                 d.circle(40.0, 0.0, i);
         }},
        {"squares and circles nested in turn, circles written first",
         [](Drawing& d)
         {
             // Corners reach 1.414 times the half side: square 1 lies in circle 1.5, but square 4
             // reaches 5.66, crosses circles 4.5 and 5.5 and first fits in circle 6.5.
             for (int32_t i = 1; i <= 12; ++i)
                 d.circle(0.0, 0.0, i + 0.5);
             for (int32_t i = 12; i >= 1; --i)
                 d.square(0.0, 0.0, i);
         }},
        {"squares and circles nested in turn, each circle in the corners of the next square",
         [](Drawing& d)
         {
             // Each circle passes through the corners of its own square and touches the sides of
             // the next, so containment is decided at the edge of rounding.
             double half = 1.0;
             for (int32_t i = 0; i < 12; ++i)
             {
                 d.square(0.0, 0.0, half);
                 d.circle(0.0, 0.0, half * std::sqrt(2.0));
                 half *= std::sqrt(2.0);
             }
         }},
        {"rings of regular polygons, turned, around circles",
         [](Drawing& d)
         {
             for (int32_t i = 1; i <= 10; ++i)
             {
                 // The corners run from 3 to 7. For i = 5 it is a triangle of radius 10 whose
                 // sides come within 5 of the centre, so the circle of 9.1 crosses it, while
                 // polygons with more corners come closer to holding theirs.
                 regular_polygon(d, 0.0, 0.0, 2.0 * i, 3 + i % 5, 13.0 * i);
                 d.circle(0.0, 0.0, 2.0 * i - 0.9);
             }
         }},
        {"crossing squares, with circles and squares where they overlap",
         [](Drawing& d)
         {
             // The first circle spans 0.45 to 1.05: it lies in the squares spanning -2 to 2 and
             // -0.5 to 3.5, but crosses the side at 1 of the third.
             for (int32_t i = 0; i < 6; ++i)
                 d.square(1.5 * i, 0.0, 2.0);
             for (int32_t i = 0; i < 6; ++i)
             {
                 d.circle(1.5 * i + 0.75, 0.0, 0.3);
                 d.square(1.5 * i + 0.75, 1.0, 0.2);
             }
         }},
        {"crossing circles with squares inside both or one of them",
         [](Drawing& d)
         {
             d.circle(0.0, 0.0, 3.0);
             d.circle(2.0, 0.0, 3.0);
             d.circle(1.0, 2.0, 3.0);
             // This square lies in all three circles, the one at -2 only in the first and the one
             // at 4 only in the second.
             d.square(1.0, 0.5, 0.5);
             d.square(-2.0, 0.0, 0.3);
             d.square(4.0, 0.0, 0.3);
             d.circle(1.0, 0.5, 0.2);
         }},
        {"touching outlines: circles touching inside, squares sharing sides and corners",
         [](Drawing& d)
         {
             // The circles of radius 1 at 1 and -1 touch this one from inside at (2, 0) and (-2,
             // 0), and touch each other at the origin.
             d.circle(0.0, 0.0, 2.0);
             d.circle(1.0, 0.0, 1.0);
             d.circle(-1.0, 0.0, 1.0);
             d.circle(0.0, 0.0, 1.0);
             d.square(10.0, 0.0, 2.0);
             d.square(11.0, 1.0, 1.0);
             d.square(9.0, -1.0, 1.0);
             d.square(10.0, 0.0, 2.0);
             d.circle(10.0, 0.0, 2.0);
             d.square(10.0, 0.0, 1.0);
             d.circle(10.0, 0.0, 1.0);
         }},
        {"half discs, whose top stands above their vertices, nested and piled",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 4; ++i)
             {
                 d.half_disc(0.0, 0.0, 4.0);
                 d.half_disc(0.0, 0.5, 3.0);
                 d.circle(0.0, 2.0, 0.5);
                 d.square(0.0, 3.5, 0.1);
             }
         }},
        {"nested rings on three layers in turn",
         [](Drawing& d)
         {
             const char* layers[] = {"0", "A", "B"};
             for (int32_t i = 1; i <= 12; ++i)
             {
                 // The square and the circle of one round are on different layers, and a layer
                 // comes back for squares only every third round.
                 d.square(0.0, 0.0, 2.0 * i, layers[i % 3]);
                 d.circle(0.0, 0.0, 2.0 * i - 0.5, layers[(i + 1) % 3]);
             }
         }},
        {"islands in holes beside and inside each other, on two layers",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 3; ++i)
             {
                 const double x = 20.0 * i;
                 // Only the middle group has its outer square on A, so there the left inner
                 // square, on 0, can be its hole only when layers mix, while the right one, on A,
                 // can in both modes.
                 d.square(x, 0.0, 8.0, i == 1 ? "A" : "0");
                 d.square(x - 3.0, 0.0, 2.5);
                 d.square(x + 3.0, 0.0, 2.5, "A");
                 d.circle(x - 3.0, 0.0, 1.5);
                 d.circle(x + 3.0, 0.0, 1.5);
                 d.square(x - 3.0, 0.0, 0.5);
                 d.circle(x + 3.0, 0.0, 0.5, "A");
             }
         }},
        {"outlines of two arcs, each testing as inside its copy: a pass takes nothing, and each becomes an "
         "outline",
         [](Drawing& d)
         {
             // The three arc outlines that follow hold each other back, which leads the reference
             // to its fallback. The square and circle at 20 stand apart and sort in the usual way.
             d.square(3.0, 2.5, 0.1);
             for (int32_t i = 0; i < 3; ++i)
                 d.bulged({{3.0, 2.0}, {3.0, 3.0}}, {-1.0, 2.0});
             d.circle(3.5, 2.5, 0.05);
             d.square(20.0, 0.0, 2.0);
             d.circle(20.0, 0.0, 1.0);
         }},
        {"many circles of nearly equal radius overlapping, some inside others, with smaller ones and "
         "islands among them",
         [](Drawing& d)
         {
             // Neighbours in a row lie 0.3 apart but differ by only 0.013 in radius, so they
             // cross. The circles of radius 9 to 9.4 added next are small enough to lie inside
             // some of them.
             for (int32_t i = 0; i < 90; ++i)
                 d.circle(0.3 * (i % 9), 0.3 * (i / 9), 10.0 + 0.013 * i);
             for (int32_t i = 0; i < 12; ++i)
                 d.circle(0.25 * i, 0.1 * (i % 4), 9.0 + 0.1 * (i % 5));
             d.circle(1.0, 1.0, 2.0);
             d.square(1.0, 1.0, 1.0);
             d.circle(1.0, 1.0, 0.5);
         }},
        {"circles among many overlapping ones whose centres lie as far apart as their radii differ, or a "
         "hair nearer, along an axis, across and far from the origin",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 20; ++i)
                 d.circle(-4.0 + 0.4 * i, 2.0 - 0.2 * i, 7.2 + 0.1 * i);
             // The next circle, of radius 7 at distance 3, touches this one from inside, as 10 - 7
             // = 3. The one after it is nearer by a single step of a double, and the diagonal one
             // is at 3 only up to rounding.
             d.circle(0.0, 0.0, 10.0);
             d.circle(3.0, 0.0, 7.0);
             d.circle(std::nextafter(3.0, 0.0), 0.0, 7.0);
             d.circle(0.0, -3.0, 7.0);
             d.circle(3.0 / std::sqrt(2.0), 3.0 / std::sqrt(2.0), 7.0);
             d.circle(2.9 / std::sqrt(2.0), -2.9 / std::sqrt(2.0), 7.0);
             for (int32_t i = 0; i < 20; ++i)
                 d.circle(1e9 - 4.0 + 0.4 * i, 1e9, 7.2 + 0.1 * i);
             // Doubles near 1e9 are about 1.2e-7 apart, so the 0.0001 between the two circles
             // below is still told apart.
             d.circle(1e9, 1e9, 10.0);
             d.circle(1e9 + 3.0, 1e9, 7.0);
             d.circle(1e9 + 2.9999, 1e9, 7.0);
         }},
        {"many squares overlapping, each a little larger and shifted, some inside others, with turned and "
         "smaller ones",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 90; ++i)
                 d.square(0.3 * (i % 9), 0.3 * (i / 9), 10.0 + 0.013 * i);
             for (int32_t i = 0; i < 12; ++i)
             {
                 d.square(0.25 * i, 0.1 * (i % 4), 9.0 + 0.1 * (i % 5));
                 // Turned by i degrees from upright. At i = 0 its half side is about 7.78, less
                 // than that of the squares around it.
                 regular_polygon(d, 0.2 * i, 0.0, 11.0 + 0.2 * i, 4, 45.0 + i);
             }
         }},
        {"rings of two bulged vertices nested, innermost first, with circles between them and rings "
         "crossing them",
         [](Drawing& d)
         {
             for (int32_t i = 1; i <= 40; ++i)
             {
                 // Two bulges of 1 make two half circles, a full ring of radius i, though both
                 // vertices lie on the x axis. A box drawn around the vertices alone would have no
                 // height.
                 d.bulged({{-1.0 * i, 0.0}, {1.0 * i, 0.0}}, {1.0, 1.0});
                 if (i % 3 == 0)
                     d.circle(0.0, 0.0, i + 0.5);
             }
             // These stand on a vertical line at 0.5: the first, of radius 2, spans -1.5 to 2.5,
             // so it crosses the ring of radius 2 about the origin and lies in that of 3.
             for (int32_t i = 1; i <= 12; ++i)
                 d.bulged({{0.5, -2.0 * i}, {0.5, 2.0 * i}}, {1.0, 1.0});
         }},
        {"circles and squares overlapping on two layers in turn",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < 60; ++i)
             {
                 // Circles change layer by twos and squares by threes, so all four pairings of
                 // layers occur.
                 const char* layer = i % 2 == 0 ? "A" : "B";
                 d.circle(0.3 * (i % 7), 0.3 * (i / 7), 10.0 + 0.02 * i, layer);
                 d.square(0.3 * (i % 5), 0.2 * (i / 5), 6.0 + 0.02 * i, i % 3 == 0 ? "A" : "B");
             }
         }},
        {"outlines whose numbers are not all finite",
         [](Drawing& d)
         {
             // Finite outlines are mixed with ones of NaN and infinite size. Both sorts put their
             // questions to the same kind of index, so what is checked is that they agree and that
             // no item is lost.
             d.square(0.0, 0.0, 5.0);
             d.circle(0.0, 0.0, std::nan(""));
             d.circle(0.0, 0.0, 1.0);
             d.circle(0.0, 0.0, INFINITY);
             d.square(0.0, 0.0, std::nan(""));
             d.square(0.0, 0.0, 2.0);
         }},
    };
    return cases;
}

TEST(OutlineSort, EveryDrawingSortsAsATestOfEveryPairSortsIt)
{
    for (const auto& c : sort_cases())
        for (uint32_t allow_mix_layers : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.why) +
                         (allow_mix_layers == 1 ? ", layers mixed" : ", layers kept apart"));
            Drawing drawing;
            c.draw(drawing);
            // Each sort gets its own index, as sorting takes the items out of the one it works on.
            t_containment_index pairs(drawing.contours, drawing.circles);
            t_outline_order expected;
            sort_by_every_pair(pairs, allow_mix_layers, expected);
            t_containment_index index(drawing.contours, drawing.circles);
            t_outline_order order;
            sort_into_outlines(index, allow_mix_layers, order);
            EXPECT_EQ(order_text(order), order_text(expected));
            for (int32_t item = 0; item < index.item_count(); ++item)
                EXPECT_TRUE(index.taken(item)) << "item " << item;
        }
}

// Outlines nested in each other or piled up made every outline taken make
// the sort look again at those taken before it: cubic time. Outlines piled
// up over others they do not lie in were each tested against every copy.
TEST(OutlineSort, NestedAndPiledOutlinesAreNotLookedAtAgainForEachOutlineTaken)
{
    struct WorkCase
    {
        const char* why;
        // Draws that many pairs of outlines.
        std::function<void(Drawing&, int32_t)> draw;
        // Each case runs in one mode only, unlike the drawings above, which run in both.
        uint32_t allow_mix_layers;
    };
    const std::vector<WorkCase> cases = {
        {"circles piled up in squares piled up",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 0; i < pairs; ++i)
             {
                 d.square(0.0, 0.0, 1.0);
                 d.circle(0.0, 0.0, 0.5);
             }
         },
         0},
        {"squares piled up in circles piled up",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 0; i < pairs; ++i)
             {
                 d.circle(0.0, 0.0, 1.0);
                 d.square(0.0, 0.0, 0.5);
             }
         },
         1},
        {"circles on one layer piled up in squares on another, layers mixed",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 0; i < pairs; ++i)
             {
                 d.square(0.0, 0.0, 1.0, "A");
                 d.circle(0.0, 0.0, 0.5, "B");
             }
         },
         1},
        {"concentric squares written innermost first",
         [](Drawing& d, int32_t pairs)
         {
             // Twice as many squares as pairs, so the number of items matches the cases that draw
             // two outlines a round.
             for (int32_t i = 1; i <= 2 * pairs; ++i)
                 d.square(0.0, 0.0, i);
         },
         1},
        {"concentric squares written outermost first",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 2 * pairs; i >= 1; --i)
                 d.square(0.0, 0.0, i);
         },
         0},
        {"concentric circles written innermost first",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 1; i <= 2 * pairs; ++i)
                 d.circle(0.0, 0.0, i);
         },
         1},
        {"squares and circles nested in turn, each circle in the corners of the next square",
         [](Drawing& d, int32_t pairs)
         {
             // A few hundred levels reach the largest sizes whose distances
             // square without overflow.
             double half = 1.0;
             for (int32_t i = 0; i < std::min(pairs, 400); ++i)
             {
                 // The factor 1.4143 is just above the square root of 2, so the circle clears the
                 // corners of its square, and the next square is wider than the circle by 1.0001.
                 // The nesting is strict at each level and does not hang on rounding.
                 d.circle(0.0, 0.0, half * 1.4143);
                 d.square(0.0, 0.0, half);
                 half *= 1.4143 * 1.0001;
             }
         },
         1},
        {"squares piled up over triangles piled up, crossing them: no triangle lies in a square",
         [](Drawing& d, int32_t pairs)
         {
             for (int32_t i = 0; i < pairs; ++i)
             {
                 d.square(0.0, 0.0, 1.0);
                 d.triangle(1.0, -0.5, 1.0);
             }
         },
         0},
        {"concentric squares on two layers in turn, layers mixed",
         [](Drawing& d, int32_t pairs)
         {
             // The second largest square has nothing around it on its own layer, so it can become
             // an outline although it lies in the largest one.
             for (int32_t i = 1; i <= 2 * pairs; ++i)
                 d.square(0.0, 0.0, i, i % 2 == 0 ? "A" : "B");
         },
         1},
    };
    // Gives 4096 items in most cases, for which the bound below allows 65,536 looks; a test of
    // every pair would need about 16.8 million.
    constexpr int32_t k_pairs = 2048;
    // Kept small because the reference repeats its searches over all items for each outline and
    // each candidate.
    constexpr int32_t k_pairs_tested_by_every_pair = 40;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        {
            Drawing drawing;
            c.draw(drawing, k_pairs_tested_by_every_pair);
            t_containment_index pairs(drawing.contours, drawing.circles);
            t_outline_order expected;
            sort_by_every_pair(pairs, c.allow_mix_layers, expected);
            t_containment_index index(drawing.contours, drawing.circles);
            t_outline_order order;
            sort_into_outlines(index, c.allow_mix_layers, order);
            EXPECT_EQ(order_text(order), order_text(expected));
        }
        Drawing drawing;
        c.draw(drawing, k_pairs);
        t_containment_index index(drawing.contours, drawing.circles);
        t_outline_order order;
        sort_into_outlines(index, c.allow_mix_layers, order);
        const int32_t items = index.item_count();
        // The sum shows that as many places were filled as there are items; which item went where
        // is checked on the small drawing only.
        EXPECT_EQ(order.outlines.size() + order.holes.size(), static_cast<size_t>(items));
        EXPECT_LE(index.looked_at(), 16 * int64_t{items}) << "a few looks for each item";
    }
}

// Outlines that overlap without lying in each other were each tested against
// every larger one near them, and rings whose vertices lie on one line
// against every smaller ring: quadratic time.
TEST(OutlineSort, OverlappingOutlinesAreNotEachTestedAgainstEveryOther)
{
    struct WorkCase
    {
        const char* why;
        // Draws about that many outlines.
        std::function<void(Drawing&, int32_t)> draw;
    };
    const std::vector<WorkCase> cases = {
        {"circles of nearly equal radius, overlapping, a few inside others",
         [](Drawing& d, int32_t count)
         {
             // For 4096 circles the centres fill a grid of 64 by 64 that is only 0.63 wide,
             // against radii of at least 10, so each circle overlaps all the others.
             for (int32_t i = 0; i < count; ++i)
                 d.circle(0.01 * (i % 64), 0.01 * (i / 64), 10.0 + 0.0001 * (i % 97));
         }},
        {"squares of nearly equal size, overlapping, a few inside others",
         [](Drawing& d, int32_t count)
         {
             for (int32_t i = 0; i < count; ++i)
                 d.square(0.01 * (i % 64), 0.01 * (i / 64), 10.0 + 0.0001 * (i % 97));
         }},
        {"rings of two bulged vertices, innermost first",
         [](Drawing& d, int32_t count)
         {
             // All the vertices lie on the x axis while ring i reaches up to height i, so the
             // vertices alone say little about what a ring holds.
             for (int32_t i = 1; i <= count; ++i)
                 d.bulged({{-1.0 * i, 0.0}, {1.0 * i, 0.0}}, {1.0, 1.0});
         }},
    };
    constexpr int32_t k_count = 4096;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        {
            Drawing drawing;
            // Enough outlines to fill three full rows of the grid and part of a fourth, yet few
            // enough for the reference.
            c.draw(drawing, 200);
            t_containment_index pairs(drawing.contours, drawing.circles);
            t_outline_order expected;
            sort_by_every_pair(pairs, 1, expected);
            t_containment_index index(drawing.contours, drawing.circles);
            t_outline_order order;
            sort_into_outlines(index, 1, order);
            EXPECT_EQ(order_text(order), order_text(expected));
        }
        Drawing drawing;
        c.draw(drawing, k_count);
        t_containment_index index(drawing.contours, drawing.circles);
        t_outline_order order;
        sort_into_outlines(index, 1, order);
        const int32_t items = index.item_count();
        EXPECT_EQ(order.outlines.size() + order.holes.size(), static_cast<size_t>(items));
        // For 4096 items this allows 819,200 looks, far below the 16.8 million ordered pairs, yet
        // looser than the bound for nested outlines, as overlapping neighbours must be looked at
        // before they can be ruled out.
        EXPECT_LE(index.looked_at(), 200 * int64_t{items}) << "a walk of the tree's depth for each item";
    }
}

} // namespace
