/*
 * Checks a circle that stores its area and bounding box beside its centre and radius. The stored
 * values can lag behind: the value constructor fills the area but not the box, and a new radius
 * needs update_area. Code that reads the box therefore has to call update_bounding_box first.
 */
#include "geometry/circle.h"
#include "geometry/tolerance.h"

#include <gtest/gtest.h>

namespace
{

TEST(Circle, ConstructorsAndBox)
{
    const t_circle zero;
    EXPECT_EQ(zero.box.min.x, 0.0) << "default circle has a zero box, not the empty one";
    EXPECT_EQ(zero.box.max.y, 0.0);

    t_circle c(1, 2, 3);
    EXPECT_NEAR(c.area, 9 * k_pi, 1e-12);
    EXPECT_EQ(c.box.min.x, 1.79769e307) << "value constructor leaves the box empty";
    // The sentinels are exact opposites, so their sum cancels to 0.
    EXPECT_TRUE(c.get_reference_point(1, t_point(7, 7)).equals(0, 0, 1e-6)) << "midpoint of the sentinels";
    c.update_bounding_box();
    EXPECT_TRUE(c.box.min.equals(-2, -1, 1e-12));
    EXPECT_TRUE(c.box.max.equals(4, 5, 1e-12));
    EXPECT_DOUBLE_EQ(c.box.L, 6.0);
    EXPECT_DOUBLE_EQ(c.box.W, 6.0);
    EXPECT_TRUE(c.get_reference_point(1, t_point(7, 7)).equals(1, 2, 1e-12));
    EXPECT_TRUE(c.get_reference_point(0, t_point(7, 7)).equals(7, 7, 0.0));
    c.radius = 2;
    c.update_area();
    EXPECT_NEAR(c.area, 4 * k_pi, 1e-12);
}

TEST(Circle, Relations)
{
    const t_circle small(1, 0, 1), big(0, 0, 2);
    EXPECT_TRUE(small.is_inside_circle(big, 1e-9)) << "touching inside";
    EXPECT_FALSE(big.is_inside_circle(small, 1e-9));
    // The centres are 2 apart and the radii sum to 2. A positive tol asks for real overlap deeper
    // than tol, so mere contact no longer counts.
    const t_circle a(0, 0, 1), b(2, 0, 1);
    EXPECT_TRUE(a.overlaps(b, 0.0)) << "touching counts with tol 0";
    EXPECT_FALSE(a.overlaps(b, 0.001));
    EXPECT_DOUBLE_EQ(t_circle(0, 0, 1).gap_to(t_circle(5, 0, 1)), 3.0);
    EXPECT_DOUBLE_EQ(a.distance_to_boundary(t_point(0, 0)), 1.0);
    // The distance is unsigned: |3 - 1| = 2 outside, |0 - 1| = 1 at the centre.
    EXPECT_DOUBLE_EQ(a.distance_to_boundary(t_point(3, 0)), 2.0);
    EXPECT_TRUE(a.equals(t_circle(1e-7, 0, 1), 1e-6));
    EXPECT_FALSE(a.equals(t_circle(0, 0, 1.1), 1e-6));
}

TEST(Circle, Transforms)
{
    t_circle c(2, 0, 1);
    c.rotate(t_point(0, 0), 90);
    EXPECT_TRUE(c.centre.equals(0, 2, 1e-12));
    EXPECT_DOUBLE_EQ(c.radius, 1.0);
    c.update_bounding_box();
    c.translate(1, 1);
    EXPECT_TRUE(c.centre.equals(1, 3, 1e-12));
    EXPECT_TRUE(c.box.min.equals(0, 2, 1e-12)) << "translate moves the box too";
    c.mirror_x();
    c.mirror_y();
    EXPECT_TRUE(c.centre.equals(-1, -3, 1e-12));
    // The lower box corner goes from (-2, -4) to the origin, which shifts the centre by (2, 4)
    // from (-1, -3) to (1, 1).
    c.move_box_to_origin();
    EXPECT_TRUE(c.centre.equals(1, 1, 0.0));
    EXPECT_TRUE(c.box.max.equals(2, 2, 0.0));
    EXPECT_EQ(c.box.L, 2.0);
}

TEST(Circle, ToArcEdges)
{
    const t_circle c(0, 0, 1);
    t_point points[4];
    t_arc arcs[4];
    int32_t count = 0;
    c.to_arc_edges(points, arcs, count);
    ASSERT_EQ(count, 4);
    // Counter-clockwise from the bottom. Tolerance 0 wants exact coordinates; a cosine of a
    // rounded quarter turn, about 6e-17, would not pass.
    const t_point expected[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_TRUE(points[k].equals(expected[k], 0.0)) << k;
        EXPECT_EQ(arcs[k].is_arc, 1);
        EXPECT_EQ(arcs[k].direction, 0);
        EXPECT_EQ(arcs[k].radius, 1.0);
        EXPECT_EQ(arcs[k].start_angle, 0.0) << "angles are not written";
    }
    EXPECT_TRUE(arcs[3].start.equals(-1, 0, 0.0));
    EXPECT_TRUE(arcs[3].end.equals(0, -1, 0.0)) << "last quarter closes back to the bottom";
}

} // namespace
