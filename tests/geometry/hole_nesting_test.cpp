// Which hole of a part lies in which: the reading of a part cut as drawn,
// each outline taken the even-odd way.
#include "geometry/hole_nesting.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The flag round picks the form. x and y serve both forms: the centre of a disc, or the centre of
// the arc when arc_edge names one. A polygon with straight edges leaves them at 0.
struct t_hole_given
{
    bool round;
    double x, y, r;               // a circle
    std::vector<t_point> polygon; // or the corners of a polygon, counter-clockwise unless told
    // An edge goes by the index of the corner it starts from, so 2 means the edge from corner 2 to
    // corner 3. A negative value leaves the polygon's edges straight.
    int32_t arc_edge = -1;        // an edge of the polygon that is an arc about (x, y), counter-clockwise
};

t_hole_given disc(double x, double y, double r)
{
    return {true, x, y, r, {}};
}

t_hole_given box(double x1, double y1, double x2, double y2)
{
    return {false, 0, 0, 0, {t_point(x1, y1), t_point(x2, y1), t_point(x2, y2), t_point(x1, y2)}};
}

// Hole i of the result comes from given[i]. The order must be kept, because the expected parents
// are indexes into it.
std::vector<t_item_shape> make_holes(const std::vector<t_hole_given>& given)
{
    std::vector<t_item_shape> holes(given.size());
    for (size_t i = 0; i < given.size(); i++)
    {
        const t_hole_given& g = given[i];
        if (g.round)
        {
            holes[i].shape.circle = new t_circle(g.x, g.y, g.r);
            continue;
        }
        t_polygon* polygon = new t_polygon(static_cast<int32_t>(g.polygon.size()));
        for (int32_t v = 0; v < polygon->count; v++)
        {
            polygon->vertices[v].x = g.polygon[v].x;
            polygon->vertices[v].y = g.polygon[v].y;
        }
        if (g.arc_edge >= 0)
        {
            // Only the centre is handed over, not r, so the radius has to follow from the corners
            // that the edge joins.
            polygon->arcs[g.arc_edge].is_arc = 1;
            polygon->arcs[g.arc_edge].centre = t_point(g.x, g.y);
        }
        holes[i].shape.polygon = polygon;
    }
    return holes;
}

TEST(HoleNesting, EachHoleNamesTheHoleThatDirectlyHoldsIt)
{
    struct Case
    {
        const char* why;
        std::vector<t_hole_given> holes;
        std::vector<int32_t> parents;
        std::vector<int32_t> depths;
    };
    // A parent is the index of the smallest holder, or -1. In the case of three, the corners of
    // the small box lie about 2.83 from the centre of the disc of radius 8, so both others hold it
    // and the disc is the parent. In the arc case the corners alone span a strip 0.0001 high; the
    // arc about (15, 0) rises to 15, above the disc's top at 12.
    const std::vector<Case> cases = {
        {"holes apart lie in the outline", {box(0, 0, 10, 10), disc(20, 5, 3)}, {-1, -1}, {1, 1}},
        {"a disc in a square cut-out, given first", {disc(5, 5, 2), box(0, 0, 10, 10)}, {1, -1}, {2, 1}},
        {"a square in a disc in a square: the smallest holder is the parent",
         {box(0, 0, 20, 20), disc(10, 10, 8), box(8, 8, 12, 12)},
         {-1, 0, 1},
         {1, 2, 3}},
        {"two discs side by side in one cut-out, touching each other and its edge",
         {box(0, 0, 20, 10), disc(5, 5, 5), disc(15, 5, 5)},
         {-1, 0, 0},
         {1, 2, 2}},
        {"a diamond whose corners touch the sides of its square: held, decided by its edges' middles",
         {box(0, 0, 10, 10),
          {false, 0, 0, 0, {t_point(5, 0), t_point(10, 5), t_point(5, 10), t_point(0, 5)}}},
         {-1, 0},
         {1, 2}},
        {"two holes on one place hold neither each other",
         {box(0, 0, 10, 10), box(0, 0, 10, 10)},
         {-1, -1},
         {1, 1}},
        {"crossing holes hold neither each other", {box(0, 0, 10, 10), box(5, 2, 15, 8)}, {-1, -1}, {1, 1}},
        {"a disc in the bay of a U-shaped hole, inside its box but outside the hole",
         {{false,
           0,
           0,
           0,
           {t_point(0, 0), t_point(30, 0), t_point(30, 30), t_point(20, 30), t_point(20, 10), t_point(10, 10),
            t_point(10, 30), t_point(0, 30)}},
          disc(15, 20, 3)},
         {-1, -1},
         {1, 1}},
        {"a disc inside a hole whose top is an arc bulging over it",
         {{false, 15, 0, 0, {t_point(0, 0), t_point(30, 0), t_point(30, 0.0001), t_point(0, 0.0001)}, 2},
          disc(15, 10, 2)},
         {-1, 0},
         {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::vector<t_item_shape> holes = make_holes(c.holes);
        const int32_t n = static_cast<int32_t>(holes.size());
        // 99 is neither -1 nor an index in these cases, so an entry that find_hole_parents fails
        // to write shows up in the comparison.
        std::vector<int32_t> parents(holes.size(), 99);
        const bool nested = find_hole_parents(holes.data(), n, 1e-6, parents.data());
        EXPECT_EQ(parents, c.parents);
        // The return value is checked against the expected parents: true exactly when at least one
        // hole has a parent.
        bool any = false;
        for (int32_t p : c.parents)
            any = any || p >= 0;
        EXPECT_EQ(nested, any);
        for (int32_t j = 0; j < n; j++)
        {
            // Depth counts the hole itself, so a hole without a parent has depth 1. Even depths
            // are islands: the disc in the cut-out has depth 2.
            EXPECT_EQ(hole_depth(parents.data(), n, j), c.depths[j]) << j;
            EXPECT_EQ(is_island(parents.data(), n, j), c.depths[j] % 2 == 0) << j;
        }
    }
}

// A hole holds what lies anywhere inside it, also deeper down, and nothing
// beside it; chains longer than the holes (only damaged data has one) end.
TEST(HoleNesting, DepthsAndHoldingFollowTheChain)
{
    // Hole 2 lies in 1 and 1 in 0, while 3 stands apart, so asking whether 2 lies in 0 takes two
    // steps up the chain.
    const int32_t parents[] = {-1, 0, 1, -1};
    EXPECT_TRUE(lies_inside_hole(parents, 4, 2, 0));
    EXPECT_TRUE(lies_inside_hole(parents, 4, 2, 1));
    EXPECT_FALSE(lies_inside_hole(parents, 4, 0, 2));
    EXPECT_FALSE(lies_inside_hole(parents, 4, 2, 3));
    EXPECT_FALSE(lies_inside_hole(nullptr, 4, 2, 0));
    EXPECT_EQ(hole_depth(nullptr, 4, 2), 1);
    // Each hole names the other, so no -1 ends the walk. The depth is only bounded, by one more
    // than the two holes, and a search for 5 must give up.
    const int32_t loop[] = {1, 0};
    EXPECT_LE(hole_depth(loop, 2, 0), 3);
    EXPECT_FALSE(lies_inside_hole(loop, 2, 0, 5));

    std::vector<int32_t> none(1, 7);
    EXPECT_FALSE(find_hole_parents(nullptr, 0, 1e-6, none.data()));
    const std::vector<t_item_shape> empty(2);
    // The 7s prove that the entries are overwritten with -1 even when the result is false.
    std::vector<int32_t> two(2, 7);
    EXPECT_FALSE(find_hole_parents(empty.data(), 2, 1e-6, two.data()));
    EXPECT_EQ(two, (std::vector<int32_t>{-1, -1})) << "holes without an outline hold nothing";
}

} // namespace
