/*
 * Checks how model outlines and circles become integer pixels, and how those pixels are turned
 * about a point. The polygon tests build a small t_polygon, run it through build or build_swapped
 * and compare the resulting points as Pixel values; arcs are checked against chord points computed
 * here from the angle. The arc tests rely on the step between chord points shrinking as the radius
 * grows: 10 degrees at radius 10, 1 degree at radius 100, both at scale 1. The rotation test
 * drives polygon and circle through their common base type.
 */
#include "drawing/screen_circle.h"
#include "drawing/screen_polygon.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{

constexpr double k_tol = 1e-9;
constexpr uint8_t k_ccw = 0;
constexpr uint8_t k_cw = 1;

// Carries the comparison and the stream output that the test macros need to compare points and
// print them on failure.
struct Pixel
{
    int32_t x;
    int32_t y;
    bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// Copies exactly count points, so a shape with count 0 gives an empty vector and its points
// pointer is not read.
std::vector<Pixel> pixels_of(const t_screen_shape& shape)
{
    std::vector<Pixel> out;
    for (int32_t i = 0; i < shape.count; ++i)
        out.push_back({shape.points[i].x, shape.points[i].y});
    return out;
}

// A quarter disc about the origin: straight (0,0)-(r,0), the arc to (0,r)
// counter-clockwise, straight back. With clockwise set the contour runs the
// other way, the arc from (0,r) down to (r,0).
t_polygon quarter_disc(double r, bool clockwise)
{
    const t_point o(0, 0), a(r, 0), b(0, r);
    t_polygon p(3);
    if (!clockwise)
    {
        p.vertices[0] = t_vertex(0, 0, 0);
        p.vertices[1] = t_vertex(r, 0, 0);
        p.vertices[2] = t_vertex(0, r, 0);
        // An arc is stored at the index of the vertex it starts from: arcs[1] replaces the
        // straight edge from vertex 1 to vertex 2. The edge from vertex 2 back to vertex 0 closes
        // the contour and is not stored as a vertex.
        p.arcs[1] = t_arc::from_points(k_ccw, o, a, b, 0, k_tol);
    }
    else
    {
        p.vertices[0] = t_vertex(0, 0, 0);
        p.vertices[1] = t_vertex(0, r, 0);
        p.vertices[2] = t_vertex(r, 0, 0);
        p.arcs[1] = t_arc::from_points(k_cw, o, b, a, 0, k_tol);
    }
    return p;
}

// Truncates toward zero as the outline does, so points can be compared exactly. For radius 100 at
// 1 degree, 99.98 and 1.75 become (99, 1).
Pixel chord_pixel(double r, double degrees)
{
    const double t = degrees * 3.141592653589793 / 180.0;
    return {static_cast<int32_t>(r * std::cos(t)), static_cast<int32_t>(r * std::sin(t))};
}

TEST(ScreenPolygonTest, StraightOutlineIsItsVerticesThroughTheTransform)
{
    // Model (10, 0) becomes x = 10 * 2 + 100 + 5 = 125 and y = 0 * 2 + 1000 + 6 = 1006.
    t_polygon square(t_vertex(0, 0, 0), t_vertex(10, 0, 0), t_vertex(10, 10, 0), t_vertex(0, 10, 0));
    t_screen_polygon outline;
    // offset (5, 6), origin y 1000, origin x 100, scale 2
    outline.build(square, 5, 6, false, 1000, 100, 2.0, 0);
    EXPECT_EQ(pixels_of(outline), (std::vector<Pixel>{{105, 1006}, {125, 1006}, {125, 1026}, {105, 1026}}));
    EXPECT_EQ(outline.kind, k_screen_shape_polygon);

    // With height 10, model y 0 becomes (10 - 0) * 2 + 1006 = 1026. The order of the vertices is
    // kept, so the mirrored outline runs the other way round on the screen.
    outline.build(square, 5, 6, true, 1000, 100, 2.0, 10);
    EXPECT_EQ(pixels_of(outline), (std::vector<Pixel>{{105, 1026}, {125, 1026}, {125, 1006}, {105, 1006}}))
        << "flip mirrors y about the height";

    // Only the model coordinates change places; offsets and origins stay with their pixel axis.
    // Model (10, 0) gives x = 0 * 2 + 105 = 105 and y = 10 * 2 + 1006 = 1026.
    outline.build_swapped(square, 5, 6, false, 1000, 100, 2.0, 0);
    EXPECT_EQ(pixels_of(outline), (std::vector<Pixel>{{105, 1006}, {105, 1026}, {125, 1026}, {125, 1006}}))
        << "swapped: pixel x from model y, pixel y from model x";

    outline.clear_points();
    EXPECT_EQ(outline.count, 0);
    EXPECT_EQ(outline.points, nullptr);
}

TEST(ScreenPolygonTest, QuarterArcGetsAChordPointPerDegree)
{
    const t_polygon disc = quarter_disc(100, false);
    // This is room to reserve, not the number of points made: 91 against the 89 that the outline
    // receives below.
    EXPECT_EQ(arc_chord_capacity(disc.arcs[1], 1.0), 91);
    t_screen_polygon outline;
    outline.build(disc, 0, 0, false, 0, 0, 1.0, 0);
    const std::vector<Pixel> px = pixels_of(outline);
    // Degrees 0 and 90 are the arc's own end vertices, so chord points exist only for 1 to 89. The
    // size is asserted because the lines below index up to 91.
    ASSERT_EQ(px.size(), 2u + 89u + 1u) << "two vertices, 89 chord points, the closing vertex";
    EXPECT_EQ(px[0], (Pixel{0, 0}));
    EXPECT_EQ(px[1], (Pixel{100, 0}));
    for (int k = 1; k <= 89; ++k)
        EXPECT_EQ(px[1 + k], chord_pixel(100, k)) << k << " degrees";
    EXPECT_EQ(px[91], (Pixel{0, 100})) << "the arc's end is the next vertex";
}

TEST(ScreenPolygonTest, ClockwiseArcWalksDownward)
{
    const t_polygon disc = quarter_disc(100, true);
    t_screen_polygon outline;
    outline.build(disc, 0, 0, false, 0, 0, 1.0, 0);
    const std::vector<Pixel> px = pixels_of(outline);
    ASSERT_EQ(px.size(), 92u);
    EXPECT_EQ(px[1], (Pixel{0, 100}));
    // The arc starts at 90 degrees and goes down, so px[1 + k] lies at 90 - k degrees.
    EXPECT_EQ(px[2], chord_pixel(100, 89)) << "first chord point one step below the start angle";
    EXPECT_EQ(px[90], chord_pixel(100, 1));
    EXPECT_EQ(px[91], (Pixel{100, 0}));
}

TEST(ScreenPolygonTest, ChordPointsOfShortAndDegenerateArcs)
{
    // An arc of 0.5 degrees from angle 0 on a circle of radius 10 about the origin.
    const t_point o(0, 0), a(10, 0),
        b(10 * std::cos(0.5 * 3.141592653589793 / 180), 10 * std::sin(0.5 * 3.141592653589793 / 180));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* why;
        double radius; // written into the arc record
        double scale;
        size_t points;
    };
    const std::vector<Case> cases = {
        {"shorter than one step: one chord point", 10, 1.0, 3},
        {"radius 0: no chord points", 0, 1.0, 2},
        {"scale 0: no chord points", 10, 0.0, 2},
        {"the tiny negative scale of an empty extent: no chord points", 10, -1e-305, 2},
        {"an infinite radius: no chord points", inf, 1.0, 2},
        {"an undefined radius: no chord points", nan, 1.0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_polygon p(2);
        p.vertices[0] = t_vertex(a.x, a.y, 0);
        p.vertices[1] = t_vertex(b.x, b.y, 0);
        p.arcs[0] = t_arc::from_points(k_ccw, o, a, b, 0, k_tol);
        // Overwritten after from_points, so the end points stay those of a valid arc and only the
        // radius seen by build varies.
        p.arcs[0].radius = c.radius;
        t_screen_polygon outline;
        outline.build(p, 0, 0, false, 0, 0, c.scale, 0);
        EXPECT_EQ(static_cast<size_t>(outline.count), c.points);
        // Only here is points[1] a chord point; with two points it is the second vertex. A whole
        // step is taken although the arc spans just 0.5 degrees, which gives (9, 1) from 9.85 and
        // 1.74.
        if (c.points == 3)
        {
            EXPECT_EQ((Pixel{outline.points[1].x, outline.points[1].y}), chord_pixel(10, 10))
                << "step 10 degrees: the point at a0 + 10";
        }
    }
}

TEST(ScreenPolygonTest, ChordRoomIsCountedInSixtyFourBits)
{
    // The result, 90 * 3e7 / 100 + 1 = 27000001, would itself fit 32 bits; it is the product
    // before the division that needs the wider type.
    t_arc arc = t_arc::from_points(k_ccw, t_point(0, 0), t_point(3e7, 0), t_point(0, 3e7), 0, k_tol);
    // 90 * 3e7 = 2.7e9 does not fit 32 bits
    EXPECT_EQ(arc_chord_capacity(arc, 1.0), 27000001);
    EXPECT_EQ(arc_chord_capacity(arc, -1.0), 0);
    // The radius and angles are left in place, so the flag alone decides that the edge is
    // straight.
    arc.is_arc = 0;
    EXPECT_EQ(arc_chord_capacity(arc, 1.0), 0) << "a straight edge needs no room";
}

TEST(ScreenPolygonTest, PolygonWithoutVerticesBuildsNothing)
{
    t_screen_polygon outline;
    outline.build(t_polygon(), 0, 0, false, 0, 0, 1.0, 0);
    EXPECT_EQ(outline.count, 0);
}

TEST(ScreenShapeTest, RotateTruncatesTowardZero)
{
    struct Case
    {
        const char* why;
        Pixel from;
        Pixel about;
        double degrees;
        Pixel expected;
    };
    // At 30 degrees the results are 8.66 and just under 5, so rounding would give (9, 5) instead
    // of (8, 4). At 150 degrees a floor would give -9. In the last case the offset (10, 0) from
    // the centre turns to (0, 10) and the centre is added back.
    const std::vector<Case> cases = {
        {"a quarter turn", {10, 0}, {0, 0}, 90, {0, 10}},
        {"8.66 and 4.999999999999999 truncate", {10, 0}, {0, 0}, 30, {8, 4}},
        {"-8.66 truncates toward zero, not down", {10, 0}, {0, 0}, 150, {-8, 4}},
        {"about another pixel", {20, 10}, {10, 10}, 90, {10, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_polygon one(1);
        one.vertices[0] = t_vertex(c.from.x, c.from.y, 0);
        // Held by the base type so that rotate is called the same way for both shapes; the casts
        // are needed only to fill them.
        std::unique_ptr<t_screen_shape> polygon(new t_screen_polygon());
        static_cast<t_screen_polygon*>(polygon.get())->build(one, 0, 0, false, 0, 0, 1.0, 0);
        polygon->rotate(c.about.x, c.about.y, c.degrees);
        EXPECT_EQ(pixels_of(*polygon), std::vector<Pixel>{c.expected});
        EXPECT_EQ(polygon->angle, 0) << "the owner keeps the angle";

        std::unique_ptr<t_screen_shape> circle(new t_screen_circle());
        static_cast<t_screen_circle*>(circle.get())
            ->set(t_circle(c.from.x, c.from.y, 4), 0, 0, false, 1.0, 0);
        circle->rotate(c.about.x, c.about.y, c.degrees);
        EXPECT_EQ((Pixel{circle->centre_x, circle->centre_y}), c.expected);
        EXPECT_EQ(circle->radius, 4) << "the radius stays";
    }
}

TEST(ScreenCircleTest, SetTakesNoOrigin)
{
    t_screen_circle circle;
    EXPECT_EQ(circle.kind, k_screen_shape_circle);
    EXPECT_EQ(circle.radius, 0);
    // Unlike build, set has offsets but no origins. x = 10 * 2 + 5 = 25, and y = (100 - 20) * 2 +
    // 6 = 166.
    circle.set(t_circle(10, 20, 3.9), 5, 6, true, 2.0, 100);
    EXPECT_EQ(circle.centre_x, 25);
    EXPECT_EQ(circle.centre_y, 6 + 160) << "y mirrored about the height";
    EXPECT_EQ(circle.radius, 7) << "trunc(7.8)";
}

} // namespace
