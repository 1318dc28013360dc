/*
 * Exercises the list of parts: an array of records with a count, a capacity and a saved byte that
 * tells whether the list has changed since it was stored. Most tests start from three_parts(),
 * change the list and compare the text from labels_of() together with the saved byte. Others cover
 * merging, reading rows with bad or failing entries, rounding, the queries over usable parts and
 * the growth of the block. The template t_record_list is also used directly, with a record type
 * whose reading can throw.
 */
#include "project/job/parts_list.h"
#include "project/record_list.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace
{

// The width is fixed, so two parts made with the same length and the same label, in either case,
// differ at most in quantity and can be merged.
t_part part_of(double length, const char* label, int32_t quantity = 1)
{
    t_part p;
    p.length = length;
    p.width = 100.0;
    p.label = label;
    p.quantity = quantity;
    return p;
}

// Labels of the parts in use, in order.
std::string labels_of(const t_parts_list& list)
{
    std::string text;
    // Stops at count and not at capacity, since the block may hold spare default records behind
    // the parts. Each entry ends in a blank, so an empty list gives an empty text.
    for (int32_t i = 0; i < list.count; ++i)
        text += std::string(list.items[i].label.text) + ":" + std::to_string(list.items[i].quantity) + " ";
    return text;
}

// A list A:1 B:2 C:3, saved.
t_parts_list three_parts()
{
    t_parts_list list;
    list.append(part_of(100, "A", 1));
    list.append(part_of(200, "B", 2));
    list.append(part_of(300, "C", 3));
    // append() clears the byte, so it is set last. Starting from 1 lets a test see whether an
    // operation cleared it.
    list.saved = 1;
    return list;
}

// The rule for the byte: a call that alters the list clears it, and a call that finds nothing to
// do leaves it. reserve(4) clears it although the parts stay the same, while writing does not
// touch it.
TEST(PartsList, ChangesAndTheSavedByte)
{
    struct Case
    {
        const char* why;
        std::function<void(t_parts_list&)> change;
        const char* labels;
        uint8_t saved;
    };
    const t_parts_list more = three_parts();
    // add_or_merge() uses its second argument and ignores the quantity inside the part: merging
    // (300, "c", 9) with 5 gives C 3 + 5 = 8 and returns its index 2. Two cases pass the list its
    // own data, items[2] or the whole list; growing or shifting the block must not spoil the
    // source before it is copied.
    const std::vector<Case> cases = {
        {"append copies at the end", [](t_parts_list& l) { l.append(part_of(5, "D", 4)); },
         "A:1 B:2 C:3 D:4 ", 0},
        {"remove in the middle", [](t_parts_list& l) { l.remove_at(1); }, "A:1 C:3 ", 0},
        {"remove the last only lowers count", [](t_parts_list& l) { l.remove_at(2); }, "A:1 B:2 ", 0},
        {"remove past the end does nothing", [](t_parts_list& l) { l.remove_at(3); }, "A:1 B:2 C:3 ", 1},
        {"remove below 0 does nothing", [](t_parts_list& l) { l.remove_at(-1); }, "A:1 B:2 C:3 ", 1},
        {"insert in the middle", [](t_parts_list& l) { l.insert_at(1, part_of(5, "D", 4)); },
         "A:1 D:4 B:2 C:3 ", 0},
        {"insert first", [](t_parts_list& l) { l.insert_at(0, part_of(5, "D", 4)); }, "D:4 A:1 B:2 C:3 ", 0},
        {"insert at the count appends", [](t_parts_list& l) { l.insert_at(3, part_of(5, "D", 4)); },
         "A:1 B:2 C:3 D:4 ", 0},
        {"insert past the end appends", [](t_parts_list& l) { l.insert_at(9, part_of(5, "D", 4)); },
         "A:1 B:2 C:3 D:4 ", 0},
        {"insert below 0 puts it first", [](t_parts_list& l) { l.insert_at(-1, part_of(5, "D", 4)); },
         "D:4 A:1 B:2 C:3 ", 0},
        {"insert of a copy of one of its own records", [](t_parts_list& l) { l.insert_at(0, l.items[2]); },
         "C:3 A:1 B:2 C:3 ", 0},
        {"merging into an equal part",
         [](t_parts_list& l) { EXPECT_EQ(l.add_or_merge(part_of(300, "c", 9), 5), 2); }, "A:1 B:2 C:8 ", 0},
        {"adding a new part returns the old count",
         [](t_parts_list& l) { EXPECT_EQ(l.add_or_merge(part_of(400, "D", 9), 5), 3); }, "A:1 B:2 C:3 D:5 ",
         0},
        {"appending a list", [&more](t_parts_list& l) { l.append_list(more); }, "A:1 B:2 C:3 A:1 B:2 C:3 ",
         0},
        {"appending an empty list does nothing", [](t_parts_list& l) { l.append_list(t_parts_list()); },
         "A:1 B:2 C:3 ", 1},
        {"appending a list to itself", [](t_parts_list& l) { l.append_list(l); }, "A:1 B:2 C:3 A:1 B:2 C:3 ",
         0},
        {"reserve keeps the parts", [](t_parts_list& l) { l.reserve(4); }, "A:1 B:2 C:3 ", 0},
        {"reserve of 0 does nothing", [](t_parts_list& l) { l.reserve(0); }, "A:1 B:2 C:3 ", 1},
        {"clear of a list with parts", [](t_parts_list& l) { l.clear(); }, "", 0},
        {"assignment", [&more](t_parts_list& l) { l = more; }, "A:1 B:2 C:3 ", 0},
        {"assignment to itself does nothing", [](t_parts_list& l) { l = l; }, "A:1 B:2 C:3 ", 1},
        {"writing leaves the byte",
         [](t_parts_list& l)
         {
             pugi::xml_document doc;
             l.write_xml(doc.append_child("parts"));
         },
         "A:1 B:2 C:3 ", 1},
    };
    for (const Case& c : cases)
    {
        // A fresh saved list for each case, as a byte cleared by one case would hide the effect of
        // the next.
        t_parts_list list = three_parts();
        c.change(list);
        EXPECT_EQ(labels_of(list), c.labels) << c.why;
        EXPECT_EQ(list.saved, c.saved) << c.why;
        EXPECT_LE(list.count, list.capacity) << c.why;
    }
}

// clear() on an empty list is not a change, so it leaves the byte at whichever value it had, 1 or
// 0.
TEST(PartsList, ClearKeepsSavedOnlyForAnEmptySavedList)
{
    t_parts_list list;
    list.clear();
    EXPECT_EQ(list.saved, 1);
    EXPECT_EQ(list.items, nullptr);
    list.saved = 0;
    list.clear();
    EXPECT_EQ(list.saved, 0) << "an empty list that was changed stays unsaved";
}

TEST(PartsList, ReserveLeavesRoomAfterTheParts)
{
    t_parts_list list = three_parts();
    // The argument is the room wanted beyond the present parts and not a total: 3 + 2 gives a
    // capacity of 5, and items[4] is the last spare record.
    list.reserve(2);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.capacity, 5);
    EXPECT_STREQ(list.items[4].label.text, "") << "the extra records are default parts";
    EXPECT_EQ(list.items[4].quantity, 1);
}

// Quantities are added into the first part of each group, which keeps its place and its label: A 1
// + 3 + 5 = 9 and B 2 + 4 = 6. The return value is 1 even when there was nothing to merge, so it
// does not tell whether the list changed.
TEST(PartsList, MergeDuplicates)
{
    t_parts_list list;
    list.append(part_of(100, "A", 1));
    list.append(part_of(200, "B", 2));
    list.append(part_of(100, "a", 3));
    list.append(part_of(200, "B", 4));
    list.append(part_of(100, "A", 5));
    EXPECT_EQ(list.merge_duplicates(), 1);
    EXPECT_EQ(labels_of(list), "A:9 B:6 ");

    t_parts_list empty;
    EXPECT_EQ(empty.merge_duplicates(), 1);
    EXPECT_EQ(empty.saved, 0) << "cleared even for an empty list";
}

// 2000000000 twice is 4000000000, above the int32_t limit of 2147483647, so the sum stops at that
// limit and does not wrap to a negative quantity.
TEST(PartsList, MergingHugeQuantitiesDoesNotOverflow)
{
    t_parts_list list;
    list.append(part_of(100, "A", 2000000000));
    list.add_or_merge(part_of(100, "A"), 2000000000);
    EXPECT_EQ(list.items[0].quantity, INT32_MAX);
}

TEST(PartsList, ReadingRows)
{
    pugi::xml_document doc;
    // The element that is not a row is skipped without using up a position, so C gets row_index 2.
    const pugi::xml_node parts =
        parse_element(doc, "<parts><row><label>A</label></row><other/>"
                           "<row><label>B</label></row><row><label>C</label></row></parts>");
    t_parts_list list;
    // Reading replaces the content and does not add to it: this part must be gone afterwards.
    list.append(part_of(1, "old"));
    list.saved = 0;
    EXPECT_EQ(list.read_xml(parts), 1);
    ASSERT_EQ(list.count, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.items[i].row_index, i) << "row_index is the position";
    EXPECT_STREQ(list.items[2].label.text, "C");
    EXPECT_EQ(list.saved, 0) << "reading leaves the saved byte";

    pugi::xml_document empty_doc;
    EXPECT_EQ(list.read_xml(parse_element(empty_doc, "<parts/>")), 1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr) << "an empty section gives no array";
}

// A row whose reading throws (as a failed allocation does) stands for any
// memory the read cannot get.
struct t_row_that_may_throw
{
    // Has what the list works with when it reads: a row_index and a read_xml() that returns a row
    // code.
    int32_t row_index = -1;
    std::string label;

    int32_t read_xml(pugi::xml_node row)
    {
        // Comes before the label is set, so the record that fails is left untouched.
        if (row.child("throw"))
            throw std::bad_alloc();
        label = row.child_value("label");
        // A row holding a bad element is reported as one with an unreadable allowance, which makes
        // the list leave it out and count it.
        return row.child("bad") ? k_row_allowance_not_a_number : k_row_read;
    }
};

// Reading rows once emptied the list before its new block was had, so a
// read that could not get its memory lost the list. Rows left out are
// counted by cause, and the position of every row of the file in the list
// is told to whoever asks (the project reader maps the results' rows by it).
TEST(PartsList, ReadingRowsTellsWhereEachRowWentAndKeepsTheListWhenItFails)
{
    pugi::xml_document doc;
    // B has a length that is no number and C a grinding that is none. Each is left out and raises
    // its own counter, so both end at 1. D moves up to index 1, which gives the positions 0, -1,
    // -1, 1.
    const pugi::xml_node rows = parse_element(doc, "<parts><row><label>A</label></row>"
                                                   "<row><label>B</label><length>abc</length></row>"
                                                   "<row><label>C</label><grinding><top_thick>x</top_thick>"
                                                   "</grinding></row><row><label>D</label></row></parts>");
    t_parts_list parts;
    std::vector<int32_t> positions;
    ASSERT_EQ(parts.read_xml(rows, &positions), 1);
    ASSERT_EQ(parts.count, 2);
    EXPECT_STREQ(parts.items[1].label.text, "D");
    EXPECT_EQ(parts.items[1].row_index, 1);
    EXPECT_EQ(positions, (std::vector<int32_t>{0, -1, -1, 1}));
    EXPECT_EQ(parts.rows_left_out, 1);
    EXPECT_EQ(parts.rows_left_out_for_allowance, 1);

    t_record_list<t_row_that_may_throw> list;
    t_row_that_may_throw before;
    before.label = "before";
    list.append(before);
    pugi::xml_document failing;
    // The order of the rows matters: one good and one left out come before the one that throws, so
    // both a record and a count have been gathered when the read fails.
    const pugi::xml_node failing_rows = parse_element(
        failing, "<rows><row><label>x</label></row><row><bad/></row><row><throw/></row></rows>");
    EXPECT_THROW(list.read_xml(failing_rows), std::bad_alloc);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].label, "before");
    // Still 0 although the second row had been rejected by then: the counters, like the records,
    // change only when the whole read succeeds.
    EXPECT_EQ(list.rows_left_out_for_allowance, 0);
}

TEST(PartsList, WriteThenReadKeepsTheOrder)
{
    const t_parts_list source = three_parts();
    pugi::xml_document doc;
    source.write_xml(doc.append_child("parts"));
    t_parts_list back;
    back.read_xml(doc.child("parts"));
    EXPECT_EQ(labels_of(back), "A:1 B:2 C:3 ");
}

// With denominator 4, 200 1/3 is 200 and 1.33 quarters, which goes up to 2/4 and gives 200.5. The
// first part has no fraction and is passed over, the third keeps its 1/3, and the byte is cleared
// only when something was rounded.
TEST(PartsList, RoundingStopsAtTheFirstPartThatChanged)
{
    t_parts_list list = three_parts();
    list.items[1].length = t_measure(1, 3, 200.0);
    list.items[2].length = t_measure(1, 3, 300.0);
    EXPECT_TRUE(list.round_to_denominator(4));
    EXPECT_EQ(list.saved, 0);
    EXPECT_EQ(list.items[1].length.to_double(), 200.5);
    EXPECT_DOUBLE_EQ(list.items[2].length.to_double(), 300 + 1.0 / 3)
        << "the next part waits for the next call";

    t_parts_list decimal = three_parts();
    EXPECT_FALSE(decimal.round_to_denominator(4));
    EXPECT_EQ(decimal.saved, 1);
}

TEST(PartsList, QueriesOverUsedParts)
{
    t_parts_list list;
    t_part bar = part_of(2400, "bar", 4);
    // A width of 0 makes the part a bar item, so its 4 pieces go into the linear count and not
    // into the rectangular one.
    bar.width = 0.0;
    t_part unused_bar = bar;
    // The same bar with use_it 0; the linear count must stay 4 and not become 8.
    unused_bar.use_it = 0;
    t_part sheet = part_of(600, "sheet", 3);
    sheet.rotation_step = 90.0;
    t_part nested = part_of(600, "nested", 2);
    // A step of 45 turns a part without shape into a true shape, so its 2 pieces are missing from
    // the rectangular count, which is the 3 of the sheet alone.
    nested.rotation_step = 45.0;
    nested.material = "Steel";
    list.append(bar);
    list.append(unused_bar);
    list.append(sheet);
    list.append(nested);
    EXPECT_EQ(list.usable_linear_quantity(), 4);
    EXPECT_EQ(list.usable_rectangular_quantity(), 3);
    EXPECT_TRUE(list.has_true_shape());
    // The material is compared without case, as in same_except_quantity().
    EXPECT_TRUE(list.has_usable_true_shape(t_string("STEEL")));
    EXPECT_FALSE(list.has_usable_true_shape(t_string("Wood")));
    list.items[3].use_it = 0;
    EXPECT_FALSE(list.has_usable_true_shape(t_string("Steel"))) << "an unused part does not count";
}

} // namespace

// Appending once copied the whole list every time: a list of n rows cost
// O(n^2) record copies, and 60,000 rows held a run for minutes. The block
// now doubles, so appends are amortised constant time.
TEST(PartsList, AppendingDoublesTheBlock)
{
    t_parts_list list;
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 9; ++i)
    {
        t_part part;
        // Each record carries its own number, so one lost or misplaced while the block moves shows
        // up in the check below.
        part.quantity = i + 1;
        list.append(part);
        capacities.push_back(list.capacity);
    }
    // The first append takes room for 4; the block grows again at the 5th and the 9th record, when
    // count has reached capacity.
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    for (int32_t i = 0; i < list.count; ++i)
        EXPECT_EQ(list.items[i].quantity, i + 1);
    EXPECT_EQ(list.saved, 0);

    t_parts_list copy = list;
    EXPECT_EQ(copy.count, 9);
    EXPECT_EQ(copy.capacity, 9) << "a copy holds exactly its records";
    copy.append(t_part());
    // Doubling starts from the present capacity, whatever it is: the full copy goes from 9 to 18.
    EXPECT_EQ(copy.capacity, 18);
    EXPECT_EQ(copy.items[8].quantity, 9);
}
