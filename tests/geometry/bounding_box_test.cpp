/*
 * Pins down how a box starts empty, grows around placed rectangles and is tested for lying inside
 * another. A new box holds inverted sentinels, min huge and max hugely negative, so the first
 * extension sets every bound and later ones can only widen them.
 */
#include "geometry/bounding_box.h"

#include <gtest/gtest.h>

namespace
{

TEST(BoundingBox, NewBoxIsEmptyWithSentinels)
{
    const t_bounding_box box;
    EXPECT_EQ(box.L, 0.0);
    EXPECT_EQ(box.W, 0.0);
    EXPECT_EQ(box.min.x, 1.79769e307);
    EXPECT_EQ(box.min.y, 1.79769e307);
    EXPECT_EQ(box.max.x, -1.79769e307);
    EXPECT_EQ(box.max.y, -1.79769e307);
}

TEST(BoundingBox, ExtendByPlacedItem)
{
    const double size[2] = {4.0, 5.0};
    t_bounding_box box;
    box.extend_by_placed_item(size, 0, 0, 2.0, 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(box.min.x, 2.0);
    EXPECT_DOUBLE_EQ(box.min.y, 3.0);
    EXPECT_DOUBLE_EQ(box.max.x, 6.0);
    EXPECT_DOUBLE_EQ(box.max.y, 8.0);
    EXPECT_DOUBLE_EQ(box.L, 4.0);
    EXPECT_DOUBLE_EQ(box.W, 5.0);

    t_bounding_box turned;
    turned.extend_by_placed_item(size, 2, 1, 2.0, 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(turned.max.x, 7.0) << "starting_direction 1 exchanges the extents";
    EXPECT_DOUBLE_EQ(turned.max.y, 7.0);
    EXPECT_DOUBLE_EQ(turned.L, 5.0);
    EXPECT_DOUBLE_EQ(turned.W, 4.0);

    // The second item spans x 10 to 14 and y 0 to 5. Joined with 2 to 6 by 3 to 8, that gives L =
    // 14 - 2 = 12 and W = 8 - 0 = 8.
    box.extend_by_placed_item(size, 0, 0, 10.0, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(box.min.y, 0.0);
    EXPECT_DOUBLE_EQ(box.max.x, 14.0);
    EXPECT_DOUBLE_EQ(box.L, 12.0);
    EXPECT_DOUBLE_EQ(box.W, 8.0);
}

TEST(BoundingBox, IsInside)
{
    const double tol = 1e-3;
    const t_bounding_box outer(10.0, 10.0);
    EXPECT_TRUE(outer.is_inside(outer, tol));
    const t_bounding_box shifted(5.0, 5.0, -1.5 * tol, 0.0, 5.0 - 1.5 * tol, 5.0);
    EXPECT_TRUE(shifted.is_inside(outer, tol)) << "sticks out by 1.5 tol, within the 2 tol slack";
    // Both sizes fit, so the top edge alone, 3 tol too high, must cause the refusal.
    const t_bounding_box beyond(5.0, 5.0, 0.0, 0.0, 5.0, 10.0 + 3 * tol);
    EXPECT_FALSE(beyond.is_inside(outer, tol));
    const t_bounding_box longer(10.0 + 1e-12, 5.0, 0.0, 0.0, 10.0 + 1e-12, 5.0);
    EXPECT_FALSE(longer.is_inside(outer, tol)) << "sizes have no tolerance";
}

} // namespace
