/*
 * Checks the arc geometry of geometry/arc.h: angles of points, sweeps, angle containment, bounding
 * boxes, lowest points, areas, distances, centres and the functions that build arcs. Angles are in
 * degrees, counter-clockwise from the positive x axis; direction 0 runs counter-clockwise and 1
 * clockwise. Most tests walk a table whose text says why a row matters and is printed on failure.
 * unit_arc builds the simple arcs, and sampled_box gives a brute-force answer, built only on
 * point_at_angle, against which boxes and lowest points are compared.
 */
#include "geometry/arc.h"
#include "geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const double k_tol = 1e-6;

struct AngleCase
{
    const char* why;
    t_point p;
    double expected;
};

TEST(Arc, PointAngleDegTable)
{
    const t_point origin(0, 0);
    // Each point lies on the unit circle. In the last row -1e-9 radians times 180 / pi is -5.73e-8
    // degrees: so close to the axis the angle is not wrapped to 360, and callers must accept a
    // result slightly below 0.
    const AngleCase cases[] = {
        {"positive x axis", {1, 0}, 0.0},
        {"positive y axis", {0, 1}, 90.0},
        {"negative x axis", {-1, 0}, 180.0},
        {"negative y axis", {0, -1}, 270.0},
        {"fourth quadrant", {0.7071067811865476, -0.7071067811865476}, 315.0},
        {"third quadrant", {-0.7071067811865476, -0.7071067811865476}, 225.0},
        {"second quadrant", {-0.5, 0.8660254037844386}, 120.0},
        {"just below the axis is a tiny negative angle, not 359.99", {1, -1e-9}, -5.729577951308232e-08},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(point_angle_deg(c.p, origin, 1.0, k_tol), c.expected, 1e-9) << c.why;
    EXPECT_NEAR(point_angle_deg_self_radius(t_point(3, 3), t_point(1, 1), k_tol), 45.0, 1e-9);
    // 2 / 1 lies outside [-1, 1], where an inverse sine or cosine has no value; the answer still
    // has to be 0.
    EXPECT_NEAR(point_angle_deg(t_point(2, 0), origin, 1.0, k_tol), 0.0, 1e-12)
        << "off the circle is clamped";
}

// The direction of a point from both its coordinates: on the axes what
// point_angle_deg gives, to the bit; near them the true angle, where the
// clamps snap a point up to about 0.08 degrees off onto the axis. Just below
// the positive x axis both give a tiny negative angle.
TEST(Arc, PointDirectionDegIsTrueInEveryDirection)
{
    const t_point centre(3, -2);
    struct t_axis
    {
        double degrees;
        t_point on;
    };
    // Each point is the centre (3, -2) moved by 5 along one axis, in whole numbers, so the
    // comparisons below can ask for exact equality.
    const t_axis axes[] = {{0.0, {8, -2}}, {90.0, {3, 3}}, {180.0, {-2, -2}}, {270.0, {3, -7}}};
    for (const t_axis& axis : axes)
    {
        EXPECT_EQ(point_direction_deg(axis.on, centre, k_tol), point_angle_deg(axis.on, centre, 5.0, k_tol))
            << axis.degrees;
        EXPECT_EQ(point_direction_deg(axis.on, centre, k_tol), axis.degrees);
        for (const double off : {1e-9, -1e-9, 1e-4, -1e-4, 0.05, -0.05, 0.079, -0.079})
        {
            const double b = (axis.degrees + off) * k_pi / 180.0;
            const t_point near(centre.x + 5 * std::cos(b), centre.y + 5 * std::sin(b));
            // below the x axis by more than the tolerance: the turn's angle
            const double below = off * k_pi / 180.0 < -k_tol ? 360.0 : 0.0;
            // Only the positive x axis can wrap. An offset of -1e-4 degrees is -1.7e-6 radians,
            // past -k_tol, so 359.9999 is expected; -1e-9 degrees is within the tolerance and
            // stays negative.
            const double expected = axis.degrees + off + (axis.degrees == 0.0 ? below : 0.0);
            EXPECT_NEAR(point_direction_deg(near, centre, k_tol), expected, 1e-10)
                << axis.degrees << " + " << off;
        }
    }
    EXPECT_EQ(point_direction_deg(centre, centre, k_tol), 0.0) << "a point at the centre";
    EXPECT_NEAR(point_direction_deg(t_point(1, -1e-9), t_point(0, 0), k_tol), -5.729577951308232e-08, 1e-20)
        << "just below the axis is a tiny negative angle, as point_angle_deg gives it";
}

TEST(Arc, SweepExactAndWithTolerance)
{
    t_arc a;
    // Changing the angles or the direction does not touch sweep_angle until update_sweep runs.
    // Counter-clockwise from 350 to 10 is 10 - 350 + 360 = 20; clockwise it is 350 - 10 = 340.
    a.start_angle = 350;
    a.end_angle = 10;
    a.direction = 0;
    a.update_sweep();
    EXPECT_DOUBLE_EQ(a.sweep_angle, 20.0);
    a.direction = 1;
    a.update_sweep();
    EXPECT_DOUBLE_EQ(a.sweep_angle, 340.0);
    a.start_angle = a.end_angle = 30;
    for (uint8_t dir : {0, 1})
    {
        a.direction = dir;
        a.update_sweep();
        EXPECT_DOUBLE_EQ(a.sweep_angle, 360.0) << "equal angles mean a full circle";
    }
    a.direction = 0;
    a.end_angle = 30.0000001;
    a.update_sweep();
    EXPECT_NEAR(a.sweep_angle, 1e-7, 1e-9)
        << "the exact sweep has no tolerance: a tiny arc, not a full circle";
    // arc_sweep does take a tolerance: the ends are 1e-7 apart, less than k_tol, so they count as
    // equal and give a full circle where update_sweep gave a tiny arc.
    EXPECT_NEAR(arc_sweep(0, 30, 30.0000001, k_tol), 360.0, 1e-6);
    EXPECT_NEAR(arc_sweep(1, 30.0000001, 30, k_tol), 360.0, 1e-6);
    EXPECT_DOUBLE_EQ(arc_sweep(0, 10, 100, k_tol), 90.0);
    EXPECT_DOUBLE_EQ(arc_sweep(1, 10, 100, k_tol), 270.0);
}

struct ContainsCase
{
    const char* why;
    uint8_t direction;
    double s, e, a;
    bool expected;
};

TEST(Arc, ContainsAngleTable)
{
    // Swapping both the ends and the direction describes the same arc: clockwise from 10 to 350
    // holds the same 20 degrees as counter-clockwise from 350 to 10, while clockwise from 350 to
    // 10 holds the other 340. In the last row 360 is 60 past the start of an 80 degree sweep, so
    // it must be held without first being reduced to 0.
    const ContainsCase cases[] = {
        {"ccw wrap holds 355", 0, 350, 10, 355, true},
        {"ccw wrap holds 0", 0, 350, 10, 0, true},
        {"ccw wrap holds 5", 0, 350, 10, 5, true},
        {"ccw wrap rejects 180", 0, 350, 10, 180, false},
        {"ccw no wrap, end included", 0, 10, 90, 90, true},
        {"ccw no wrap rejects 95", 0, 10, 90, 95, false},
        {"ccw equal ends: whole circle", 0, 40, 40, 200, true},
        {"cw wrap from 10 to 350 holds 5", 1, 10, 350, 5, true},
        {"cw wrap from 10 to 350 holds 355", 1, 10, 350, 355, true},
        {"cw wrap from 10 to 350 rejects 180", 1, 10, 350, 180, false},
        {"cw from 350 to 10 holds 180", 1, 350, 10, 180, true},
        {"cw from 350 to 10 rejects 5", 1, 350, 10, 5, false},
        {"angle 360 within a ccw wrap", 0, 300, 20, 360, true},
    };
    for (const auto& c : cases)
    {
        t_arc arc;
        arc.direction = c.direction;
        EXPECT_EQ(arc.contains_angle(c.s, c.e, c.a, k_tol), c.expected) << c.why;
    }
    // The short forms use the arc's own ends. contains_angle_from replaces the start, so 0 to 10
    // rejects 355; contains_angle_to replaces the end, so 350 to 20 holds 15.
    t_arc own;
    own.start_angle = 350;
    own.end_angle = 10;
    EXPECT_TRUE(own.contains_angle(5, k_tol));
    EXPECT_FALSE(own.contains_angle_from(0, 355, k_tol));
    EXPECT_TRUE(own.contains_angle_to(20, 15, k_tol));
}

// Both points must lie on the unit circle around the origin, since the radius and angles are
// derived from them. Equal points give a full circle, which a box case below uses.
t_arc unit_arc(uint8_t direction, const t_point& start, const t_point& end)
{
    return t_arc::from_points(direction, t_point(0, 0), start, end, 0, k_tol);
}

TEST(Arc, BoundingBoxCases)
{
    struct Case
    {
        const char* why;
        uint8_t direction;
        t_point start, end;
        double min_x, min_y, max_x, max_y;
    };
    // An extreme comes either from an end or from an axis the arc crosses. Clockwise from (1, 0)
    // to (0, 1) runs 0, 270, 180, 90: the crossings give both minimums and the ends both maximums.
    const Case cases[] = {
        {"ccw quarter stays in its quadrant", 0, {1, 0}, {0, 1}, 0, 0, 1, 1},
        {"cw 270 from angle 0 reaches three extremes", 1, {1, 0}, {0, 1}, -1, -1, 1, 1},
        {"ccw half disc through the top", 0, {1, 0}, {-1, 0}, -1, 0, 1, 1},
        {"cw half disc through the bottom", 1, {1, 0}, {-1, 0}, -1, -1, 1, 0},
        {"ccw wrap through 360 reaches max x", 0, {0, -1}, {0, 1}, 0, -1, 1, 1},
        {"full circle reaches everything", 0, {0, 1}, {0, 1}, -1, -1, 1, 1},
    };
    for (const auto& c : cases)
    {
        const t_arc a = unit_arc(c.direction, c.start, c.end);
        double min_x, min_y, max_x, max_y;
        a.get_bounding_box(c.start, c.end, min_x, min_y, max_x, max_y);
        EXPECT_NEAR(min_x, c.min_x, 1e-9) << c.why;
        EXPECT_NEAR(min_y, c.min_y, 1e-9) << c.why;
        EXPECT_NEAR(max_x, c.max_x, 1e-9) << c.why;
        EXPECT_NEAR(max_y, c.max_y, 1e-9) << c.why;
    }
    t_arc negative = unit_arc(0, t_point(1, 0), t_point(-1, 0));
    // Only the sign changes, so the top must stay at 1 as for the same half disc in the table.
    negative.radius = -1.0;
    double min_x, min_y, max_x, max_y;
    negative.get_bounding_box(negative.start, negative.end, min_x, min_y, max_x, max_y);
    EXPECT_NEAR(max_y, 1.0, 1e-9) << "|radius| is used";
}

// The box of an arc sampled densely: its ends and n points between them.
struct t_sampled_box
{
    // Starts inside out, so that the first sampled point replaces all four values.
    double min_x = 1e300;
    double min_y = 1e300;
    double max_x = -1e300;
    double max_y = -1e300;
};

t_sampled_box sampled_box(const t_arc& arc, int n)
{
    t_sampled_box box;
    const double turn = arc.direction == 1 ? -1.0 : 1.0;
    // k runs from 0 to n inclusive, so both ends are sampled; n must be positive. The angle below
    // is evaluated from left to right in double, whereas a bracketed k / n would be an integer
    // division.
    for (int k = 0; k <= n; ++k)
    {
        const t_point p = arc.point_at_angle(arc.start_angle + turn * arc.sweep_angle * k / n);
        box.min_x = std::fmin(box.min_x, p.x);
        box.min_y = std::fmin(box.min_y, p.y);
        box.max_x = std::fmax(box.max_x, p.x);
        box.max_y = std::fmax(box.max_y, p.y);
    }
    return box;
}

// An arc's box holds every extreme of its circle that the arc passes,
// whatever its start: a hair below an axis (as the DXF import gives a vertex
// a hair below its centre), negative, 360 or more, on an axis, and in both
// directions. Checked against the arc sampled every 0.001 degrees at most,
// which comes within r (1 - cos 0.0005 degrees), under 4e-11 of a radius of
// 1, of the true extremes.
TEST(Arc, TheBoxHoldsEveryExtremeTheArcPassesWhateverItsStart)
{
    struct Case
    {
        const char* why;
        uint8_t direction;
        double start;
        double sweep;
    };
    // Starts are deliberately not reduced to 0..360. For instance -99999.7 plus 278 turns is 80.3,
    // and 200 degrees counter-clockwise from there ends at 280.3, passing the top, min x and the
    // bottom.
    const Case cases[] = {
        {"cw half circle from a hair below 0 passes the bottom", 1, -3.8e-12, 180.00000000000003},
        {"ccw half circle from a hair below 0 passes max x and the top", 0, -3.8e-12, 180},
        {"cw quarter from a hair below 0 passes the bottom", 1, -1e-9, 90.5},
        {"cw from a hair below 90 passes max x", 1, 90 - 1e-12, 100},
        {"ccw from a hair below 270 passes the bottom", 0, 270 - 1e-12, 30},
        {"cw from -30 over 120 passes the bottom", 1, -30, 120},
        {"ccw from -30 over 60 passes max x", 0, -30, 60},
        {"ccw from -100 over 200 passes the bottom, max x and the top", 0, -100, 200},
        {"cw from -200 over 100 passes min x", 1, -200, 100},
        {"cw from -400 over 300 passes three extremes", 1, -400, 300},
        {"ccw from 360 over 90 passes max x and the top", 0, 360, 90},
        {"ccw from 400 over 300 passes three extremes", 0, 400, 300},
        {"cw from 360 over 180 passes max x and the bottom", 1, 360, 180},
        {"cw from 725 over 300 passes every extreme but min x", 1, 725, 300},
        {"ccw from 719.5 over 1 passes max x", 0, 719.5, 1},
        {"ccw from 90 exactly over 180 passes the top and min x", 0, 90, 180},
        {"cw from 270 exactly over 90 passes the bottom and min x", 1, 270, 90},
        {"cw from 0 exactly over 90 passes max x and the bottom", 1, 0, 90},
        {"ccw from 0 exactly over 360 passes everything", 0, 0, 360},
        {"ccw over the wrap from 350 to 10 passes max x", 0, 350, 20},
        {"cw over the wrap from 10 to 350 passes max x", 1, 10, 20},
        {"ccw nearly a full turn from 0.5", 0, 0.5, 359.9},
        {"cw nearly a full turn from -0.5", 1, -0.5, 359.9},
        {"ccw nearly a full turn from -720.25", 0, -720.25, 359.99},
        {"cw a hair long from a hair above 0 passes max x", 1, 1e-12, 2e-12},
        {"ccw from far below, -99999.7 over 200", 0, -99999.7, 200},
    };
    const t_point centre(3, -2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // from_angles gets the start twice and leaves the sweep at 0, so the sweep and the end
        // point are set by hand. end_angle still equals the start, which leaves sweep_angle as the
        // only angle that tells how far the arc runs.
        t_arc arc = t_arc::from_angles(c.direction, centre, 0, 1.0, c.start, c.start);
        arc.sweep_angle = c.sweep;
        arc.end = arc.point_at_angle(c.direction == 1 ? c.start - c.sweep : c.start + c.sweep);
        double min_x = 0.0;
        double min_y = 0.0;
        double max_x = 0.0;
        double max_y = 0.0;
        arc.get_bounding_box(arc.start, arc.end, min_x, min_y, max_x, max_y);
        // Even 360 degrees in 400000 steps is 0.0009 degrees a step, which keeps the sampling
        // error below the 1e-10 allowed here.
        const t_sampled_box sampled = sampled_box(arc, 400000);
        EXPECT_NEAR(min_x, sampled.min_x, 1e-10);
        EXPECT_NEAR(min_y, sampled.min_y, 1e-10);
        EXPECT_NEAR(max_x, sampled.max_x, 1e-10);
        EXPECT_NEAR(max_y, sampled.max_y, 1e-10);
    }
}

// The lowest point of an arc is the circle's bottom when the arc passes it,
// whatever its start; the ends otherwise.
TEST(Arc, TheLowestPointIsTheBottomWhenTheArcPassesItWhateverItsStart)
{
    struct Case
    {
        const char* why;
        uint8_t direction;
        double start;
        double sweep;
        bool bottom;
    };
    // The bottom is at 270, or -90. From -100, 5 degrees counter-clockwise end at -95, short of
    // it, and 30 end at -70, past it. 725 is 5 after two turns: clockwise 80 ends at -75, short,
    // and 100 at -95, past.
    const Case cases[] = {
        {"cw from -30 over 120 passes the bottom", 1, -30, 120, true},
        {"cw from -3.8e-12 over 180 passes the bottom", 1, -3.8e-12, 180, true},
        {"ccw from -100 over 30 passes it", 0, -100, 30, true},
        {"ccw from -100 over 5 stops short of it", 0, -100, 5, false},
        {"ccw from 400 over 300 passes it", 0, 400, 300, true},
        {"cw from 725 over 80 stops short of it", 1, 725, 80, false},
        {"cw from 725 over 100 passes it", 1, 725, 100, true},
        {"ccw from 200 over 100 passes it", 0, 200, 100, true},
        {"ccw from 10 over 100 does not", 0, 10, 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_arc arc = t_arc::from_angles(c.direction, t_point(0, 0), 0, 1.0, c.start, c.start);
        arc.sweep_angle = c.sweep;
        arc.end = arc.point_at_angle(c.direction == 1 ? c.start - c.sweep : c.start + c.sweep);
        t_point lowest;
        // A value no bottom can have: lowest_point writes the angle only when the arc passes the
        // bottom, so comparing it with 270 tells the two outcomes apart.
        double angle = -5.0;
        bool at_end = true;
        arc.lowest_point(arc.start, arc.end, lowest, angle, at_end, k_tol);
        EXPECT_EQ(angle == 270.0, c.bottom);
        EXPECT_NEAR(lowest.y, sampled_box(arc, 100000).min_y, 1e-6);
    }
}

TEST(Arc, SegmentAreaLengthAndPoint)
{
    t_arc half = unit_arc(0, t_point(1, 0), t_point(-1, 0));
    EXPECT_NEAR(half.segment_area(), k_pi / 2, 1e-12);
    EXPECT_NEAR(half.length(), k_pi, 1e-12);
    // Only the sweep changes, not the end points. The area r * r * (sweep - sin sweep) / 2, in
    // radians, goes from pi / 2 for a half turn to pi for a full one.
    half.sweep_angle = 360;
    EXPECT_NEAR(half.segment_area(), k_pi, 1e-12);
    const t_point p = half.point_at_angle(90);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
}

TEST(Arc, DistanceToPoint)
{
    const t_arc upper = unit_arc(0, t_point(1, 0), t_point(-1, 0));
    EXPECT_NEAR(upper.distance_to_point(t_point(0, 3), k_tol), 2.0, 1e-9) << "angle inside the arc";
    // The direction of (0, -3) is 270, outside the arc, so the distance goes to an end: sqrt(1 +
    // 9). The full circle would have given 2.
    EXPECT_NEAR(upper.distance_to_point(t_point(0, -3), k_tol), std::sqrt(10.0), 1e-9) << "nearest end point";
}

TEST(Arc, LowestPointCases)
{
    const t_point right(1, 0), left(-1, 0);
    t_point point;
    double angle = -5;
    bool at_end = false;
    const t_arc upper = unit_arc(0, right, left);
    // True means that the arc misses the bottom and the height comes from an end.
    EXPECT_TRUE(upper.lowest_point(right, left, point, angle, at_end, k_tol));
    EXPECT_TRUE(point.equals(right, 1e-12));
    EXPECT_TRUE(at_end) << "both ends at the same height";
    EXPECT_EQ(angle, -5) << "angle only written for the bottom";

    const t_arc lower = unit_arc(1, right, left);
    // angle and at_end still hold the previous results, so the checks below show that a pass
    // through the bottom overwrites both.
    EXPECT_FALSE(lower.lowest_point(right, left, point, angle, at_end, k_tol));
    EXPECT_TRUE(point.equals(0, -1, 1e-12));
    EXPECT_EQ(angle, 270.0);
    EXPECT_FALSE(at_end);

    const t_arc falling = unit_arc(0, t_point(0, 1), t_point(-1, 0));
    EXPECT_TRUE(falling.lowest_point(falling.start, falling.end, point, angle, at_end, k_tol));
    // The arc runs from (0, 1) to (-1, 0), and the point given is not on it: the height is that of
    // the lower end, but x is not, so callers can use only y as the lowest position.
    EXPECT_TRUE(point.equals(0, 0, 1e-12)) << "start x with the lower end's height";
}

TEST(Arc, SetCentreFromEnds)
{
    struct Case
    {
        const char* why;
        uint8_t direction;
        t_point start, end;
        int32_t large;
        t_point centre;
    };
    // The chord is 2 long and the radius 2, so the centre lies sqrt(2 * 2 - 1 * 1) from the
    // chord's middle. Direction and the large flag each choose the side, so changing just one of
    // them moves the centre across the chord.
    const double h = std::sqrt(3.0);
    const Case cases[] = {
        {"ccw minor arc", 0, {1, 0}, {-1, 0}, 0, {0, -h}},
        {"ccw major arc", 0, {1, 0}, {-1, 0}, 1, {0, h}},
        {"cw minor arc", 1, {1, 0}, {-1, 0}, 0, {0, h}},
        {"vertical chord, ccw minor", 0, {0, -1}, {0, 1}, 0, {-h, 0}},
        {"vertical chord, ccw major", 0, {0, -1}, {0, 1}, 1, {h, 0}},
    };
    for (const auto& c : cases)
    {
        t_arc a;
        a.is_arc = 1;
        a.direction = c.direction;
        a.start = c.start;
        a.end = c.end;
        a.radius = 2.0;
        a.set_centre_from_ends(c.large, k_tol);
        EXPECT_TRUE(a.centre.equals(c.centre, 1e-9)) << c.why << ": " << a.centre.x << "," << a.centre.y;
    }
}

TEST(Arc, MirrorAngles)
{
    EXPECT_DOUBLE_EQ(mirror_angle_x(90), 90);
    // Mirroring in x is 180 - angle, brought back into range: 180 - 200 = -20 becomes 340.
    // Mirroring in y is 360 - angle, and 0 gives 360, not 0.
    EXPECT_DOUBLE_EQ(mirror_angle_x(200), 340);
    EXPECT_DOUBLE_EQ(mirror_angle_x(0), 180);
    EXPECT_DOUBLE_EQ(mirror_angle_y(90), 270);
    EXPECT_DOUBLE_EQ(mirror_angle_y(0), 360);
}

TEST(Arc, MakersDeriveTheMissingValues)
{
    const t_arc a = t_arc::from_angles(0, t_point(1, 1), 9, 2.0, 0, 90);
    EXPECT_EQ(a.is_arc, 1);
    EXPECT_EQ(a.user_data, 9u);
    EXPECT_TRUE(a.start.equals(3, 1, 1e-12));
    EXPECT_TRUE(a.end.equals(1, 3, 1e-12));
    // from_angles fills in the end points but not the sweep, so a caller needs update_sweep before
    // using it; from_points below does derive the sweep.
    EXPECT_EQ(a.sweep_angle, 0.0);

    const t_arc b = t_arc::from_points(1, t_point(0, 0), t_point(0, 2), t_point(2, 0), 0, k_tol);
    EXPECT_DOUBLE_EQ(b.radius, 2.0);
    EXPECT_NEAR(b.start_angle, 90, 1e-9);
    EXPECT_NEAR(b.end_angle, 0, 1e-9);
    EXPECT_NEAR(b.sweep_angle, 90, 1e-9);

    // The point passed is the end here and the start in the next call. The other end comes from
    // the angle and the radius 3, and the given point's own angle, 90, is derived.
    const t_arc c = t_arc::from_end_and_start_angle(0, t_point(0, 0), t_point(0, 3), 0, 3.0, 0, k_tol);
    EXPECT_TRUE(c.start.equals(3, 0, 1e-12));
    EXPECT_NEAR(c.end_angle, 90, 1e-9);
    const t_arc d = t_arc::from_start_and_end_angle(0, t_point(0, 0), t_point(0, 3), 0, 3.0, 180, k_tol);
    EXPECT_NEAR(d.start_angle, 90, 1e-9);
    EXPECT_TRUE(d.end.equals(-3, 0, 1e-12));
    EXPECT_FALSE(t_arc().is_arc);
}

TEST(Arc, IsMinor)
{
    EXPECT_TRUE(unit_arc(0, t_point(1, 0), t_point(-1, 0)).is_minor(k_tol)) << "180 counts as minor";
    // Counter-clockwise from 0 to 270 sweeps 270 degrees, more than half a turn.
    EXPECT_FALSE(unit_arc(0, t_point(1, 0), t_point(0, -1)).is_minor(k_tol));
}

} // namespace
