/*
 * Checks how parts are prepared for nesting: outlines and holes are turned into the engine's
 * frame, moved so that their box starts at the origin, and grown by the cutter distance, with
 * rotations that repeat an earlier one dropped. The tests build a part from fixtures, prepare it
 * as polygon or circle, then read the arrays that hold one entry per kept rotation. The normalised
 * shapes and the grown ones use different origins, one cutter distance apart, which most expected
 * numbers reflect. ResolveHoleFill comes after preparation, since it writes its verdict into the
 * holes of each rotation too.
 */
#include "nesting/nest_part.h"
#include "nesting/nest_stock_list.h"
#include "nesting/part_preparation.h"
#include "nesting/nesting_parameters.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-6;

// An L without any symmetry, placed away from the origin.
t_polygon l_shape()
{
    // The arms are 10 and 7 long and 3 and 4 thick, so no turn and no mirroring maps the shape
    // onto itself. A mirrored outline therefore cannot pass for a turned one. The box runs from
    // (20, 10) to (30, 17).
    return make_outline({{20, 10, false, 0, 0, 0},
                         {30, 10, false, 0, 0, 0},
                         {30, 13, false, 0, 0, 0},
                         {24, 13, false, 0, 0, 0},
                         {24, 17, false, 0, 0, 0},
                         {20, 17, false, 0, 0, 0}});
}

TNestingParameters parameters(double cutter, int8_t corner = 0, int8_t direction = 0)
{
    // Everything not set here keeps its default; tests that need a cutter type or resolution set
    // them afterwards.
    TNestingParameters p;
    p.cutter_diameter = cutter;
    p.starting_corner = corner;
    p.starting_direction = direction;
    return p;
}

// The frame-mirrored flag of the engine for a corner and direction.
uint8_t mirrored_frame(int corner, int direction)
{
    // Corners 1 and 3 are mirrored with direction 0, corners 0 and 2 with any other direction.
    // Corner 1 with direction 1 thus gives 0: turned, but not mirrored.
    return static_cast<uint8_t>((corner == 1 || corner == 3) ? direction == 0 : direction != 0);
}

// Whether every point of expected, moved so that its box starts at the origin,
// is a vertex of polygon.
bool has_vertices(const t_polygon& polygon, std::vector<t_point> expected)
{
    // Only the expected points are shifted to the origin. The polygon is taken where it stands, so
    // one that was not normalised fails.
    double min_x = 1e300, min_y = 1e300;
    for (const t_point& p : expected)
    {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
    }
    // The search below runs one way, from expected points to vertices. Equal counts keep surplus
    // vertices from going unnoticed. Neither vertex order nor arc data is compared.
    if (static_cast<int32_t>(expected.size()) != polygon.count)
        return false;
    for (const t_point& p : expected)
    {
        bool found = false;
        for (int32_t i = 0; i < polygon.count && !found; ++i)
            found = std::fabs(polygon.vertices[i].x - (p.x - min_x)) < 1e-9 &&
                    std::fabs(polygon.vertices[i].y - (p.y - min_y)) < 1e-9;
        if (!found)
            return false;
    }
    return true;
}

struct KeptCase
{
    const char* why;
    t_polygon outline;
    std::vector<double> angles;
    // The angles that should remain, in the order requested and as given, not relative to the
    // first.
    std::vector<double> kept;
};

TEST(PartPreparation, RepeatedRotationsAreDropped)
{
    // An angle is dropped when its normalised outline repeats an earlier one. For the 8 x 3
    // rectangle started at 90, the angle 90 gives a 3 x 8 box, 180 gives 8 x 3 and is new, and 270
    // repeats 90, so 90 and 180 remain.
    const std::vector<KeptCase> cases = {
        {"a square looks the same in every quarter turn", rectangle(0, 0, 5, 5), {0, 90, 180, 270}, {0}},
        {"a rectangle repeats after a half turn", rectangle(0, 0, 8, 3), {0, 90, 180, 270}, {0, 90}},
        {"an L shape never repeats", l_shape(), {0, 90, 180, 270}, {0, 90, 180, 270}},
        {"a first angle other than 0 is kept as given", rectangle(0, 0, 8, 3), {90, 180, 270}, {90, 180}},
        {"a single rotation", l_shape(), {45}, {45}},
    };
    for (const KeptCase& c : cases)
    {
        auto part = polygon_part(c.outline, c.angles);
        part->PreparePolygonRotations(parameters(0.0), 0, nullptr);
        // Fatal on purpose: the loop below indexes the arrays by the expected count, which must
        // not exceed what was kept.
        ASSERT_EQ(part->num_rotations, static_cast<int32_t>(c.kept.size())) << c.why;
        for (size_t r = 0; r < c.kept.size(); ++r)
        {
            EXPECT_EQ(part->absolute_angles[r], c.kept[r]) << c.why;
            EXPECT_NEAR(part->normalised_polygons[r].box.min.x, 0.0, 1e-9) << c.why;
            EXPECT_NEAR(part->normalised_polygons[r].box.min.y, 0.0, 1e-9) << c.why;
        }
    }
}

TEST(PartPreparation, NoRequestedRotationKeepsNone)
{
    auto part = polygon_part(l_shape(), {});
    part->PreparePolygonRotations(parameters(1.0), 0, nullptr);
    // An empty request is valid: it leaves no rotation, yet the reference point checked next is
    // still available, at (20 + 30) / 2 = 25 and (10 + 17) / 2 = 13.5.
    EXPECT_EQ(part->num_rotations, 0);
    EXPECT_NEAR(part->rot_center_x, 25.0, 1e-12) << "the box centre is the default reference point";
    EXPECT_NEAR(part->rot_center_y, 13.5, 1e-12);
}

struct FrameCase
{
    const char* why;
    int corner;
    int direction;
    double angle;
    // The expected turn of a vertex (x, y) of the L, up to a translation.
    t_point (*turn)(const t_vertex&);
};

TEST(PartPreparation, OutlinesTurnIntoTheEngineFrame)
{
    // Each function states the combined effect of frame and angle. For corner 1 with angle 90,
    // mirroring takes (x, y) to (-x, y), and a turn by -90 takes that to (y, x). For corner 1 with
    // direction 1 there is no mirroring, and the -90 turn alone gives (y, -x).
    const std::vector<FrameCase> cases = {
        {"plain frame, a quarter turn", 0, 0, 90, [](const t_vertex& v) { return t_point(-v.y, v.x); }},
        {"mirrored frame (corner 1): mirror, then the negated angle", 1, 0, 90,
         [](const t_vertex& v) { return t_point(v.y, v.x); }},
        {"mirrored frame (corner 3), no rotation", 3, 0, 0,
         [](const t_vertex& v) { return t_point(v.x, -v.y); }},
        {"corner 2 turns by a half", 2, 0, 0, [](const t_vertex& v) { return t_point(-v.x, -v.y); }},
        {"corner 1, direction 1 turns by -90 and is not mirrored", 1, 1, 0,
         [](const t_vertex& v) { return t_point(v.y, -v.x); }},
    };
    const t_polygon outline = l_shape();
    for (const FrameCase& c : cases)
    {
        auto part = polygon_part(outline, {c.angle});
        // The mirrored flag is passed separately from the corner and direction in the parameters,
        // so both are derived from the same case to stay consistent.
        part->PreparePolygonRotations(
            parameters(0.0, static_cast<int8_t>(c.corner), static_cast<int8_t>(c.direction)),
            mirrored_frame(c.corner, c.direction), nullptr);
        ASSERT_EQ(part->num_rotations, 1) << c.why;
        std::vector<t_point> expected;
        for (int32_t i = 0; i < outline.count; ++i)
            expected.push_back(c.turn(outline.vertices[i]));
        // A reference, so update_area works on the part's own polygon. Its signed area shows the
        // direction of travel, which has_vertices cannot see: mirroring reverses an outline, and
        // it has to be reversed again to stay counter-clockwise.
        t_polygon& normal = part->normalised_polygons[0];
        EXPECT_TRUE(has_vertices(normal, expected)) << c.why;
        normal.update_area();
        EXPECT_GT(normal.area, 0.0) << c.why << ": normalised outlines run counter-clockwise";
    }
}

struct OffsetCase
{
    const char* why;
    std::vector<double> angles;
    int corner;
    int direction;
    // The L is the default, so cases that vary only angles and frame leave the outline out.
    t_polygon outline = l_shape();
};

TEST(PartPreparation, GrownOutlineOfEveryRotationSurroundsThatRotation)
{
    // In an arc vertex the fourth field is 1 for clockwise, and the last two are the centre. The
    // arc runs to the next vertex, or from the last back to the first. The two discs have centres
    // at x = -6 and 6 and meet at (0, 8) and (0, -8), so their radius is 10, from 6 and 8.
    const std::vector<OffsetCase> cases = {
        {"rotations from 0, plain frame", {0, 90, 180, 270}, 0, 0},
        {"rotations from 90, plain frame (offset 0 already stands at 90)", {90, 180}, 0, 0},
        {"rotations from 90, mirrored frame", {90, 180}, 1, 0},
        {"uneven angles from 30, mirrored frame", {30, 75, 200}, 3, 0},
        {"turned frame, not mirrored", {90, 270}, 1, 1},
        // Outlines of two vertices: the reversal's vertex test took every one
        // as clockwise, and the grown arcs of two discs cross at both corners.
        {"a half-moon of two vertices given clockwise, mirrored frame",
         {0, 90},
         1,
         0,
         make_outline({{0, 0, false, 0, 0, 0}, {20, 0, true, 1, 10, 0}})},
        {"a half-moon of two vertices given counter-clockwise, mirrored frame",
         {0, 90},
         3,
         0,
         make_outline({{0, 0, true, 0, 10, 0}, {20, 0, false, 0, 0, 0}})},
        {"two discs of two vertices run together, plain frame",
         {0, 90},
         0,
         0,
         make_outline({{0, 8, true, 0, -6, 0}, {0, -8, true, 0, 6, 0}})},
        // A dome over a notch: a clockwise arc of 203 degrees from (0, 0) over
        // the top to (10, 0), then in to (5, 1) and back. The outline runs
        // clockwise, its three vertices the other way: the vertex test left it
        // clockwise and the cutter offset ran inward, so its pieces came
        // closer than the cutter allows.
        {"a dome over a notch, clockwise, whose vertices run counter-clockwise",
         {0, 90},
         0,
         0,
         make_outline({{0, 0, true, 1, 5, 1}, {10, 0, false, 0, 0, 0}, {5, 1, false, 0, 0, 0}})},
    };
    const double d = 1.5;
    for (const OffsetCase& c : cases)
    {
        auto part = polygon_part(c.outline, c.angles);
        part->PreparePolygonRotations(
            parameters(d, static_cast<int8_t>(c.corner), static_cast<int8_t>(c.direction)),
            mirrored_frame(c.corner, c.direction), nullptr);
        // No angle may be dropped in these cases, so rotation r belongs to the r-th requested
        // angle.
        ASSERT_EQ(part->num_rotations, static_cast<int32_t>(c.angles.size())) << c.why;
        for (int32_t r = 0; r < part->num_rotations; ++r)
        {
            const std::string why = std::string(c.why) + ", rotation " + std::to_string(r);
            // The normalised outline sits at (d, d) in the frame of the grown one.
            t_polygon normal(part->normalised_polygons[r]);
            // The grown outline's box starts at the origin as well, so without this shift the two
            // would share a corner instead of lying d apart on every side.
            normal.translate(d, d);
            normal.update_bounding_box();
            const TNestPolygon& grown = part->offset_polygons[r];
            EXPECT_EQ(check_offset_outline(normal, grown, d, 1e-4), "") << why;
            EXPECT_NEAR(grown.box.min.x, 0.0, 1e-9) << why;
            EXPECT_NEAR(grown.box.min.y, 0.0, 1e-9) << why;
            // The cutter distance is added on both sides: the unturned L is 10 long and grows to
            // 13 with d = 1.5.
            EXPECT_NEAR(grown.box.L, normal.box.L + 2 * d, 1e-6) << why;
            // The inflated limits describe the same extent as the grown box, but measured from the
            // normalised outline's origin. For the unturned L the grown box runs from 0 to 13 in
            // x, and these limits from -1.5 to 11.5.
            EXPECT_NEAR(grown.inflated_min_x, -d, 1e-12) << why;
            EXPECT_NEAR(grown.inflated_min_y, -d, 1e-12) << why;
            EXPECT_NEAR(grown.inflated_max_x, normal.box.L + d, 1e-9) << why;
            EXPECT_NEAR(grown.inflated_max_y, normal.box.W + d, 1e-9) << why;
        }
    }
}

TEST(PartPreparation, WithoutCutterTheGrownOutlineIsTheNormalisedOne)
{
    auto part = polygon_part(l_shape(), {0, 90});
    part->PreparePolygonRotations(parameters(0.0), 0, nullptr);
    ASSERT_EQ(part->num_rotations, 2);
    for (int32_t r = 0; r < 2; ++r)
    {
        const t_polygon& normal = part->normalised_polygons[r];
        const TNestPolygon& grown = part->offset_polygons[r];
        // The lambda turns the vertices into plain points, as has_vertices expects. The normalised
        // outline already starts at the origin, so the shift made there changes nothing.
        EXPECT_TRUE(has_vertices(grown,
                                 [&]
                                 {
                                     std::vector<t_point> v;
                                     for (int32_t i = 0; i < normal.count; ++i)
                                         v.emplace_back(normal.vertices[i].x, normal.vertices[i].y);
                                     return v;
                                 }()))
            << r;
        // Compared exactly: with a cutter distance of 0 the limits are the box itself, with no
        // rounding to allow for.
        EXPECT_EQ(grown.inflated_min_x, normal.box.min.x);
        EXPECT_EQ(grown.inflated_max_x, normal.box.max.x);
        EXPECT_EQ(grown.inflated_max_y, normal.box.max.y);
    }
}

TEST(PartPreparation, RoundedCutterGrowsTheOutlineByWholeRows)
{
    TNestingParameters p = parameters(0.5);
    // With this cutter type the distance is rounded up to whole multiples of the resolution. A
    // cutter of 0.5 on rows of 1 grows each side by 1, so 10 x 4 becomes 12 x 6; unrounded it
    // would be 11 x 5.
    p.cutter_type = 1;
    p.resolution = 1.0;
    auto part = polygon_part(rectangle(0, 0, 10, 4), {0});
    part->PreparePolygonRotations(p, 0, nullptr);
    EXPECT_NEAR(part->offset_polygons[0].box.L, 12.0, 1e-9);
    EXPECT_NEAR(part->offset_polygons[0].box.W, 6.0, 1e-9);
}

TEST(PartPreparation, HolesFollowTheOutlineIntoBothFrames)
{
    // A 20 x 10 plate with a 2 x 2 hole near its right end.
    const double d = 1.0;
    auto part = polygon_part(rectangle(0, 0, 20, 10), {0, 90, 180, 270}, {rectangle(15, 4, 17, 6)});
    part->PreparePolygonRotations(parameters(d), 0, nullptr);
    ASSERT_EQ(part->num_rotations, 4) << "the off-centre hole tells the half turns apart";
    // Lower left corners of the hole, which spans 15 to 17 by 4 to 6. A quarter turn takes (x, y)
    // to (10 - y, x) once the plate is back at the origin, giving (4, 15). The half turn gives (20
    // - 17, 10 - 6) = (3, 4), and the three-quarter turn gives (4, 20 - 17) = (4, 3).
    const double expected_min[4][2] = {{15, 4}, {4, 15}, {3, 4}, {4, 3}};
    for (int32_t r = 0; r < 4; ++r)
    {
        const t_shape& hole = part->normalised_holes[r][0].shape;
        ASSERT_NE(hole.polygon, nullptr);
        EXPECT_NEAR(hole.box.min.x, expected_min[r][0], 1e-9) << r;
        EXPECT_NEAR(hole.box.min.y, expected_min[r][1], 1e-9) << r;
        // The hole moves with the grown outline's origin and is not grown itself, so its corner
        // shifts by exactly d.
        const t_shape& grown_hole = part->offset_holes[r][0].shape;
        EXPECT_NEAR(grown_hole.box.min.x, expected_min[r][0] + d, 1e-9) << r;
        EXPECT_NEAR(grown_hole.box.min.y, expected_min[r][1] + d, 1e-9) << r;
        hole.polygon->is_clockwise(k_tol);
        EXPECT_FALSE(hole.polygon->is_clockwise(k_tol)) << r;
    }
    EXPECT_NEAR(part->holes[0].shape.box.L, 2.0, 1e-12) << "the given hole's box is brought up to date";
}

// A placed part is stamped with its grown outline and that outline's holes.
// The holes stand where the grown outline has them, moved by the distance it
// was grown by (a cutter of 2.5 on rows of 1 grows by 3 with cutter type 1;
// the holes were moved by 2.5). With cutter type 1 the parts are scanned
// ungrown, so the holes that take parts also shrink by that distance: a part
// laid into one keeps it from the hole's edge.
TEST(PartPreparation, StampHolesLieInTheGrownOutlineAndShrinkForCutterTypeOne)
{
    struct Case
    {
        const char* why;
        bool circle; // a circle of radius 20, else a 40 x 30 plate
        int8_t cutter_type;
        uint8_t fillable;
        double min_x, min_y, max_x, max_y; // the stamp's hole
    };
    // The cutter of 2.5 counts as 3 for type 1. The plate's hole of 10 to 30 by 10 to 20 moves to
    // 13 to 33 by 13 to 23, and shrinking by 3 on each side leaves 16 to 30 by 16 to 20. The
    // circle's hole starts 5 higher, at 15, and ends as 21 to 25 in y. Type 0 moves by the
    // unrounded 2.5.
    const std::vector<Case> cases = {
        {"type 1: a hole that takes parts shrinks", false, 1, 1, 16, 16, 30, 20},
        {"type 1: a hole that takes none is only moved", false, 1, 0, 13, 13, 33, 23},
        {"type 0: the grown parts keep the distance, the hole is only moved", false, 0, 1, 12.5, 12.5, 32.5,
         22.5},
        {"type 1: the hole of a circle part shrinks too", true, 1, 1, 16, 21, 30, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TNestingParameters p = parameters(2.5);
        p.cutter_type = c.cutter_type;
        p.resolution = 1.0;
        std::unique_ptr<TNestPart> part =
            c.circle ? circle_part(20, 20, 20, {0}, {rectangle(10, 15, 30, 25)})
                     : polygon_part(rectangle(0, 0, 40, 30), {0}, {rectangle(10, 10, 30, 20)});
        // Has to be set before the preparation, which decides from it whether the hole shrinks.
        part->holes[0].AllowFillHole = c.fillable;
        if (c.circle)
            part->PrepareCircleRotations(p);
        else
            part->PreparePolygonRotations(p, 0, nullptr);
        const t_polygon* hole = part->offset_holes[0][0].shape.polygon;
        ASSERT_NE(hole, nullptr);
        // A hole that collapsed while shrinking should fail here, before its limits are measured.
        ASSERT_GE(hole->count, 3);
        double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
        // Measured from points along the outline, not from the stored box, so the test depends on
        // the geometry alone.
        for (const t_point& q : sample_outline(*hole))
        {
            min_x = std::min(min_x, q.x);
            min_y = std::min(min_y, q.y);
            max_x = std::max(max_x, q.x);
            max_y = std::max(max_y, q.y);
        }
        EXPECT_NEAR(min_x, c.min_x, 1e-6);
        EXPECT_NEAR(min_y, c.min_y, 1e-6);
        EXPECT_NEAR(max_x, c.max_x, 1e-6);
        EXPECT_NEAR(max_y, c.max_y, 1e-6);
    }
}

TEST(PartPreparation, CircleKeepsOneRotationUnlessAHoleTellsThemApart)
{
    // A disc of radius 3 normalises to centre (3, 3). Grown by 1 it has radius 4, centre (4, 4)
    // and a box from 0 to 8. The inflated limits are seen from the normalised origin and run from
    // -1 to 7. The 45 degree turn looks the same and is dropped.
    auto plain = circle_part(5, 5, 3, {0, 45});
    plain->PrepareCircleRotations(parameters(1.0));
    ASSERT_EQ(plain->num_rotations, 1);
    EXPECT_EQ(plain->absolute_angles[0], 0.0);
    EXPECT_NEAR(plain->normalised_circle->centre.x, 3.0, 1e-12);
    EXPECT_NEAR(plain->offset_circle->radius, 4.0, 1e-12);
    EXPECT_NEAR(plain->offset_circle->centre.x, 4.0, 1e-12);
    EXPECT_NEAR(plain->offset_circle->box.max.x, 8.0, 1e-12);
    EXPECT_NEAR(plain->offset_circle->inflated_min_x, -1.0, 1e-12);
    EXPECT_NEAR(plain->offset_circle->inflated_max_y, 7.0, 1e-12);

    // The hole's centre (6.5, 5) lies 1.5 to the right of the circle's centre, so turning the part
    // moves the hole and the second angle has to stay.
    auto holed = circle_part(5, 5, 3, {0, 45}, {rectangle(6, 4.5, 7, 5.5)});
    holed->PrepareCircleRotations(parameters(1.0));
    ASSERT_EQ(holed->num_rotations, 2);
    EXPECT_EQ(holed->absolute_angles[1], 45.0);
    // The hole turns about the circle's centre, (3, 3) after normalising.
    const t_bounding_box& turned = holed->normalised_holes[1][0].shape.box;
    EXPECT_NEAR(0.5 * (turned.min.x + turned.max.x), 3.0 + 1.5 * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(0.5 * (turned.min.y + turned.max.y), 3.0 + 1.5 * std::sin(M_PI / 4), 1e-9);
    const t_bounding_box& grown = holed->offset_holes[1][0].shape.box;
    // Both boxes belong to the same rotation, so their difference is only the shift of 1 between
    // the two frames.
    EXPECT_NEAR(grown.min.x - turned.min.x, 1.0, 1e-9) << "offset holes move with the grown circle";
}

TEST(PartPreparation, EqualPartTakesOverThePreparedShapes)
{
    auto first = polygon_part(l_shape(), {0, 90, 180, 270}, {rectangle(21, 11, 22, 12)});
    first->PreparePolygonRotations(parameters(1.0), 0, nullptr);
    // Done before the copy, because the number of tables is expected to pass to the second part as
    // well, one for each of the four rotations.
    first->AllocateOrientationTables();
    auto second = polygon_part(l_shape(), {0, 90, 180, 270}, {rectangle(21, 11, 22, 12)});
    // Equality is the precondition for taking over shapes. The second part is built separately
    // from the same input and is not prepared itself, so everything checked below comes from the
    // copy.
    ASSERT_TRUE(second->Equals(*first, 1, k_tol));
    second->CopyPreparedShapes(*first);
    ASSERT_EQ(second->num_rotations, first->num_rotations);
    EXPECT_EQ(second->rot_center_x, first->rot_center_x);
    for (int32_t r = 0; r < first->num_rotations; ++r)
    {
        EXPECT_TRUE(second->offset_polygons[r].equals(first->offset_polygons[r], k_tol)) << r;
        EXPECT_TRUE(second->normalised_polygons[r].equals(first->normalised_polygons[r], k_tol)) << r;
        EXPECT_EQ(second->absolute_angles[r], first->absolute_angles[r]);
        EXPECT_TRUE(second->offset_holes[r][0].equals(first->offset_holes[r][0], k_tol)) << r;
        EXPECT_EQ(second->offset_polygons[r].inflated_max_x, first->offset_polygons[r].inflated_max_x);
    }
    EXPECT_EQ(second->num_index_grid, 4);
    // The copies are the second part's own.
    first.reset();
    // The first part no longer exists at this point, so arrays shared with it would be read after
    // they were freed.
    EXPECT_EQ(second->offset_polygons[3].count, second->offset_polygons[0].count);
}

struct FillCase
{
    const char* why;
    double hole_side;       // the square hole of the plate that asks for filling
    double small_part_side; // a second square part; 0 for none
    double circle_radius;   // a circle part; 0 for none
    double stock_hole_side; // a square hole of the one stock; 0 for none
    double cutter;
    // The verdict expected in _AllowFillHole of the plate's first hole, and in its copies for
    // every rotation.
    uint8_t expected;
};

TEST(ResolveHoleFill, HoleIsFillableWhenSomethingFitsItsBox)
{
    // An exact fit counts: radius 1.5 is 3 across and fits the hole of 3, while 1.6 needs 3.2.
    // Cutter growth applies to both sides, so the square of 2 becomes 4 with a cutter of 1 and no
    // longer fits. In the last case the 30 x 20 plate is compared with its own 40 x 40 hole,
    // although that hole reaches beyond the plate's edge.
    const std::vector<FillCase> cases = {
        {"nothing is small enough", 3, 0, 0, 0, 0, 0},
        {"a small circle fits", 3, 0, 1.5, 0, 0, 1},
        {"a circle whose diameter exceeds the hole does not", 3, 0, 1.6, 0, 0, 0},
        {"a small square fits", 3, 2, 0, 0, 0, 1},
        {"the same square grown by the cutter no longer fits", 3, 2, 0, 0, 1.0, 0},
        {"a stock hole no larger than the hole", 3, 0, 0, 2.5, 0, 1},
        {"a stock hole larger than the hole", 3, 0, 0, 3.5, 0, 0},
        {"the plate itself fits into its own large hole", 40, 0, 0, 0, 0, 1},
    };
    for (const FillCase& c : cases)
    {
        std::vector<std::unique_ptr<TNestPart>> owned;
        auto plate =
            polygon_part(rectangle(0, 0, 30, 20), {0, 90},
                         {rectangle(2, 2, 2 + c.hole_side, 2 + c.hole_side), rectangle(20, 2, 21, 3)});
        // AllowFillHole is the request made for the hole; ResolveHoleFill puts its answer into
        // _AllowFillHole.
        plate->holes[0].AllowFillHole = 1;
        // Seven is neither of the two verdicts, so a write to this hole would show.
        plate->holes[1]._AllowFillHole = 7; // no request: left alone
        owned.push_back(std::move(plate));
        if (c.small_part_side > 0)
            owned.push_back(polygon_part(rectangle(0, 0, c.small_part_side, c.small_part_side), {0}));
        if (c.circle_radius > 0)
            owned.push_back(circle_part(0, 0, c.circle_radius, {0}));

        // ResolveHoleFill takes one contiguous array, while the fixtures hand out separate parts.
        // Three places are enough for the plate, one square and one circle.
        TNestPart parts[3];
        const int32_t count = static_cast<int32_t>(owned.size());
        for (int32_t i = 0; i < count; ++i)
        {
            // The hole flags are already set on the plate before this assignment and the
            // preparation after it, so the marker 7 can travel on into the holes of each rotation.
            parts[i] = *owned[i];
            if (parts[i].type == 0)
                parts[i].PreparePolygonRotations(parameters(c.cutter), 0, nullptr);
            else
                parts[i].PrepareCircleRotations(parameters(c.cutter));
        }
        TNestStockList stocks;
        stocks.Allocate(1);
        TNestStock& stock = *stocks.Stock(0);
        stock.type = 0;
        stock.initial_polygon = new t_polygon(rectangle(0, 0, 100, 100));
        // A hole in a stock counts as something to place: one of 2.5 fits the plate's hole of 3,
        // one of 3.5 does not.
        if (c.stock_hole_side > 0)
        {
            stock.num_holes = 1;
            stock.holes = new t_item_shape[1];
            stock.holes[0].shape.polygon =
                new t_polygon(rectangle(10, 10, 10 + c.stock_hole_side, 10 + c.stock_hole_side));
        }
        stock.ComputeAreas(k_tol);

        // Runs after every part is prepared, since the grown sizes decide what fits and the
        // verdict also goes into the normalised and offset holes.
        ResolveHoleFill(parts, count, stocks, k_tol);
        const TNestPart& p = parts[0];
        EXPECT_EQ(p.holes[0]._AllowFillHole, c.expected) << c.why;
        for (int32_t r = 0; r < p.num_rotations; ++r)
        {
            EXPECT_EQ(p.normalised_holes[r][0]._AllowFillHole, c.expected) << c.why;
            EXPECT_EQ(p.offset_holes[r][0]._AllowFillHole, c.expected) << c.why;
            EXPECT_EQ(p.offset_holes[r][1]._AllowFillHole, 7) << c.why;
        }
        EXPECT_EQ(p.holes[1]._AllowFillHole, 7) << c.why;
    }
}

// A 60 x 40 plate whose 40 x 30 cut-out holds an island with a hole of its
// own. The island follows the cut-out: taken where the cut-out is free, not
// where nothing fits the cut-out (its material would otherwise read as free
// in a closed hole). The hole in the island needs its own verdict and the
// cut-out's, with or without a cutter. The plate's area counts the island in.
TEST(ResolveHoleFill, AnIslandFollowsTheHoleItStandsIn)
{
    struct Case
    {
        const char* why;
        double small_side; // a square part besides the plate; 0 for none
        double cutter;
        uint8_t cut_out, island, hole_in_island;
    };
    // The cut-out is 40 x 30 and the island's hole 10 x 10. A square of 12 fits the first only,
    // and the island still gets 1 because it follows the cut-out. With a cutter of 1 the square of
    // 4 grows to 6 and fits both. The 60 x 40 plate cannot fit its own cut-out, so without a
    // square all three stay 0.
    const std::vector<Case> cases = {
        {"a square fits the cut-out and the island's hole", 4, 0, 1, 1, 1},
        {"a square fits the cut-out only", 12, 0, 1, 1, 0},
        {"nothing fits", 0, 0, 0, 0, 0},
        {"a square fits, the outlines grown by a cutter", 4, 1.0, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<std::unique_ptr<TNestPart>> owned;
        auto plate =
            polygon_part(rectangle(0, 0, 60, 40), {0},
                         {rectangle(10, 5, 50, 35), rectangle(15, 10, 35, 30), rectangle(20, 15, 30, 25)});
        // All three ask to be filled, the island included, so the differences in the result come
        // from the nesting of the holes and not from the requests.
        for (int32_t h = 0; h < 3; ++h)
            plate->holes[h].AllowFillHole = 1;
        // Each entry is the index of the hole this one stands in, or -1 for a hole directly in the
        // plate: the island (1) stands in the cut-out (0), and the last hole (2) in the island.
        const int32_t parents[3] = {-1, 0, 1};
        plate->TakeHoleParents(parents);
        // The sign alternates with depth: the cut-out is taken away, the island added back and its
        // hole taken away again, which leaves 1500.
        EXPECT_NEAR(plate->area, 2400.0 - 1200.0 + 400.0 - 100.0, 1e-9);
        owned.push_back(std::move(plate));
        if (c.small_side > 0)
            owned.push_back(polygon_part(rectangle(0, 0, c.small_side, c.small_side), {0}));

        TNestPart parts[2];
        const int32_t count = static_cast<int32_t>(owned.size());
        for (int32_t i = 0; i < count; ++i)
        {
            parts[i] = *owned[i];
            parts[i].PreparePolygonRotations(parameters(c.cutter), 0, nullptr);
        }
        // Left empty, so no stock hole can make a hole fillable and only the parts decide.
        TNestStockList stocks;
        ResolveHoleFill(parts, count, stocks, k_tol);
        const TNestPart& p = parts[0];
        const uint8_t expected[3] = {c.cut_out, c.island, c.hole_in_island};
        // The normalised and the offset copies must agree with the part's own holes; rotation 0 is
        // the only one here.
        for (int32_t h = 0; h < 3; ++h)
        {
            EXPECT_EQ(p.holes[h]._AllowFillHole, expected[h]) << h;
            EXPECT_EQ(p.normalised_holes[0][h]._AllowFillHole, expected[h]) << h;
            EXPECT_EQ(p.offset_holes[0][h]._AllowFillHole, expected[h]) << h;
        }
    }
}

} // namespace
