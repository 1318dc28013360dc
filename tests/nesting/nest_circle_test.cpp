/*
 * Checks how a radius is offset and how the nesting circle record is built, copied and reassigned.
 * The record starts from a plain circle whose box is already up to date and adds four inflated
 * extents that begin at 0. Copying carries those extents along, while assign replaces only the
 * circle.
 */
#include "nesting/nest_circle.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One offset; outward picks the function, and both change the value in place.
struct RadiusCase
{
    const char* why;
    bool outward;
    double value, distance, expected;
};

TEST(NestCircle, RadiusOffsets)
{
    // Both functions clamp: 5 + (-7) = -2 and 5 - 9 = -4 are each expected as 0, and 5 - 5 meets
    // the limit exactly.
    const std::vector<RadiusCase> cases = {
        {"growing by a negative distance below zero stops at 0", true, 5.0, -7.0, 0.0},
        {"growing", true, 5.0, 2.0, 7.0},
        {"shrinking to exactly 0", false, 5.0, 5.0, 0.0},
        {"shrinking", false, 5.0, 2.0, 3.0},
        {"shrinking past 0 stops at 0", false, 5.0, 9.0, 0.0},
    };
    for (const auto& c : cases)
    {
        double value = c.value;
        if (c.outward)
            OffsetRadiusOutward(value, c.distance);
        else
            OffsetRadiusInward(value, c.distance);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.why;
    }
}

TEST(NestCircle, ConstructionAndCopies)
{
    t_circle plain(3.0, 4.0, 2.0);
    // Refreshed before the conversion because the box is checked below: 3 - 2 = 1 for min.x and 4
    // + 2 = 6 for max.y.
    plain.update_bounding_box();
    TNestCircle circle(plain);
    EXPECT_EQ(circle.radius, 2.0);
    EXPECT_EQ(circle.centre.x, 3.0);
    EXPECT_EQ(circle.centre.y, 4.0);
    EXPECT_EQ(circle.box.min.x, 1.0);
    EXPECT_EQ(circle.inflated_min_x, 0.0);
    EXPECT_EQ(circle.inflated_max_y, 0.0);

    // Four different values, so a copy that drops or swaps one is noticed.
    circle.inflated_min_x = -1.0;
    circle.inflated_max_x = 5.0;
    circle.inflated_min_y = 0.5;
    circle.inflated_max_y = 7.0;
    TNestCircle copy(circle);
    TNestCircle assigned;
    assigned = circle;
    for (const TNestCircle* c : {&copy, &assigned})
    {
        EXPECT_EQ(c->radius, 2.0);
        EXPECT_EQ(c->centre.x, 3.0);
        EXPECT_EQ(c->box.max.y, 6.0);
        EXPECT_EQ(c->inflated_min_x, -1.0);
        EXPECT_EQ(c->inflated_max_x, 5.0);
        EXPECT_EQ(c->inflated_min_y, 0.5);
        EXPECT_EQ(c->inflated_max_y, 7.0);
    }

    // assign takes the circle and keeps the inflated values.
    copy.assign(t_circle(0.0, 0.0, 9.0));
    EXPECT_EQ(copy.radius, 9.0);
    EXPECT_EQ(copy.inflated_max_x, 5.0);
    copy.assign(copy);
    EXPECT_EQ(copy.radius, 9.0) << "assigning to itself changes nothing";

    TNestCircle empty;
    EXPECT_EQ(empty.radius, 0.0);
    EXPECT_EQ(empty.inflated_min_y, 0.0);
}

} // namespace
