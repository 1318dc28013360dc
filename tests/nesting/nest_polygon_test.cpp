/*
 * Checks that the nesting polygon copies its vertices deeply and treats its inflated box according
 * to the source. Copying another nesting polygon keeps that box, while assigning a plain polygon
 * or clearing resets it to 0.
 */
#include "nesting/nest_polygon.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

namespace
{

TEST(NestPolygon, CopiesAreDeepAndKeepTheInflatedBox)
{
    TNestPolygon a(rectangle(0, 0, 2, 1));
    EXPECT_EQ(a.perimeter, 0.0) << "built from a polygon, the perimeter stays 0";
    EXPECT_EQ(a.area, 2.0);
    EXPECT_EQ(a.box.L, 2.0);
    EXPECT_EQ(a.inflated_min_y, 0.0);
    a.inflated_min_x = -1;
    a.inflated_min_y = -2;
    a.inflated_max_x = 3;
    a.inflated_max_y = 4;
    TNestPolygon b(a);
    TNestPolygon c;
    c = a;
    // Changed after both copies were made; they must still read 0 here.
    a.vertices[0].x = 99.0;
    for (const TNestPolygon* p : {&b, &c})
    {
        ASSERT_EQ(p->count, 4);
        EXPECT_EQ(p->vertices[0].x, 0.0);
        EXPECT_EQ(p->inflated_min_x, -1);
        EXPECT_EQ(p->inflated_min_y, -2);
        EXPECT_EQ(p->inflated_max_x, 3);
        EXPECT_EQ(p->inflated_max_y, 4);
    }
    // Self-assignment must not free the vertices before they are copied.
    TNestPolygon& self = c;
    c = self;
    EXPECT_EQ(c.count, 4);
    EXPECT_EQ(c.vertices[2].x, 2.0);
    // TNestCircle differs here: its assign keeps the inflated values.
    c.assign(rectangle(0, 0, 5, 5));
    EXPECT_EQ(c.inflated_max_y, 0.0) << "assigning a plain polygon zeroes the inflated box";
    EXPECT_EQ(c.vertices[2].x, 5.0);
    c.clear();
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.inflated_min_x, 0.0);
}

} // namespace
