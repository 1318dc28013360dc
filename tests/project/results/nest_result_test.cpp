/*
 * Tests a nested sheet and the parts placed on it: the XML round trip, reader defaults, equality,
 * copies, moving and turning, lookups by index, counting parts inside holes, and the covered
 * share. Layouts are built from rectangles given as corner, length and width; full_part and
 * fill_layout give the richer ones for the file and equality tests. Outlines carry a bounding box
 * beside their geometry, and several tests are about when that box follows a move or turn. One
 * test goes through a saved project, because the counts of parts in holes are worked out on
 * loading with the precision then in force.
 */
#include "geometry/shape.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/files/project_file.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "project/job/stock_list.h"

#include "project_fixture.h"
#include "record_fixtures.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A rectangle outline, taken over by value.
t_shape rectangle(double x0, double y0, double length, double width)
{
    // The outline comes from the heap and is released when the function returns. The return copies
    // it first, so the copy must have storage of its own.
    const std::unique_ptr<t_shape> outline(new_rectangle_outline(x0, y0, length, width));
    return *outline;
}

// x0, y0 is the corner with the smallest coordinates; length runs along x and width along y,
// matching L and W of a bounding box.
struct Box
{
    double x0, y0, length, width;
};

// A placed part whose outline is the box outer, with one hole per box of holes.
t_nest_part part_with_holes(const Box& outer, const std::vector<Box>& holes)
{
    // Hole coordinates are absolute like those of the outline, not relative to its corner: a hole
    // meant to lie inside a part at (100, 50) has to start beyond that point.
    t_nest_part part;
    part.main_shape = rectangle(outer.x0, outer.y0, outer.length, outer.width);
    part.num_holes = static_cast<int32_t>(holes.size());
    part.holes = holes.empty() ? nullptr : new t_item_shape[holes.size()];
    for (size_t i = 0; i < holes.size(); ++i)
        part.holes[i].shape = rectangle(holes[i].x0, holes[i].y0, holes[i].length, holes[i].width);
    return part;
}

// Replaces the parts of the sheet and releases the former array. Each part is assigned one by one,
// so the sheet ends with holes of its own and the caller's vector may go away.
void set_pieces(t_nest_sheet& sheet, const std::vector<t_nest_part>& parts)
{
    delete[] sheet.pieces;
    sheet.num_pieces = static_cast<int32_t>(parts.size());
    sheet.pieces = parts.empty() ? nullptr : new t_nest_part[parts.size()];
    for (size_t i = 0; i < parts.size(); ++i)
        sheet.pieces[i] = parts[i];
}

// A part with every stored field set apart from its defaults.
t_nest_part full_part()
{
    // The two holes differ in size (10 x 10 and 20 x 20), so holes that change places do not go
    // unnoticed.
    t_nest_part part = part_with_holes({100, 50, 80, 60}, {{110, 60, 10, 10}, {150, 70, 20, 20}});
    part.rotated_angle = 90;
    // Set on purpose, because a newly constructed part has mirrored 1.
    part.mirrored = 0;
    part.label = "bracket";
    part.customer = "Smith";
    part.rotation_step = 45;
    part.color = 0x0000FF;
    part.inside_other_part = 3;
    // Like 0.375 and 19.5 in fill_layout, these values have exact binary forms, so they can be
    // compared without a tolerance after passing through text.
    part.offset_x = 12.5;
    part.offset_y = -3.25;
    part.index = 6;
    return part;
}

// A 1000 x 500 sheet with one hole, a part with holes and a plain part.
void fill_layout(t_nest_sheet& sheet)
{
    // Expects a sheet without holes: the hole array is assigned below without releasing an earlier
    // one. The parts, in contrast, go through set_pieces, which does release them.
    sheet.main_shape = rectangle(0, 0, 1000, 500);
    sheet.num_holes = 1;
    sheet.holes = new t_item_shape[1];
    // The temporary unique_ptr lives to the end of this statement, long enough for the circle to
    // be copied out before it is deleted.
    sheet.holes[0].shape = *std::unique_ptr<t_shape>(new_circle_outline(800, 250, 40));
    set_pieces(sheet, {full_part(), part_with_holes({300, 300, 50, 50}, {})});
    sheet.pieces[1].label = "plain";
    sheet.area_covered = 0.375;
    sheet.quantity = 2;
    sheet.accepted = 1;
    sheet.material = "Steel";
    sheet.label = "S1";
    sheet.trim = 5;
    sheet.index = 4;
    sheet.solution_cost = 19.5;
    sheet.priority = 2;
}

// Outlines and holes have to agree exactly, with a tolerance of 0. rotation_step and
// inside_other_part are left out because the writer does not store them; tests of copies check
// those two separately.
void expect_same_stored_part(const t_nest_part& a, const t_nest_part& b)
{
    EXPECT_TRUE(a.main_shape.equals(b.main_shape, 0.0));
    EXPECT_EQ(a.rotated_angle, b.rotated_angle);
    EXPECT_EQ(a.mirrored, b.mirrored);
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_STREQ(a.customer.text, b.customer.text);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.offset_x, b.offset_x);
    EXPECT_EQ(a.offset_y, b.offset_y);
    EXPECT_EQ(a.index, b.index);
    // The loop indexes both hole arrays by the count of a, so unequal counts must end the helper
    // here.
    ASSERT_EQ(a.num_holes, b.num_holes);
    for (int32_t i = 0; i < a.num_holes; ++i)
        EXPECT_TRUE(a.holes[i].equals(b.holes[i], 0.0));
}

TEST(NestPart, WriteAndReadKeepTheStoredFields)
{
    const t_nest_part part = full_part();
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("piece");
    EXPECT_EQ(part.write_xml(node), 1);
    // Fixes the order of the elements and also that nothing else is written: an added element
    // makes the list longer and fails the comparison.
    const std::vector<std::string> order = {"main_shape", "offset_x", "offset_y", "rotated_angle", "mirrored",
                                            "label",      "customer", "index",    "color",         "holes"};
    EXPECT_EQ(child_names(node), order);

    t_nest_part read;
    EXPECT_EQ(read.read_xml(node), 1);
    expect_same_stored_part(part, read);
    // Neither is written: the step belongs to the part, the count is derived.
    EXPECT_EQ(read.rotation_step, 0.0);
    EXPECT_EQ(read.inside_other_part, 0);
    // The second hole is 20 long, and its bounding box is ready after the read without a separate
    // update call.
    EXPECT_EQ(read.holes[1].shape.box.L, 20.0);
}

TEST(NestPart, ReaderDefaultsAndOlderElements)
{
    pugi::xml_document doc;
    t_nest_part part;
    // mirrored must become 0 here although a constructed part starts with 1, so the reader sets it
    // even when the element is missing.
    part.read_xml(parse_element(doc, "<piece/>"));
    EXPECT_EQ(part.mirrored, 0);
    EXPECT_EQ(part.color, 0xFFFFFF);
    EXPECT_EQ(part.index, -1);
    EXPECT_EQ(part.holes, nullptr);
    EXPECT_EQ(part.main_shape.polygon, nullptr);

    // The part is read into a second time. rotation_step and inside_other_part are accepted when
    // present, although the writer no longer puts them out, and "1x" counts as mirrored by its
    // first character.
    part.read_xml(parse_element(doc, "<piece><rotation_step>30</rotation_step><mirrored>1x</mirrored>"
                                     "<inside_other_part>2</inside_other_part></piece>"));
    EXPECT_EQ(part.rotation_step, 30.0);
    EXPECT_EQ(part.mirrored, 1);
    EXPECT_EQ(part.inside_other_part, 2);
}

// The stored count sizes the hole array, so it is held to the holes present.
TEST(NestPart, HoleCountIsBoundedByTheHolesPresent)
{
    struct Case
    {
        const char* why;
        std::string count;
        int32_t hole_elements;
        int32_t holes;
    };
    // The result is the smaller of the stored count and the hole elements present, and never below
    // 0: 2 of 3 holes are read for a count of 2, and 2 for a count of 2000000000. A missing or
    // unreadable count acts as 0, even with holes there.
    const std::vector<Case> cases = {
        {"the count as stored", "<count>2</count>", 2, 2},
        {"holes beyond the count are not read", "<count>2</count>", 3, 2},
        {"a negative count reads none", "<count>-1</count>", 2, 0},
        {"a huge count reads the holes there are", "<count>2000000000</count>", 2, 2},
        {"a count that is no number reads none", "<count>many</count>", 2, 0},
        {"no count reads none", "", 2, 0},
    };
    const std::string hole = "<hole><circle><center_x>1</center_x><center_y>0</center_y>"
                             "<radius>1</radius></circle></hole>";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string xml = "<piece><holes>" + c.count;
        for (int32_t i = 0; i < c.hole_elements; ++i)
            xml += hole;
        xml += "</holes></piece>";
        pugi::xml_document doc;
        t_nest_part part;
        part.read_xml(parse_element(doc, xml));
        EXPECT_EQ(part.num_holes, c.holes);
        EXPECT_EQ(part.holes == nullptr, c.holes == 0);
        // Looks into every hole, since a count that is right could still cover entries that were
        // never filled from the file.
        for (int32_t i = 0; i < part.num_holes; ++i)
            ASSERT_NE(part.holes[i].shape.circle, nullptr);

        t_nest_sheet sheet;
        // The same holes inside a sheet, which has to bound its count in the same way. The opening
        // tag <piece> has 7 characters and the closing one 8, so starting at 7 and taking 15 fewer
        // than the whole leaves exactly the holes element.
        sheet.read_xml(parse_element(doc, "<layout>" + xml.substr(7, xml.size() - 15) + "</layout>"));
        EXPECT_EQ(sheet.num_holes, c.holes);
    }
}

TEST(NestPart, EqualityAndCopies)
{
    struct Case
    {
        const char* why;
        void (*change)(t_nest_part&);
        bool equal;
    };
    // Offsets, index and the count of enclosing holes say nothing about equality, while
    // rotation_step does although it is not stored. Holes compare by position, so the same two in
    // another order make the part unequal. An angle of 90.1 against 90 is well beyond the
    // tolerance of 1e-6.
    const std::vector<Case> cases = {
        {"a copy", [](t_nest_part&) {}, true},
        {"other offsets, count and index",
         [](t_nest_part& p)
         {
             p.offset_x = 0;
             p.inside_other_part = 0;
             p.index = 1;
         },
         true},
        {"texts in other case", [](t_nest_part& p) { p.label = "BRACKET"; }, true},
        {"another colour", [](t_nest_part& p) { p.color = 0; }, false},
        {"not mirrored", [](t_nest_part& p) { p.mirrored = 1; }, false},
        {"another angle", [](t_nest_part& p) { p.rotated_angle = 90.1; }, false},
        {"another step", [](t_nest_part& p) { p.rotation_step = 90; }, false},
        {"a hole moved", [](t_nest_part& p) { p.holes[1].shape.translate(1, 0); }, false},
        {"holes in another order", [](t_nest_part& p) { std::swap(p.holes[0], p.holes[1]); }, false},
    };
    const t_nest_part base = full_part();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Two of the rows edit the holes of this copy in place. With a shared array they would
        // change base too, and the rows would compare it with itself.
        t_nest_part other(base);
        expect_same_stored_part(base, other);
        EXPECT_EQ(other.rotation_step, base.rotation_step);
        EXPECT_EQ(other.inside_other_part, base.inside_other_part);
        c.change(other);
        EXPECT_EQ(base.equals(other, 1e-6), c.equal);
    }
    t_nest_part assigned;
    assigned = base;
    // Self-assignment by way of a reference; an operator that released the holes before copying
    // them would fail the comparison that follows.
    t_nest_part& same = assigned;
    assigned = same;
    expect_same_stored_part(base, assigned);
    EXPECT_NE(assigned.holes, base.holes);
}

TEST(NestPart, MovesAndTurnsOutlineAndHoles)
{
    t_nest_part part = part_with_holes({0, 0, 100, 50}, {{10, 10, 20, 20}});
    part.rotated_angle = 30;
    // Moves the outline, the holes and the box together: the hole's first corner goes from y 10 to
    // 17, and the box's left edge from 0 to 5.
    part.translate(5, 7);
    EXPECT_EQ(part.main_shape.polygon->vertices[0].x, 5.0);
    EXPECT_EQ(part.holes[0].shape.polygon->vertices[0].y, 17.0);
    EXPECT_EQ(part.main_shape.box.min.x, 5.0);

    // A positive angle turns counter-clockwise. The corner at (105, 7) lies 100 to the right of
    // the pivot and lands 100 above it, at (5, 107). The hole's corner at (15, 17) is (10, 10)
    // from the pivot, which becomes (-10, 10), so its x is -5.
    part.rotate(t_point(5, 7), 90);
    EXPECT_NEAR(part.main_shape.polygon->vertices[1].x, 5.0, 1e-9);
    EXPECT_NEAR(part.main_shape.polygon->vertices[1].y, 107.0, 1e-9);
    EXPECT_NEAR(part.holes[0].shape.polygon->vertices[0].x, -5.0, 1e-9);
    // The turn is the caller's to record; the boxes are not refreshed.
    EXPECT_EQ(part.rotated_angle, 30.0);
    EXPECT_EQ(part.main_shape.box.L, 100.0);
    EXPECT_EQ(part.main_shape.box.W, 50.0);
}

TEST(NestPart, AHandTurnTurnsTheAngleAndTheBoxesWithThePart)
{
    // Unlike rotate, turn_by_hand records the new angle and refreshes the boxes, so its expected
    // values include both.
    struct turn
    {
        const char* why;
        double angle_before, turn, angle_after;
        double length, width; // of the outline's box afterwards
    };
    // The angle is kept from 0 up to below 360: 270 + 90 gives 0, 30 + 720 gives 30, and 0 - 90
    // gives 270. A quarter turn either way swaps the sides of the box, 100 x 50 becoming 50 x 100.
    const std::vector<turn> turns = {
        {"a quarter turn from the run's angle", 0, 90, 90, 50, 100},
        {"a turn past a whole one wraps", 270, 90, 0, 50, 100},
        {"two whole turns keep the angle", 30, 720, 30, 100, 50},
        {"a turn back below 0 wraps", 0, -90, 270, 50, 100},
    };
    for (const turn& c : turns)
    {
        SCOPED_TRACE(c.why);
        t_nest_part part = part_with_holes({0, 0, 100, 50}, {{10, 10, 20, 30}});
        part.rotated_angle = c.angle_before;
        part.turn_by_hand(t_point(50, 25), c.turn);
        EXPECT_NEAR(c.angle_after, part.rotated_angle, 1e-9);
        EXPECT_NEAR(c.length, part.main_shape.box.L, 1e-9);
        EXPECT_NEAR(c.width, part.main_shape.box.W, 1e-9);
        // The hole's box is its outline's, wherever the turn took it.
        t_shape hole(part.holes[0].shape);
        // Recomputed on a copy, to have a box that surely fits the outline. Refreshing the part's
        // own hole instead would hide a box left stale by the turn.
        hole.update_bounding_box();
        EXPECT_NEAR(hole.box.min.x, part.holes[0].shape.box.min.x, 1e-9);
        EXPECT_NEAR(hole.box.min.y, part.holes[0].shape.box.min.y, 1e-9);
        EXPECT_NEAR(hole.box.L, part.holes[0].shape.box.L, 1e-9);
    }
}

// Regression: the part's properties moved its box to the corner typed and
// then turned it about its middle, so a 100 x 40 part given Min X 500, Min Y
// 400 and a quarter turn landed with its box at (530, 370).
TEST(NestPart, PlacingByHandPutsTheBoxAtTheCornerTypedTurnedAsTyped)
{
    struct placing
    {
        const char* why;
        double min_x, min_y, angle;
        double angle_after;
        double length, width;  // of the outline's box afterwards
        double hole_x, hole_y; // the hole's box corner afterwards
    };
    // A 100 x 40 part at (0, 0) with a 20 x 20 hole at (10, 10); a quarter
    // turn counter-clockwise brings the hole to (10, 10) from the box's
    // corner again, 40 across by 100 down.
    const std::vector<placing> placings = {
        {"a new corner and a quarter turn", 500, 400, 90, 90, 40, 100, 510, 410},
        {"the corner and angle it has leave it where it is", 0, 0, 0, 0, 100, 40, 10, 10},
        {"a new corner alone moves it", 12.5, -7, 0, 0, 100, 40, 22.5, 3},
        {"an angle beyond a whole turn is kept within one", 500, 400, 450, 90, 40, 100, 510, 410},
        {"a negative angle too", 500, 400, -90, 270, 40, 100, 510, 470},
    };
    for (const placing& c : placings)
    {
        SCOPED_TRACE(c.why);
        t_nest_part part = part_with_holes({0, 0, 100, 40}, {{10, 10, 20, 20}});
        // The corner given is that of the box after the turn. For -90 the hole, 10 to 30 along the
        // 100 side, is counted from the other end: 100 - 30 = 70 up from the corner, so it lies at
        // (500 + 10, 400 + 70) = (510, 470). The angle is recorded as 270.
        part.place_by_hand(c.min_x, c.min_y, c.angle);
        EXPECT_NEAR(c.min_x, part.main_shape.box.min.x, 1e-9);
        EXPECT_NEAR(c.min_y, part.main_shape.box.min.y, 1e-9);
        EXPECT_NEAR(c.length, part.main_shape.box.L, 1e-9);
        EXPECT_NEAR(c.width, part.main_shape.box.W, 1e-9);
        EXPECT_NEAR(c.angle_after, part.rotated_angle, 1e-9);
        EXPECT_NEAR(c.hole_x, part.holes[0].shape.box.min.x, 1e-9);
        EXPECT_NEAR(c.hole_y, part.holes[0].shape.box.min.y, 1e-9);
    }
}

TEST(NestPart, PartByIndex)
{
    t_parts_list parts;
    t_part first;
    first.label = "first";
    t_part second;
    second.label = "second";
    parts.append(first);
    parts.append(second);

    struct Case
    {
        const char* why;
        int32_t index;
        bool found;
    };
    // Indexes count from 0 and -1 stands for no part. With two parts in the list, 1 is the last
    // valid index and 2 the first one beyond it.
    const std::vector<Case> cases = {
        {"no part", -1, false},
        {"the second", 1, true},
        {"past the end", 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_part placed;
        placed.index = c.index;
        t_part out;
        // Marks the output, so a failed lookup can be seen to leave the caller's record as it was.
        out.label = "untouched";
        EXPECT_EQ(placed.get_part(parts, out), c.found);
        EXPECT_STREQ(out.label.text, c.found ? "second" : "untouched");
        EXPECT_EQ(placed.is_part(second, parts), c.found);
        // Holds in each row: index 1 points to the other part, and an index without a part matches
        // nothing.
        EXPECT_FALSE(placed.is_part(first, parts));
    }

    t_stock_list stock;
    t_stock_item item;
    item.label = "sheet";
    stock.append(item);
    t_nest_sheet sheet;
    t_stock_item out;
    // A new sheet has index -1 and so no stock item, even though the list has one. The output
    // stays empty until index 0 is set.
    EXPECT_FALSE(sheet.get_stock_item(stock, out));
    EXPECT_TRUE(out.label.is_empty());
    sheet.index = 0;
    EXPECT_TRUE(sheet.get_stock_item(stock, out));
    EXPECT_STREQ(out.label.text, "sheet");
}

TEST(NestPart, ShapeFromTheEditorsList)
{
    t_shape_list list;
    t_nest_part part;
    // An empty list is not an error: the call still returns 1 and the part is left without an
    // outline.
    EXPECT_EQ(part.set_shape_from_list(list.entries), 1);
    EXPECT_EQ(part.main_shape.polygon, nullptr);

    // The small rectangle comes first and lies at x 200, outside the large one. The large one
    // still becomes the outline and the small one its hole, so neither the order in the list nor
    // lying inside decides here.
    for (t_shape* outline : {new_rectangle_outline(200, 0, 20, 20), new_rectangle_outline(0, 0, 100, 100)})
    {
        t_shape_list_entry* entry = new t_shape_list_entry();
        entry->shape = outline;
        list.entries.append(entry);
    }
    EXPECT_EQ(part.set_shape_from_list(list.entries), 1);
    ASSERT_NE(part.main_shape.polygon, nullptr);
    EXPECT_EQ(part.main_shape.box.L, 100.0);
    ASSERT_EQ(part.num_holes, 1);
    EXPECT_EQ(part.holes[0].shape.box.L, 20.0);
    EXPECT_EQ(part.holes[0].shape.box.min.x, 200.0);
}

TEST(NestSheet, CountsPartsInOtherPartsHoles)
{
    // P (10 x 10 at 50, 50) lies in the one hole of Q and in both holes of R;
    // S lies in its own hole only; T lies on the open sheet.
    t_nest_sheet sheet;
    // Parts are counted by enclosing part and not by hole: P gets 1 for Q and 1 for R, whose two
    // holes both contain it, which makes 2 and not 3. The hole around S belongs to S itself and
    // adds nothing.
    set_pieces(sheet, {
                          part_with_holes({50, 50, 10, 10}, {}),
                          part_with_holes({0, 0, 200, 200}, {{40, 40, 30, 30}}),
                          part_with_holes({0, 0, 210, 210}, {{45, 45, 20, 20}, {30, 30, 50, 50}}),
                          part_with_holes({300, 300, 10, 10}, {{290, 290, 30, 30}}),
                          part_with_holes({500, 500, 10, 10}, {}),
                      });
    // Filled with a wrong count first, because the method has to start again from 0 and not add to
    // what an earlier call left.
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        sheet.pieces[i].inside_other_part = 7;
    sheet.count_parts_in_holes(1e-6);
    const std::vector<int32_t> expected = {2, 0, 0, 0, 0};
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        EXPECT_EQ(sheet.pieces[i].inside_other_part, expected[i]) << "part " << i;
}

TEST(NestSheet, PartsInHolesAreCountedAgainWhenAProjectIsRead)
{
    // The frame's hole spans (40, 40)-(70, 70); the inner part starts at
    // (45, 45) and reaches reach past the hole on the right.
    struct Case
    {
        const char* why;
        double reach;
        double file_precision;
        bool read_parameters;
        int32_t inside;
    };
    // With a reach of 0.005 the inner part ends at 45 + 25.005 = 70.005, past the hole's edge at
    // 70. A precision of 0.01 lets that pass, and 1e-6 does not. The last two rows have the same
    // file and differ in whether its parameters are read.
    const std::vector<Case> cases = {
        {"a part lying in a hole, which the file does not keep", -5, 1e-6, true, 1},
        {"a part 0.005 past the hole lies in it at the file's precision 0.01", 0.005, 0.01, true, 1},
        {"the precision is the one the project holds after the read", 0.005, 0.01, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_project_records source;
        source.parameters.true_shape.precision = c.file_precision;
        t_nest_sheet* sheet = new t_nest_sheet();
        sheet->main_shape = rectangle(0, 0, 500, 300);
        // The frame comes first and the inner part second; the checks after the load rely on these
        // positions.
        set_pieces(*sheet, {part_with_holes({0, 0, 200, 200}, {{40, 40, 30, 30}}),
                            part_with_holes({45, 45, 25 + c.reach, 10}, {})});
        source.nests.append(sheet);
        t_scratch_folder folder;
        const std::string path = folder.path("holes.xml");
        ASSERT_TRUE(save_project_file(path.c_str(), source.parts, false, source.stock, false,
                                      source.parameters, true, nullptr, nullptr, nullptr, &source.nests, true,
                                      nullptr, nullptr, nullptr, nullptr));

        t_project_records read;
        // The precision the reading project starts with. It stays in force when the parameters are
        // not read and is replaced by the file's 0.01 or 1e-6 when they are.
        read.parameters.true_shape.precision = 1e-6;
        ASSERT_EQ(load_project_file(path.c_str(), read.parts, false, read.stock, false, read.parameters,
                                    c.read_parameters, nullptr, false, read.sheets, false, read.bars, false,
                                    read.nests, true, read.settings, false, nullptr, nullptr),
                  1);
        // Must stop the test if nothing was loaded, because the next line dereferences the first
        // entry.
        ASSERT_EQ(read.nests.count, 1);
        const t_nest_sheet& loaded = *static_cast<t_nest_sheet*>(read.nests.item_at(0));
        ASSERT_EQ(loaded.num_pieces, 2);
        EXPECT_EQ(loaded.pieces[0].inside_other_part, 0) << "the frame lies on the open sheet";
        EXPECT_EQ(loaded.pieces[1].inside_other_part, c.inside);
    }
}

TEST(NestSheet, APartCoversItsAreaLessItsHolesOverTheSheetsAreaLessItsHoles)
{
    struct Case
    {
        const char* why;
        std::vector<Box> sheet_holes;
        bool circle;
        std::vector<Box> part_holes;
        double share;
    };
    // The sheet is 1000 x 500; the part a 100 x 50 rectangle or a circle of radius 10.
    const std::vector<Case> cases = {
        {"a plain part", {}, false, {}, 5000.0 / 500000},
        {"the part's hole is not covered", {}, false, {{10, 10, 20, 10}}, 4800.0 / 500000},
        {"the sheet's hole is no sheet area", {{500, 200, 100, 100}}, false, {}, 5000.0 / 490000},
        {"a circle", {}, true, {}, 3.141592653589793 * 100 / 500000},
        {"an island in the part's cut-out (a hole in a hole) is covered",
         {},
         false,
         {{10, 10, 60, 30}, {20, 20, 10, 10}},
         (5000.0 - 1800.0 + 100.0) / 500000},
        {"a hole in the sheet's hole is no sheet area either: a defect whatever lies in it",
         {{500, 200, 100, 100}, {520, 220, 10, 10}},
         false,
         {},
         5000.0 / 489900},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet sheet;
        sheet.main_shape = rectangle(0, 0, 1000, 500);
        sheet.num_holes = static_cast<int32_t>(c.sheet_holes.size());
        sheet.holes = c.sheet_holes.empty() ? nullptr : new t_item_shape[c.sheet_holes.size()];
        for (size_t i = 0; i < c.sheet_holes.size(); ++i)
        {
            const Box& b = c.sheet_holes[i];
            sheet.holes[i].shape = rectangle(b.x0, b.y0, b.length, b.width);
        }
        t_nest_part part = part_with_holes({0, 0, 100, 50}, c.part_holes);
        // The circle takes the place of the rectangle as the outline. Where it lies on the sheet
        // has no effect on the share.
        if (c.circle)
        {
            const std::unique_ptr<t_shape> circle(new_circle_outline(300, 200, 10));
            part.main_shape = *circle;
        }
        // The shares are near 0.01, so the tolerance is tight enough to tell 5000 / 490000 from
        // 5000 / 489900.
        EXPECT_NEAR(sheet.covered_share(part), c.share, 1e-12);
    }

    // A sheet without area gives no share rather than a division by zero.
    t_nest_sheet empty;
    EXPECT_EQ(empty.covered_share(part_with_holes({0, 0, 100, 50}, {})), 0.0);
}

TEST(NestSheet, WriteAndReadKeepTheStoredFields)
{
    t_nest_sheet sheet;
    fill_layout(sheet);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("layout");
    EXPECT_EQ(sheet.write_xml(node), 1);
    // num_pieces and pieces come after the outline, holes and trim. accepted has no element, which
    // is why it is 0 after the read although fill_layout sets 1.
    const std::vector<std::string> order = {"main_shape", "holes",        "trim",          "num_pieces",
                                            "pieces",     "area_covered", "quantity",      "material",
                                            "label",      "priority",     "solution_cost", "index"};
    EXPECT_EQ(child_names(node), order);

    t_nest_sheet read;
    EXPECT_EQ(read.read_xml(node), 1);
    ASSERT_EQ(read.num_pieces, 2);
    // The rotation step is the part's and not stored; the rest compares equal.
    EXPECT_EQ(read.pieces[0].rotation_step, 0.0);
    read.pieces[0].rotation_step = sheet.pieces[0].rotation_step;
    // Equality passes over the covered area, the quantity and the index, so those are checked one
    // by one below. The same goes for the offsets and index of the parts, which
    // expect_same_stored_part covers.
    EXPECT_TRUE(read.equals(sheet, 1e-6));
    EXPECT_EQ(read.area_covered, 0.375);
    EXPECT_EQ(read.quantity, 2);
    EXPECT_EQ(read.index, 4);
    EXPECT_EQ(read.accepted, 0);
    expect_same_stored_part(sheet.pieces[0], read.pieces[0]);
    expect_same_stored_part(sheet.pieces[1], read.pieces[1]);
}

TEST(NestSheet, ReaderDefaults)
{
    pugi::xml_document doc;
    t_nest_sheet sheet;
    // Set before the read to see what missing elements do: outline and material keep their values,
    // while the trim goes to 0, the quantity to 0 and the index to -1. A sheet used for a second
    // read can therefore hold values from the first.
    sheet.main_shape = rectangle(0, 0, 10, 10);
    sheet.material = "kept";
    sheet.read_xml(
        parse_element(doc, "<layout><num_pieces>4</num_pieces><pieces><piece/></pieces></layout>"));
    EXPECT_NE(sheet.main_shape.polygon, nullptr);
    EXPECT_STREQ(sheet.material.text, "kept");
    // One piece element outweighs the stored count of 4.
    EXPECT_EQ(sheet.num_pieces, 1);
    EXPECT_EQ(sheet.quantity, 0);
    EXPECT_EQ(sheet.index, -1);
    EXPECT_EQ(sheet.trim, 0.0);
    EXPECT_EQ(sheet.holes, nullptr);
}

TEST(NestSheet, Equality)
{
    struct Case
    {
        const char* why;
        void (*change)(t_nest_sheet&);
        bool equal;
    };
    // Parts compare by position, so the same two parts swapped make another layout. Trim, cost and
    // priority count; coverage, quantity and index do not.
    const std::vector<Case> cases = {
        {"the same layout", [](t_nest_sheet&) {}, true},
        {"other coverage, quantity and index",
         [](t_nest_sheet& s)
         {
             s.area_covered = 0.9;
             s.quantity = 1;
             s.index = 0;
         },
         true},
        {"material in other case", [](t_nest_sheet& s) { s.material = "STEEL"; }, true},
        {"the same parts in another order", [](t_nest_sheet& s) { std::swap(s.pieces[0], s.pieces[1]); },
         false},
        {"another trim", [](t_nest_sheet& s) { s.trim = 6; }, false},
        {"another cost", [](t_nest_sheet& s) { s.solution_cost = 0; }, false},
        {"another priority", [](t_nest_sheet& s) { s.priority = 0; }, false},
        {"a sheet hole moved", [](t_nest_sheet& s) { s.holes[0].shape.translate(0, 1); }, false},
        {"a part moved", [](t_nest_sheet& s) { s.pieces[1].translate(0, 1); }, false},
    };
    t_nest_sheet base;
    fill_layout(base);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Filled anew instead of copied from base, so the comparison has to go by content and no
        // shared pointer can make two layouts look equal.
        t_nest_sheet other;
        fill_layout(other);
        c.change(other);
        EXPECT_EQ(base.equals(other, 1e-6), c.equal);
        EXPECT_EQ(other.equals(base, 1e-6), c.equal);
    }
}

TEST(NestSheet, AllocatePiecesMakesTheLayoutOfOneSheet)
{
    struct Case
    {
        const char* why;
        bool with_parts;
        int32_t preset;
        int32_t pieces;
    };
    // The filled layout already has two parts, the same number as its preset, so it is the empty
    // fields of the parts and not the count that show they are new.
    const std::vector<Case> cases = {
        {"an empty layout of three parts", false, 3, 3},
        {"a filled layout gets fresh parts in place of its own", true, 2, 2},
        {"a count of 0 leaves no array", true, 0, 0},
        {"a negative count is none", false, -4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet sheet;
        if (c.with_parts)
            fill_layout(sheet);
        // The caller sets the wanted count first and then calls allocate_pieces. At that moment
        // num_pieces no longer describes the array held, so the old parts have to be released
        // without relying on it.
        sheet.num_pieces = c.preset;
        sheet.allocate_pieces();
        // A filled layout comes in with quantity 2, so the call sets 1 itself, also when no parts
        // are left.
        EXPECT_EQ(sheet.quantity, 1);
        ASSERT_EQ(sheet.num_pieces, c.pieces);
        EXPECT_EQ(sheet.pieces == nullptr, c.pieces == 0);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
        {
            const t_nest_part& part = sheet.pieces[i];
            EXPECT_EQ(part.main_shape.polygon, nullptr);
            EXPECT_EQ(part.main_shape.circle, nullptr);
            EXPECT_EQ(part.holes, nullptr);
            EXPECT_EQ(part.num_holes, 0);
            EXPECT_STREQ(part.label.text, "");
            // The value a part is constructed with, in contrast to the 0 the reader gives when the
            // element is missing.
            EXPECT_EQ(part.mirrored, 1);
            EXPECT_EQ(part.index, -1);
        }
    }
}

} // namespace
