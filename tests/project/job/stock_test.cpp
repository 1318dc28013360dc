/*
 * Tests a stock item and the list that holds it: reading and writing XML rows, choosing between
 * linear, rectangular and true shape work, comparing, merging, rounding and counting. Most tests
 * walk a table of cases, build a new item per case and name the case in the failure text. Items
 * come from a small builder or from XML text, and list contents are checked as one string of
 * labels and quantities. The save test depends on rules the reader test fixes, such as a shape's
 * box deciding the sizes. The list tests also watch the block address and the saved byte, which
 * show whether an operation reallocated or changed the list.
 */
#include "geometry/shape.h"
#include "project/job/item_kind.h"
#include "project/job/shape_with_holes.h"
#include "project/job/stock_list.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Fields not named here keep the defaults of t_stock_item, so a test that needs a grain, trim,
// price or shape sets it afterwards. A width of 0 is how the tests ask for a linear item.
t_stock_item sheet_of(double length, double width, const char* label, int32_t quantity = 1)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    item.label = label;
    item.quantity = quantity;
    return item;
}

// Writes "label:quantity " per item in list order, so one comparison checks count, order, labels
// and quantities. The trailing space is part of the expected strings, as in "A:5 B:1 ".
std::string labels_of(const t_stock_list& list)
{
    std::string text;
    for (int32_t i = 0; i < list.count; ++i)
        text += std::string(list.items[i].label.text) + ":" + std::to_string(list.items[i].quantity) + " ";
    return text;
}

// One row of XML with the values the reader must produce from it. The aggregate is filled by
// position, so a new field has to go into the cases in the same place.
struct RowCase
{
    const char* why;
    std::string xml;
    double length, width;
    int8_t grain;
    uint8_t use_it;
    double trim_top, trim_left, trim_bottom, trim_right;
};

TEST(StockRow, ReaderEdgeCases)
{
    // The last two rows are the least obvious. In the older size form the width element becomes
    // the length (2800) and height becomes the width (2070). With a shape, its 1000 x 500 box wins
    // over the length element of 1.
    const std::vector<RowCase> cases = {
        {"an empty row", "<row/>", 0, 0, -1, 1, 0, 0, 0, 0},
        {"older trims directly in the row", "<row><trim_top>5</trim_top><trim_left>10</trim_left></row>", 0,
         0, -1, 1, 5, 10, 0, 0},
        {"a trim element wins over the older ones",
         "<row><trim><top_thick>1</top_thick></trim><trim_top>5</trim_top><trim_right>7</trim_right></row>",
         0, 0, -1, 1, 1, 0, 0, 0},
        {"useit 2 is used", "<row><useit>2</useit></row>", 0, 0, -1, 1, 0, 0, 0, 0},
        {"use_it 0 is not", "<row><use_it>0</use_it><useit>1</useit></row>", 0, 0, -1, 0, 0, 0, 0, 0},
        {"a negative use_it is not", "<row><use_it>-3</use_it></row>", 0, 0, -1, 0, 0, 0, 0, 0},
        {"an empty grain is none", "<row><grain></grain></row>", 0, 0, -1, 1, 0, 0, 0, 0},
        {"grain 1", "<row><grain>1</grain></row>", 0, 0, 1, 1, 0, 0, 0, 0},
        {"the older size form", "<row><height>2070</height><width>2800</width></row>", 2800, 2070, -1, 1, 0,
         0, 0, 0},
        {"a shape gives its box", "<row>" + rectangle_shape_xml(1000, 500) + "<length>1</length></row>", 1000,
         500, -1, 1, 0, 0, 0, 0},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The document is declared inside the loop and outlives the node parsed from it; a pugixml
        // node is only a handle into its document.
        pugi::xml_document doc;
        t_stock_item item;
        // The result is 1 even for a row with no children, so the return value does not tell a
        // caller whether any field was present.
        EXPECT_EQ(item.read_xml(parse_element(doc, c.xml)), 1);
        EXPECT_EQ(item.length.to_double(), c.length);
        EXPECT_EQ(item.width.to_double(), c.width);
        EXPECT_EQ(item.grain, c.grain);
        EXPECT_EQ(item.use_it, c.use_it);
        EXPECT_EQ(item.trim.top.to_double(), c.trim_top);
        EXPECT_EQ(item.trim.left.to_double(), c.trim_left);
        EXPECT_EQ(item.trim.bottom.to_double(), c.trim_bottom);
        EXPECT_EQ(item.trim.right.to_double(), c.trim_right);
    }
}

TEST(StockRow, MissingNumbersGiveTheReadersDefaults)
{
    pugi::xml_document doc;
    t_stock_item item;
    item.read_xml(parse_element(doc, "<row/>"));
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.price, 0.0);
    EXPECT_EQ(item.priority, 0);
    // An id of -1 marks a row that brought none, which keeps it apart from an id of 0.
    EXPECT_EQ(item.id, -1);
    EXPECT_EQ(item.kind, k_item_sheet);
}

// Compares what a row is expected to carry through a save. The kind and row_index are left out, so
// a difference there would go unnoticed.
void expect_same_stored_fields(const t_stock_item& a, const t_stock_item& b)
{
    // The length is compared by its parts because equal doubles can hide a changed fraction: 1/2
    // and 2/4 give the same number.
    EXPECT_EQ(a.length.whole, b.length.whole);
    EXPECT_EQ(a.length.numerator, b.length.numerator);
    EXPECT_EQ(a.length.denominator, b.length.denominator);
    EXPECT_EQ(a.width.to_double(), b.width.to_double());
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.grain, b.grain);
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_EQ(a.id, b.id);
    EXPECT_STREQ(a.material.text, b.material.text);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.trim.top.to_double(), b.trim.top.to_double());
    EXPECT_EQ(a.trim.left.to_double(), b.trim.left.to_double());
    EXPECT_EQ(a.trim.bottom.to_double(), b.trim.bottom.to_double());
    EXPECT_EQ(a.trim.right.to_double(), b.trim.right.to_double());
    EXPECT_EQ(a.trim.right.numerator, b.trim.right.numerator);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.use_it, b.use_it);
    // Checked before equals() so that a shape lost on the way is reported as such. The file name
    // has its own check below because equals() ignores it.
    EXPECT_EQ(a.shape.shape != nullptr, b.shape.shape != nullptr);
    EXPECT_TRUE(a.shape.equals(b.shape));
    EXPECT_STREQ(a.shape.filename.text, b.shape.filename.text);
}

TEST(StockRow, SaveAndReloadKeepEveryField)
{
    struct Case
    {
        const char* why;
        std::function<void(t_stock_item&)> make;
    };
    const std::vector<Case> cases = {
        {"a default item", [](t_stock_item&) {}},
        {"a sheet with grain, trims, price and priority",
         [](t_stock_item& s)
         {
             s = sheet_of(2800, 2070, "Board", 12);
             // The arguments are numerator, denominator and whole part, so this is 2800 5/8, or
             // 2800.625. It replaces the plain 2800 to make the fraction take part in the save.
             s.length = t_measure(5, 8, 2800.0);
             s.grain = 1;
             s.material = "Birch ply";
             s.price = 48.75;
             s.trim = t_trim(t_measure(10), t_measure(1, 2, 5.0), t_measure(0), t_measure(3, 16, 0.0));
             s.priority = 3;
             s.id = 17;
             // Must differ from the default: a missing use_it element reads as 1, so a writer that
             // dropped the field would pass unnoticed with 1 here.
             s.use_it = 0;
         }},
        {"a bar", [](t_stock_item& s) { s = sheet_of(6000, 0, "Tube", 4); }},
        {"a shaped sheet with a hole",
         [](t_stock_item& s)
         {
             s.shape.shape = new_shape_with_holes(new_rectangle_outline(0, 0, 1500, 800),
                                                  {new_circle_outline(700, 400, 50)});
             s.shape.filename = "remnant.dxf";
             // The sizes have to agree with the 1500 x 800 box of the outline, because the reader
             // takes them from the shape. Other numbers would be overwritten on reload and the
             // comparison would fail.
             s.length = 1500.0;
             s.width = 800.0;
             s.grain = 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_stock_item source;
        c.make(source);
        pugi::xml_document doc;
        // Writer and reader meet in the same document in memory; the row is not turned into text
        // and parsed again.
        source.write_xml(doc.append_child("row"));
        t_stock_item back;
        back.read_xml(doc.child("row"));
        expect_same_stored_fields(source, back);
    }
}

TEST(StockRow, OlderFormsKeepTheirElementOrder)
{
    struct Case
    {
        const char* why;
        // A pointer to a const member function, which lets one loop run both writers on the same
        // unchanged item.
        int32_t (t_stock_item::*write)(pugi::xml_node) const;
        std::vector<std::string> names;
    };
    // The lists fix the order as well as the presence of the elements. The linear form leaves out
    // grain and trim.
    const std::vector<Case> cases = {
        {"rectangular form",
         &t_stock_item::write_xml_rectangular,
         {"length", "width", "quantity", "grain", "label", "material", "trim", "price", "priority", "id",
          "use_it"}},
        {"linear form",
         &t_stock_item::write_xml_linear,
         {"length", "width", "quantity", "label", "material", "price", "priority", "id", "use_it"}},
    };
    const t_stock_item item = sheet_of(10, 20, "x");
    for (const Case& c : cases)
    {
        pugi::xml_document doc;
        pugi::xml_node row = doc.append_child("row");
        EXPECT_EQ((item.*c.write)(row), 1);
        std::vector<std::string> names;
        // The loop ends when next_sibling() returns an empty node, which converts to false.
        for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling())
            names.push_back(child.name());
        EXPECT_EQ(names, c.names) << c.why;
    }
}

TEST(StockClassification, EngineChoice)
{
    struct Case
    {
        const char* why;
        std::function<void(t_stock_item&)> make;
        bool linear, rectangular, true_shape;
    };
    // With no shape, a width of exactly 0 means linear, while 1e-9 is neither linear nor large
    // enough to be rectangular. Such an item belongs to no class, so callers can't assume that one
    // of the three answers is true.
    const std::vector<Case> cases = {
        {"no shape, width 0", [](t_stock_item& s) { s = sheet_of(2800, 0, ""); }, true, false, false},
        {"no shape, both sizes", [](t_stock_item& s) { s = sheet_of(2800, 2070, ""); }, false, true, false},
        {"a bar whatever its sizes",
         [](t_stock_item& s)
         {
             s = sheet_of(2800, 2070, "");
             s.kind = k_item_bar;
         },
         true, false, false},
        {"no shape and a size just above 0 is never a true shape",
         [](t_stock_item& s) { s = sheet_of(2800, 1e-9, ""); }, false, false, false},
        {"a shaped rectangle",
         [](t_stock_item& s) { s.shape.shape = new_shape_with_holes(new_rectangle_outline(0, 0, 10, 5)); },
         false, true, false},
        {"a shaped rectangle with a hole",
         [](t_stock_item& s)
         {
             // The hole is a rectangle too, yet its presence alone moves the sheet from
             // rectangular to true shape.
             s.shape.shape = new_shape_with_holes(new_rectangle_outline(0, 0, 10, 5),
                                                  {new_rectangle_outline(1, 1, 1, 1)});
         },
         false, false, true},
        {"a circle",
         [](t_stock_item& s) { s.shape.shape = new_shape_with_holes(new_circle_outline(0, 0, 5)); }, false,
         false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_stock_item item;
        c.make(item);
        EXPECT_EQ(item.is_linear(), c.linear);
        EXPECT_EQ(item.is_rectangular(), c.rectangular);
        EXPECT_EQ(item.is_true_shape(), c.true_shape);
        // Two-dimensional means rectangular or true shape and is not the opposite of linear: the
        // item of width 1e-9 answers false to both.
        EXPECT_EQ(item.is_two_dimensional(), c.rectangular || c.true_shape);
    }
}

TEST(StockCompare, SameExceptQuantity)
{
    struct Case
    {
        const char* why;
        std::function<void(t_stock_item&)> change;
        bool same;
    };
    // Each case changes a copy of the same base, so the answer depends on that change alone. For
    // the price, 10.0000005 still counts as 10, while 10.01 does not.
    const std::vector<Case> cases = {
        {"quantity, id and row_index are not compared",
         [](t_stock_item& s)
         {
             s.quantity = 99;
             s.id = 5;
             s.row_index = 2;
         },
         true},
        {"label and material without case",
         [](t_stock_item& s)
         {
             s.label = "BOARD";
             s.material = "mdf";
         },
         true},
        {"a price within 1e-6", [](t_stock_item& s) { s.price += 5e-7; }, true},
        {"another price", [](t_stock_item& s) { s.price += 0.01; }, false},
        {"the kind is compared", [](t_stock_item& s) { s.kind = k_item_bar; }, false},
        {"another trim", [](t_stock_item& s) { s.trim.left = 1.0; }, false},
        {"another priority", [](t_stock_item& s) { s.priority = 1; }, false},
        {"another grain", [](t_stock_item& s) { s.grain = 0; }, false},
        {"a format byte", [](t_stock_item& s) { s.length_format = 0; }, false},
        {"a shape",
         [](t_stock_item& s) { s.shape.shape = new_shape_with_holes(new_circle_outline(0, 0, 1)); }, false},
    };
    t_stock_item base = sheet_of(2800, 2070, "Board");
    base.material = "MDF";
    base.price = 10.0;
    for (const Case& c : cases)
    {
        // The copy keeps base unchanged for the next case.
        t_stock_item other = base;
        c.change(other);
        EXPECT_EQ(base.same_except_quantity(other), c.same) << c.why;
    }
}

TEST(StockList, MergeIntoTheReservedBlock)
{
    t_stock_list used;
    used.reserve(3);
    t_stock_item* const block = used.items;
    // The second argument is the quantity that counts, not the 1 stored in the item. A starts at
    // 2, and the later "a" matches it without regard to case and adds 3, giving 5 under the first
    // spelling.
    used.add_or_merge(sheet_of(2800, 2070, "A"), 2);
    used.add_or_merge(sheet_of(1000, 500, "B"), 1);
    used.add_or_merge(sheet_of(2800, 2070, "a"), 3);
    EXPECT_EQ(labels_of(used), "A:5 B:1 ");
    EXPECT_EQ(used.items, block) << "the reserved block is filled in place";
    EXPECT_EQ(used.saved, 0);
}

// A run's results need not match the list the caller sized the block for.
TEST(StockList, AddOrMergePastTheReservedRoomGrows)
{
    t_stock_list used;
    used.reserve(1);
    used.add_or_merge(sheet_of(100, 100, "A"), 1);
    used.add_or_merge(sheet_of(200, 100, "B"), 2);
    used.add_or_merge(sheet_of(300, 100, "C"), 3);
    EXPECT_EQ(labels_of(used), "A:1 B:2 C:3 ");
    // Only a lower bound is checked, which leaves the growth step free to change.
    EXPECT_GE(used.capacity, 3);

    t_stock_list empty;
    empty.add_or_merge(sheet_of(100, 100, "X"), 4);
    EXPECT_EQ(labels_of(empty), "X:4 ") << "a list without any block";
}

TEST(StockList, AppendListAlwaysMakesANewBlock)
{
    t_stock_list list;
    list.append(sheet_of(1, 1, "A"));
    // Set to 1 so that the 0 expected below can only come from append_list.
    list.saved = 1;
    // Kept for comparing addresses only; it must not be read through once the list has moved to
    // another block. The addresses are sure to differ only if the new block is allocated while the
    // old one still exists.
    const t_stock_item* before = list.items;
    list.append_list(t_stock_list());
    EXPECT_NE(list.items, before);
    EXPECT_EQ(list.saved, 0);
    EXPECT_EQ(labels_of(list), "A:1 ");

    t_stock_list other;
    other.append(sheet_of(2, 2, "B"));
    list.append_list(other);
    EXPECT_EQ(labels_of(list), "A:1 B:1 ");
}

TEST(StockList, ReadingLeavesTheSavedByte)
{
    pugi::xml_document doc;
    // The second row is empty but still yields an item, so the count is 2 and its row_index,
    // counted from 0, is 1.
    const pugi::xml_node stock = parse_element(doc, "<stock><row><label>A</label></row><row/></stock>");
    t_stock_list list;
    list.saved = 0;
    EXPECT_EQ(list.read_xml(stock), 1);
    EXPECT_EQ(list.saved, 0);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[1].row_index, 1);
}

TEST(StockList, RoundingGoesTheOtherWayFromParts)
{
    t_stock_list list;
    t_stock_item item = sheet_of(0, 0, "A");
    item.length = t_measure(1, 3, 100.0);
    list.append(item);
    // The same local item is changed and appended again, which works because append stores a copy:
    // the first entry keeps its 100 1/3.
    item.length = 100.0;
    item.trim.top = t_measure(1, 3, 0.0);
    list.append(item);
    // Set after the appends, so the final 0 has to come from the rounding.
    list.saved = 1;
    // In quarters, 100 1/3 lies between 100.25 and 100.5 and goes down, while a trim of 1/3 lies
    // between 0.25 and 0.5 and goes up. Both directions shrink the usable area, so rounding never
    // promises material that isn't there.
    EXPECT_TRUE(list.round_to_denominator(4));
    EXPECT_EQ(list.items[0].length.to_double(), 100.25) << "sizes round down";
    EXPECT_TRUE(list.round_to_denominator(4));
    EXPECT_EQ(list.items[1].trim.top.to_double(), 0.5) << "trims round up";
    EXPECT_EQ(list.saved, 0);
}

TEST(StockList, QuantitiesOfUsedItems)
{
    t_stock_list list;
    list.append(sheet_of(2800, 2070, "sheet", 3));
    list.append(sheet_of(6000, 0, "bar", 5));
    t_stock_item unused = sheet_of(6000, 0, "unused bar", 7);
    unused.use_it = 0;
    list.append(unused);
    t_stock_item shaped;
    shaped.shape.shape = new_shape_with_holes(new_circle_outline(0, 0, 100));
    shaped.material = "Glass";
    list.append(shaped);
    EXPECT_EQ(list.usable_rectangular_quantity(), 3);
    EXPECT_EQ(list.usable_linear_quantity(), 5);
    // 3 sheets, 5 bars and 1 shaped item with its default quantity make 9. The 7 unused bars are
    // left out.
    EXPECT_EQ(list.usable_quantity(), 9);
    EXPECT_TRUE(list.has_true_shape());
    // The material is matched without regard to case: "glass" finds the item stored as "Glass".
    EXPECT_TRUE(list.has_usable_true_shape(t_string("glass")));
}

} // namespace
