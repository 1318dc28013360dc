/*
 * Checks the turn that TurnToStartingCorner applies for each pair of corner and direction, on a
 * polygon, a circle and a hole. The point (2, 1) is put through all three overloads and must land
 * on the same spot, so outlines and holes of one layout stay together.
 */
#include "nesting/starting_corner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct CornerCase
{
    const char* why;
    int32_t corner, direction;
    // The two coordinates differ in size and neither is zero, so a swapped axis or a lost sign
    // changes the result.
    t_point expected; // where (2, 1) goes
};

TEST(StartingCorner, TransformTable)
{
    const std::vector<CornerCase> cases = {
        {"corner 0 along x: none", 0, 0, {2, 1}},
        {"corner 0 along y: rotate +90, mirror x", 0, 1, {1, 2}},
        {"corner 1 along x: mirror x", 1, 0, {-2, 1}},
        {"corner 1 along y: rotate -90", 1, 1, {1, -2}},
        {"corner 2 along x: rotate 180", 2, 0, {-2, -1}},
        {"corner 2 along y: rotate +90, mirror y", 2, 1, {-1, -2}},
        {"corner 3 along x: mirror y", 3, 0, {2, -1}},
        {"corner 3 along y: rotate +90", 3, 1, {-1, 2}},
        {"an unknown corner changes nothing", 7, 1, {2, 1}},
    };
    for (const auto& c : cases)
    {
        // Fresh shapes are built for each case because the turn changes them in place.
        t_polygon polygon(1);
        polygon.vertices[0] = t_vertex(2, 1, 0);
        TurnToStartingCorner(polygon, c.corner, c.direction);
        EXPECT_NEAR(polygon.vertices[0].x, c.expected.x, 1e-12) << c.why;
        EXPECT_NEAR(polygon.vertices[0].y, c.expected.y, 1e-12) << c.why;

        t_circle circle(2, 1, 0.5);
        TurnToStartingCorner(circle, c.corner, c.direction);
        EXPECT_NEAR(circle.centre.x, c.expected.x, 1e-12) << c.why << " (circle)";
        EXPECT_NEAR(circle.centre.y, c.expected.y, 1e-12) << c.why << " (circle)";

        t_item_shape hole;
        hole.shape.circle = new t_circle(2, 1, 0.5);
        TurnToStartingCorner(hole, c.corner, c.direction);
        EXPECT_NEAR(hole.shape.circle->centre.x, c.expected.x, 1e-12) << c.why << " (hole)";
        EXPECT_NEAR(hole.shape.circle->centre.y, c.expected.y, 1e-12) << c.why << " (hole)";
    }
}

} // namespace
