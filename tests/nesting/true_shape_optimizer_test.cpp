/*
 * Exercises the component's input side: defaults, parameter limits, and the definition and reading
 * back of parts, stocks, holes and arcs. Most tests define something through the setters, read it
 * back through the getters and compare. Outputs are preset to odd values, because many getters
 * report a bad index or wrong kind by writing nothing. The order of calls matters: counts come
 * first, then a part or stock, then its vertices and holes, and arcs after the vertices they start
 * from. While the engine is busy, some setters and getters are ignored and others still work.
 */
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// No coordinate or angle used here has this value, so finding it after a call proves that the
// output was not written.
const double k_sentinel = -12345.5;

// Makes the component busy the way a running engine is (both state bytes clear).
void MakeBusy(TTrueShapeOptimizer& o)
{
    o.engine.stop_byte = 0;
    o.engine.preparation_byte = 0;
}

// A polygon part 0: the square (0,0)-(10,10) with its top edge an arc, and one
// circle hole and one triangular hole.
void DefineSquarePart(TTrueShapeOptimizer& o, int32_t part, double step)
{
    o.SetPart(part, 0, 4, 2, 1, 77, 900 + part, 0, 0, 0, step, 5, 5);
    o.SetPartVertex(part, 0, 10, 0, 0);
    o.SetPartVertex(part, 1, 11, 10, 0);
    o.SetPartVertex(part, 2, 12, 10, 10);
    o.SetPartVertex(part, 3, 13, 0, 10);
    // The arc must come after the vertices, since setting vertex 2 again would make its edge
    // straight. The centre (5, 5) is equally far from both ends, (10, 10) and (0, 10).
    o.SetPartArc(part, 2, 0, 55, 5, 5);
    o.SetPartHole(part, 0, 1, 0, 1, 301, 3, 3, 1);
    // The hole is defined with its vertex count before its three vertices are filled in.
    o.SetPartHole(part, 1, 0, 3, 0, 302, 0, 0, 0);
    o.SetPartHoleVertex(part, 1, 0, 21, 6, 6);
    o.SetPartHoleVertex(part, 1, 1, 22, 8, 6);
    o.SetPartHoleVertex(part, 1, 2, 23, 7, 8);
    o.SetPartHoleArc(part, 1, 2, 1, 66, 7, 6);
}

TEST(TrueShapeOptimizer, ConstructionGivesVersionDefaultsAndIdle)
{
    TTrueShapeOptimizer o;
    EXPECT_STREQ("2020.10.30.0", o.get_ComponentVersion());
    // The version text sits at the very start of the object, so the returned pointer equals the
    // component's own address.
    EXPECT_EQ(static_cast<const void*>(&o), static_cast<const void*>(o.get_ComponentVersion()));
    EXPECT_TRUE(o.IsIdle());
    // Each start value differs from the expected default, so a getter that writes nothing fails
    // the test.
    int32_t level = 0, seed = -1, threads = 0, parts = -1, stocks = -1;
    double precision = 0, resolution = 0, cutter = -1;
    uint8_t centre = 9, corner = 9, direction = 9, type = 9;
    o.get_OptimizationLevel(level);
    o.get_Precision(precision);
    o.get_Resolution(resolution);
    o.get_CutterDiameter(cutter);
    o.get_RotationCenter(centre);
    o.get_OptimizationStartingCorner(corner);
    o.get_OptimizationStartingDirection(direction);
    o.get_CutterType(type);
    o.get_RandomSeed(seed);
    o.get_NumberOfThreads(threads);
    o.get_NumberOfParts(parts);
    o.get_NumberOfStocks(stocks);
    EXPECT_EQ(1, level);
    EXPECT_DOUBLE_EQ(1e-6, precision);
    EXPECT_DOUBLE_EQ(1.0, resolution);
    EXPECT_DOUBLE_EQ(0.0, cutter);
    EXPECT_EQ(1, centre);
    EXPECT_EQ(0, corner);
    EXPECT_EQ(0, direction);
    EXPECT_EQ(0, type);
    EXPECT_EQ(0, seed);
    EXPECT_EQ(2, threads);
    EXPECT_EQ(0, parts);
    EXPECT_EQ(0, stocks);
    // The value -1 means that the cursor stands on no sheet yet.
    EXPECT_EQ(-1, o.sheet_cursor_index);
    EXPECT_EQ(nullptr, o.progress_slot.function);
    EXPECT_EQ(nullptr, o.finish_slot.function);
}

// One row of the clamp table: set changes a new component, and get reads the parameter back. All
// getters return double, so that integer, byte and floating-point parameters fit in one table.
struct TClampCase
{
    const char* why;
    std::function<void(TTrueShapeOptimizer&)> set;
    std::function<double(TTrueShapeOptimizer&)> get;
    double expected;
};

double Level(TTrueShapeOptimizer& o)
{
    int32_t v = 0;
    o.get_OptimizationLevel(v);
    return v;
}
double Precision(TTrueShapeOptimizer& o)
{
    double v = 0;
    o.get_Precision(v);
    return v;
}
double Resolution(TTrueShapeOptimizer& o)
{
    double v = 0;
    o.get_Resolution(v);
    return v;
}
double Centre(TTrueShapeOptimizer& o)
{
    uint8_t v = 0;
    o.get_RotationCenter(v);
    // The rotation centre has a second getter that returns the value directly, and both must
    // agree.
    EXPECT_EQ(v, o.get_RotationCenterValue());
    return v;
}
double Corner(TTrueShapeOptimizer& o)
{
    uint8_t v = 0;
    o.get_OptimizationStartingCorner(v);
    return v;
}
double Direction(TTrueShapeOptimizer& o)
{
    uint8_t v = 0;
    o.get_OptimizationStartingDirection(v);
    return v;
}
double CutterType(TTrueShapeOptimizer& o)
{
    uint8_t v = 0;
    o.get_CutterType(v);
    return v;
}

TEST(TrueShapeOptimizer, ParameterSettersClampOrRefuseOutOfRangeValues)
{
    // The setters treat bad values in different ways: some replace them with a limit or default,
    // others keep the previous value. Byte parameters are cut to their low byte before the range
    // check, so 256 (0x100) counts as 0 and 259 (0x103) as 3.
    const std::vector<TClampCase> cases = {
        {"level below 1 becomes 1", [](TTrueShapeOptimizer& o) { o.set_OptimizationLevel(-4); }, Level, 1},
        {"level kept", [](TTrueShapeOptimizer& o) { o.set_OptimizationLevel(30); }, Level, 30},
        {"precision 1e-8 itself is refused", [](TTrueShapeOptimizer& o) { o.set_Precision(1e-8); }, Precision,
         1e-6},
        {"precision just above 1e-8 kept", [](TTrueShapeOptimizer& o) { o.set_Precision(2e-8); }, Precision,
         2e-8},
        {"negative precision refused", [](TTrueShapeOptimizer& o) { o.set_Precision(-1); }, Precision, 1e-6},
        {"resolution 0 becomes 1", [](TTrueShapeOptimizer& o) { o.set_Resolution(0); }, Resolution, 1.0},
        {"resolution kept", [](TTrueShapeOptimizer& o) { o.set_Resolution(0.25); }, Resolution, 0.25},
        {"rotation centre 256: low byte 0", [](TTrueShapeOptimizer& o) { o.set_RotationCenter(256); }, Centre,
         0},
        {"rotation centre 2 becomes 1",
         [](TTrueShapeOptimizer& o)
         {
             // The default is already 1, so 0 is set first. Otherwise a refused 2 would look the
             // same as one that became 1.
             o.set_RotationCenter(0);
             o.set_RotationCenter(2);
         },
         Centre, 1},
        {"corner 7 becomes 0",
         [](TTrueShapeOptimizer& o)
         {
             // Corner 3 is set first, so that the 0 read afterwards comes from the second call and
             // not from the default.
             o.set_OptimizationStartingCorner(3);
             o.set_OptimizationStartingCorner(7);
         },
         Corner, 0},
        {"corner 259: low byte 3", [](TTrueShapeOptimizer& o) { o.set_OptimizationStartingCorner(259); },
         Corner, 3},
        {"direction 9 becomes 1", [](TTrueShapeOptimizer& o) { o.set_OptimizationStartingDirection(9); },
         Direction, 1},
        {"cutter type 5 keeps the previous value",
         [](TTrueShapeOptimizer& o)
         {
             // The previous value must differ from the default 0 to show that it is kept.
             o.set_CutterType(1);
             o.set_CutterType(5);
         },
         CutterType, 1},
        {"cutter type 256: low byte 0",
         [](TTrueShapeOptimizer& o)
         {
             o.set_CutterType(1);
             o.set_CutterType(256);
         },
         CutterType, 0},
    };
    for (const TClampCase& c : cases)
    {
        // A new component for each case keeps earlier settings from leaking into the next one.
        TTrueShapeOptimizer o;
        c.set(o);
        EXPECT_DOUBLE_EQ(c.expected, c.get(o)) << c.why;
    }
    TTrueShapeOptimizer o;
    o.set_CutterDiameter(-2.5);
    double cutter = 0;
    o.get_CutterDiameter(cutter);
    EXPECT_DOUBLE_EQ(0.0, cutter)
        << "a negative cutter diameter would shrink the outlines: taken as no cutter";
}

TEST(TrueShapeOptimizer, BusyComponentIgnoresIdleSettersButNotTheAlwaysOnes)
{
    TTrueShapeOptimizer o;
    o.set_NumberOfParts(1);
    // The part needs two rotations, so that index 1 exists for the SetPartRotation call made while
    // busy. It has to be defined now, because the part count cannot change once the component is
    // busy.
    o.SetPart2(0, 0, 3, 0, 2, 0, 0, 5, 0, 0, 0, 0, 0);
    MakeBusy(o);
    // The calls from here to SetPartVertex must have no effect while the component is busy.
    o.set_OptimizationLevel(9);
    o.set_CutterDiameter(3);
    o.set_RotationCenter(0);
    o.set_Resolution(2);
    o.set_OptimizationStartingCorner(2);
    o.set_OptimizationStartingDirection(1);
    o.set_CutterType(1);
    o.set_NumberOfParts(4);
    o.set_NumberOfStocks(4);
    o.SetPartVertex(0, 0, 1, 7, 7);
    // Precision, seed, thread count and part rotations are accepted even while busy.
    o.set_Precision(0.01);
    o.set_RandomSeed(42);
    o.set_NumberOfThreads(8);
    o.SetPartRotation(0, 1, 33.0);

    int32_t level = 0, parts = 0, stocks = 0, seed = 0, threads = 0;
    double cutter = 0, precision = 0, angle = 0;
    o.get_OptimizationLevel(level);
    o.get_CutterDiameter(cutter);
    o.get_NumberOfParts(parts);
    o.get_NumberOfStocks(stocks);
    o.get_Precision(precision);
    o.get_RandomSeed(seed);
    o.get_NumberOfThreads(threads);
    o.GetPartRotation(0, 1, angle);
    EXPECT_EQ(1, level);
    EXPECT_DOUBLE_EQ(0.0, cutter);
    EXPECT_EQ(1, parts);
    EXPECT_EQ(0, stocks);
    EXPECT_EQ(1, Centre(o));
    EXPECT_DOUBLE_EQ(1.0, Resolution(o));
    EXPECT_EQ(0, Corner(o));
    EXPECT_EQ(0, Direction(o));
    EXPECT_EQ(0, CutterType(o));
    EXPECT_DOUBLE_EQ(0.01, precision);
    EXPECT_EQ(42, seed);
    EXPECT_EQ(8, threads);
    EXPECT_DOUBLE_EQ(33.0, angle);

    // Readers marked idle write nothing while busy; the others still read.
    double x = k_sentinel, y = k_sentinel, cx = k_sentinel, cy = k_sentinel;
    uint64_t user = 123;
    uint8_t is_arc = 9, dir = 9;
    o.GetPartVertex(0, 0, x, y, user);
    // The 0 shows two things: the vertex reader still works while busy, and the earlier attempt to
    // move the vertex to (7, 7) was ignored.
    EXPECT_DOUBLE_EQ(0.0, x);
    o.GetPartArc(0, 0, is_arc, cx, cy, dir, user);
    // The arc reader is one of those that need an idle component, so its outputs keep their preset
    // values.
    EXPECT_EQ(9, is_arc);
    EXPECT_DOUBLE_EQ(k_sentinel, cx);
}

// One way of calling SetPart, with the rotation count and the first angles that it must produce.
struct TRotationCase
{
    const char* why;
    int32_t kind;
    int32_t holes;
    double step;
    int32_t count;
    std::vector<double> angles; // the first entries of the requested-angle table
};

TEST(TrueShapeOptimizer, SetPartDerivesRotationsFromTheStep)
{
    // The count is 360 divided by the step and cut to a whole number: 360 / 100 = 3.6 gives 3, and
    // 360 / 400 = 0.9 gives 0. Negative steps, and steps such as 5e-7 that lie within the default
    // precision of 1e-6, give a single rotation. A circle without holes looks the same at any
    // angle, but a hole makes its rotation matter.
    const std::vector<TRotationCase> cases = {
        {"step 0: one rotation at 0", 0, 0, 0.0, 1, {0.0}},
        {"step within precision of 0: one rotation", 0, 0, 5e-7, 1, {0.0}},
        {"negative step: one rotation", 0, 0, -30.0, 1, {0.0}},
        {"step 90: four", 0, 0, 90.0, 4, {0.0, 90.0, 180.0, 270.0}},
        {"step 45: eight", 0, 0, 45.0, 8, {0.0, 45.0, 90.0}},
        {"step 100: three, truncated", 0, 0, 100.0, 3, {0.0, 100.0, 200.0}},
        {"step 400: none (the run gives it one)", 0, 0, 400.0, 0, {}},
        {"circle without holes: always one", 1, 0, 45.0, 1, {0.0}},
        {"circle with a hole follows the step", 1, 1, 90.0, 4, {0.0, 90.0, 180.0, 270.0}},
    };
    for (const TRotationCase& c : cases)
    {
        TTrueShapeOptimizer o;
        o.set_NumberOfParts(1);
        // A polygon gets three vertices and a circle none. The vertices are not filled in, because
        // the rotations do not depend on them.
        o.SetPart(0, c.kind, c.kind == 0 ? 3 : 0, c.holes, 0, 0, 1, 1, 1, 1, c.step, 0, 0);
        int32_t kind = -1, vertices = -1, holes = -1, count = -1, reserved = -1;
        double cx = 0, cy = 0, r = 0, step = k_sentinel, rx = 0, ry = 0;
        uint8_t mirror = 9;
        uint64_t user = 0;
        o.GetPart(0, kind, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
        // GetPart returns the step as it was given, even a negative one that did not produce a
        // series of angles.
        EXPECT_DOUBLE_EQ(c.step, step) << c.why;
        EXPECT_EQ(0, reserved) << c.why;
        // GetPart2 has the same outputs, except that it gives the number of rotations in place of
        // the step.
        o.GetPart2(0, kind, vertices, cx, cy, r, holes, count, rx, ry, mirror, reserved, user);
        EXPECT_EQ(c.count, count) << c.why;
        for (size_t i = 0; i < c.angles.size(); i++)
        {
            double angle = k_sentinel;
            o.GetPartRotation(0, static_cast<int32_t>(i), angle);
            EXPECT_DOUBLE_EQ(c.angles[i], angle) << c.why << " entry " << i;
        }
        double beyond = k_sentinel;
        // Valid entries end at count - 1. For the step of 400 this index is 0, since the table has
        // no valid entry.
        o.GetPartRotation(0, c.count, beyond);
        EXPECT_DOUBLE_EQ(0.0, beyond) << c.why << ": reading past the count gives 0";
    }
}

TEST(TrueShapeOptimizer, SetPart2TakesAnExplicitRotationList)
{
    // Requests below 1 must give one rotation, and 3 must be kept.
    for (int32_t requested : {0, -3, 3})
    {
        TTrueShapeOptimizer o;
        o.set_NumberOfParts(2);
        o.SetPart2(1, 0, 3, 0, requested, 1, 0, 7, 0, 0, 0, 1, 2);
        int32_t kind = -1, vertices = -1, holes = -1, count = -1, reserved = -1;
        double cx = 0, cy = 0, r = 0, step = k_sentinel, rx = 0, ry = 0;
        uint8_t mirror = 9;
        uint64_t user = 0;
        o.GetPart2(1, kind, vertices, cx, cy, r, holes, count, rx, ry, mirror, reserved, user);
        const int32_t expected = requested >= 1 ? requested : 1;
        EXPECT_EQ(expected, count) << requested;
        for (int32_t i = 0; i < expected; i++)
            o.SetPartRotation(1, i, 15.0 * (i + 1));
        o.SetPartRotation(1, expected, 99.0); // past the count: ignored
        double angle = 0;
        // The last valid entry is 15 for one rotation and 45 for three, so the angle of 99 was not
        // stored over it.
        o.GetPartRotation(1, expected - 1, angle);
        EXPECT_DOUBLE_EQ(15.0 * expected, angle);
        o.GetPart(1, kind, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
        // A part with an explicit list has no step, so GetPart reports 0.
        EXPECT_DOUBLE_EQ(0.0, step);
        EXPECT_EQ(1, mirror);
        EXPECT_DOUBLE_EQ(1.0, rx);
        EXPECT_DOUBLE_EQ(2.0, ry);
    }
}

TEST(TrueShapeOptimizer, PartOutlineAndHolesReadBackAsDefined)
{
    TTrueShapeOptimizer o;
    o.set_NumberOfParts(2);
    // The part has index 1 rather than 0, so a getter that ignores the index would read the wrong
    // part.
    DefineSquarePart(o, 1, 90);
    // The value fills the upper and the lower half of 64 bits, so cutting it to 32 bits or passing
    // it through a double would change it.
    const uint64_t big = 0xFEDCBA9876543210ull;
    // Vertex 3 keeps its place and gets the large user value instead of 13.
    o.SetPartVertex(1, 3, big, 0, 10);

    int32_t kind = -1, vertices = -1, holes = -1, reserved = -1;
    double cx = k_sentinel, cy = k_sentinel, r = k_sentinel, step = 0, rx = 0, ry = 0;
    uint8_t mirror = 0;
    uint64_t user = 0;
    o.GetPart(1, kind, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(4, vertices);
    EXPECT_DOUBLE_EQ(0.0, r);
    EXPECT_EQ(2, holes);
    EXPECT_EQ(901u, user);

    double x = 0, y = 0;
    o.GetPartVertex(1, 3, x, y, user);
    EXPECT_DOUBLE_EQ(10.0, y);
    EXPECT_EQ(big, user);

    uint8_t is_arc = 9, dir = 9;
    // An arc is stored on the vertex where it starts, so edge 2 runs from vertex 2 to vertex 3.
    // Its user value 55 is separate from the vertex's value 12.
    o.GetPartArc(1, 2, is_arc, cx, cy, dir, user);
    EXPECT_EQ(1, is_arc);
    EXPECT_DOUBLE_EQ(5.0, cx);
    EXPECT_EQ(55u, user);
    o.SetPartVertex(1, 2, 12, 10, 10); // setting the vertex again makes its edge straight
    o.GetPartArc(1, 2, is_arc, cx, cy, dir, user);
    EXPECT_EQ(0, is_arc);

    // The vertex count starts at -1 so that a write by the circle hole would be seen.
    int32_t hole_kind = -1, hole_vertices = -1;
    uint8_t fill = 9;
    double hx = k_sentinel, hy = k_sentinel, hr = k_sentinel;
    o.GetPartHole(1, 0, hole_kind, hole_vertices, hx, hy, hr, fill, user);
    EXPECT_EQ(1, hole_kind);
    EXPECT_EQ(-1, hole_vertices) << "a circle hole leaves the vertex count untouched";
    EXPECT_DOUBLE_EQ(1.0, hr);
    EXPECT_EQ(1, fill);
    EXPECT_EQ(301u, user);
    o.GetPartHole(1, 1, hole_kind, hole_vertices, hx, hy, hr, fill, user);
    EXPECT_EQ(0, hole_kind);
    EXPECT_EQ(3, hole_vertices);
    EXPECT_EQ(0, fill);
    o.GetPartHoleVertex(1, 1, 1, x, y, user);
    EXPECT_DOUBLE_EQ(8.0, x);
    EXPECT_EQ(22u, user);
    o.GetPartHoleArc(1, 1, 2, is_arc, cx, cy, dir, user);
    EXPECT_EQ(1, is_arc);
    EXPECT_EQ(1, dir);
    EXPECT_EQ(66u, user);

    // Areas and boxes are filled by a run only.
    double area = k_sentinel;
    o.GetPartArea(1, area);
    // The 0 replaces the preset value, so the getter does write, but no area has been computed
    // yet.
    EXPECT_DOUBLE_EQ(0.0, area);
}

TEST(TrueShapeOptimizer, BadIndicesAndWrongKindsWriteNothing)
{
    TTrueShapeOptimizer o;
    o.set_NumberOfParts(2);
    DefineSquarePart(o, 0, 0);
    o.SetPart(1, 1, 0, 0, 0, 0, 5, 2, 3, 4, 0, 0, 0); // a circle part

    double x = k_sentinel, y = k_sentinel, cx = k_sentinel, cy = k_sentinel, r = k_sentinel;
    uint64_t user = 777;
    uint8_t is_arc = 9, dir = 9, fill = 9;
    int32_t kind = -7, vertices = -7;
    // All reads share the same outputs, and none of them may write. The checks follow each read,
    // so the first failure names the case that caused it.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"part -1", [&] { o.GetPartVertex(-1, 0, x, y, user); }},
        {"part past the count", [&] { o.GetPartVertex(2, 0, x, y, user); }},
        {"vertex past the outline", [&] { o.GetPartVertex(0, 4, x, y, user); }},
        {"vertex of a circle part", [&] { o.GetPartVertex(1, 0, x, y, user); }},
        {"arc of a circle part", [&] { o.GetPartArc(1, 0, is_arc, cx, cy, dir, user); }},
        {"hole past the count", [&] { o.GetPartHole(0, 2, kind, vertices, cx, cy, r, fill, user); }},
        {"vertex of a circle hole", [&] { o.GetPartHoleVertex(0, 0, 0, x, y, user); }},
        {"stock without table", [&] { o.GetStockVertex(0, 0, x, y, user); }},
    };
    for (const auto& read : reads)
    {
        read.second();
        EXPECT_DOUBLE_EQ(k_sentinel, x) << read.first;
        EXPECT_DOUBLE_EQ(k_sentinel, cx) << read.first;
        EXPECT_EQ(777u, user) << read.first;
        EXPECT_EQ(9, is_arc) << read.first;
        EXPECT_EQ(-7, kind) << read.first;
    }
    double area = k_sentinel;
    // The area getter differs from the readers above: it writes 0 for a bad index instead of
    // leaving the output alone.
    o.GetPartArea(5, area);
    EXPECT_DOUBLE_EQ(0.0, area) << "a bad index gives the stated default";

    // Setters with bad input change nothing.
    o.SetPart(0, 0, -1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    // Negative vertex and hole counts are refused before the old definition is discarded, so part
    // 0 keeps its four vertices and two holes.
    o.SetPart(0, 0, 3, -2, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    // Part 1 is a circle and has no vertex to set.
    o.SetPartVertex(1, 0, 1, 5, 5);
    // Part 0 has holes 0 and 1, so index 5 is ignored and does not extend the list.
    o.SetPartHole(0, 5, 0, 3, 0, 0, 0, 0, 0);
    int32_t holes = 0, reserved = 0;
    double step = 0, rx = 0, ry = 0;
    uint8_t mirror = 0;
    o.GetPart(0, kind, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(4, vertices);
    EXPECT_EQ(2, holes);
    o.GetPart(1, kind, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, vertices);
    // The circle still has the radius and centre from its definition, although a vertex was
    // offered to it.
    EXPECT_DOUBLE_EQ(4.0, r);
    EXPECT_DOUBLE_EQ(2.0, cx);
}

TEST(TrueShapeOptimizer, StocksReadBackAsDefined)
{
    TTrueShapeOptimizer o;
    o.set_NumberOfStocks(2);
    // Stock 0 is a polygon with four vertices, one hole, priority 3 and user value 500.
    o.SetStock(0, 0, 4, 1, 3, 500, 0, 0, 0, 0);
    o.SetStockVertex(0, 0, 1, 0, 0);
    o.SetStockVertex(0, 1, 2, 100, 0);
    o.SetStockVertex(0, 2, 3, 100, 50);
    o.SetStockVertex(0, 3, 4, 0, 50);
    // The edge from (100, 0) to (100, 50) becomes an arc. Its centre (120, 25) is equally far from
    // both ends, and the call follows the vertices for the same reason as with parts.
    o.SetStockArc(0, 1, 0, 8, 120, 25);
    o.SetStockHole(0, 0, 1, 0, 600, 50, 25, 5, 1.5);
    // Stock 1 is a circle with its own trim of 2.5, so kind, radius and trim can be checked
    // against stock 0.
    o.SetStock(1, 1, 0, 0, 0, 501, 40, 40, 40, 2.5);

    int32_t kind = -1, vertices = -1, holes = -1, priority = -1;
    double cx = 0, cy = 0, r = 0, trim = 0;
    uint64_t user = 0;
    o.GetStock(0, kind, vertices, cx, cy, r, holes, trim, priority, user);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(4, vertices);
    EXPECT_EQ(1, holes);
    EXPECT_EQ(3, priority);
    EXPECT_EQ(500u, user);
    o.GetStock(1, kind, vertices, cx, cy, r, holes, trim, priority, user);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, vertices);
    EXPECT_DOUBLE_EQ(40.0, r);
    EXPECT_DOUBLE_EQ(2.5, trim);

    double x = 0, y = 0, hole_trim = 0;
    o.GetStockVertex(0, 2, x, y, user);
    EXPECT_DOUBLE_EQ(100.0, x);
    EXPECT_DOUBLE_EQ(50.0, y);
    // The flag starts at 0 here, because the edge is an arc and the reader must turn it to 1.
    uint8_t is_arc = 0, dir = 9;
    o.GetStockArc(0, 1, is_arc, cx, cy, dir, user);
    EXPECT_EQ(1, is_arc);
    EXPECT_DOUBLE_EQ(120.0, cx);
    EXPECT_EQ(8u, user);
    int32_t hole_kind = -1, hole_vertices = -1;
    o.GetStockHole(0, 0, hole_kind, hole_vertices, cx, cy, r, hole_trim, user);
    EXPECT_EQ(1, hole_kind);
    EXPECT_DOUBLE_EQ(5.0, r);
    EXPECT_DOUBLE_EQ(1.5, hole_trim);
    EXPECT_EQ(600u, user);
    // GetStockHole has no output for this flag, so it is read from the engine directly.
    EXPECT_EQ(0, o.engine.stocks.stocks[0].holes[0].AllowFillHole) << "a stock hole never takes parts";

    // Defining a stock again discards what was given for it.
    o.SetStock(0, 0, 3, 0, 0, 502, 0, 0, 0, 0);
    o.GetStock(0, kind, vertices, cx, cy, r, holes, trim, priority, user);
    EXPECT_EQ(3, vertices);
    EXPECT_EQ(0, holes);
    // Hole 0 existed before the stock was defined again. The preset -9 must survive, which shows
    // that the old hole can no longer be reached.
    hole_kind = -9;
    o.GetStockHole(0, 0, hole_kind, hole_vertices, cx, cy, r, hole_trim, user);
    EXPECT_EQ(-9, hole_kind);
}

} // namespace
