/*
 * Checks the geometry of arcs and straight edges: cutting arcs at the top and bottom of their
 * circle, finding x on an edge at a given row, and intersecting segments or arcs with edges.
 * Direction 0 runs counter-clockwise and 1 clockwise, and angles are in degrees. Splitting takes
 * two passes, a count that sizes the buffers and then the split that fills them. Most cases use
 * unit circles, so the expected points can be worked out by hand, and output variables start with
 * marker values that show whether a call wrote to them.
 */
#include "geometry/circle.h"
#include "geometry/edge_intersection.h"
#include "geometry/polygon.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

const double k_tol = 1e-6;
// Height of the unit circle at x = 0.5, from sqrt(1 - 0.25). So (0.5, k_s) lies at 60 degrees and
// (-0.5, k_s) at 120.
const double k_s = std::sqrt(0.75); // 0.866...

t_arc arc_about(const t_point& centre, uint8_t direction, const t_point& start, const t_point& end)
{
    return t_arc::from_points(direction, centre, start, end, 0, k_tol);
}

// The two-vertex contour start -> end along an arc about centre, closed by a straight edge.
t_polygon arc_contour(const t_point& centre, uint8_t direction, const t_point& start, const t_point& end)
{
    t_polygon p = make_straight_polygon({start, end});
    // Slot 0 describes the edge leaving vertex 0; slot 1 stays straight and leads back to it.
    p.arcs[0] = arc_about(centre, direction, start, end);
    return p;
}

// One row of the split table. reserved is what the counting pass must report and may exceed the
// number of points: the full circle from the right reserves 4 but yields 2.
struct SplitCase
{
    const char* why;
    uint8_t direction;
    t_point start, end;
    std::vector<t_point> points; // the split contour's points, closing straight edge's start included
    int32_t reserved;
};

TEST(ArcSplit, SplitAtTopAndBottomTable)
{
    // The arcs lie on the unit circle about the origin, so a cut can fall only on (0, 1) or (0,
    // -1). Counter-clockwise from (1, 0) to (-1, 0) passes the top and gives (1, 0), (0, 1), (-1,
    // 0); clockwise between the same ends passes the bottom instead.
    const SplitCase cases[] = {
        {"ccw half circle, ends on opposite sides: one cut at the top",
         0,
         {1, 0},
         {-1, 0},
         {{1, 0}, {0, 1}, {-1, 0}},
         3},
        {"cw half circle: one cut at the bottom", 1, {1, 0}, {-1, 0}, {{1, 0}, {0, -1}, {-1, 0}}, 3},
        {"ccw 240 degrees, both ends left, rising: bottom then top",
         0,
         {-0.5, -k_s},
         {-0.5, k_s},
         {{-0.5, -k_s}, {0, -1}, {0, 1}, {-0.5, k_s}},
         4},
        {"ccw 120 degrees on the right stays one piece",
         0,
         {0.5, -k_s},
         {0.5, k_s},
         {{0.5, -k_s}, {0.5, k_s}},
         2},
        {"ccw on the right, falling, around the left: top then bottom",
         0,
         {0.5, k_s},
         {0.5, -k_s},
         {{0.5, k_s}, {0, 1}, {0, -1}, {0.5, -k_s}},
         4},
        {"cw on the right, rising, around the left: bottom then top",
         1,
         {0.5, -k_s},
         {0.5, k_s},
         {{0.5, -k_s}, {0, -1}, {0, 1}, {0.5, k_s}},
         4},
        {"cw on the left, falling: top then bottom",
         1,
         {-0.5, k_s},
         {-0.5, -k_s},
         {{-0.5, k_s}, {0, 1}, {0, -1}, {-0.5, -k_s}},
         4},
        // An end at the top or bottom of the circle: an arc that leaves it and
        // ends on the far side has run round the opposite point, cut there.
        // It stayed one piece, and the raster missed the bulge past it.
        {"ccw 270 degrees from the top: one cut at the bottom",
         0,
         {0, 1},
         {1, 0},
         {{0, 1}, {0, -1}, {1, 0}},
         3},
        {"cw 270 degrees up to the top: one cut at the bottom",
         1,
         {1, 0},
         {0, 1},
         {{1, 0}, {0, -1}, {0, 1}},
         3},
        {"ccw 270 degrees from the bottom: one cut at the top",
         0,
         {0, -1},
         {-1, 0},
         {{0, -1}, {0, 1}, {-1, 0}},
         3},
        {"cw 270 degrees down to the bottom: one cut at the top",
         1,
         {-1, 0},
         {0, -1},
         {{-1, 0}, {0, 1}, {0, -1}},
         3},
        {"a quarter circle from the top stays one piece", 0, {0, 1}, {-1, 0}, {{0, 1}, {-1, 0}}, 2},
        {"a half circle from the top to the bottom stays one piece",
         0,
         {0, 1},
         {0, -1},
         {{0, 1}, {0, -1}},
         2},
        {"full circle from the right (equal heights): one piece, two extra reserved",
         0,
         {0.6, 0.8},
         {0.6, 0.8},
         {{0.6, 0.8}, {0.6, 0.8}},
         4},
        {"full circle from the left (equal heights): bottom then top",
         0,
         {-0.6, 0.8},
         {-0.6, 0.8},
         {{-0.6, 0.8}, {0, -1}, {0, 1}, {-0.6, 0.8}},
         4},
    };
    for (const auto& c : cases)
    {
        const t_polygon p = arc_contour(t_point(0, 0), c.direction, c.start, c.end);
        int32_t reserved = 0;
        // The count has to come first: the split writes through bare pointers and is told no
        // buffer size.
        p.count_top_bottom_split(reserved, k_tol);
        EXPECT_EQ(reserved, c.reserved) << c.why;
        std::vector<t_point> points(reserved);
        std::vector<t_arc> arcs(reserved);
        int32_t n = 0;
        p.split_arcs_at_top_bottom(points.data(), arcs.data(), n, k_tol);
        // Stops the test on a mismatch, because the loops below index both point lists up to n.
        ASSERT_EQ(n, static_cast<int32_t>(c.points.size())) << c.why;
        for (int32_t k = 0; k < n; ++k)
            EXPECT_TRUE(points[k].equals(c.points[k], 1e-9)) << c.why << ": point " << k;
        // The last entry is the closing straight edge, so the arc pieces end at n - 2.
        for (int32_t k = 0; k + 1 < n; ++k)
        {
            EXPECT_EQ(arcs[k].is_arc, 1) << c.why;
            EXPECT_EQ(arcs[k].direction, c.direction) << c.why;
            EXPECT_NEAR(arcs[k].radius, 1.0, 1e-12) << c.why;
            // Tolerance 0 demands identical coordinates, so neighbouring pieces share their joint
            // without a gap.
            EXPECT_TRUE(arcs[k].start.equals(points[k], 0.0)) << c.why;
            EXPECT_TRUE(arcs[k].end.equals(points[k + 1], 0.0)) << c.why;
        }
        EXPECT_EQ(arcs[n - 1].is_arc, 0) << c.why << ": closing straight edge";
    }
}

TEST(ArcSplit, RadiusComesFromTheVertex)
{
    t_polygon p = arc_contour(t_point(0, 0), 0, t_point(2, 0), t_point(-2, 0));
    // The stored radius now contradicts the vertices. (2, 0) lies 2 from the centre, so the cut
    // must fall on (0, 2) and the piece must carry radius 2, not 7.
    p.arcs[0].radius = 7;
    // Room for two arc pieces and the closing straight edge.
    std::vector<t_point> points(3);
    std::vector<t_arc> arcs(3);
    int32_t n = 0;
    p.split_arcs_at_top_bottom(points.data(), arcs.data(), n, k_tol);
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(points[1].equals(0, 2, 1e-12));
    EXPECT_DOUBLE_EQ(arcs[0].radius, 2.0);
}

TEST(ArcSplit, SplitPiecesAreMonotoneForRowQueries)
{
    // Every row through a split circle meets its outline exactly twice.
    t_circle circle(3, 4, 2);
    t_point points[4];
    t_arc quarters[4];
    int32_t n = 0;
    circle.to_arc_edges(points, quarters, n);
    // The rows 2.25, 2.75 and so on up to 5.75 stay inside the circle's span of 2 to 6 and miss y
    // = 2, 4 and 6, the heights of its bottom, sides and top. No row therefore runs through one of
    // those points, where a crossing could be counted twice or not at all.
    for (double y = 2.25; y < 6.0; y += 0.5)
    {
        int crossings = 0;
        for (int32_t k = 0; k < n; ++k)
        {
            double x = 0;
            // The modulo pairs the last piece with point 0, which closes the outline.
            if (edge_x_at_y_strict(quarters[k], points[k], points[(k + 1) % n], x, y, k_tol))
            {
                ++crossings;
                EXPECT_NEAR(std::hypot(x - 3, y - 4), 2.0, 1e-9) << "x lies on the circle";
            }
        }
        EXPECT_EQ(crossings, 2) << "row " << y;
    }
}

TEST(RowQueries, ArcXAtY)
{
    const t_arc piece = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(0, 1));
    // -7 is a marker that no point of the unit circle can have as x, so a refused query can be
    // shown to leave x alone.
    double x = -7;
    EXPECT_TRUE(piece.x_at_y(x, 0.6, k_tol));
    // At y = 0.6 the circle has x = +-sqrt(1 - 0.36) = +-0.8. The direction, together with whether
    // the piece rises or falls, picks the sign: a rising counter-clockwise piece is on the right.
    EXPECT_NEAR(x, 0.8, 1e-12);
    x = -7;
    EXPECT_FALSE(piece.x_at_y(x, 1.1, k_tol));
    EXPECT_EQ(x, -7) << "x untouched";
    const t_arc left = arc_about(t_point(0, 0), 0, t_point(0, 1), t_point(-1, 0));
    EXPECT_TRUE(left.x_at_y(x, 0.6, k_tol));
    EXPECT_NEAR(x, -0.8, 1e-12) << "falling counter-clockwise piece lies on the left";
    // Clockwise and rising also means the left side, so the sign depends on both facts and not on
    // the direction alone.
    const t_arc cw_rising = arc_about(t_point(0, 0), 1, t_point(-1, 0), t_point(0, 1));
    EXPECT_TRUE(cw_rising.x_at_y(x, 0.6, k_tol));
    EXPECT_NEAR(x, -0.8, 1e-12);
    // Here 1 - y * y is about -2e-7, and its plain square root would be NaN. The row is still
    // accepted, so x has to come out as a number.
    EXPECT_TRUE(piece.x_at_y(x, 1.0 + 1e-7, k_tol)) << "just above the top within tol";
    EXPECT_FALSE(std::isnan(x));

    const t_arc straight;
    // Row 0 passes exactly through the edge's lower end: the plain query accepts it, the strict
    // one refuses it.
    EXPECT_TRUE(edge_x_at_y(straight, t_point(0, 0), t_point(2, 2), x, 0, k_tol));
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_FALSE(edge_x_at_y_strict(straight, t_point(0, 0), t_point(2, 2), x, 0, k_tol));
    EXPECT_TRUE(edge_x_at_y(piece, t_point(50, 50), t_point(60, 60), x, 0.6, k_tol)) << "arc ignores a and b";
    EXPECT_NEAR(x, 0.8, 1e-12);
}

TEST(EdgeIntersection, SegmentWithArcTakesTheNearerMeeting)
{
    struct Case
    {
        const char* why;
        // The segment runs from p0 to p1, and ref is the point on it from which the walk starts; a
        // meeting behind ref does not count.
        t_point p0, p1, ref;
        t_point centre;
        bool found;
        t_point at;
    };
    // In the slanted cases the line is y = x - 4 and the circle is centred on (5, 0). Inserting
    // one into the other gives 2x^2 - 18x + 40 = 0, so x is 4 or 5 and the points are (4, 0) and
    // (5, 1). Starting at (3, -1) the first is nearer; starting at (4.5, 0.5) it lies behind and
    // the second is taken.
    const Case cases[] = {
        {"horizontal segment through a half circle",
         {-2, 0.5},
         {10, 0.5},
         {-2, 0.5},
         {5, 0.5},
         true,
         {4, 0.5}},
        {"horizontal segment above the circle", {-2, 3}, {10, 3}, {-2, 3}, {5, 0.5}, false, {0, 0}},
        {"slanted segment: the nearer of (4, 0) and (5, 1)", {3, -1}, {5, 1}, {3, -1}, {5, 0}, true, {4, 0}},
        {"walking from beyond the first meeting finds the second",
         {3, -1},
         {5, 1},
         {4.5, 0.5},
         {5, 0},
         true,
         {5, 1}},
        {"slanted segment missing the circle", {0, 5}, {1, 6}, {0, 5}, {5, 0}, false, {0, 0}},
    };
    for (const auto& c : cases)
    {
        // The upper half circle of radius 1, whose two ends count as part of it: the expected (4,
        // 0.5) and (4, 0) are such ends.
        const t_arc upper =
            arc_about(c.centre, 0, t_point(c.centre.x + 1, c.centre.y), t_point(c.centre.x - 1, c.centre.y));
        // The marker coordinates must survive a miss, and user value 5 shows whether a hit resets
        // it.
        t_vertex out(-9, -9, 5);
        double angle = 123;
        EXPECT_EQ(
            intersect_segment_with_edge(c.p0, c.p1, upper.start, upper.end, c.ref, upper, out, angle, k_tol),
            c.found)
            << c.why;
        if (c.found)
        {
            EXPECT_TRUE(out.to_point().equals(c.at, 1e-9)) << c.why << ": " << out.x << "," << out.y;
            // A meeting with an arc sets the user value to 0, whereas a straight edge leaves it as
            // it was.
            EXPECT_EQ(out.user_data, 0u) << c.why;
            EXPECT_NEAR(angle, point_angle_deg(c.at, c.centre, 1, k_tol), 1e-9) << c.why;
        }
        else
        {
            // A miss leaves the vertex alone but still writes the angle, so callers can tell from
            // -1 that there is none.
            EXPECT_TRUE(out.to_point().equals(-9, -9, 0.0)) << c.why;
            EXPECT_EQ(angle, -1) << c.why << ": the none marker";
        }
    }
}

TEST(EdgeIntersection, SegmentWithStraightEdge)
{
    const t_arc straight;
    t_vertex out(0, 0, 5);
    double angle = 123;
    // The segment and the edge are the diagonals of a 4 by 4 square and cross at its centre, (2,
    // 2).
    EXPECT_TRUE(intersect_segment_with_edge(t_point(0, 0), t_point(4, 4), t_point(0, 4), t_point(4, 0),
                                            t_point(0, 0), straight, out, angle, k_tol));
    EXPECT_TRUE(out.to_point().equals(2, 2, 1e-12));
    EXPECT_EQ(out.user_data, 5u) << "user value untouched";
    EXPECT_EQ(angle, 123) << "angle not written";
    // Walking from (3, 3) towards (4, 4), the crossing at (2, 2) has already been passed.
    EXPECT_FALSE(intersect_segment_with_edge(t_point(0, 0), t_point(4, 4), t_point(0, 4), t_point(4, 0),
                                             t_point(3, 3), straight, out, angle, k_tol))
        << "meeting point lies behind ref";
    EXPECT_FALSE(intersect_segment_with_edge(t_point(0, 0), t_point(4, 0), t_point(0, 1), t_point(4, 1),
                                             t_point(0, 0), straight, out, angle, k_tol))
        << "parallel";
}

TEST(EdgeIntersection, ArcWithArcTakesTheFirstAlongTheMovingArc)
{
    // Two full unit circles meeting at (0.5, +-0.866).
    const t_arc moving = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(1, 0));
    const t_arc other = arc_about(t_point(1, 0), 0, t_point(2, 0), t_point(2, 0));
    struct Case
    {
        const char* why;
        double from_angle;
        t_point at;
    };
    // Seen from the moving circle's centre the crossings lie at 60 and 300 degrees. The search
    // runs counter-clockwise from from_angle, so 0 reaches 60 first, while 90 has passed it and
    // reaches 300.
    const Case cases[] = {
        {"from 0 the upper point (60 degrees) comes first", 0, {0.5, k_s}},
        {"from 90 the lower point (300 degrees) comes first", 90, {0.5, -k_s}},
    };
    for (const auto& c : cases)
    {
        t_vertex out;
        double angle_a = 0, angle_e = 0;
        // The two default points take the place of a straight edge's ends, which have no part in
        // the result when the edge is an arc.
        ASSERT_TRUE(intersect_arc_with_edge(t_point(), t_point(), moving, c.from_angle, k_tol, other, out,
                                            angle_a, angle_e))
            << c.why;
        EXPECT_TRUE(out.to_point().equals(c.at, 1e-9)) << c.why << ": " << out.x << "," << out.y;
        EXPECT_NEAR(angle_a, point_angle_deg(c.at, t_point(0, 0), 1, k_tol), 1e-9) << c.why;
        // angle_e is measured about the other circle's centre. The upper point is thus 60 degrees
        // for angle_a but 120 for angle_e.
        EXPECT_NEAR(angle_e, point_angle_deg(c.at, t_point(1, 0), 1, k_tol), 1e-9) << c.why;
    }
}

TEST(EdgeIntersection, ConcentricArcsNeverMeet)
{
    const t_arc a = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(-1, 0));
    // Coinciding arcs share infinitely many points, so there is no single first one, and this
    // counts as no meeting.
    const t_arc same = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(-1, 0));
    const t_arc bigger = arc_about(t_point(0, 0), 0, t_point(2, 0), t_point(-2, 0));
    t_vertex out(-9, -9, 0);
    double angle_a = 5, angle_e = 5;
    EXPECT_FALSE(intersect_arc_with_edge(t_point(), t_point(), a, 0, k_tol, same, out, angle_a, angle_e));
    EXPECT_EQ(angle_a, -1) << "the none marker";
    EXPECT_FALSE(intersect_arc_with_edge(t_point(), t_point(), a, 0, k_tol, bigger, out, angle_a, angle_e));
    EXPECT_TRUE(out.to_point().equals(-9, -9, 0.0));
    t_point p;
    // The query without a start angle has to agree that coinciding arcs do not meet.
    EXPECT_FALSE(a.intersects_edge(t_point(), t_point(), same, p, k_tol));
}

TEST(EdgeIntersection, ArcWithStraightEdge)
{
    const t_arc upper = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(-1, 0));
    const t_arc straight;
    t_vertex out;
    double angle_a = 0, angle_e = 77;
    // Row 0.5 cuts the unit circle at 30 and 150 degrees, as sin 30 = 0.5, so the first point is
    // (k_s, 0.5).
    ASSERT_TRUE(intersect_arc_with_edge(t_point(-2, 0.5), t_point(2, 0.5), upper, 0, k_tol, straight, out,
                                        angle_a, angle_e));
    EXPECT_TRUE(out.to_point().equals(k_s, 0.5, 1e-9)) << "30 degrees comes before 150 from 0";
    EXPECT_NEAR(angle_a, 30, 1e-9);
    EXPECT_EQ(angle_e, 77) << "angle_e not written for a straight edge";
    ASSERT_TRUE(intersect_arc_with_edge(t_point(-2, 0.5), t_point(2, 0.5), upper, 90, k_tol, straight, out,
                                        angle_a, angle_e));
    EXPECT_NEAR(angle_a, 150, 1e-9) << "from 90 only the 150 degree point is ahead";
    // The line through the centre meets the circle at 45 and 225 degrees, but the upper half
    // contains just the first.
    ASSERT_TRUE(intersect_arc_with_edge(t_point(-1, -1), t_point(1, 1), upper, 0, k_tol, straight, out,
                                        angle_a, angle_e));
    EXPECT_NEAR(angle_a, 45, 1e-9) << "slanted edge";
    // The edge stops at the centre, short of the meeting at about (0.707, 0.707).
    EXPECT_FALSE(intersect_arc_with_edge(t_point(-1, -1), t_point(0, 0), upper, 0, k_tol, straight, out,
                                         angle_a, angle_e))
        << "the meeting point lies beyond the edge's end";
    EXPECT_FALSE(intersect_arc_with_edge(t_point(-2, 3), t_point(2, 3), upper, 0, k_tol, straight, out,
                                         angle_a, angle_e));
}

TEST(EdgeIntersection, NearTangentLineSegmentTestsDiscAboveZeroArcTestsAboveTol)
{
    // A line 1e-9 inside the unit circle: its discriminant is positive but far below tol.
    const t_arc upper = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(-1, 0));
    const double k = 0.25;
    // A line y = kx + c lies c / sqrt(1 + k^2) from the origin, so this c puts it at distance 1 -
    // 1e-9.
    const double c = (1 - 1e-9) * std::sqrt(1 + k * k);
    const t_point p0(-2, -2 * k + c), p1(2, 2 * k + c);
    t_vertex out;
    double angle = 0;
    EXPECT_TRUE(intersect_segment_with_edge(p0, p1, upper.start, upper.end, p0, upper, out, angle, k_tol))
        << "a segment meets the circle whenever the discriminant is above 0";
    // The point of the line nearest to the centre is (-k, 1) / sqrt(1 + k^2). The true meetings
    // lie sqrt(1 - (1 - 1e-9)^2), about 4.5e-5, to either side of it, which is why the tolerance
    // is 1e-4 and not 1e-9.
    EXPECT_TRUE(out.to_point().equals(-k / std::sqrt(1 + k * k), 1 / std::sqrt(1 + k * k), 1e-4));
    t_vertex out_a;
    double angle_a = 0, angle_e = 0;
    EXPECT_FALSE(intersect_arc_with_edge(p0, p1, upper, 0, k_tol, t_arc(), out_a, angle_a, angle_e))
        << "an arc meets a straight edge only when the discriminant exceeds tol";
    EXPECT_EQ(angle_a, -1);
}

TEST(EdgeIntersection, ArcMeetsEdgeAnywhere)
{
    const t_arc upper = arc_about(t_point(0, 0), 0, t_point(1, 0), t_point(-1, 0));
    t_point p;
    // The vertical line meets the circle at (0, 1) and (0, -1), and the arc contains the first of
    // them.
    EXPECT_TRUE(upper.intersects_edge(t_point(0, -2), t_point(0, 2), t_arc(), p, k_tol));
    EXPECT_TRUE(p.equals(0, 1, 1e-9));
    EXPECT_FALSE(upper.intersects_edge(t_point(0, -2), t_point(0, -0.5), t_arc(), p, k_tol))
        << "the lower meeting point is not on the arc, the upper not on the segment";
    // The circles about (0, 0) and (1, 0) cross at (0.5, k_s) and (0.5, -k_s). Both arcs are upper
    // halves, so they share the first point.
    const t_arc shifted = arc_about(t_point(1, 0), 0, t_point(2, 0), t_point(0, 0));
    EXPECT_TRUE(upper.intersects_edge(t_point(), t_point(), shifted, p, k_tol));
    EXPECT_TRUE(p.equals(0.5, k_s, 1e-9));
    // Clockwise between the same ends is the lower half. One crossing then lies on this arc and
    // the other on upper, and neither lies on both.
    const t_arc lower_shifted = arc_about(t_point(1, 0), 1, t_point(2, 0), t_point(0, 0));
    EXPECT_FALSE(upper.intersects_edge(t_point(), t_point(), lower_shifted, p, k_tol));

    // The same meeting seen from the segment's side, so both entry points must report the same
    // point.
    EXPECT_TRUE(segment_meets_edge(t_point(0, -2), t_point(0, 2), t_point(), t_point(), upper, p, k_tol));
    EXPECT_TRUE(p.equals(0, 1, 1e-9));
    EXPECT_TRUE(
        segment_meets_edge(t_point(0, 0), t_point(2, 2), t_point(0, 2), t_point(2, 0), t_arc(), p, k_tol));
    EXPECT_TRUE(p.equals(1, 1, 1e-12));
}

} // namespace
