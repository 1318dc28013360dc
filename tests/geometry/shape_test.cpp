/*
 * Covers t_shape, which owns either a polygon or a circle, and t_item_shape, which adds fill
 * settings, a user value and a trim to a shape. Tests hand over raw pointers from new and rely on
 * the shape to free them, to copy them deeply and to replace them on assignment. The equality
 * tables compare like with like, different kinds and empty shapes. The remaining tests follow
 * boxes and outlines through transforms and object lifetimes.
 */
#include "geometry/item_shape.h"
#include "geometry/shape.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

namespace
{

const double k_tol = 1e-6;

// The caller must give the result to an owner. The area is computed because equality compares
// stored areas, but the box keeps its empty sentinels until it is updated.
t_polygon* new_square(double side)
{
    t_polygon* p = new t_polygon(make_straight_polygon({{0, 0}, {side, 0}, {side, side}, {0, side}}));
    p->update_area();
    return p;
}

TEST(Shape, NewShapeHasEmptyBoxAndNeutralReferencePoint)
{
    const t_shape s;
    EXPECT_EQ(s.box.L, 0.0);
    EXPECT_EQ(s.box.min.x, 1.79769e307);
    EXPECT_TRUE(s.get_reference_point().equals(0, 0, 0.0));
    const t_shape stale(new_square(2));
    EXPECT_TRUE(stale.get_reference_point().equals(0, 0, 1e-6))
        << "midpoint of the polygon's empty-box sentinels";
}

TEST(Shape, EqualityTable)
{
    struct Case
    {
        const char* why;
        t_shape a, b;
        bool expected;
    };
    // Equality needs an outline of the same kind on both sides, so even two empty shapes are
    // unequal.
    Case cases[] = {
        {"equal polygons", t_shape(new_square(1)), t_shape(new_square(1)), true},
        {"different polygons", t_shape(new_square(1)), t_shape(new_square(2)), false},
        {"equal circles", t_shape(new t_circle(1, 1, 2)), t_shape(new t_circle(1, 1, 2)), true},
        {"polygon against circle", t_shape(new_square(1)), t_shape(new t_circle(1, 1, 2)), false},
        {"circle against empty", t_shape(new t_circle(1, 1, 2)), t_shape(), false},
        {"empty against circle", t_shape(), t_shape(new t_circle(1, 1, 2)), false},
        {"two empty shapes", t_shape(), t_shape(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.equals(c.b, k_tol), c.expected) << c.why;
}

TEST(Shape, AssignmentIsDeepAndReplacesTheOutline)
{
    t_shape target(new_square(3));
    t_shape source(new t_circle(1, 2, 3));
    source.update_bounding_box();
    // Changes the kind of outline: the polygon has to go and the circle has to be duplicated. The
    // stored box comes along, 6 wide for radius 3.
    target = source;
    EXPECT_EQ(target.polygon, nullptr) << "old polygon deleted";
    ASSERT_NE(target.circle, nullptr);
    EXPECT_NE(target.circle, source.circle) << "circle copied, not shared";
    EXPECT_TRUE(target.circle->equals(*source.circle, 0.0));
    EXPECT_DOUBLE_EQ(target.box.L, 6.0);

    const t_shape copy(target);
    EXPECT_TRUE(copy.equals(target, k_tol));
    target = target;
    EXPECT_NE(target.circle, nullptr) << "self-assignment keeps the outline";
}

TEST(Shape, BoxAndTransforms)
{
    t_shape s(new_square(2));
    s.update_bounding_box();
    EXPECT_DOUBLE_EQ(s.box.L, 2.0);
    EXPECT_TRUE(s.get_reference_point().equals(1, 1, 1e-12));
    // Moves the shape's box and the polygon's own box together, so both stay valid without an
    // update.
    s.translate(10, 0);
    EXPECT_TRUE(s.box.min.equals(10, 0, 0.0));
    EXPECT_TRUE(s.polygon->box.min.equals(10, 0, 0.0));
    // The square spans (10, 0) to (12, 2) and turns to cover (8, 0) to (10, 2). The stored box
    // still describes the old position until update_bounding_box runs.
    s.rotate(t_point(10, 0), 90);
    EXPECT_TRUE(s.box.min.equals(10, 0, 0.0)) << "rotation leaves the box";
    s.update_bounding_box();
    EXPECT_TRUE(s.box.min.equals(8, 0, 1e-12));
    s.mirror_x();
    EXPECT_NEAR(s.polygon->vertices[1].x, -10, 1e-12);

    t_shape empty;
    // With neither a polygon nor a circle these calls must do nothing and must not follow a null
    // pointer.
    empty.translate(1, 1);
    EXPECT_EQ(empty.polygon, nullptr);
    empty.update_bounding_box();
    empty.rotate(t_point(), 10);
    empty.mirror_y();
}

TEST(Shape, CircleRelationsNeedTwoCircles)
{
    // The small circle touches the big one from inside: centre distance 1 plus radius 1 equals
    // radius 2, and that still counts as inside.
    const t_shape small(new t_circle(1, 0, 1)), big(new t_circle(0, 0, 2)), square(new_square(1));
    EXPECT_TRUE(small.circle_inside(big, k_tol));
    EXPECT_FALSE(small.circle_inside(square, k_tol));
    EXPECT_TRUE(small.circles_overlap(big, k_tol));
    EXPECT_FALSE(square.circles_overlap(big, k_tol));
    EXPECT_DOUBLE_EQ(t_shape(new t_circle(0, 0, 1)).circle_gap(t_shape(new t_circle(4, 0, 1))), 2.0);
}

TEST(ItemShape, DefaultsAndLifetime)
{
    t_item_shape item;
    EXPECT_EQ(item.UserDefinedData, -1);
    EXPECT_EQ(item.AllowFillHole, 0);
    EXPECT_EQ(item.trim, 0.0);
    item.shape.polygon = new_square(1);
    item.~t_item_shape();
    EXPECT_EQ(item.shape.polygon, nullptr) << "destruction deletes the outline";
    // The destructor runs again at the end of the scope, so a live object has to be back in this
    // storage by then.
    new (&item) t_item_shape();

    t_item_shape self;
    self.shape.circle = new t_circle(0, 0, 1);
    const t_circle* kept = self.shape.circle;
    const t_item_shape& alias = self;
    self = alias;
    EXPECT_EQ(self.shape.circle, kept) << "self-assignment leaves the outline untouched";
}

TEST(ItemShape, EqualityTable)
{
    auto item = [](uint8_t allow, uint8_t verdict, int64_t data, double trim, bool polygon)
    {
        t_item_shape i;
        i.AllowFillHole = allow;
        i._AllowFillHole = verdict;
        i.UserDefinedData = data;
        i.trim = trim;
        if (polygon)
            i.shape.polygon = new_square(1);
        else
            i.shape.circle = new t_circle(0, 0, 1);
        return i;
    };
    const t_item_shape base = item(1, 0, 5, 0, true);
    struct Case
    {
        const char* why;
        t_item_shape a, b;
        bool expected;
    };
    // The first row differs from base in three fields at once and must still be equal;
    // AllowFillHole and the outline are what decide.
    const Case cases[] = {
        {"engine verdict, user value and trim are not compared", base, item(1, 1, 9, 3, true), true},
        {"AllowFillHole differs", base, item(0, 0, 5, 0, true), false},
        {"polygon against circle", base, item(1, 0, 5, 0, false), false},
        {"circle against polygon", item(1, 0, 5, 0, false), base, false},
        {"two circles", item(1, 0, 5, 0, false), item(1, 1, 2, 0, false), true},
        {"no outline on either side", t_item_shape(), t_item_shape(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.equals(c.b, k_tol), c.expected) << c.why;

    const t_item_shape copy(base);
    EXPECT_EQ(copy.UserDefinedData, 5);
    EXPECT_NE(copy.shape.polygon, base.shape.polygon);
    t_item_shape assigned;
    assigned = base;
    EXPECT_TRUE(assigned.equals(base, k_tol));
    // The three steps cancel out: (1, 0) goes to (-1, 0), back to (1, 0), and negating y leaves it
    // there.
    assigned.rotate(t_point(0, 0), 180);
    assigned.mirror_x();
    assigned.mirror_y();
    EXPECT_TRUE(assigned.shape.polygon->vertices[1].to_point().equals(1, 0, 1e-12));
}

TEST(ItemShape, ArrayOwnsItsItems)
{
    t_item_shape_array holes;
    EXPECT_EQ(holes.items, nullptr);
    // Allocated with new[] and handed to the array, which frees the items at the end of the scope;
    // each item in turn frees its own outline.
    holes.items = new t_item_shape[2];
    holes.count = 2;
    holes.items[0].shape.polygon = new_square(1);
    holes.items[1].shape.circle = new t_circle(0, 0, 1);
}

} // namespace
