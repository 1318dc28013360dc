/*
 * Checks the part record from its defaults through areas, equality, rotation lookups and duplicate
 * detection to deep copies and XML output. The helpers fill a part by hand with heap shapes and
 * requested angles, and Prepare adds rotation slots and an orientation table with chosen boxes.
 * Filling starts with Clear, so one part can be refilled within a test and holes are added
 * afterwards. Comparisons take a tolerance, which the tests pass as k_tol.
 */
#include "nesting/nest_part.h"

#include "tests/support/nesting/outline_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

const double k_tol = 1e-6;

// Raw vertices as the component's setters leave them: straight edges only.
t_polygon* NewRawPolygon(const std::vector<t_point>& points)
{
    // Allocated with new because the part holds its outlines by pointer; the tests store the
    // result in a part and do not delete it themselves.
    t_polygon* p = new t_polygon(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); i++)
        p->vertices[i] = t_vertex(points[i].x, points[i].y, 0);
    return p;
}

// A complete straight-edged outline.
t_polygon Straight(const std::vector<t_point>& points)
{
    std::vector<t_outline_edge> edges;
    for (const t_point& p : points)
        edges.push_back({p.x, p.y, false, 0, 0.0, 0.0});
    return make_outline(edges);
}

// Fills a polygon part without computing its areas; a test that needs them calls ComputeAreas
// itself.
void MakePolygonPart(TNestPart& part, const std::vector<t_point>& points, const std::vector<double>& angles)
{
    part.Clear();
    part.type = 0;
    part.initial_polygon = NewRawPolygon(points);
    // A second allocation, so that the initial and the oriented outline do not share one polygon.
    part.oriented_polygon = NewRawPolygon(points);
    part.num_rotations = static_cast<int32_t>(angles.size());
    // The array must exist before the angles are written into it.
    part.AllocateRequestedAngles(part.num_rotations);
    for (size_t i = 0; i < angles.size(); i++)
        part.requested_angles[i] = angles[i];
}

// Leaves the part with exactly one hole, replacing any array it had. Call it after
// MakePolygonPart, which clears the part first.
void AddCircleHole(TNestPart& part, double cx, double cy, double r)
{
    delete[] part.holes;
    part.num_holes = 1;
    part.holes = new t_item_shape[1];
    part.holes[0].shape.circle = new t_circle(cx, cy, r);
}

// An unfilled record has type 0xFF, distinct from the 0 and 1 that the helpers set for polygons
// and circles.
TEST(NestPart, NewRecord)
{
    TNestPart part;
    EXPECT_EQ(part.type, 0xFF);
    EXPECT_EQ(part.UserDefinedData, -1);
    EXPECT_EQ(part.index, -1);
    EXPECT_EQ(part.num_positions_2x, 1);
    EXPECT_EQ(part.num_positions_1x, 0);
    EXPECT_EQ(part.index_grid, nullptr);
}

TEST(NestPart, ComputeAreas)
{
    TNestPart circle;
    circle.type = 1;
    circle.initial_circle = new t_circle(0.0, 0.0, 1.0);
    // With the stored area zeroed, the expected pi has to be worked out from the radius. The hole
    // of radius 0.5 then takes 0.25 pi off the net area only.
    circle.initial_circle->area = 0.0;
    AddCircleHole(circle, 0.2, 0.0, 0.5);
    circle.ComputeAreas(k_tol);
    EXPECT_DOUBLE_EQ(circle.perimeter, 6.283185307179586);
    EXPECT_NEAR(circle.area_without_holes, M_PI, 1e-12);
    EXPECT_NEAR(circle.area, M_PI - 0.25 * M_PI, 1e-12) << "holes are subtracted";

    TNestPart square;
    // The corners run clockwise, so the signed area is -4 while the net area is reported as 4.
    MakePolygonPart(square, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, {0.0});
    square.ComputeAreas(k_tol);
    EXPECT_NEAR(square.area_without_holes, -4.0, 1e-12) << "a clockwise outline keeps its sign";
    EXPECT_NEAR(square.area, 4.0, 1e-12);
    EXPECT_NEAR(square.perimeter, 8.0, 1e-12);

    // A half disc whose arc was given only by its centre, as the setters leave it.
    TNestPart half;
    // Two vertices are enough: the arc runs from (1, 0) over (0, 1) to (-1, 0), and a straight
    // edge of length 2 closes it. That gives the perimeter pi + 2, the area pi / 2 and a box top
    // at 1.
    MakePolygonPart(half, {{1, 0}, {-1, 0}}, {0.0});
    t_arc& arc = half.initial_polygon->arcs[0];
    arc.is_arc = 1;
    arc.direction = 0;
    arc.centre = t_point(0, 0);
    half.ComputeAreas(k_tol);
    EXPECT_NEAR(half.area, M_PI / 2, 1e-9) << "the arc is repaired from its vertices";
    EXPECT_NEAR(half.perimeter, M_PI + 2.0, 1e-9);
    EXPECT_NEAR(half.initial_polygon->box.max.y, 1.0, 1e-9);
}

TEST(NestPart, EqualsAndTheRotationCentre)
{
    TNestPart a, b;
    MakePolygonPart(a, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {0.0, 90.0});
    MakePolygonPart(b, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {0.0, 90.0});
    // Only the rotation centres differ, 1 against 3, so the mode argument alone decides the first
    // two results.
    a.rot_center_x = 1.0;
    b.rot_center_x = 3.0;
    a.ComputeAreas(k_tol);
    b.ComputeAreas(k_tol);
    EXPECT_TRUE(a.Equals(b, 1, k_tol)) << "box-centre mode ignores the given centre";
    EXPECT_FALSE(a.Equals(b, 0, k_tol)) << "mode 0 rotates about the given centre";

    // From here one property changes at a time and is put back or matched before the next, so each
    // refusal has a single cause.
    b.rot_center_x = 1.0;
    EXPECT_TRUE(a.Equals(b, 0, k_tol));
    b.requested_angles[1] = 180.0;
    EXPECT_FALSE(a.Equals(b, 1, k_tol)) << "different rotations";
    b.requested_angles[1] = 90.0;
    b.allow_mirror = 1;
    EXPECT_FALSE(a.Equals(b, 1, k_tol)) << "different mirroring";
    b.allow_mirror = 0;
    AddCircleHole(b, 1, 1, 0.5);
    EXPECT_FALSE(a.Equals(b, 1, k_tol)) << "different hole count";
    AddCircleHole(a, 1, 1, 0.5);
    EXPECT_TRUE(a.Equals(b, 1, k_tol));
    a.holes[0].shape.circle->radius = 0.4;
    EXPECT_FALSE(a.Equals(b, 1, k_tol)) << "different hole";

    TNestPart c;
    MakePolygonPart(c, {{0, 0}, {4, 0}, {4, 3}, {0, 2}}, {0.0, 90.0});
    c.ComputeAreas(k_tol);
    EXPECT_FALSE(c.Equals(a, 1, k_tol)) << "different outline";
    // The empty part still has type 0xFF and no outline, and comparing it must simply give false.
    TNestPart empty;
    EXPECT_FALSE(empty.Equals(c, 1, k_tol));
}

// A step of 90 gives 360 / 90 = 4 rotations at 0, 90, 180 and 270; a step of 0 gives the single
// angle 0 and avoids the division. The hole at (7, 5) lies off the circle's centre (5, 5), so
// turning the part moves it.
void MakeCirclePart(TNestPart& part, double step, uint8_t mirror, bool holed)
{
    part.Clear();
    part.type = 1;
    part.initial_circle = new t_circle(5.0, 5.0, 5.0);
    part.rotation_step = step;
    part.allow_mirror = mirror;
    part.num_rotations = step > 0.0 ? static_cast<int32_t>(360.0 / step) : 1;
    part.AllocateRequestedAngles(part.num_rotations);
    for (int32_t i = 0; i < part.num_rotations; i++)
        part.requested_angles[i] = i * step;
    if (holed)
        AddCircleHole(part, 7.0, 5.0, 1.0);
}

// Equal parts share their orientation tables, so circles differ by what
// their tables hold: the mirroring always, the rotations when a hole turns
// with them.
TEST(NestPart, EqualCirclesHaveTheSameOrientations)
{
    struct Case
    {
        const char* why;
        double step_a, step_b;
        uint8_t mirror_a, mirror_b;
        bool holed;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"alike", 90, 90, 1, 1, false, true},
        {"one may be mirrored", 0, 0, 1, 0, false, false},
        {"other steps: a circle looks the same in every rotation", 90, 0, 0, 0, false, true},
        {"holed, alike", 90, 90, 0, 0, true, true},
        {"holed, one may be mirrored", 0, 0, 0, 1, true, false},
        {"holed, other steps turn the hole otherwise", 90, 0, 0, 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TNestPart a, b;
        MakeCirclePart(a, c.step_a, c.mirror_a, c.holed);
        MakeCirclePart(b, c.step_b, c.mirror_b, c.holed);
        // Asked both ways round, since equality must not depend on which part is the caller.
        EXPECT_EQ(c.equal, a.Equals(b, 1, k_tol));
        EXPECT_EQ(c.equal, b.Equals(a, 1, k_tol));
    }
}

// A prepared part whose kept rotations have normalised boxes of the given sizes
// and whose orientation table lists the given rotations.
void Prepare(TNestPart& part, const std::vector<std::pair<double, double>>& sizes,
             const std::vector<double>& angles, const std::vector<int32_t>& table)
{
    // The triangle is only a filler; the boxes that matter to the searches are set by hand below.
    MakePolygonPart(part, {{0, 0}, {1, 0}, {1, 1}}, angles);
    part.AllocateRotationSlots(static_cast<int32_t>(sizes.size()));
    // Replaces the count taken from the angles, because a case may list a different number of
    // boxes; rotations without an angle get 0.
    part.num_rotations = static_cast<int32_t>(sizes.size());
    for (size_t r = 0; r < sizes.size(); r++)
    {
        part.normalised_polygons[r].box = t_bounding_box(sizes[r].first, sizes[r].second);
        part.absolute_angles[r] = r < angles.size() ? angles[r] : 0.0;
    }
    part.allow_mirror = 1;
    part.AllocateOrientationTables();
    for (size_t j = 0; j < table.size(); j++)
    {
        part.index_grid[j].relative_rotation_index = table[j];
        // Odd entries are mirrored, so a table such as {0, 0, 1, 1} holds each rotation plain and
        // then mirrored.
        part.index_grid[j].mirrored = j % 2;
    }
    // Set after the allocation, so the count of entries in use is the length of the given table.
    part.num_positions_1x = static_cast<int32_t>(table.size());
}

TEST(NestPart, FindLowestAndNarrowestRotation)
{
    TNestPart part;
    // The heights 5, 3 and 3 + k_tol / 2 make rotations 1 and 2 tie for lowest, and the earlier
    // one wins. The widths 4, 6 and 2 make rotation 2 the narrowest. The results are table
    // entries, not rotations: rotation 1 first appears at entry 2 and rotation 2 at entry 4.
    Prepare(part, {{4, 5}, {6, 3}, {2, 3 + k_tol / 2}}, {0, 90, 180}, {0, 0, 1, 1, 2, 2});
    EXPECT_EQ(part.FindLowestRotation(k_tol), 2)
        << "second rotation, ties keep the earliest, first entry is 2";
    EXPECT_EQ(part.FindNarrowestRotation(k_tol), 4) << "third rotation is narrowest";

    // Rotation 1 is lowest with 3 against 5, but the table lists only rotation 0.
    Prepare(part, {{4, 5}, {6, 3}}, {0, 90}, {0, 0});
    EXPECT_EQ(part.FindLowestRotation(k_tol), 1) << "no entry for the rotation: the rotation index itself";

    // Rotation 0 is narrowest and stands at entries 0 and 1; the answer is 1 because entry 0 is
    // not looked at.
    Prepare(part, {{1, 5}, {6, 3}}, {0, 90}, {0, 0, 1});
    EXPECT_EQ(part.FindNarrowestRotation(k_tol), 1) << "the mapping search starts at the second entry";

    Prepare(part, {{1, 5}}, {0}, {0});
    EXPECT_EQ(part.FindLowestRotation(k_tol), 0);
    EXPECT_EQ(part.FindNarrowestRotation(k_tol), 0) << "fewer than two positions: unmapped";
}

TEST(NestPart, FindRotationByStep)
{
    TNestPart part;
    // The table maps each entry to the rotation of the same number, so entries and rotations can
    // be read alike below.
    Prepare(part, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {0, 90, 180, 270}, {0, 1, 2, 3});
    // Undoes the mirroring that Prepare gives to odd entries, leaving all four entries plain.
    for (int32_t j = 0; j < 4; j++)
        part.index_grid[j].mirrored = 0;
    EXPECT_EQ(part.FindRotationByStep(0, 90.0, k_tol), 1);
    // Entry 1 lies at 90 degrees, and 90 + 180 = 270 is entry 3.
    EXPECT_EQ(part.FindRotationByStep(1, 180.0, k_tol), 3);
    EXPECT_EQ(part.FindRotationByStep(0, 45.0, k_tol), -1) << "stops at the first larger angle";
    // 270 + 90 = 360 is not wrapped round to 0.
    EXPECT_EQ(part.FindRotationByStep(3, 90.0, k_tol), -1) << "nothing after the last";
    EXPECT_EQ(part.FindRotationByStep(9, 90.0, k_tol), -1) << "a bad orientation finds nothing";
    // Unlike the step search, the half turn also finds an earlier entry: from 180 degrees it gives
    // entry 0.
    EXPECT_EQ(part.FindHalfTurn(2, 4), 0) << "0 + 180 is the angle of rotation 2";
}

TEST(NestPart, DuplicateRotations)
{
    TNestPart part;
    MakePolygonPart(part, {{0, 0}, {1, 0}, {1, 1}}, {0, 90, 180});
    part.AllocateRotationSlots(3);
    const t_polygon square = Straight({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const t_polygon rect = Straight({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    part.normalised_polygons[0] = square;
    part.normalised_polygons[1] = rect;
    // The same corners in the same direction, begun at (2, 0) instead of (0, 0); the comparison
    // must not depend on the starting vertex.
    part.normalised_polygons[2] = Straight({{2, 0}, {2, 2}, {0, 2}, {0, 0}});
    EXPECT_FALSE(part.IsDuplicateRotation(1, k_tol));
    EXPECT_TRUE(part.IsDuplicateRotation(2, k_tol)) << "the same square started at another vertex";
    EXPECT_TRUE(part.HasDuplicateHoles(1, k_tol)) << "without holes every later rotation repeats";

    part.num_holes = 1;
    for (int32_t k = 0; k < 3; k++)
    {
        part.AllocateSlotHoles(k);
        // The hole's x is 0.5, 1.5 and 0.5 for the three rotations, so rotation 2 repeats rotation
        // 0 and rotation 1 repeats nothing.
        part.normalised_holes[k][0].shape.circle = new t_circle(0.5 + k % 2, 0.5, 0.25);
    }
    EXPECT_FALSE(part.HasDuplicateHoles(1, k_tol));
    EXPECT_TRUE(part.HasDuplicateHoles(2, k_tol));
    part.normalised_holes[2][0].shape.circle->centre.x = 0.7;
    EXPECT_FALSE(part.IsDuplicateRotation(2, k_tol)) << "the same outline with a moved hole";
}

TEST(NestPart, CopiesAreDeep)
{
    TNestPart part;
    MakePolygonPart(part, {{0, 0}, {3, 0}, {3, 1}}, {0, 90});
    AddCircleHole(part, 1, 0.5, 0.1);
    part.AllocateRotationSlots(2);
    // Only slot 0 gets holes; slot 1 stays null, and the copies must keep it null.
    part.AllocateSlotHoles(0);
    part.normalised_holes[0][0] = part.holes[0];
    part.normalised_polygons[1] = *part.initial_polygon;
    part.absolute_angles[1] = 90.0;
    part.AllocateOrientationTables();
    part.index_grid[1].grid_index = 7;
    part.pair_table[0].offset_x = 5;
    part.UserDefinedData = 42;

    TNestPart copy(part);
    TNestPart assigned;
    assigned = part;
    // The source is emptied before the copies are read, so a table or shape shared with it could
    // not pass the checks.
    part.Clear();
    for (const TNestPart* c : {&copy, &assigned})
    {
        EXPECT_EQ(c->type, 0);
        EXPECT_EQ(c->UserDefinedData, 42);
        ASSERT_NE(c->initial_polygon, nullptr);
        EXPECT_EQ(c->initial_polygon->vertices[1].x, 3.0);
        EXPECT_EQ(c->normalised_polygons[1].count, 3);
        EXPECT_EQ(c->absolute_angles[1], 90.0);
        ASSERT_NE(c->normalised_holes[0], nullptr);
        EXPECT_EQ(c->normalised_holes[0][0].shape.circle->radius, 0.1);
        EXPECT_EQ(c->normalised_holes[1], nullptr);
        EXPECT_EQ(c->index_grid[1].grid_index, 7);
        EXPECT_EQ(c->pair_table[0].offset_x, 5);
        EXPECT_EQ(c->requested_angles[1], 90.0);
    }
    EXPECT_EQ(part.num_positions_2x, 1) << "Clear keeps the position counts";
    EXPECT_EQ(part.type, 0xFF);
}

TEST(NestPart, WriteXmlRow)
{
    TNestPart part;
    MakePolygonPart(part, {{0, 0}, {3, 0}, {3, 1}}, {0});
    AddCircleHole(part, 1, 0.5, 0.1);
    part.rotation_step = 90.0;
    part.rot_center_x = 1.5;
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    // The quantity is the argument, not a field of the part. Lengths and angles are written with
    // six decimals, 1.5 as 1.500000.
    EXPECT_TRUE(part.WriteXmlRow(row, 5));
    EXPECT_STREQ(row.child("shape").child("main_shape").child("polygon").child("num_vertices").text().get(),
                 "3");
    EXPECT_TRUE(row.child("shape").child("holes").child("hole").child("circle"));
    EXPECT_STREQ(row.child("quantity").text().get(), "5");
    EXPECT_STREQ(row.child("rotation_step").text().get(), "90.000000");
    EXPECT_STREQ(row.child("rotation_center").child("x").text().get(), "1.500000");
    EXPECT_STREQ(row.child("color").text().get(), "16777215");
    EXPECT_STREQ(row.child("use_it").text().get(), "1");
}

} // namespace
