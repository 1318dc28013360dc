/*
 * Checks the shrinking of outlines at three levels: the free offset function behind shrink, the
 * in-place method of TNestPolygon, and the two offset operations of t_shape. Results are judged by
 * geometry instead of by stored vertex lists: check_shrunk_outline samples the input and the
 * result and compares distance, side and area. The levels differ in what they hand back and in who
 * refreshes the bounding box, so each test also pins down that contract.
 */
#include "geometry/shape.h"
#include "nesting/cutter_offset.h"
#include "nesting/nest_polygon.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-6;
constexpr double k_angle_tol = 0.1;

// What is left after shrinking input by d: every point of the outline lies d
// from the input and inside it, the outline runs counter-clockwise without
// crossing itself and encloses area (within area_eps). Empty text when valid.
std::string check_shrunk_outline(const t_polygon& input, const t_polygon& shrunk, double d, double area,
                                 double area_eps)
{
    std::ostringstream why;
    // Distances are measured to this polyline, not to the true arcs. A chord cuts inside its arc,
    // so the input is sampled finely enough to keep that error well under the 1e-4 allowed below.
    const std::vector<t_point> in = sample_outline(input, 2880);
    const std::vector<t_point> out = sample_outline(shrunk);
    // Returning here makes an empty result a failure with its own message, and the checks below
    // get a real polygon.
    if (out.size() < 3)
        return "the shrunk outline has fewer than three points";
    if (polyline_self_intersects(out, 1e-12))
        why << "the shrunk outline crosses itself; ";
    for (const t_point& p : out)
    {
        const double dist = polyline_distance(in, p);
        // The distance has no sign: an outline grown by d also lies d from the input. The
        // containment test tells the two apart.
        if (std::fabs(dist - d) > 1e-4 || !polyline_contains(in, p))
        {
            why << "point (" << p.x << ", " << p.y << ") lies " << dist << " from the input; ";
            break;
        }
    }
    // Points at the right distance do not prove that the outline is whole; the area shows when a
    // part of it was lost.
    const double a = polyline_area(out);
    if (std::fabs(a - area) > area_eps)
        why << "area " << a << " instead of " << area << "; ";
    return why.str();
}

t_polygon l_shape()
{
    // 100 x 50 with a 30 x 20 notch at the top right: one concave corner at (70, 30).
    return make_outline({{0, 0, false, 0, 0, 0},
                         {100, 0, false, 0, 0, 0},
                         {100, 30, false, 0, 0, 0},
                         {70, 30, false, 0, 0, 0},
                         {70, 50, false, 0, 0, 0},
                         {0, 50, false, 0, 0, 0}});
}

// A 10 x 10 square whose top side has a clockwise half-circle bay of radius 2
// about (5, 10).
t_polygon bay_square()
{
    // The arc fields of a vertex describe the edge that leaves it: (7, 10) starts a clockwise arc
    // (direction 1) about (5, 10) that ends at the next vertex, (3, 10).
    return make_outline({{0, 0, false, 0, 0, 0},
                         {10, 0, false, 0, 0, 0},
                         {10, 10, false, 0, 0, 0},
                         {7, 10, true, 1, 5, 10},
                         {3, 10, false, 0, 0, 0},
                         {0, 10, false, 0, 0, 0}});
}

// Takes ownership of the raw pointer at once, so a failing ASSERT in a test cannot leak the
// result.
std::unique_ptr<TNestPolygon> shrink(const t_polygon& input, double d)
{
    return std::unique_ptr<TNestPolygon>(OffsetPolygonWithoutDumps(input, d, k_tol, k_angle_tol));
}

struct ShrinkCase
{
    const char* why;
    t_polygon input;
    double d;
    double area; // of what is left
    // The widest values belong to outlines with arcs, whose area is summed over chords.
    double area_eps;
};

// Expected areas are worked out by hand. The L leaves 92 x 22 below y = 26 and 62 x 20 above it,
// plus the 4 x 4 square at the notch less a quarter disc of radius 4, 16 - 4 pi. The bay's radius
// grows from 2 to 3, and the segment of that disc below y = 9 is taken from the 8 x 8 square. The
// 30-40-50 triangle has an inradius of 10, so a distance of 5 halves its legs to 15 and 20.
TEST(InwardOffset, ShrunkOutlinesKeepTheDistanceInsideTheInput)
{
    // The loops at the corners hang below the shrunk outline; a walk from the
    // lowest point would keep one of them instead.
    const std::vector<ShrinkCase> cases = {
        {"a rectangle keeps four straight edges", rectangle(0, 0, 10, 4), 1.0, 8.0 * 2.0, 1e-6},
        {"a rectangle away from the origin", rectangle(-300, 120, -50, 140), 2.5, 245.0 * 15.0, 1e-4},
        {"the concave corner of an L becomes a quarter arc", l_shape(), 4.0,
         92.0 * 22.0 + 62.0 * 20.0 + 16.0 - 4.0 * M_PI, 1e-2},
        {"a disc of two half arcs", make_outline({{3, 0, true, 0, 0, 0}, {-3, 0, true, 0, 0, 0}}), 1.0,
         4.0 * M_PI, 1e-3},
        {"a clockwise bay grows by the distance: the disc of radius 3 below y = 9 is cut away", bay_square(),
         1.0, 8.0 * 8.0 - (9.0 * std::acos(1.0 / 3.0) - std::sqrt(8.0)), 1e-2},
        {"a triangle",
         make_outline({{0, 0, false, 0, 0, 0}, {30, 0, false, 0, 0, 0}, {0, 40, false, 0, 0, 0}}), 5.0,
         0.5 * 15.0 * 20.0, 1e-4},
    };
    for (const ShrinkCase& c : cases)
    {
        const std::unique_ptr<TNestPolygon> out = shrink(c.input, c.d);
        ASSERT_NE(out, nullptr) << c.why;
        EXPECT_EQ(check_shrunk_outline(c.input, *out, c.d, c.area, c.area_eps), "") << c.why;
    }
}

TEST(InwardOffset, ArcsOfTheResultAreComplete)
{
    const std::unique_ptr<TNestPolygon> out = shrink(l_shape(), 4.0);
    int arcs = 0;
    for (int32_t i = 0; i < out->count; ++i)
    {
        // Entry i describes the edge from vertex i to the next one, wrapping round at the last
        // vertex.
        const t_arc& a = out->arcs[i];
        if (!a.is_arc)
            continue;
        ++arcs;
        // The outline runs counter-clockwise, so the arc round a concave corner turns the other
        // way. Its centre is the input's corner (70, 30) and its radius the distance.
        EXPECT_EQ(a.direction, 1);
        EXPECT_NEAR(a.radius, 4.0, 1e-9);
        EXPECT_NEAR(a.centre.x, 70.0, 1e-9);
        EXPECT_NEAR(a.centre.y, 30.0, 1e-9);
        EXPECT_NEAR(a.sweep_angle, 90.0, 1e-6);
        EXPECT_NEAR(a.start.x, out->vertices[i].x, 1e-12);
        EXPECT_NEAR(a.end.y, out->vertices[(i + 1) % out->count].y, 1e-12);
    }
    // Convex corners stay sharp when shrunk; the L's single concave corner gives the only arc.
    EXPECT_EQ(arcs, 1);
    EXPECT_NEAR(out->box.L, 92.0, 1e-9) << "the box is updated";
    EXPECT_NEAR(out->box.min.y, 4.0, 1e-9);
}

// Nothing left is reported as an object with count 0, not as a null pointer. Exactly half the
// width counts as nothing too: a height of 4 shrunk by 2 from both sides leaves only a line.
TEST(InwardOffset, NothingLeftGivesAnEmptyOutline)
{
    struct Case
    {
        const char* why;
        t_polygon input;
        double d;
    };
    const std::vector<Case> cases = {
        {"half the width", rectangle(0, 0, 10, 4), 2.0},
        {"more than half the width", rectangle(0, 0, 10, 4), 3.0},
        {"a disc whose arcs turn over", make_outline({{3, 0, true, 0, 0, 0}, {-3, 0, true, 0, 0, 0}}), 4.0},
        {"no outline at all", t_polygon(), 1.0},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<TNestPolygon> out = shrink(c.input, c.d);
        ASSERT_NE(out, nullptr) << c.why;
        EXPECT_EQ(out->count, 0) << c.why;
    }
}

// The factor is the working size over the longer side of the box: 100 / 200 = 0.5 and 100 / 50 =
// 2. A single point has no side to divide by and gets 1. The corner handed back is the lower left
// of the box.
TEST(InwardOffset, ScaleFactorFitsTheBoxIntoTheWorkingSquare)
{
    struct Case
    {
        const char* why;
        t_polygon polygon;
        double factor;
        double corner_x, corner_y;
    };
    const std::vector<Case> cases = {
        {"the longer side decides", rectangle(10, -5, 210, 45), 0.5, 10, -5},
        {"a flat outline: the width alone", make_outline({{0, 2, false, 0, 0, 0}, {50, 2, false, 0, 0, 0}}),
         2.0, 0, 2},
        {"a single point: unscaled", make_outline({{3, 4, false, 0, 0, 0}}), 1.0, 3, 4},
    };
    for (const Case& c : cases)
    {
        t_polygon p(c.polygon);
        p.box.reset();
        // No case expects (-1, -1), so a corner that was not written shows up.
        t_point corner(-1, -1);
        EXPECT_DOUBLE_EQ(OffsetScaleFactor(p, 100.0, corner), c.factor) << c.why;
        EXPECT_DOUBLE_EQ(corner.x, c.corner_x) << c.why;
        EXPECT_DOUBLE_EQ(corner.y, c.corner_y) << c.why;
    }
}

TEST(NestPolygon, OffsetInPlaceWithoutDumpsShrinksAndLeavesTheBox)
{
    // The bound is strict: 1e-6 equals k_tol and still does nothing, and a negative distance does
    // not grow the outline.
    for (const double d : {0.0, 1e-6, -3.0})
    {
        TNestPolygon p(rectangle(0, 0, 10, 4));
        p.OffsetInPlaceWithoutDumps(d, k_tol, k_angle_tol);
        ASSERT_EQ(p.count, 4) << d;
        EXPECT_EQ(p.vertices[2].x, 10.0) << "a distance not above tol changes nothing: " << d;
    }
    TNestPolygon p(rectangle(0, 0, 10, 4));
    // A marker value that the offset has to leave alone.
    p.inflated_max_x = 7.0;
    p.OffsetInPlaceWithoutDumps(1.0, k_tol, k_angle_tol);
    EXPECT_EQ(p.box.L, 10.0) << "the box is the caller's to update";
    EXPECT_EQ(p.inflated_max_x, 7.0);
    // Until this call the box still describes the outline before the shrink; afterwards it
    // measures 10 - 2 = 8 by 4 - 2 = 2.
    p.update_bounding_box();
    EXPECT_NEAR(p.box.L, 8.0, 1e-9);
    EXPECT_NEAR(p.box.W, 2.0, 1e-9);
}

// The two offsetting operations of t_shape: both hand back a new shape of
// their own (ASan checks that no outline is shared).
TEST(ShapeOffset, CopyGrowsAndInPlaceShrinks)
{
    t_shape rect(new t_polygon(rectangle(0, 0, 10, 4)));
    t_shape* grown = nullptr;
    // A positive distance grows the outline here, while the same sign shrinks it in
    // offset_in_place. The new shape comes back through the reference and belongs to the caller.
    rect.make_offset_copy(grown, nullptr, 1.0, k_tol, k_angle_tol);
    std::unique_ptr<t_shape> grown_owner(grown);
    ASSERT_NE(grown, nullptr);
    ASSERT_NE(grown->polygon, nullptr);
    EXPECT_EQ(check_offset_outline(*rect.polygon, *grown->polygon, 1.0, 1e-4), "");
    EXPECT_EQ(rect.polygon->count, 4) << "the source shape is unchanged";

    t_shape* copy = nullptr;
    rect.make_offset_copy(copy, nullptr, 0.0, k_tol, k_angle_tol);
    std::unique_ptr<t_shape> copy_owner(copy);
    ASSERT_NE(copy->polygon, nullptr);
    EXPECT_TRUE(copy->polygon->equals(*rect.polygon, k_tol)) << "distance 0 copies the outline";

    // offset_in_place changes rect itself, so the original outline is kept for the comparisons
    // below.
    const t_polygon before(*rect.polygon);
    t_shape* shrunk = nullptr;
    rect.offset_in_place(shrunk, 1.0, k_tol, k_angle_tol);
    std::unique_ptr<t_shape> shrunk_owner(shrunk);
    ASSERT_NE(shrunk->polygon, nullptr);
    // Both shapes hold the shrunk outline, each in a polygon of its own; a shared one would have
    // two owners.
    EXPECT_NE(shrunk->polygon, rect.polygon);
    EXPECT_EQ(check_shrunk_outline(before, *rect.polygon, 1.0, 16.0, 1e-6), "");
    EXPECT_EQ(check_shrunk_outline(before, *shrunk->polygon, 1.0, 16.0, 1e-6), "");
}

// The copy gets max(0, 5 + distance), the in-place result max(0, 5 - distance). For -6 that is 0,
// clamped from -1, and 11.
TEST(ShapeOffset, CircleRadiiChangeButNeverGoBelowZero)
{
    struct Case
    {
        const char* why;
        double distance;
        double grown; // radius of the grown copy of a circle of radius 5
        double shrunk;
    };
    const std::vector<Case> cases = {
        {"a plain distance", 2.0, 7.0, 3.0},
        {"a distance beyond the radius", 9.0, 14.0, 0.0},
        {"a negative distance turns both around", -6.0, 0.0, 11.0},
    };
    for (const Case& c : cases)
    {
        t_shape disc(new t_circle(1, 2, 5));
        t_shape* grown = nullptr;
        disc.make_offset_copy(grown, nullptr, c.distance, k_tol, k_angle_tol);
        std::unique_ptr<t_shape> grown_owner(grown);
        ASSERT_NE(grown->circle, nullptr) << c.why;
        EXPECT_DOUBLE_EQ(grown->circle->radius, c.grown) << c.why;
        EXPECT_DOUBLE_EQ(grown->circle->centre.y, 2.0) << c.why;
        // Has to be checked before offset_in_place below, which changes the radius of disc itself.
        EXPECT_DOUBLE_EQ(disc.circle->radius, 5.0) << c.why;

        t_shape* shrunk = nullptr;
        disc.offset_in_place(shrunk, c.distance, k_tol, k_angle_tol);
        std::unique_ptr<t_shape> shrunk_owner(shrunk);
        ASSERT_NE(shrunk->circle, nullptr) << c.why;
        EXPECT_NE(shrunk->circle, disc.circle) << c.why;
        EXPECT_DOUBLE_EQ(disc.circle->radius, c.shrunk) << c.why;
        EXPECT_DOUBLE_EQ(shrunk->circle->radius, c.shrunk) << c.why;
    }

    // A shape with neither polygon nor circle still yields a new shape, equally bare, instead of a
    // null pointer.
    t_shape empty;
    t_shape* out = nullptr;
    empty.make_offset_copy(out, nullptr, 1.0, k_tol, k_angle_tol);
    std::unique_ptr<t_shape> out_owner(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->polygon, nullptr);
    EXPECT_EQ(out->circle, nullptr);
}

} // namespace
