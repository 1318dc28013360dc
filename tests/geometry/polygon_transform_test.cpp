/*
 * Checks the operations that move, reverse, simplify or rebuild a polygon, and then the predicates
 * that compare it with points, circles and other polygons. A transform has to keep the vertices
 * and the arc data (centre, end points, angles, direction) in step, so half discs are used
 * wherever arcs matter. Stored area and box are mostly left as they were, and tests call the
 * update methods again before reading fresh values. Several expectations fix what happens at a
 * tolerance limit or for an empty polygon.
 */
#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Serves as the linear tolerance and, in remove_degenerate_edges, also as the angle tolerance in
// degrees.
const double k_tol = 1e-6;

// Compares coordinates in order from vertex 0, so a contour started elsewhere fails; arcs and user
// values are not looked at. The count check returns from this helper alone, which keeps the loop
// from indexing past the expected list, while the calling test carries on.
void expect_vertices(const t_polygon& p, const std::vector<t_point>& expected, const char* why)
{
    ASSERT_EQ(p.count, static_cast<int32_t>(expected.size())) << why;
    for (int32_t i = 0; i < p.count; ++i)
        EXPECT_TRUE(p.vertices[i].to_point().equals(expected[i], 1e-9))
            << why << ": vertex " << i << " is " << p.vertices[i].x << "," << p.vertices[i].y;
}

TEST(PolygonTransform, RotateWrapsArcAnglesOnce)
{
    struct Case
    {
        const char* why;
        double start_angle, degrees, expected;
    };
    // A result of 360 or more loses one turn (390 becomes 30) and one clearly below 0 gains one
    // (-20 becomes 340). A result within a tiny margin below 0 stays negative: 30 - 30.0000005
    // remains -5e-7 instead of jumping to almost 360.
    const Case cases[] = {
        {"300 + 90 passes 360", 300, 90, 30},
        {"10 - 30 goes below 0", 10, -30, 340},
        {"a tiny negative result stays", 30, -30.0000005, -5e-7},
        {"359 + 1 lands on 0", 359, 1, 0},
    };
    for (const auto& c : cases)
    {
        t_polygon p = make_half_disc(0);
        // The angles no longer agree with the vertices, which shows that rotate adds to the stored
        // angles and does not derive them again from the points.
        p.arcs[0].start_angle = c.start_angle;
        p.arcs[0].end_angle = c.start_angle;
        p.rotate(t_point(0, 0), c.degrees);
        EXPECT_NEAR(p.arcs[0].start_angle, c.expected, 1e-9) << c.why;
        EXPECT_NEAR(p.arcs[0].end_angle, c.expected, 1e-9) << c.why;
    }
}

TEST(PolygonTransform, RotateMovesArcsWithVertices)
{
    t_polygon p = make_half_disc(0);
    p.vertices[0].user_data = 5;
    p.update_area();
    const double area = p.area;
    // The offset of (-1, 0) from the pivot is (-2, 0), which turns into (0, -2) and lands on (1,
    // -2). The centre's offset (-1, 0) likewise becomes (0, -1), and 90 is added to both angles.
    p.rotate(t_point(1, 0), 90);
    expect_vertices(p, {{1, 0}, {1, -2}}, "rotated about (1, 0)");
    EXPECT_EQ(p.vertices[0].user_data, 5u);
    EXPECT_TRUE(p.arcs[0].centre.equals(1, -1, 1e-12));
    EXPECT_TRUE(p.arcs[0].start.equals(1, 0, 1e-12)) << "arc points follow the vertices";
    EXPECT_TRUE(p.arcs[0].end.equals(1, -2, 1e-12));
    EXPECT_NEAR(p.arcs[0].start_angle, 90, 1e-9);
    EXPECT_NEAR(p.arcs[0].end_angle, 270, 1e-9);
    EXPECT_EQ(p.area, area) << "no derived value updated";
    p.update_area();
    EXPECT_NEAR(p.area, k_pi / 2, 1e-9);
}

TEST(PolygonTransform, TranslateAndMoveBoxToOrigin)
{
    t_polygon p = make_half_disc(0);
    p.update_bounding_box();
    // Translation shifts the stored box along with the points, from minimum (-1, 0) to (2, 4), so
    // no box update is needed before the next step.
    p.translate(3, 4);
    expect_vertices(p, {{4, 4}, {2, 4}}, "translated");
    EXPECT_TRUE(p.arcs[0].centre.equals(3, 4, 0.0));
    EXPECT_TRUE(p.arcs[0].end.equals(2, 4, 0.0));
    EXPECT_TRUE(p.box.min.equals(2, 4, 0.0));
    EXPECT_DOUBLE_EQ(p.box.L, 2.0);
    // Shifts everything by minus the stored minimum, here (-2, -4), so the box must be current
    // when this is called.
    p.move_box_to_origin();
    EXPECT_TRUE(p.box.min.equals(0, 0, 0.0));
    EXPECT_TRUE(p.box.max.equals(2, 1, 0.0));
    expect_vertices(p, {{2, 0}, {0, 0}}, "moved to the origin");
}

TEST(PolygonTransform, MirrorReversesOrientationAndArcDirection)
{
    t_polygon p = make_half_disc(0);
    // Negates x but keeps the vertex order, so the orientation and the arc direction flip. An
    // angle a becomes 180 - a, which turns 0 and 180 into 180 and 0, while the sweep stays
    // positive.
    p.mirror_x();
    expect_vertices(p, {{-1, 0}, {1, 0}}, "mirror_x");
    EXPECT_EQ(p.arcs[0].direction, 1);
    EXPECT_NEAR(p.arcs[0].start_angle, 180, 1e-9);
    EXPECT_NEAR(p.arcs[0].end_angle, 0, 1e-9);
    EXPECT_NEAR(p.arcs[0].sweep_angle, 180, 1e-9);
    p.update_area();
    EXPECT_NEAR(p.area, -k_pi / 2, 1e-12);
    p.update_bounding_box();
    EXPECT_NEAR(p.box.max.y, 1.0, 1e-12) << "still the upper half";

    t_polygon q = make_half_disc(0);
    // Negates y: an angle a becomes 360 - a and is not wrapped, so a start of 0 is stored as 360.
    q.mirror_y();
    EXPECT_EQ(q.arcs[0].direction, 1);
    EXPECT_NEAR(q.arcs[0].start_angle, 360, 1e-9) << "mirror_angle_y(0) is 360";
    EXPECT_NEAR(q.arcs[0].end_angle, 180, 1e-9);
    q.update_bounding_box();
    EXPECT_NEAR(q.box.min.y, -1.0, 1e-12);
}

TEST(PolygonTransform, Scale)
{
    t_polygon p = make_half_disc(0);
    // Lengths double and angles stay, so the area grows fourfold, from pi / 2 to 2 * pi.
    p.scale(2);
    expect_vertices(p, {{2, 0}, {-2, 0}}, "scaled");
    EXPECT_DOUBLE_EQ(p.arcs[0].radius, 2.0);
    EXPECT_DOUBLE_EQ(p.arcs[0].sweep_angle, 180.0);
    p.update_area();
    EXPECT_NEAR(p.area, 2 * k_pi, 1e-12);
}

TEST(PolygonTransform, MakeCounterClockwise)
{
    t_polygon cw = make_straight_polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Distinct tags on vertices and edges make it visible where each entry ends up after the
    // reversal.
    for (int32_t i = 0; i < 4; ++i)
    {
        cw.vertices[i].user_data = 10 + i;
        cw.arcs[i].user_data = 20 + i;
    }
    cw.make_counter_clockwise(k_tol);
    expect_vertices(cw, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, "reversed");
    const uint64_t vertex_data[4] = {13, 12, 11, 10};
    // Edge tags are reversed like the vertex tags, from old index n-1-j, whereas the edge geometry
    // comes from old index n-2-j. New edge 0, from (1, 0) to (1, 1), is the old edge 2 walked
    // backwards, yet it carries tag 23 and not 22.
    const uint64_t edge_data[4] = {23, 22, 21, 20};
    for (int32_t j = 0; j < 4; ++j)
    {
        EXPECT_EQ(cw.vertices[j].user_data, vertex_data[j]) << j;
        EXPECT_EQ(cw.arcs[j].user_data, edge_data[j]) << "edge user value stays with its vertex, " << j;
    }

    t_polygon ccw = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // An unchanged address shows that a contour already counter-clockwise is not even reallocated.
    const t_vertex* kept = ccw.vertices;
    ccw.make_counter_clockwise(k_tol);
    EXPECT_EQ(ccw.vertices, kept) << "counter-clockwise left untouched";
    expect_vertices(ccw, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "untouched");
}

TEST(PolygonTransform, MakeCounterClockwiseReversesArcs)
{
    // Clockwise contour: (-1, 0) to (1, 0) along the upper half circle, then back straight.
    t_polygon p = make_straight_polygon({{-1, 0}, {1, 0}});
    // Runs clockwise from 180 to 0 degrees through (0, 1), which makes the signed area -pi / 2.
    p.arcs[0] = t_arc::from_points(1, t_point(0, 0), t_point(-1, 0), t_point(1, 0), 0, k_tol);
    p.update_area();
    ASSERT_LT(p.area, 0);
    p.make_counter_clockwise(k_tol);
    EXPECT_LT(p.area, 0) << "area keeps its old sign until updated";
    expect_vertices(p, {{1, 0}, {-1, 0}}, "reversed");
    EXPECT_EQ(p.arcs[0].is_arc, 1) << "old edge n-2-0 = 0 becomes new edge 0";
    // Swapping the end points without flipping the direction would send the arc through (0, -1);
    // flipping both keeps it on the upper half.
    EXPECT_EQ(p.arcs[0].direction, 0);
    EXPECT_TRUE(p.arcs[0].start.equals(1, 0, 0.0));
    EXPECT_NEAR(p.arcs[0].start_angle, 0, 1e-9);
    EXPECT_NEAR(p.arcs[0].end_angle, 180, 1e-9);
    p.update_area();
    EXPECT_NEAR(p.area, k_pi / 2, 1e-12);
}

TEST(PolygonTransform, RemoveDegenerateEdges)
{
    struct Case
    {
        const char* why;
        std::vector<t_point> in;
        std::vector<t_point> out;
    };
    // A vertex goes when it coincides with its successor or when the doubled area of the triangle
    // with its neighbours is within tol. With two points each vertex is collinear with its
    // neighbours, so nothing is left. In the last row the middle vertex is only 1e-7 off the line,
    // but the doubled area is 2000 * 1e-7 = 2e-4, well above 1e-6, so it stays.
    const Case cases[] = {
        {"collinear middle vertex merged",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
         {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"first of two equal points removed",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"two distinct points collapse to none", {{0, 0}, {1, 0}}, {}},
        {"a clean square stays", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"collinear run across the closing edge drops vertex 0",
         {{1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}},
         {{2, 0}, {2, 1}, {0, 1}, {0, 0}}},
        {"near-collinear over a long edge stays: the doubled area, not the distance, meets tol",
         {{0, 0}, {1000, 1e-7}, {2000, 0}, {2000, 1000}, {0, 1000}},
         {{0, 0}, {1000, 1e-7}, {2000, 0}, {2000, 1000}, {0, 1000}}},
    };
    for (const auto& c : cases)
    {
        // Filled by hand because make_straight_polygon takes an initializer list, which a vector
        // cannot be turned into.
        t_polygon p(static_cast<int32_t>(c.in.size()));
        for (size_t i = 0; i < c.in.size(); ++i)
            p.vertices[i].assign_point(c.in[i]);
        p.remove_degenerate_edges(k_tol, k_tol);
        expect_vertices(p, c.out, c.why);
    }
}

TEST(PolygonTransform, RemoveDegenerateArcs)
{
    t_polygon full = make_half_disc(0);
    // The sweep is 1e-7 short of 360, inside the angle tolerance. The start and end angles stay
    // apart at 0 and 180, so the rule for equal angles is not what removes the arc.
    full.arcs[0].sweep_angle = 359.9999999;
    full.arcs[0].end_angle = 180;
    full.remove_degenerate_edges(k_tol, k_tol);
    EXPECT_EQ(full.count, 0) << "sweep near 360 turns straight, then the flat pair collapses";

    t_polygon near_full = make_half_disc(0);
    near_full.arcs[0].sweep_angle = 359.9999;
    near_full.arcs[0].end_angle = 180;
    // The sweep is 1e-4 short of 360, which is within the angle tolerance 1e-3 but not within the
    // linear 1e-6. The next case swaps the two tolerances and the arc survives, so the outcome
    // depends on the second argument.
    near_full.remove_degenerate_edges(k_tol, 1e-3);
    EXPECT_EQ(near_full.count, 0) << "the sweep is tested with angle_tol, not with tol";
    t_polygon kept_arc = make_half_disc(0);
    kept_arc.arcs[0].sweep_angle = 359.9999;
    kept_arc.arcs[0].end_angle = 180;
    kept_arc.remove_degenerate_edges(1e-3, k_tol);
    ASSERT_EQ(kept_arc.count, 2) << "a coarse linear tol does not decide the sweep";
    EXPECT_EQ(kept_arc.arcs[0].is_arc, 1);

    t_polygon equal_angles = make_straight_polygon({{0, 0}, {2, 0}, {1, 1}});
    equal_angles.arcs[0] = t_arc::from_points(0, t_point(1, -1), t_point(0, 0), t_point(2, 0), 0, k_tol);
    // Equal start and end angles turn the edge into a straight one. All three vertices stay
    // because they are not collinear.
    equal_angles.arcs[0].end_angle = equal_angles.arcs[0].start_angle;
    equal_angles.remove_degenerate_edges(k_tol, k_tol);
    ASSERT_EQ(equal_angles.count, 3);
    EXPECT_EQ(equal_angles.arcs[0].is_arc, 0);

    t_polygon zero_radius = make_straight_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    zero_radius.arcs[1] = t_arc::from_points(0, t_point(2, 0), t_point(2, 0), t_point(2, 2), 0, k_tol);
    zero_radius.arcs[1].radius = 0;
    // Plausible angles and sweep leave the zero radius as the only reason to act. Here the entry
    // is removed together with its vertex (2, 0), unlike the equal-angle case, which only
    // straightens the edge.
    zero_radius.arcs[1].start_angle = 10;
    zero_radius.arcs[1].end_angle = 100;
    zero_radius.arcs[1].sweep_angle = 90;
    zero_radius.remove_degenerate_edges(k_tol, k_tol);
    expect_vertices(zero_radius, {{0, 0}, {2, 2}, {0, 2}}, "zero-radius arc entry removed");

    t_polygon negative = make_half_disc(0);
    // Only the sign is wrong, so the arc is kept and its radius becomes 1.
    negative.arcs[0].radius = -1;
    negative.remove_degenerate_edges(k_tol, k_tol);
    ASSERT_EQ(negative.count, 2);
    EXPECT_EQ(negative.arcs[0].radius, 1.0) << "radius made positive";
}

TEST(PolygonTransform, Makers)
{
    t_polygon l;
    // A marker value: the makers rewrite the contour but do not touch the area.
    l.area = 7;
    // The corner cut from the 100 by 50 rectangle measures 30 by 20, which puts the inner corner
    // at (70, 30).
    l.set_l_shape(100, 50, 30, 20);
    expect_vertices(l, {{0, 0}, {100, 0}, {100, 30}, {70, 30}, {70, 50}, {0, 50}}, "L");
    EXPECT_EQ(l.area, 7) << "derived values keep their old values";
    EXPECT_FALSE(l.is_clockwise(k_tol));
    // The x values are negated while the order stays, so this contour runs clockwise.
    l.set_mirrored_l_shape(100, 50, 30, 20);
    expect_vertices(l, {{0, 0}, {-100, 0}, {-100, 30}, {-70, 30}, {-70, 50}, {0, 50}}, "mirrored L");
    EXPECT_TRUE(l.is_clockwise(k_tol));

    t_polygon r = make_half_disc(0);
    // Leaves an arc and an edge tag behind that the rectangle must not inherit.
    r.arcs[1].user_data = 3;
    r.update_bounding_box();
    // The argument is the polygon's own box, so its corners must still be intact when the new
    // vertices are written.
    r.set_rectangle_from_box(r.box);
    expect_vertices(r, {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}, "rectangle from its own box");
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(r.arcs[i].is_arc, 0);
        EXPECT_EQ(r.arcs[i].user_data, 0u);
    }
    EXPECT_DOUBLE_EQ(r.box.L, 2.0) << "box kept";
}

TEST(PolygonPredicates, EqualsIsCyclicButNotReversed)
{
    auto square = [](std::vector<t_point> points)
    {
        t_polygon p(static_cast<int32_t>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            p.vertices[i].assign_point(points[i]);
        // The area is computed up front because equals compares the stored values, which would
        // otherwise not describe the contour.
        p.update_area();
        return p;
    };
    const t_polygon a = square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    struct Case
    {
        const char* why;
        t_polygon other;
        bool expected;
    };
    const Case cases[] = {
        {"same contour", square({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true},
        {"started at the third vertex", square({{1, 1}, {0, 1}, {0, 0}, {1, 0}}), true},
        {"within tolerance", square({{0, 0}, {1, 0}, {1, 1.0000001}, {0, 1}}), true},
        {"reverse order", square({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), false},
        {"moved vertex", square({{0, 0}, {1, 0}, {1, 1.1}, {0, 1}}), false},
        {"different count", square({{0, 0}, {1, 0}, {0, 1}}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.equals(c.other, k_tol), c.expected) << c.why;

    t_polygon stale = square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    stale.area = 5;
    EXPECT_FALSE(a.equals(stale, k_tol)) << "stored areas are compared, not recomputed";
    EXPECT_FALSE(t_polygon().equals(t_polygon(), k_tol)) << "empty polygons are never equal";

    t_polygon h1 = make_half_disc(0), h2 = make_half_disc(0), h3 = make_half_disc(0);
    h1.update_area();
    h2.update_area();
    // Changed after update_area, so the stored areas still agree and only the radius differs.
    h2.arcs[0].radius = 9;
    EXPECT_TRUE(h1.equals(h2, k_tol)) << "radius not compared";
    h3.arcs[0].centre.y = 0.5;
    h3.update_area();
    // Forces equal areas so that the moved centre is the only thing left to tell the two apart.
    h3.area = h1.area;
    EXPECT_FALSE(h1.equals(h3, k_tol)) << "arc centres compared";
}

TEST(PolygonPredicates, OrientationAndRectangles)
{
    EXPECT_TRUE(make_straight_polygon({{0, 0}, {1, 1}, {2, 2}}).is_clockwise(k_tol))
        << "collinear counts as clockwise";
    EXPECT_TRUE(t_polygon().is_clockwise(k_tol));
    // The cross product sum is 1e-3 * 5e-4 = 5e-7, below the tolerance 1e-6, so the positive sign
    // does not count.
    EXPECT_TRUE(make_straight_polygon({{0, 0}, {1e-3, 0}, {0, 5e-4}}).is_clockwise(k_tol))
        << "a counter-clockwise sum within tol of 0 counts as clockwise";
    EXPECT_FALSE(make_straight_polygon({{0, 0}, {1, 0}, {0, 1}}).is_clockwise(k_tol));

    EXPECT_TRUE(make_straight_polygon({{0, 0}, {0, 1}, {2, 1}, {2, 0}}).is_axis_aligned_rectangle(k_tol))
        << "starts with a vertical side";
    EXPECT_TRUE(make_straight_polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}).is_axis_aligned_rectangle(k_tol));
    t_polygon rotated = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    rotated.rotate(t_point(0, 0), 30);
    EXPECT_FALSE(rotated.is_axis_aligned_rectangle(k_tol));
    t_polygon with_arc = make_straight_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The corners still form a rectangle; one curved edge alone is enough to fail the test.
    with_arc.arcs[2].is_arc = 1;
    EXPECT_FALSE(with_arc.is_axis_aligned_rectangle(k_tol));

    EXPECT_FALSE(make_straight_polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}).is_axis_aligned_square(k_tol));
    EXPECT_FALSE(make_straight_polygon({{0, 0}, {0, 1}, {2, 1}, {2, 0}}).is_axis_aligned_square(k_tol));
    EXPECT_TRUE(make_straight_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).is_axis_aligned_square(k_tol));
    EXPECT_TRUE(make_straight_polygon({{0, 0}, {2, 0}, {2, 2}}).is_triangle());
}

TEST(PolygonPredicates, ContainmentAndDistances)
{
    const t_polygon square = make_straight_polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_TRUE(square.contains_point(t_point(2, 2)));
    EXPECT_FALSE(square.contains_point(t_point(5, 2)));
    EXPECT_FALSE(t_polygon().contains_point(t_point(0, 0)));
    // A ray to the right from (2, 3) crosses the slanted edge near x = 3.33 and the side at x = 4.
    // Two crossings are an even number, so the point is outside.
    const t_polygon notch = make_straight_polygon({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
    EXPECT_FALSE(notch.contains_point(t_point(2, 3))) << "even-odd: in the notch";

    const t_polygon inner = make_straight_polygon({{1, 1}, {2, 1}, {2, 2}});
    // One vertex, (3, 3), is inside the square and two are outside; straddling needs both kinds.
    const t_polygon across = make_straight_polygon({{3, 3}, {6, 3}, {6, 6}});
    EXPECT_TRUE(inner.all_vertices_inside(square));
    EXPECT_FALSE(across.all_vertices_inside(square));
    EXPECT_TRUE(t_polygon().all_vertices_inside(square));
    EXPECT_TRUE(across.vertices_straddle(square));
    EXPECT_FALSE(inner.vertices_straddle(square));
    EXPECT_FALSE(t_polygon().vertices_straddle(square));

    EXPECT_DOUBLE_EQ(square.distance_to_point(t_point(2, 7)), 3.0);
    // With no edge to measure the result is a huge number, so an empty polygon does not win a
    // search for the smallest distance.
    EXPECT_DOUBLE_EQ(t_polygon().distance_to_point(t_point(0, 0)), 1.7e308);
    EXPECT_DOUBLE_EQ(make_straight_polygon({{7, 2}, {9, 2}, {9, 3}}).distance_to_polygon(square), 3.0);
    EXPECT_DOUBLE_EQ(t_polygon().distance_to_polygon(square), 1.7e308);
}

TEST(PolygonPredicates, CircleRelations)
{
    const t_circle c(0, 0, 2);
    const t_polygon inside = make_straight_polygon({{-1, -1}, {1, -1}, {1, 1}});
    const t_polygon outside = make_straight_polygon({{3, 0}, {4, 0}, {4, 1}});
    const t_polygon across = make_straight_polygon({{0, 0}, {4, 0}, {4, 1}});
    EXPECT_TRUE(inside.is_inside_circle(c, k_tol));
    EXPECT_FALSE(across.is_inside_circle(c, k_tol));
    EXPECT_TRUE(outside.is_outside_circle(c, k_tol));
    EXPECT_FALSE(across.is_outside_circle(c, k_tol));
    EXPECT_TRUE(across.straddles_circle(c, k_tol));
    EXPECT_FALSE(inside.straddles_circle(c, k_tol));
    // The nearest vertex (3, 0) is 3 from the centre, less the radius 2.
    EXPECT_DOUBLE_EQ(outside.min_gap_to_circle(c), 1.0);
    EXPECT_DOUBLE_EQ(t_polygon().min_gap_to_circle(c), 1.7e308);
    // An empty polygon has no vertex to break either condition, so it counts as both inside and
    // outside.
    EXPECT_TRUE(t_polygon().is_inside_circle(c, k_tol));
    EXPECT_TRUE(t_polygon().is_outside_circle(c, k_tol));
}

} // namespace
