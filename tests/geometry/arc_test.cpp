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
    t_arc own;
    own.start_angle = 350;
    own.end_angle = 10;
    EXPECT_TRUE(own.contains_angle(5, k_tol));
    EXPECT_FALSE(own.contains_angle_from(0, 355, k_tol));
    EXPECT_TRUE(own.contains_angle_to(20, 15, k_tol));
}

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
    negative.radius = -1.0;
    double min_x, min_y, max_x, max_y;
    negative.get_bounding_box(negative.start, negative.end, min_x, min_y, max_x, max_y);
    EXPECT_NEAR(max_y, 1.0, 1e-9) << "|radius| is used";
}

TEST(Arc, SegmentAreaLengthAndPoint)
{
    t_arc half = unit_arc(0, t_point(1, 0), t_point(-1, 0));
    EXPECT_NEAR(half.segment_area(), k_pi / 2, 1e-12);
    EXPECT_NEAR(half.length(), k_pi, 1e-12);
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
    EXPECT_NEAR(upper.distance_to_point(t_point(0, -3), k_tol), std::sqrt(10.0), 1e-9) << "nearest end point";
}

TEST(Arc, LowestPointCases)
{
    const t_point right(1, 0), left(-1, 0);
    t_point point;
    double angle = -5;
    bool at_end = false;
    const t_arc upper = unit_arc(0, right, left);
    EXPECT_TRUE(upper.lowest_point(right, left, point, angle, at_end, k_tol));
    EXPECT_TRUE(point.equals(right, 1e-12));
    EXPECT_TRUE(at_end) << "both ends at the same height";
    EXPECT_EQ(angle, -5) << "angle only written for the bottom";

    const t_arc lower = unit_arc(1, right, left);
    EXPECT_FALSE(lower.lowest_point(right, left, point, angle, at_end, k_tol));
    EXPECT_TRUE(point.equals(0, -1, 1e-12));
    EXPECT_EQ(angle, 270.0);
    EXPECT_FALSE(at_end);

    const t_arc falling = unit_arc(0, t_point(0, 1), t_point(-1, 0));
    EXPECT_TRUE(falling.lowest_point(falling.start, falling.end, point, angle, at_end, k_tol));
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
    EXPECT_EQ(a.sweep_angle, 0.0);

    const t_arc b = t_arc::from_points(1, t_point(0, 0), t_point(0, 2), t_point(2, 0), 0, k_tol);
    EXPECT_DOUBLE_EQ(b.radius, 2.0);
    EXPECT_NEAR(b.start_angle, 90, 1e-9);
    EXPECT_NEAR(b.end_angle, 0, 1e-9);
    EXPECT_NEAR(b.sweep_angle, 90, 1e-9);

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
    EXPECT_FALSE(unit_arc(0, t_point(1, 0), t_point(0, -1)).is_minor(k_tol));
}

} // namespace
