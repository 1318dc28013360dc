/*
 * Exercises t_polygon's derived values, its constructors, its copying and the upkeep of its arcs.
 * Area, perimeter and box are stored fields, so a test calls the matching update method before it
 * reads them, except where it checks the value left without that call. Contours come from the
 * fixture helpers, and edge i runs from vertex i to the next one, with arcs[i] describing its
 * curve. Expected numbers are worked out by hand from unit squares and half discs, where the sign
 * of the area gives the orientation.
 */
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

namespace
{

TEST(Polygon, UnitSquareDerivedValues)
{
    t_polygon square = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    square.update_area();
    square.update_perimeter();
    square.update_bounding_box();
    EXPECT_DOUBLE_EQ(square.area, 1.0);
    EXPECT_DOUBLE_EQ(square.perimeter, 4.0);
    EXPECT_DOUBLE_EQ(square.box.L, 1.0);
    EXPECT_DOUBLE_EQ(square.box.W, 1.0);
    // The same four corners walked the other way round, so the signed area changes from 1 to -1.
    t_polygon reversed = make_straight_polygon({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    reversed.update_area();
    EXPECT_DOUBLE_EQ(reversed.area, -1.0);
    const t_point c = square.get_centroid();
    EXPECT_TRUE(c.equals(0.5, 0.5, 1e-12));
}

TEST(Polygon, HalfDiscBothDirections)
{
    struct Case
    {
        const char* why;
        uint8_t direction;
        double area;
        double min_y, max_y;
    };
    // The two vertices enclose nothing by themselves, so the whole area is the arc's segment, pi *
    // 1 * 1 / 2, and its sign follows the direction.
    const Case cases[] = {
        {"counter-clockwise arc bulges up and adds its segment", 0, k_pi / 2, 0, 1},
        {"clockwise arc bulges down and subtracts it", 1, -k_pi / 2, -1, 0},
    };
    for (const auto& c : cases)
    {
        t_polygon p = make_half_disc(c.direction);
        p.update_area();
        p.update_perimeter();
        p.update_bounding_box();
        EXPECT_NEAR(p.area, c.area, 1e-12) << c.why;
        // Half a circumference of radius 1 gives pi, and the straight closing edge adds 2.
        EXPECT_NEAR(p.perimeter, k_pi + 2, 1e-12) << c.why;
        EXPECT_NEAR(p.box.min.x, -1, 1e-12) << c.why;
        EXPECT_NEAR(p.box.max.x, 1, 1e-12) << c.why;
        // The extreme at (0, 1) or (0, -1) is not a vertex, so the box has to take in the arc as
        // well as the corners.
        EXPECT_NEAR(p.box.min.y, c.min_y, 1e-12) << c.why;
        EXPECT_NEAR(p.box.max.y, c.max_y, 1e-12) << c.why;
    }
}

TEST(Polygon, CentroidDividesVertexSumsByTheFullArea)
{
    // The vertex polygon of the half disc is a flat line: its sums are 0 whatever the divisor.
    t_polygon half = make_half_disc(0);
    EXPECT_TRUE(half.get_centroid().equals(0, 0, 1e-12));
    EXPECT_NEAR(half.area, k_pi / 2, 1e-12) << "get_centroid refreshes the area";

    // A square with one outward arc: vertex sums of the unit square over area 1 + pi/8.
    t_polygon bulged = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Edge 1 bulges out to (1.5, 0.5) with radius 0.5, which adds pi * 0.25 / 2 = pi / 8. The arc
    // enters the centroid through the divisor alone: 0.5 / 1.3927 is about 0.359 for both
    // coordinates.
    bulged.arcs[1] = t_arc::from_points(0, t_point(1, 0.5), t_point(1, 0), t_point(1, 1), 0, 1e-6);
    const double full_area = 1.0 + k_pi / 8;
    const t_point c = bulged.get_centroid();
    EXPECT_NEAR(c.x, 0.5 / full_area, 1e-12);
    EXPECT_NEAR(c.y, 0.5 / full_area, 1e-12);
}

TEST(Polygon, DegenerateCentroidIsFinite)
{
    // The area is 0 here, so dividing by it would give no finite point; the expected x is (0 + 2 +
    // 4) / 3 = 2.
    t_polygon flat = make_straight_polygon({{0, 0}, {2, 0}, {4, 0}});
    EXPECT_TRUE(flat.get_centroid().equals(2, 0, 1e-12));
    t_polygon empty;
    EXPECT_TRUE(empty.get_centroid().equals(0, 0, 0.0));
}

TEST(Polygon, EmptyPolygonBoxIsAllZeros)
{
    t_polygon empty;
    EXPECT_EQ(empty.box.min.x, 1.79769e307) << "a new polygon has the empty box";
    empty.update_bounding_box();
    EXPECT_EQ(empty.box.min.x, 0.0);
    EXPECT_EQ(empty.box.max.x, 0.0);
    EXPECT_EQ(empty.box.L, 0.0);
    empty.update_perimeter();
    empty.update_area();
    EXPECT_EQ(empty.area, 0.0);
    EXPECT_EQ(empty.perimeter, 0.0);
}

TEST(Polygon, ClearKeepsAreaPerimeterAndCorners)
{
    t_polygon square = make_straight_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    square.update_area();
    square.update_perimeter();
    square.update_bounding_box();
    // Clearing drops the arrays and zeroes L and W, but the area, the perimeter and the box
    // corners keep their last values until they are updated again.
    square.clear();
    EXPECT_EQ(square.count, 0);
    EXPECT_EQ(square.vertices, nullptr);
    EXPECT_EQ(square.box.L, 0.0);
    EXPECT_EQ(square.box.W, 0.0);
    EXPECT_DOUBLE_EQ(square.area, 4.0);
    EXPECT_DOUBLE_EQ(square.perimeter, 8.0);
    EXPECT_DOUBLE_EQ(square.box.max.x, 2.0);
}

TEST(Polygon, RegularPolygonVertices)
{
    // Arguments are the vertex count, the radius and the first angle in degrees, so the vertices
    // lie at 45, 135, 225 and 315 degrees.
    const t_polygon p(4, 1.0, 45.0);
    ASSERT_EQ(p.count, 4);
    const double h = 0.7071067811865476;
    const t_point expected[4] = {{h, h}, {-h, h}, {-h, -h}, {h, -h}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(p.vertices[k].x, expected[k].x, 1e-12) << k;
        EXPECT_NEAR(p.vertices[k].y, expected[k].y, 1e-12) << k;
        EXPECT_EQ(p.arcs[k].is_arc, 0);
    }
    EXPECT_EQ(p.box.min.x, 1.79769e307) << "box not computed";
    const t_polygon none(0, 1.0, 0.0);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.vertices, nullptr);
}

TEST(Polygon, TriangleAndQuadConstructorsUpdateTheBox)
{
    const t_polygon tri(t_vertex(0, 0, 1), t_vertex(4, 0, 2), t_vertex(0, 3, 3));
    EXPECT_EQ(tri.vertices[2].user_data, 3u);
    EXPECT_DOUBLE_EQ(tri.box.L, 4.0);
    EXPECT_DOUBLE_EQ(tri.box.W, 3.0);
    // These constructors compute the box but not the area, which stays 0 until update_area runs.
    EXPECT_EQ(tri.area, 0.0);
    const t_polygon quad(t_vertex(0, 0, 0), t_vertex(2, 0, 0), t_vertex(2, 5, 0), t_vertex(0, 5, 0));
    EXPECT_DOUBLE_EQ(quad.box.W, 5.0);
}

TEST(Polygon, CopyIsDeepAndAssignmentReusesArraysOfEqualCount)
{
    t_polygon source = make_half_disc(0);
    source.update_area();
    t_polygon copy(source);
    EXPECT_NE(copy.vertices, source.vertices);
    EXPECT_EQ(copy.arcs[0].is_arc, 1);
    EXPECT_DOUBLE_EQ(copy.area, source.area);

    t_polygon four = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    t_polygon target4 = make_straight_polygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    // Remembering the address shows whether the assignment allocated new arrays or wrote into the
    // old ones.
    const t_vertex* kept = target4.vertices;
    target4 = four;
    EXPECT_EQ(target4.vertices, kept) << "equal counts reuse the arrays";
    EXPECT_EQ(target4.vertices[2].x, 1.0);

    t_polygon target5 = make_straight_polygon({{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}});
    target5 = four;
    EXPECT_EQ(target5.count, 4);
    EXPECT_EQ(target5.vertices[3].y, 1.0);

    t_polygon empty;
    target5 = empty;
    EXPECT_EQ(target5.count, 0);
    EXPECT_EQ(target5.vertices, nullptr);

    const t_polygon& self = four;
    four = self;
    EXPECT_EQ(four.count, 4) << "self-assignment keeps everything";
}

TEST(Polygon, ArcRadiiAndPointsFromVertices)
{
    t_polygon half = make_half_disc(0);
    // Wipes the end points and angles but keeps centre and direction, from which the arc can be
    // rebuilt together with the vertices.
    half.arcs[0].start = t_point();
    half.arcs[0].end = t_point();
    half.arcs[0].start_angle = half.arcs[0].end_angle = 0;
    half.update_arcs_from_vertices(1e-6);
    EXPECT_TRUE(half.arcs[0].end.equals(-1, 0, 0.0));
    EXPECT_NEAR(half.arcs[0].end_angle, 180, 1e-9);
    EXPECT_NEAR(half.arcs[0].sweep_angle, 180, 1e-9);
    // A wrong radius is replaced by the distance from the centre to the vertices, which is 1.
    half.arcs[0].radius = 5;
    half.update_arc_radii(1e-6);
    EXPECT_DOUBLE_EQ(half.arcs[0].radius, 1.0);
}

TEST(Polygon, ReferencePointModes)
{
    t_polygon square = make_straight_polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    square.update_bounding_box();
    EXPECT_TRUE(square.get_reference_point(1, t_point(9, 9)).equals(2, 1, 1e-12));
    EXPECT_TRUE(square.get_reference_point(0, t_point(9, 9)).equals(9, 9, 0.0));
    // For this rectangle the box centre and the area centroid are the same point, (2, 1).
    EXPECT_TRUE(square.get_reference_point(2, t_point(9, 9)).equals(2, 1, 1e-12));
}

} // namespace
