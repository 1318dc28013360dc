/*
 * Checks the count of outlines in a list that are not a hole of the largest one, where touching
 * its border still counts as inside. Small helpers build polygon and circle shapes, a table pairs
 * a set of outlines with the expected count, and a loop wraps the shapes into list entries and
 * hands the list to the count.
 */
#include "zarn2/dxf/outlines_outside_outer.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

t_shape* polygon_shape(const std::vector<t_point>& points)
{
    t_polygon* polygon = new t_polygon(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon->vertices[i] = t_vertex(points[i].x, points[i].y, 0);
    // The box is worked out from the vertices, so this has to follow the loop that sets them.
    polygon->update_bounding_box();
    return new t_shape(polygon);
}

t_shape* rectangle(double x, double y, double length, double width)
{
    return polygon_shape({{x, y}, {x + length, y}, {x + length, y + width}, {x, y + width}});
}

t_shape* circle(double x, double y, double radius)
{
    return new t_shape(new t_circle(x, y, radius));
}

// The 10 x 10 square at the origin whose right side is a half circle bulging
// out to x = 15 (centre (10, 5), radius 5, counter-clockwise).
t_shape* rounded_plate()
{
    t_shape* shape = polygon_shape({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Edge 1 runs from vertex 1 at (10, 0) to vertex 2 at (10, 10). Seen from the centre, 270
    // degrees points down to the start and 90 up to the end, which makes a sweep of 180 when going
    // counter-clockwise.
    t_arc& edge = shape->polygon->arcs[1];
    edge.is_arc = 1;
    edge.direction = 0;
    edge.centre = t_point(10, 5);
    edge.radius = 5;
    edge.start_angle = 270;
    edge.end_angle = 90;
    edge.sweep_angle = 180;
    edge.start = t_point(10, 0);
    edge.end = t_point(10, 10);
    return shape;
}

struct OutlineCase
{
    const char* why;
    // A function rather than a ready list, so the shapes are allocated when their case is run.
    std::function<std::vector<t_shape*>()> outlines; // null: an entry without an outline
    int32_t outside;
};

TEST(OutlinesOutsideOuter, CountsTheOutlinesThatAreNoHoleOfTheLargest)
{
    const std::vector<OutlineCase> cases = {
        {"holes well inside: one part",
         [] {
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), rectangle(10, 10, 10, 10),
                                          circle(50, 25, 5)};
         },
         0},
        {"a square hole standing on the outline with one corner",
         []
         {
             // The lowest corner of the diamond, (50, 0), lies on the lower edge of the plate and
             // the other three lie above it.
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50),
                                          polygon_shape({{50, 0}, {55, 5}, {50, 10}, {45, 5}})};
         },
         0},
        {"a round hole touching the outline's edge",
         [] {
             // The centre is 5 above the lower edge and the radius is 5, so the two meet at (50,
             // 0) alone.
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), circle(50, 5, 5)};
         },
         0},
        {"a hole crossing the outline",
         [] {
             // The hole spans x 90 to 110 while the outline ends at 100.
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), rectangle(90, 20, 20, 10)};
         },
         1},
        {"an outline wholly outside",
         [] {
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), rectangle(200, 0, 10, 10)};
         },
         1},
        {"two separate parts: the smaller one and its hole lie outside the larger",
         []
         {
             // The areas are 5000 and 3200, so the first rectangle is the outer one. Its own hole
             // is not counted; the second part and the circle in it are, which gives 2.
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), rectangle(10, 10, 10, 10),
                                          rectangle(150, 0, 80, 40), circle(190, 20, 5)};
         },
         2},
        {"a round hole crossing a long edge between its corners",
         [] {
             // The circle spans y -3 to 7 and so dips below the edge at y 0, although the plate's
             // corners are all far away from it. Looking at the corners alone would miss the
             // crossing.
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), circle(50, 2, 5)};
         },
         1},
        {"the largest wins wherever it stands in the list",
         []
         {
             return std::vector<t_shape*>{rectangle(10, 10, 10, 10), rectangle(0, 0, 100, 50),
                                          rectangle(200, 0, 10, 10)};
         },
         1},
        {"inside a round outline: a square, a circle touching it inside",
         [] {
             // The second circle reaches 30 + 20 = 50 from the centre, exactly the outer radius;
             // the corners of the square are about 14.1 away.
             return std::vector<t_shape*>{circle(0, 0, 50), rectangle(-10, -10, 20, 20), circle(30, 0, 20)};
         },
         0},
        {"inside a round outline: a circle and a square reaching out",
         [] {
             // The circle reaches 45 + 10 = 55, and the far corner (40, 40) of the square is about
             // 56.6 from the centre, both beyond 50.
             return std::vector<t_shape*>{circle(0, 0, 50), circle(45, 0, 10), rectangle(30, 30, 10, 10)};
         },
         2},
        {"a hole in the bulge of an arc edge lies inside",
         [] {
             // The farthest corners of this hole are about 3.2 from the arc's centre (10, 5), well
             // within its radius of 5, though the hole lies right of the straight line x = 10.
             return std::vector<t_shape*>{rounded_plate(), rectangle(12, 4, 1, 2)};
         },
         0},
        {"a hole beyond the bulge lies outside",
         [] {
             // The corner nearest to the arc's centre is (14, 1), about 5.7 away and so beyond the
             // radius of 5, although the hole stays within the x range 0 to 15 of the plate.
             return std::vector<t_shape*>{rounded_plate(), rectangle(14, 0, 1, 1)};
         },
         1},
        {"entries without an outline count for nothing",
         [] {
             return std::vector<t_shape*>{rectangle(0, 0, 100, 50), nullptr};
         },
         0},
        {"no outline with an area: nothing to test",
         [] {
             // Two vertices, or sides of 0, enclose nothing. Without a largest outline there is
             // nothing to lie outside of, so the count is 0 even though the two are far apart.
             return std::vector<t_shape*>{polygon_shape({{0, 0}, {10, 0}}), rectangle(200, 0, 0, 0)};
         },
         0},
        {"an empty list", [] { return std::vector<t_shape*>{}; }, 0},
    };
    for (const OutlineCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_shape_list list;
        for (t_shape* shape : c.outlines())
        {
            t_shape_list_entry* entry = new t_shape_list_entry();
            entry->shape = shape;
            list.entries.append(entry);
        }
        EXPECT_EQ(count_outlines_outside_outer(list.entries), c.outside);
    }
}

} // namespace
