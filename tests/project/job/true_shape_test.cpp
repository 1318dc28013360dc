/*
 * Tests outlines with holes, the references that own them, and the editable list of outlines they
 * are built from and taken apart into. One group covers reading, writing, equality and deep copies
 * of a shape; the other covers hit testing, bounding boxes, selection, deletion, copying and
 * moving of list entries. The two meet where a list is turned into a shape, the largest outline
 * becoming the main one and the rest its holes, and where a shape is spread over a list again.
 * Much of the checking is about ownership: which pointers must differ, which must stay the same,
 * and what is left in a source afterwards. Outlines are mostly told apart by the length of their
 * box.
 */
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Appends straight to the entries and does not touch the list's box, so a test that reads the box
// calls update_bounding_box() first. The outline may be null, and the returned pointer is for
// later identity checks.
t_shape_list_entry* add_entry(t_shape_list& list, t_shape* outline, uint8_t hidden = 0)
{
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = outline;
    entry->hidden = hidden;
    list.entries.append(entry);
    return entry;
}

// The list stores untyped pointers, hence the cast. The shape must have a hole list, so callers
// check hole_count() or build the holes themselves first.
t_shape* hole_at(const t_shape_with_holes& shape, int32_t index)
{
    return static_cast<t_shape*>(shape.holes->item_at(index));
}

// Serves as an identity mark: the outlines in a test get different lengths, such as 100 for the
// rectangle, 10 for the square and 6 for a circle of radius 3.
double box_length(const t_shape* outline)
{
    return outline->box.L;
}

TEST(TrueShape, HolesElementOnlyForHoles)
{
    struct Case
    {
        const char* why;
        const char* xml;
        bool hole_list;
        int32_t holes;
    };
    const std::string main = "<main_shape><circle><center_x>0</center_x><center_y>0</center_y>"
                             "<radius>5</radius></circle></main_shape>";
    const std::string hole = "<hole><circle><center_x>1</center_x><center_y>0</center_y>"
                             "<radius>1</radius></circle></hole>";
    // The last case only opens the holes element; the loop adds the two holes and the closing tag
    // when holes is above 0. A new case with an open tag therefore needs a count above 0.
    const std::vector<Case> cases = {
        {"no holes element: no hole list", "", false, 0},
        {"an empty holes element: an empty list", "<holes/>", true, 0},
        {"two holes in order", "<holes>", true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string text = "<shape>" + main + c.xml;
        if (c.holes > 0)
            text += hole + hole + "</holes>";
        text += "</shape>";
        pugi::xml_document doc;
        t_shape_with_holes shape;
        EXPECT_TRUE(shape.read_xml(parse_element(doc, text)));
        ASSERT_NE(shape.main_shape, nullptr);
        // A null hole list and an empty one are different states after reading, although
        // hole_count() gives 0 for both.
        EXPECT_EQ(shape.holes != nullptr, c.hole_list);
        EXPECT_EQ(shape.hole_count(), c.holes);
        EXPECT_EQ(shape.has_holes(), c.holes > 0);

        pugi::xml_document out;
        shape.write_xml(out.append_child("shape"));
        EXPECT_EQ(static_cast<bool>(out.child("shape").child("holes")), c.holes > 0)
            << "an absent and an empty hole list both write no holes element";
        t_shape_with_holes back;
        back.read_xml(out.child("shape"));
        // For the empty holes element the saved text has none, so the reloaded shape has lost its
        // empty list. Equality has to treat the two states alike for this to hold.
        EXPECT_TRUE(back.equals(shape));
    }
}

TEST(TrueShape, EqualityComparesHolesByPosition)
{
    // Builds new outlines on each call, so equal shapes share no pointers and equality must come
    // from the geometry.
    auto shape_with = [](std::vector<t_shape*> holes)
    {
        return std::unique_ptr<t_shape_with_holes>(
            new_shape_with_holes(new_rectangle_outline(0, 0, 100, 50), holes));
    };
    const auto mine = shape_with({new_rectangle_outline(10, 10, 5, 5), new_circle_outline(50, 25, 3)});
    t_shape_with_holes no_main;
    // clear() is what leaves the shape without a main outline; the last two cases depend on it.
    no_main.clear();
    t_shape_with_holes also_no_main;
    also_no_main.clear();
    also_no_main.holes = new t_list();

    struct Case
    {
        const char* why;
        const t_shape_with_holes* a;
        const t_shape_with_holes* b;
        bool equal;
    };
    const auto same = shape_with({new_rectangle_outline(10, 10, 5, 5), new_circle_outline(50, 25, 3)});
    const auto swapped = shape_with({new_circle_outline(50, 25, 3), new_rectangle_outline(10, 10, 5, 5)});
    const auto other_hole = shape_with({new_rectangle_outline(10, 10, 5, 5), new_circle_outline(50, 25, 4)});
    const auto one_hole = shape_with({new_rectangle_outline(10, 10, 5, 5)});
    const auto no_holes = shape_with({});
    auto no_list = shape_with({});
    delete no_list->holes;
    // Without this the pointer would still refer to the deleted list, and the comparison would
    // read it. Null is also the state the case wants to compare with an empty list.
    no_list->holes = nullptr;
    const std::vector<Case> cases = {
        {"the same outline and holes", mine.get(), same.get(), true},
        {"the same holes in swapped order", mine.get(), swapped.get(), false},
        {"one hole differs", mine.get(), other_hole.get(), false},
        {"fewer holes", mine.get(), one_hole.get(), false},
        {"no hole list and an empty one", no_holes.get(), no_list.get(), true},
        {"both without main outline, whatever the holes", &no_main, &also_no_main, true},
        {"one without main outline", &no_main, no_holes.get(), false},
    };
    // Both directions are needed. With two holes against one, a comparison that walked only the
    // shorter side's holes would find no difference from that side.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a->equals(*c.b), c.equal) << c.why;
        EXPECT_EQ(c.b->equals(*c.a), c.equal) << c.why << " (reversed)";
    }
}

TEST(TrueShape, CopiesAreDeep)
{
    t_shape_ref source;
    source.shape =
        new_shape_with_holes(new_rectangle_outline(0, 0, 100, 50), {new_circle_outline(50, 25, 3)});
    source.filename = "a.dxf";
    t_shape_ref copy(source);
    t_shape_ref assigned;
    assigned = source;
    // Self-assignment must not release the shape before copying it; the loop below would then find
    // no shape in assigned.
    assigned = assigned;
    for (const t_shape_ref* r : {&copy, &assigned})
    {
        ASSERT_NE(r->shape, nullptr);
        // The three checks go down the levels of ownership: the shape, its main outline and its
        // hole. Sharing at any of them would let one reference change or free what the other still
        // uses.
        EXPECT_NE(r->shape, source.shape);
        EXPECT_NE(r->shape->main_shape, source.shape->main_shape);
        EXPECT_NE(hole_at(*r->shape, 0), hole_at(*source.shape, 0));
        EXPECT_TRUE(r->equals(source));
        EXPECT_STREQ(r->filename.text, "a.dxf");
    }
    // Releasing the source is the real proof of a deep copy: the length of 100 is read from the
    // copy after the source's outlines are gone.
    source.release_shape();
    EXPECT_EQ(source.shape, nullptr);
    EXPECT_TRUE(copy.differs(source)) << "one reference without shape";
    EXPECT_EQ(box_length(copy.shape->main_shape), 100.0) << "the copy outlives its source";

    t_shape_ref renamed;
    renamed = copy;
    renamed.filename = "other.dxf";
    EXPECT_TRUE(renamed.equals(copy)) << "file names are not compared";
}

TEST(TrueShape, ReferenceReading)
{
    struct Case
    {
        const char* why;
        std::string xml;
        bool result;
        bool has_shape;
        const char* filename;
    };
    // The file name is read on its own: without a shape element the result is false, but "x.dxf"
    // is still taken. Where the row has no file name, the expected text is empty.
    const std::vector<Case> cases = {
        {"a rectangle with its file name", "<row>" + rectangle_shape_xml(30, 20) + "</row>", true, true,
         "outline.dxf"},
        {"no shape element", "<row><filename>x.dxf</filename></row>", false, false, "x.dxf"},
        {"a shape without main outline reads as no shape",
         "<row><shape><holes><hole><circle><center_x>1</center_x><center_y>1</center_y><radius>1</radius>"
         "</circle></hole></holes></shape></row>",
         false, false, ""},
        {"an empty main outline reads as no shape", "<row><shape><main_shape/></shape></row>", false, false,
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        t_shape_ref reference;
        // The reference starts out filled so that leftovers show. The old circle has a box length
        // of 18, not 30, and its name must vanish even when reading finds no shape.
        reference.shape = new_shape_with_holes(new_circle_outline(0, 0, 9));
        reference.filename = "stale.dxf";
        EXPECT_EQ(reference.read_xml(parse_element(doc, c.xml)), c.result);
        EXPECT_EQ(reference.shape != nullptr, c.has_shape);
        EXPECT_STREQ(reference.filename.text, c.filename);
        if (reference.shape != nullptr)
        {
            EXPECT_EQ(box_length(reference.shape->main_shape), 30.0);
        }
    }
}

TEST(TrueShape, MakeShapeTakesTheLargestBoxAsMainOutline)
{
    struct Case
    {
        const char* why;
        std::vector<int> order; // 0 the 100 x 50 rectangle, 1 the 10 x 10 square, 2 the circle of radius 3
        std::vector<double> hole_lengths;
    };
    // The box areas are 5000, 100 and 36, so the rectangle wins from any position. The others keep
    // their list order as holes: in the last case the circle (6) comes before the square (10).
    const std::vector<Case> cases = {
        {"rectangle first", {0, 1, 2}, {10, 6}},
        {"rectangle in the middle", {1, 0, 2}, {10, 6}},
        {"rectangle last", {2, 1, 0}, {6, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_shape_list list;
        for (int which : c.order)
        {
            t_shape* outline = which == 0   ? new_rectangle_outline(0, 0, 100, 50)
                               : which == 1 ? new_rectangle_outline(20, 20, 10, 10)
                                            : new_circle_outline(70, 25, 3);
            // The circle is the hidden entry, which shows that hiding does not keep an outline out
            // of the finished shape.
            add_entry(list, outline, which == 2 ? 1 : 0);
        }
        t_shape_with_holes* made = nullptr;
        EXPECT_EQ(make_shape_with_holes(list.entries, &made), 1);
        // Takes ownership before the assertions, since a failing ASSERT returns from the test at
        // once and would otherwise leak the shape.
        std::unique_ptr<t_shape_with_holes> owned(made);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(box_length(made->main_shape), 100.0);
        ASSERT_EQ(made->hole_count(), 2) << "a hidden entry becomes a hole like the others";
        EXPECT_EQ(box_length(hole_at(*made, 0)), c.hole_lengths[0]);
        EXPECT_EQ(box_length(hole_at(*made, 1)), c.hole_lengths[1]);
    }
}

TEST(TrueShape, MakeShapeEdgeCases)
{
    t_shape_with_holes earlier;
    // A non-null marker, because with a null start an untouched pointer could not be told from one
    // set to null. The result is 1 in these cases too, so a caller must set the pointer beforehand
    // and look at it afterwards.
    t_shape_with_holes* const untouched = &earlier;
    {
        t_shape_list empty;
        t_shape_with_holes* out = untouched;
        EXPECT_EQ(make_shape_with_holes(empty.entries, &out), 1);
        EXPECT_EQ(out, untouched) << "an empty list leaves the out pointer";
    }
    {
        t_shape_list flat;
        // A 10 x 0 outline has area 0, and the entry after it has no outline at all. Neither can
        // become the main outline, and the null one must not be read.
        add_entry(flat, new_rectangle_outline(0, 0, 10, 0));
        add_entry(flat, nullptr);
        t_shape_with_holes* out = untouched;
        EXPECT_EQ(make_shape_with_holes(flat.entries, &out), 1);
        EXPECT_EQ(out, untouched) << "an outline of area 0 never wins";
    }
    {
        t_shape_list equal;
        add_entry(equal, new_rectangle_outline(0, 0, 20, 10));
        // Both areas are 200, so only a strictly larger area may replace the current best. The box
        // length tells which won: 20 for the first, 10 for this one.
        add_entry(equal, new_rectangle_outline(50, 0, 10, 20));
        t_shape_with_holes* out = nullptr;
        make_shape_with_holes(equal.entries, &out);
        std::unique_ptr<t_shape_with_holes> owned(out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(box_length(out->main_shape), 20.0) << "of equal areas the first wins";
        EXPECT_EQ(out->hole_count(), 1);
    }
}

TEST(TrueShape, AssignThenMakeGivesTheShapeBack)
{
    t_shape_ref reference;
    reference.shape =
        new_shape_with_holes(new_rectangle_outline(0, 0, 100, 50),
                             {new_circle_outline(50, 25, 3), new_rectangle_outline(5, 5, 10, 10)});
    t_shape_list list;
    add_entry(list, new_circle_outline(0, 0, 1));
    // Selects the entry that is about to be replaced; the selection would point at a removed entry
    // if the assignment did not empty it.
    list.toggle_selection(static_cast<t_shape_list_entry*>(list.entries.first_item()));
    EXPECT_EQ(list.assign_shape_with_holes(reference), 1);
    // One main outline and two holes. The comparison at the end goes by position, so the holes
    // must also have been added in their original order, and the reference must still be intact.
    EXPECT_EQ(list.entries.count, 3);
    EXPECT_EQ(list.selection->count, 0) << "the old entries and selection are gone";
    t_shape_with_holes* made = nullptr;
    make_shape_with_holes(list.entries, &made);
    std::unique_ptr<t_shape_with_holes> owned(made);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->equals(*reference.shape));
}

TEST(TrueShape, HitTestSkipsHiddenEntries)
{
    t_shape_list list;
    // A hidden square under the point, then a visible circle whose rim passes near it.
    add_entry(list, new_rectangle_outline(0, 0, 10, 10), 1);
    t_shape_list_entry* circle = add_entry(list, new_circle_outline(0, 14, 4));
    t_shape_list_entry* square = add_entry(list, new_rectangle_outline(0, 0, 10, 10));

    struct Case
    {
        const char* why;
        t_point p;
        const t_shape_list_entry* expected;
    };
    // The first point is 3.5 from the circle's centre, so 0.5 from its rim, and also 0.5 from the
    // top edge of both squares. The hidden one is skipped, and the circle comes before the visible
    // square in the list. The point (10.4, 5) is 0.4 from the right edge. The middle of the square
    // is 5 from each edge, so being inside is not a hit.
    const std::vector<Case> cases = {
        {"the hidden square is skipped for the visible circle", t_point(0, 10.5), circle},
        {"on the visible square's right edge", t_point(10.4, 5), square},
        {"beyond both ends of a straight edge", t_point(13, -3), nullptr},
        {"inside the square, far from every edge", t_point(5, 5), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.find_near_point(c.p, 1.0, 1e-6), c.expected) << c.why;
}

TEST(TrueShape, ListBoxCoversEveryOutline)
{
    t_shape_list list;
    // An empty list must give a box of zeros, not the extreme start values a minimum and maximum
    // search might leave behind.
    list.update_bounding_box();
    EXPECT_EQ(list.box.L, 0.0);
    EXPECT_EQ(list.box.W, 0.0);
    EXPECT_EQ(list.box.min.x, 0.0);
    EXPECT_EQ(list.box.max.y, 0.0);

    add_entry(list, new_rectangle_outline(10, 10, 20, 5));
    add_entry(list, new_circle_outline(-5, 0, 2), 1);
    // The rectangle spans 10 to 30 by 10 to 15 and the circle -7 to -3 by -2 to 2. Together that
    // is 30 + 7 = 37 long and 15 + 2 = 17 wide.
    list.update_bounding_box();
    EXPECT_EQ(list.box.min.x, -7.0) << "hidden entries count";
    EXPECT_EQ(list.box.min.y, -2.0);
    EXPECT_EQ(list.box.L, 37.0);
    EXPECT_EQ(list.box.W, 17.0);
}

TEST(TrueShape, SelectionAndDeletion)
{
    t_shape_list list;
    t_shape_list_entry* a = add_entry(list, new_rectangle_outline(0, 0, 1, 1));
    t_shape_list_entry* b = add_entry(list, new_rectangle_outline(0, 0, 2, 2));
    t_shape_list_entry* c = add_entry(list, new_rectangle_outline(0, 0, 3, 3));
    t_shape_list_entry* d = add_entry(list, new_rectangle_outline(0, 0, 4, 4));
    list.toggle_selection(a);
    list.toggle_selection(c);
    list.toggle_selection(d);
    // The second toggle takes d out again, so it must survive the deletion below.
    list.toggle_selection(d);
    // A null entry has to be accepted, and it must not disturb the selection.
    list.toggle_selection(nullptr);
    t_list_node* previous = nullptr;
    ASSERT_NE(list.find_selected_with_previous(c, &previous), nullptr);
    // The selection keeps the order of toggling, so the node before c holds a, although b lies
    // between them in the entries.
    EXPECT_EQ(previous->item, a);
    EXPECT_EQ(list.find_selected(d), nullptr) << "toggled twice";

    list.translate_selected(10, 0);
    EXPECT_EQ(a->shape->polygon->vertices[0].x, 10.0);
    EXPECT_EQ(b->shape->polygon->vertices[0].x, 0.0);

    // Highlights an entry that is about to be deleted; the list must drop the highlight or keep a
    // pointer to a removed entry.
    list.highlighted = c;
    // Removes the head and an entry from the middle, so both ways of unlinking are used. From here
    // on a and c must not be touched; b and d stay in order, with d still the tail.
    list.delete_selected();
    ASSERT_EQ(list.entries.count, 2);
    EXPECT_EQ(list.entries.item_at(0), b);
    EXPECT_EQ(list.entries.item_at(1), d);
    EXPECT_EQ(list.entries.tail->item, d);
    EXPECT_EQ(list.selection->count, 0);
    EXPECT_EQ(list.highlighted, nullptr);
}

TEST(TrueShape, ListCopyDropsHiddenEntries)
{
    t_shape_list source;
    t_shape_list_entry* kept = add_entry(source, new_rectangle_outline(0, 0, 5, 5));
    kept->user_value = 77;
    add_entry(source, new_circle_outline(0, 0, 1), 1);
    add_entry(source, nullptr);
    // The box takes in the hidden circle, which reaches from -1 to 1, so it is 6 long. The copy
    // drops that circle but keeps 6; a box worked out again from its entries would be 5.
    source.update_bounding_box();
    source.toggle_selection(kept);

    t_shape_list copy;
    // Gives the target an entry of its own, which the assignment must remove: the count expected
    // below is 2, not 3.
    add_entry(copy, new_circle_outline(0, 0, 9));
    copy = source;
    // A list assigned to itself must not clear its entries before reading them, or the count below
    // would be 0.
    copy = copy;
    ASSERT_EQ(copy.entries.count, 2) << "the hidden entry is dropped, the one without outline kept";
    const t_shape_list_entry* first = static_cast<const t_shape_list_entry*>(copy.entries.item_at(0));
    // Entry and outline are both new objects, while user_value is carried over as it is.
    EXPECT_NE(first, kept);
    EXPECT_NE(first->shape, kept->shape);
    EXPECT_EQ(first->user_value, 77);
    EXPECT_EQ(first->shape->box.L, 5.0);
    EXPECT_EQ(copy.selection->count, 0);
    EXPECT_EQ(copy.box.L, source.box.L) << "the box is copied as it is";
}

// Taking another list's entries gives the list a copy would give, without
// copying: the entries themselves move over and the source is left empty.
TEST(TrueShape, ListTakeMovesTheEntriesACopyWouldCopy)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> hidden; // per entry of the source, in order
        std::vector<size_t> kept;    // the source entries taken, in order
    };
    const Case cases[] = {
        {"no entries", {}, {}},
        {"none hidden", {0, 0, 0}, {0, 1, 2}},
        {"hidden first", {1, 0, 0}, {1, 2}},
        {"hidden last", {0, 0, 1}, {0, 1}},
        {"hidden in a row", {0, 1, 1, 0}, {0, 3}},
        {"all hidden", {1, 1}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        t_shape_list source;
        std::vector<t_shape_list_entry*> entries;
        // The outlines are 1, 2, 3 and so on long, so a length identifies the source position. The
        // entry pointers are kept because the test checks that the same objects arrive.
        for (size_t i = 0; i < c.hidden.size(); ++i)
            entries.push_back(add_entry(source, new_rectangle_outline(0, 0, double(i + 1), 1), c.hidden[i]));
        source.update_bounding_box();
        if (!entries.empty())
        {
            // Selects the last entry and highlights the first, which in some cases are hidden.
            // Neither list may hold on to them after the move.
            source.toggle_selection(entries.back());
            source.highlighted = entries.front();
        }
        t_shape_list copy;
        // Must come before take_from, which empties the source. The copy then gives the expected
        // lengths and box.
        copy = source;

        t_shape_list taken;
        add_entry(taken, new_circle_outline(0, 0, 9));
        taken.toggle_selection(static_cast<t_shape_list_entry*>(taken.entries.first_item()));
        taken.take_from(source);
        // Taking from itself must change nothing; emptying the source as usual would lose the
        // entries just taken.
        taken.take_from(taken);

        ASSERT_EQ(taken.entries.count, static_cast<int32_t>(c.kept.size()));
        ASSERT_EQ(copy.entries.count, taken.entries.count);
        for (size_t k = 0; k < c.kept.size(); ++k)
        {
            const auto* entry = static_cast<const t_shape_list_entry*>(taken.entries.item_at(int32_t(k)));
            // Pointer equality shows a move. The hidden entries are not looked at again, since the
            // source no longer holds them.
            EXPECT_EQ(entry, entries[c.kept[k]]) << "the entry itself, not a copy";
            const auto* copied = static_cast<const t_shape_list_entry*>(copy.entries.item_at(int32_t(k)));
            EXPECT_EQ(entry->shape->box.L, copied->shape->box.L);
        }
        // With the last entry hidden, as in {0, 0, 1}, the tail has to step back to entry 1. With
        // nothing kept it must be null, or a later append would link to a removed node.
        if (!c.kept.empty())
            EXPECT_EQ(taken.entries.tail->item, entries[c.kept.back()])
                << "the tail follows a hidden last entry";
        else
            EXPECT_EQ(taken.entries.tail, nullptr);
        EXPECT_EQ(taken.selection->count, 0);
        EXPECT_EQ(taken.highlighted, nullptr);
        EXPECT_EQ(taken.box.L, copy.box.L);
        EXPECT_EQ(taken.box.W, copy.box.W);

        EXPECT_EQ(source.entries.count, 0);
        EXPECT_EQ(source.entries.head, nullptr);
        EXPECT_EQ(source.entries.tail, nullptr);
        EXPECT_EQ(source.selection->count, 0);
        EXPECT_EQ(source.highlighted, nullptr);
        // the emptied source takes new entries as any list does
        add_entry(source, new_circle_outline(0, 0, 1));
        EXPECT_EQ(source.entries.count, 1);
    }
}

// The text forms count on the file: a short file stops the reader.
TEST(TrueShape, TextFormsStopAtAShortFile)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The first number announces a billion entries but only two numbers follow. The reader must
    // notice the end of the file inside its loop, not trust the count.
    std::fputs("1000000000\n3 4\n", file);
    std::rewind(file);
    t_shape_list list;
    EXPECT_FALSE(list.read_text(file));
    EXPECT_EQ(list.entries.count, 2) << "one entry per number that is there";
    std::fclose(file);

    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::unique_ptr<t_shape_with_holes> shape(new_shape_with_holes(new_circle_outline(1.5, 2, 3)));
    // Works because new_shape_with_holes() creates a hole list even when it is given no holes.
    shape->holes->append(new_circle_outline(1, 1, 0.5));
    shape->write_text(file);
    // Goes back to the start, and the C library also requires such a repositioning between writing
    // to a stream and reading from it.
    std::rewind(file);
    t_shape_with_holes back;
    // Deleting first avoids a leak if the constructor made a main outline, and deleting null is
    // harmless. The reader then starts with an empty t_shape in place.
    delete back.main_shape;
    back.main_shape = new t_shape();
    EXPECT_TRUE(back.read_text(file));
    std::fclose(file);
    EXPECT_EQ(back.hole_count(), 1);
    // 1.5, 2, 3, 1 and 0.5 are exact in binary and short in decimal, which keeps number conversion
    // from deciding the comparison.
    EXPECT_TRUE(back.equals(*shape));
}

} // namespace
