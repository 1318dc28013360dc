/*
 * Checks the basic plane geometry: rotating and comparing points, vertices with user data, signed
 * areas, distances, intersections, intervals and angle conversion. Several of the functions return
 * a flag and write their result through a reference, so the tests preset that output where they
 * need to tell an untouched value from a written one. Literal coordinates are chosen so that the
 * results can be worked out by hand.
 */
#include "geometry/plane.h"
#include "geometry/point.h"
#include "geometry/vertex.h"

#include <gtest/gtest.h>

namespace
{

TEST(Point, RotateAboutCentre)
{
    t_point p(2.0, 1.0);
    // The angle is in degrees and turns counter-clockwise: the offset (1, 0) from the centre
    // becomes (0, 1), which puts the point at (1, 2). The cosine of 90 degrees is not exactly zero
    // in floating point, hence the tolerances.
    p.rotate(t_point(1.0, 1.0), 90.0);
    EXPECT_NEAR(p.x, 1.0, 1e-12);
    EXPECT_NEAR(p.y, 2.0, 1e-12);
    EXPECT_TRUE(p.equals(1.0, 2.0, 1e-9));
    EXPECT_FALSE(p.equals(t_point(1.0, 2.1), 1e-9));
}

TEST(Vertex, UserDataTravelsWithCopiesButNotFromPoints)
{
    t_vertex v(1.0, 2.0, 77);
    t_vertex copy(v);
    EXPECT_EQ(copy.user_data, 77u);
    // Taking over a plain point must reset the user data to 0, otherwise the vertex would keep
    // data belonging to its former position.
    copy.assign_point(t_point(3.0, 4.0));
    EXPECT_EQ(copy.user_data, 0u);
    EXPECT_EQ(make_vertex(t_point(5.0, 6.0)).user_data, 0u);
}

TEST(Plane, TriangleDoubleAreaSign)
{
    // Twice the area, positive for a counter-clockwise triangle. Swapping the last two corners
    // flips the sign, and points on one line give 0.
    EXPECT_DOUBLE_EQ(triangle_double_area(0, 0, 1, 0, 0, 1), 1.0);
    EXPECT_DOUBLE_EQ(triangle_double_area(0, 0, 0, 1, 1, 0), -1.0);
    EXPECT_DOUBLE_EQ(triangle_double_area(0, 0, 1, 1, 2, 2), 0.0);
}

TEST(Plane, SegmentDistances)
{
    const t_point a(0, 0), b(10, 0);
    double d = -1.0;
    EXPECT_TRUE(point_segment_distance(a, b, t_point(5, 3), d));
    EXPECT_DOUBLE_EQ(d, 3.0);
    // Preset again, so that the check after the refused call cannot pass on the 3.0 from the call
    // before.
    d = -1.0;
    EXPECT_FALSE(point_segment_distance(a, b, t_point(-1, 3), d));
    EXPECT_DOUBLE_EQ(d, -1.0) << "dist untouched when the foot lies outside";
    // The foot would fall at x = 13, past the end, so the distance runs to (10, 0): offsets 3 and
    // 4 give 5.
    EXPECT_DOUBLE_EQ(segment_point_distance(a, b, t_point(13, 4)), 5.0) << "nearer end";
    EXPECT_DOUBLE_EQ(segment_point_distance(a, a, t_point(3, 4)), 5.0) << "zero-length segment";
    // A segment without length has no direction to project on; it counts as a point, and the call
    // succeeds.
    EXPECT_TRUE(point_segment_distance(a, a, t_point(3, 4), d));
    EXPECT_DOUBLE_EQ(d, 5.0);
}

// Return value and output are expected separately, since the lines may meet at a point outside one
// of the segments. The out column is ignored when out_written is false.
struct SegmentCase
{
    const char* why;
    t_point a0, a1, b0, b1;
    bool expected;
    bool out_written;
    t_point out;
};

TEST(Plane, SegmentsIntersectTable)
{
    const double tol = 1e-6;
    // In the extension row the line y = x meets x = 3 at (3, 3), beyond the end (1, 1), so the
    // point is written but the result is false. In the tiny row the determinant has magnitude
    // 2e-8, below the tolerance of 1e-6, although the segments do cross.
    const SegmentCase cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, {1, 1}},
        {"meeting on the extension of one: line point written, false",
         {0, 0},
         {1, 1},
         {3, 0},
         {3, 5},
         false,
         true,
         {3, 3}},
        {"parallel disjoint", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false, {0, 0}},
        {"parallel overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false, {0, 0}},
        {"touching at an end point counts", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true, true, {1, 0}},
        {"tiny crossing: the determinant is an area and falls within tol, so parallel",
         {0, 0},
         {1e-4, 1e-4},
         {0, 1e-4},
         {1e-4, 0},
         false,
         false,
         {0, 0}},
    };
    for (const auto& c : cases)
    {
        t_point out(-99, -99);
        EXPECT_EQ(segments_intersect(c.a0, c.a1, c.b0, c.b1, out, tol), c.expected) << c.why;
        if (c.out_written)
            EXPECT_TRUE(out.equals(c.out, 1e-9)) << c.why << ": " << out.x << "," << out.y;
        else
            EXPECT_TRUE(out.equals(-99, -99, 0.0)) << c.why;
    }
}

TEST(Plane, WithinSegmentExtent)
{
    const double tol = 1e-6;
    EXPECT_TRUE(within_segment_extent(t_point(5, 100), t_point(0, 0), t_point(10, 0), tol))
        << "horizontal segment tests x only";
    EXPECT_FALSE(within_segment_extent(t_point(11, 0), t_point(0, 0), t_point(10, 0), tol));
    EXPECT_TRUE(within_segment_extent(t_point(100, 5), t_point(0, 0), t_point(0, 10), tol))
        << "vertical segment tests y only";
    EXPECT_FALSE(within_segment_extent(t_point(0, 11), t_point(0, 0), t_point(0, 10), tol));
    // On a sloping segment both coordinates count: this point fails on y, the next one on x.
    EXPECT_FALSE(within_segment_extent(t_point(3, 12), t_point(0, 0), t_point(10, 10), tol));
    EXPECT_FALSE(within_segment_extent(t_point(12, 3), t_point(0, 0), t_point(10, 10), tol));
}

TEST(Plane, LineXAtY)
{
    const double tol = 1e-6;
    double x = 0.0;
    EXPECT_TRUE(line_x_at_y(x, 0, 0, 10, 10, 5, tol));
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_TRUE(line_x_at_y(x, 0, 0, 10, 10, 1e-7, tol)) << "end included within tol";
    EXPECT_FALSE(line_x_at_y_strict(x, 0, 0, 10, 10, 1e-7, tol)) << "strict excludes the end";
    EXPECT_TRUE(line_x_at_y_strict(x, 10, 10, 0, 0, 5, tol)) << "either order";
    EXPECT_FALSE(line_x_at_y(x, 0, 0, 10, 10, 11, tol));
    // With equal y values the interpolation would divide by zero, so the first x is written
    // instead.
    EXPECT_TRUE(line_x_at_y(x, 3, 2, 8, 2, 2, tol)) << "horizontal edge: flag computed";
    EXPECT_DOUBLE_EQ(x, 3.0) << "horizontal edge writes its first x, never a NaN";
    EXPECT_DOUBLE_EQ(interpolate_x_at_y(0, 0, 4, 8, 2), 1.0);
    EXPECT_DOUBLE_EQ(point_line_x_at_y(t_point(0, 0), t_point(4, 8), 2), 1.0);
}

TEST(Plane, ChordLength)
{
    EXPECT_DOUBLE_EQ(chord_length(5, 5), 0.0);
    // Radius 5 at distance 3 from the centre gives 2 * sqrt(25 - 9) = 8. Beyond the radius the
    // root would be of a negative number, and the result must be 0.
    EXPECT_DOUBLE_EQ(chord_length(5, 3), 8.0);
    EXPECT_DOUBLE_EQ(chord_length(5, 7), 0.0);
}

struct IntervalCase
{
    const char* why;
    int32_t a1, a2, b1, b2;
    bool expected;
};

TEST(Plane, IntIntervalsOverlapTable)
{
    // Sharing just an end does not count as overlap, yet two equal single points do, which a plain
    // strict comparison of the ends would miss.
    const IntervalCase cases[] = {
        {"A ends where B begins: touching", 0, 10, 10, 20, false},
        {"B ends where A begins: touching", 10, 20, 0, 10, false},
        {"one unit of overlap", 0, 10, 9, 20, true},
        {"B inside A", 0, 10, 2, 5, true},
        {"A inside B", 2, 5, 0, 10, true},
        {"equal single points", 5, 5, 5, 5, true},
        {"disjoint", 0, 3, 5, 8, false},
        {"equal intervals", 1, 4, 1, 4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int_intervals_overlap(c.a1, c.a2, c.b1, c.b2), c.expected) << c.why;
    EXPECT_TRUE(in_closed_range(3, 3, 5));
    EXPECT_FALSE(in_open_range(3, 3, 5));
    EXPECT_TRUE(in_open_range(4, 3, 5));
}

TEST(Plane, AngleConversionAndRecordClear)
{
    EXPECT_DOUBLE_EQ(deg_to_rad(180.0), 3.141592653589793);
    EXPECT_DOUBLE_EQ(rad_to_deg(3.141592653589793), 180.0);
    // The buffer is longer than the record and filled with a nonzero byte, so both an uncleared
    // byte and a write just past the record show up.
    unsigned char record[32];
    for (auto& b : record)
        b = 0xAB;
    clear_record24(record);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(record[i], 0);
    EXPECT_EQ(record[24], 0xAB) << "only 24 bytes";
}

} // namespace
