/*
 * Tests growing a part outline by a distance, with straight edges moved outward and arcs put in at
 * the corners. OffsetPolygon hands back two polygons: the raw offset, which may still cross
 * itself, and the outer outline traced from it, with a grown box in place of an unusable one. Most
 * tests reach it through grow, which takes ownership of both and refreshes the box of the outline.
 * The rest call OffsetInPlace on a TNestPolygon, which replaces the outline but not the box, and
 * check the files it writes when given a folder.
 */
#include "nesting/cutter_offset.h"
#include "nesting/nest_polygon.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Also the limit for OffsetInPlace below: a distance has to be larger than this to have an effect.
constexpr double k_tol = 1e-6;
constexpr double k_angle_tol = 0.1;

// A 10 x 10 square with a 2 wide, 2 deep notch in the middle of its top side.
t_polygon notched_square()
{
    return make_outline({{0, 0, false, 0, 0, 0},
                         {10, 0, false, 0, 0, 0},
                         {10, 10, false, 0, 0, 0},
                         {6, 10, false, 0, 0, 0},
                         {6, 8, false, 0, 0, 0},
                         {4, 8, false, 0, 0, 0},
                         {4, 10, false, 0, 0, 0},
                         {0, 10, false, 0, 0, 0}});
}

// A 10 x 10 square whose top side has a clockwise half-circle bay of radius 2.
t_polygon bay_square()
{
    // The arc data belong to the edge that starts at the vertex: from (7, 10) clockwise about (5,
    // 10) to (3, 10), down through (5, 8) and so into the square.
    return make_outline({{0, 0, false, 0, 0, 0},
                         {10, 0, false, 0, 0, 0},
                         {10, 10, false, 0, 0, 0},
                         {7, 10, true, 1, 5, 10},
                         {3, 10, false, 0, 0, 0},
                         {0, 10, false, 0, 0, 0}});
}

struct Grown
{
    std::unique_ptr<TNestPolygon> outline;
    std::unique_ptr<TNestPolygon> raw;
};

// Mode 1 gives the traced outline as well as the raw offset; mode 0 gives the raw offset alone, so
// the outline is null.
Grown grow(const t_polygon& input, double d, int32_t mode = 1)
{
    TNestPolygon* raw = nullptr;
    TNestPolygon* result = OffsetPolygon(input, mode, &raw, nullptr, d, k_tol, k_angle_tol);
    Grown g;
    // The caller owns both polygons, the returned one and the one set through the pointer, so both
    // go into owners at once.
    g.outline.reset(result);
    g.raw.reset(raw);
    if (result != nullptr)
        result->update_bounding_box();
    return g;
}

struct ValidCase
{
    const char* why;
    t_polygon input;
    double d;
};

// Every case must keep its distance from the input and grow the box by twice that distance, once
// on each side. The notch and the bay appear twice to show both outcomes: a notch 2 wide is 1 wide
// after 0.5 and closes at 2.0, and a bay of radius 2 shrinks to 0.5 after 1.5 and turns over at
// 3.0.
TEST(CutterOffset, GrownOutlinesLieAtTheDistanceAndEncloseTheInput)
{
    const std::vector<ValidCase> cases = {
        {"convex corners only: edges and quarter arcs", rectangle(0, 0, 10, 4), 1.0},
        {"the rectangle away from the origin, large distance", rectangle(-30, 12, -5, 14), 7.5},
        {"a notch narrower than twice the distance closes", notched_square(), 2.0},
        {"a notch wider than twice the distance stays open", notched_square(), 0.5},
        {"a concave arc larger than the distance shrinks", bay_square(), 1.5},
        {"a concave arc smaller than the distance turns over", bay_square(), 3.0},
        {"a convex arc grows", make_outline({{1, 0, true, 0, 0, 0}, {-1, 0, false, 0, 0, 0}}), 0.5},
        {"an L shape has one concave corner",
         make_outline({{0, 0, false, 0, 0, 0},
                       {100, 0, false, 0, 0, 0},
                       {100, 30, false, 0, 0, 0},
                       {70, 30, false, 0, 0, 0},
                       {70, 50, false, 0, 0, 0},
                       {0, 50, false, 0, 0, 0}}),
         4.0},
        {"a sharp spike makes a long joint arc",
         make_outline({{0, 0, false, 0, 0, 0}, {20, 0, false, 0, 0, 0}, {0, 1, false, 0, 0, 0}}), 1.0},
        {"a comb with deep narrow slots",
         make_outline({{0, 0, false, 0, 0, 0},
                       {9, 0, false, 0, 0, 0},
                       {9, 10, false, 0, 0, 0},
                       {8, 10, false, 0, 0, 0},
                       {8, 2, false, 0, 0, 0},
                       {5, 2, false, 0, 0, 0},
                       {5, 10, false, 0, 0, 0},
                       {4, 10, false, 0, 0, 0},
                       {4, 2, false, 0, 0, 0},
                       {1, 2, false, 0, 0, 0},
                       {1, 10, false, 0, 0, 0},
                       {0, 10, false, 0, 0, 0}}),
         1.0},
        {"a disc of two half arcs", make_outline({{3, 0, true, 0, 0, 0}, {-3, 0, true, 0, 0, 0}}), 2.0},
        {"a lens: two quarter arcs meeting at sharp corners",
         make_outline({{0, 0, true, 0, 10, 10}, {20, 0, true, 0, 10, -10}}), 2.0},
        {"two discs run together: two arcs of 254 degrees meeting at inward corners, whose grown arcs "
         "cross each other at both corners",
         make_outline({{0, 4, true, 0, -3, 0}, {0, -4, true, 0, 3, 0}}), 1.5},
        {"a D: 270 degrees of arc from the top of its circle, closed by its chord",
         make_outline({{0, 10, true, 0, 0, 0}, {10, 0, false, 0, 0, 0}}), 2.0},
        {"a diamond: the lowest point is a vertex with two slanted edges",
         make_outline({{0, -5, false, 0, 0, 0},
                       {5, 0, false, 0, 0, 0},
                       {0, 5, false, 0, 0, 0},
                       {-5, 0, false, 0, 0, 0}}),
         1.0},
        {"a keyhole: a convex arc of 270 degrees on a stem",
         make_outline({{-1, -10, false, 0, 0, 0},
                       {1, -10, false, 0, 0, 0},
                       {1, -std::sqrt(8.0), true, 0, 0, 0},
                       {-1, -std::sqrt(8.0), false, 0, 0, 0}}),
         0.75},
        {"collinear and repeated vertices are cleaned first",
         make_outline({{0, 0, false, 0, 0, 0},
                       {5, 0, false, 0, 0, 0},
                       {10, 0, false, 0, 0, 0},
                       {10, 0, false, 0, 0, 0},
                       {10, 4, false, 0, 0, 0},
                       {0, 4, false, 0, 0, 0}}),
         1.0},
    };
    for (const ValidCase& c : cases)
    {
        const Grown g = grow(c.input, c.d);
        // Ends the whole test, since the checks below read through the pointer.
        ASSERT_NE(g.outline, nullptr) << c.why;
        EXPECT_EQ(check_offset_outline(c.input, *g.outline, c.d, 1e-4), "") << c.why;
        EXPECT_NEAR(g.outline->box.L, c.input.box.L + 2 * c.d, 1e-6) << c.why;
        EXPECT_NEAR(g.outline->box.W, c.input.box.W + 2 * c.d, 1e-6) << c.why;
    }
}

// Pins the exact pieces for a 10 x 4 rectangle and distance 1: the four edges keep their lengths,
// and each corner becomes a quarter arc of radius 1 about the old corner. The box then runs from
// (-1, -1) and measures 12 x 6.
TEST(CutterOffset, RectangleGetsFourEdgesAndFourQuarterArcs)
{
    const t_polygon input = rectangle(0, 0, 10, 4);
    const Grown g = grow(input, 1.0);
    ASSERT_NE(g.outline, nullptr);
    const TNestPolygon& out = *g.outline;
    ASSERT_EQ(out.count, 8);
    std::vector<double> straight_lengths;
    int arcs = 0;
    for (int32_t i = 0; i < out.count; ++i)
    {
        const t_arc& a = out.arcs[i];
        const t_vertex& v0 = out.vertices[i];
        // The outline is closed, so the last edge ends at the first vertex.
        const t_vertex& v1 = out.vertices[(i + 1) % out.count];
        if (!a.is_arc)
        {
            straight_lengths.push_back(std::hypot(v1.x - v0.x, v1.y - v0.y));
            continue;
        }
        ++arcs;
        EXPECT_NEAR(a.radius, 1.0, 1e-9);
        EXPECT_NEAR(a.sweep_angle, 90.0, 1e-6);
        EXPECT_EQ(a.direction, 0);
        const bool at_corner = (std::fabs(a.centre.x) < 1e-9 || std::fabs(a.centre.x - 10) < 1e-9) &&
                               (std::fabs(a.centre.y) < 1e-9 || std::fabs(a.centre.y - 4) < 1e-9);
        EXPECT_TRUE(at_corner) << "arc centre (" << a.centre.x << ", " << a.centre.y << ")";
        // An arc carries its own copies of its end points, and they must agree with the vertices
        // on either side.
        EXPECT_NEAR(a.start.x, v0.x, 1e-12);
        EXPECT_NEAR(a.end.y, v1.y, 1e-12);
    }
    EXPECT_EQ(arcs, 4);
    ASSERT_EQ(straight_lengths.size(), 4u);
    // Sorted so that the test does not depend on the edge with which the outline begins.
    std::sort(straight_lengths.begin(), straight_lengths.end());
    EXPECT_NEAR(straight_lengths[0], 4.0, 1e-9);
    EXPECT_NEAR(straight_lengths[1], 4.0, 1e-9);
    EXPECT_NEAR(straight_lengths[2], 10.0, 1e-9);
    EXPECT_NEAR(straight_lengths[3], 10.0, 1e-9);
    EXPECT_NEAR(out.box.min.x, -1.0, 1e-9);
    EXPECT_NEAR(out.box.min.y, -1.0, 1e-9);
    EXPECT_NEAR(out.box.L, 12.0, 1e-9);
    EXPECT_NEAR(out.box.W, 6.0, 1e-9);
}

TEST(CutterOffset, NotchDisappears)
{
    const Grown g = grow(notched_square(), 2.0);
    ASSERT_NE(g.outline, nullptr);
    // Above the notch the envelope dips only to where the two corner arcs meet.
    const double dip = 10.0 + std::sqrt(2.0 * 2.0 - 1.0);
    for (const t_point& p : sample_outline(*g.outline))
    {
        // The bottom side has points between x = 4 and x = 6 too, at y = -2; the limit on y leaves
        // them out.
        if (p.x > 4.0 && p.x < 6.0 && p.y > 5.0)
        {
            // The arcs of radius 2 about (4, 10) and (6, 10) meet at x = 5, at a height of 10 +
            // sqrt(3), about 11.73. Elsewhere in the strip the outline is higher, up to 12 at its
            // sides, so nothing may lie below that point.
            EXPECT_GT(p.y, dip - 1e-6) << "(" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(CutterOffset, ConcaveArcTurnsOver)
{
    const Grown raw_only = grow(bay_square(), 3.0, 0);
    EXPECT_EQ(raw_only.outline, nullptr) << "mode 0 returns no outline";
    ASSERT_NE(raw_only.raw, nullptr);
    const TNestPolygon& raw = *raw_only.raw;
    int turned = 0;
    for (int32_t i = 0; i < raw.count; ++i)
    {
        const t_arc& a = raw.arcs[i];
        if (!a.is_arc || a.direction != 1)
            continue;
        ++turned;
        // The bay ran clockwise from 0 to 180 degrees about (5, 10) with radius 2.
        EXPECT_NEAR(a.radius, 1.0, 1e-9);
        // Moving the bay's edge by 3 towards a centre only 2 away carries it 1 past the centre.
        // The start (7, 10) lands on (4, 10), at 180 degrees, and the end (3, 10) lands on (6,
        // 10).
        EXPECT_NEAR(a.start_angle, 180.0, 1e-9);
        // The end may be given as 0 or as 360 degrees.
        EXPECT_NEAR(std::fmod(a.end_angle, 360.0), 0.0, 1e-9);
        EXPECT_NEAR(raw.vertices[i].x, 4.0, 1e-9);
        EXPECT_NEAR(raw.vertices[(i + 1) % raw.count].x, 6.0, 1e-9);
    }
    EXPECT_EQ(turned, 1);

    const Grown g = grow(bay_square(), 3.0);
    ASSERT_NE(g.outline, nullptr);
    // The same input in mode 1: the outline has no clockwise arc left, although the raw offset has
    // one.
    for (int32_t i = 0; i < g.outline->count; ++i)
        EXPECT_FALSE(g.outline->arcs[i].is_arc && g.outline->arcs[i].direction == 1)
            << "the turned-over arc lies inside and is dropped";
}

TEST(CutterOffset, ModeZeroKeepsTheLoopsOfTheRawOffset)
{
    const Grown g = grow(notched_square(), 2.0, 0);
    EXPECT_EQ(g.outline, nullptr);
    ASSERT_NE(g.raw, nullptr);
    // Two concave corners at the bottom of the notch give joint arcs of 270 degrees.
    int loops = 0;
    // Joint arcs run counterclockwise. At the six convex corners that is a quarter turn, but at a
    // concave corner it is the long way round, 360 - 90 = 270 degrees, which makes a loop that
    // only the tracing removes.
    for (int32_t i = 0; i < g.raw->count; ++i)
        if (g.raw->arcs[i].is_arc && std::fabs(g.raw->arcs[i].sweep_angle - 270.0) < 1e-6)
            ++loops;
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(g.raw->count, 16) << "eight moved edges and eight joints";
}

TEST(CutterOffset, TooSmallEnvelopeFallsBackToTheGrownBox)
{
    // Clockwise, so every edge moves inward and the traced envelope is too small.
    const t_polygon input = make_outline(
        {{0, 0, false, 0, 0, 0}, {0, 4, false, 0, 0, 0}, {10, 4, false, 0, 0, 0}, {10, 0, false, 0, 0, 0}});
    TNestPolygon* raw = nullptr;
    std::unique_ptr<TNestPolygon> out(OffsetPolygon(input, 1, &raw, nullptr, 1.0, k_tol, k_angle_tol));
    std::unique_ptr<TNestPolygon> raw_owner(raw);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->count, 4);
    // The input box, 0 to 10 by 0 to 4, grown by 1 on every side and listed counterclockwise from
    // its lowest corner.
    const double expected[4][2] = {{-1, -1}, {11, -1}, {11, 5}, {-1, 5}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(out->vertices[i].x, expected[i][0], 1e-12);
        EXPECT_NEAR(out->vertices[i].y, expected[i][1], 1e-12);
        // The fallback is a plain box with sharp corners, without the quarter arcs of a normal
        // result.
        EXPECT_EQ(out->arcs[i].is_arc, 0);
        EXPECT_EQ(out->vertices[i].user_data, 0u);
    }
    EXPECT_EQ(out->inflated_max_x, 0.0);
}

// An outline without vertices still gives a usable result, the four corners of a grown box. The
// raw polygon is created as well, with a count of 0 and not as a null pointer, and the caller must
// delete it as usual.
TEST(CutterOffset, EmptyOutlineFallsBackWithoutReadingPastTheArrays)
{
    const t_polygon empty;
    TNestPolygon* raw = nullptr;
    std::unique_ptr<TNestPolygon> out(OffsetPolygon(empty, 1, &raw, nullptr, 1.0, k_tol, k_angle_tol));
    std::unique_ptr<TNestPolygon> raw_owner(raw);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->count, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->count, 0);
}

TEST(NestPolygon, OffsetInPlaceIgnoresDistancesNotAboveTheTolerance)
{
    // A distance equal to the tolerance is still ignored, and so is a negative one: this call does
    // not shrink an outline.
    for (const double d : {0.0, 0.5e-6, 1e-6, -3.0})
    {
        TNestPolygon p(rectangle(0, 0, 10, 4));
        // An arbitrary mark that shows whether the call touched the field.
        p.inflated_max_x = 7.0;
        const t_bounding_box box = p.box;
        p.OffsetInPlace(nullptr, d, k_tol, k_angle_tol);
        ASSERT_EQ(p.count, 4) << d;
        EXPECT_EQ(p.vertices[2].x, 10.0) << d;
        EXPECT_EQ(p.vertices[2].y, 4.0) << d;
        EXPECT_EQ(p.box.L, box.L) << d;
        EXPECT_EQ(p.inflated_max_x, 7.0) << d;
    }
}

// After the call the outline and the box disagree: the eight new pieces span 12 while the box
// still says 10. Code that reads the box has to call update_bounding_box first.
TEST(NestPolygon, OffsetInPlaceReplacesTheOutlineAndLeavesTheBox)
{
    TNestPolygon p(rectangle(0, 0, 10, 4));
    p.inflated_min_x = -1.0;
    p.OffsetInPlace(nullptr, 1.0, k_tol, k_angle_tol);
    ASSERT_EQ(p.count, 8);
    EXPECT_EQ(p.box.L, 10.0) << "the box is the caller's to update";
    EXPECT_EQ(p.inflated_min_x, -1.0);
    for (int32_t i = 0; i < p.count; ++i)
    {
        if (p.arcs[i].is_arc)
        {
            EXPECT_NEAR(p.arcs[i].sweep_angle, 90.0, 1e-6);
        }
    }
    p.update_bounding_box();
    EXPECT_NEAR(p.box.L, 12.0, 1e-9);
}

// Lists the names in a folder without those that start with a dot, which also drops "." and "..".
// They are sorted because readdir promises no order, so that two lists can be compared. A folder
// that cannot be opened gives an empty list.
std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.')
            names.emplace_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CutterOffset, DebugPolygonsGoOnlyToTheNamedFolder)
{
    // mkdtemp writes the folder's name over the six X characters, so this has to be an array that
    // can be changed.
    char pattern[] = "/tmp/zarn_offset_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // With the new folder as working directory, a file written under a bare name would show up in
    // it.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    // Without a folder nothing is written, not even into the working directory.
    TNestPolygon quiet(notched_square());
    quiet.OffsetInPlace(nullptr, 2.0, k_tol, k_angle_tol);
    // The empty text means no folder, just as null does.
    quiet.OffsetInPlace("", 2.0, k_tol, k_angle_tol);
    EXPECT_TRUE(files_in(folder).empty());
    // Back to the old directory before the second part, so that the files there can only come from
    // the folder name that is passed.
    ASSERT_EQ(chdir(previous), 0);

    TNestPolygon loud(notched_square());
    loud.OffsetInPlace(folder.c_str(), 2.0, k_tol, k_angle_tol);
    // In the order files_in sorts by, in which '2' and '.' come before '_'; a new file name has to
    // go in at its sorted place.
    const std::vector<std::string> expected = {
        "offset2.xml",           "offset_clear_scaled.xml",
        "offset_scaled.xml",     "original_pol.xml",
        "original_scaled.xml",   "original_scaled_cleared.xml",
        "tmp_offset1.xml",       "tmp_offset_ordered_scaled.xml",
        "tmp_offset_scaled.xml", "tmp_offset_scaled_before_cleared.xml"};
    EXPECT_EQ(files_in(folder), expected);
    t_polygon back;
    EXPECT_EQ(back.load_xml_file((folder + "/offset2.xml").c_str()), 1);
    // The file must load again and hold as many vertices as the polygon now has in memory.
    EXPECT_EQ(back.count, loud.count);

    for (const std::string& name : files_in(folder))
        unlink((folder + "/" + name).c_str());
    // rmdir removes only an empty folder, so the files have to go first.
    rmdir(folder.c_str());
}

} // namespace
