/*
 * Tests a cut bar and its pieces: the XML round trip, equality, deep copies, the pattern text, the
 * way back to part and stock records, and the grouping of neighbouring pieces. Two builders feed
 * the tests: bar_of makes a bar from a few values per piece, and full_bar puts further fields on
 * top of it. The table tests name their row through SCOPED_TRACE, and a row that needs a variation
 * carries a function applied to an object made afresh for that row. The expect_same helpers
 * compare what a file keeps, which is less than a bar holds in memory.
 */
#include "project/results/bar_piece_group.h"
#include "project/results/bar_result.h"
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/job/stock_item.h"

#include "record_fixtures.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Filled by brace lists in the order length, label, a1, a2. A row has to give both angles: one
// left out would become 0, not the 90 of a square end.
struct PieceValues
{
    double length;
    const char* label;
    double a1, a2;
};

// The count and the array are set together, because readers of the bar walk pieces up to
// num_pieces. Piece fields outside PieceValues keep what the constructor of t_bar_piece gives
// them.
t_bar_result bar_of(const std::vector<PieceValues>& wanted)
{
    t_bar_result bar;
    bar.num_pieces = static_cast<int32_t>(wanted.size());
    // A bar without pieces has a null pointer rather than an array of length 0, the same state the
    // reader leaves for an empty bar.
    bar.pieces = wanted.empty() ? nullptr : new t_bar_piece[wanted.size()];
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        bar.pieces[i].length = wanted[i].length;
        bar.pieces[i].label = wanted[i].label;
        bar.pieces[i].a1 = wanted[i].a1;
        bar.pieces[i].a2 = wanted[i].a2;
    }
    return bar;
}

// A bar with every stored field set apart from its defaults.
t_bar_result full_bar()
{
    t_bar_result bar = bar_of({{1250, "rail", 45, 90}, {300, "post", 90, 135}});
    // The original angles are those of the part as entered, a1 and a2 those of the piece as it
    // lies. The first end differs between the pairs (135 against 45), so code that mixes them up
    // fails.
    bar.pieces[0].original_a1 = 135;
    bar.pieces[0].original_a2 = 90;
    bar.pieces[0].rotated_ox = 1;
    bar.pieces[0].rotated_oz = 1;
    bar.pieces[0].customer = "Smith";
    bar.pieces[0].priority = 2;
    bar.pieces[0].row_index = 4;
    bar.pieces[0].id = 21;
    bar.pieces[0].color = 0x00FF00;
    bar.pieces[0].start_x = 1250;
    // The arguments are numerator, denominator and whole, so this is 300 3/4. It replaces the
    // plain 300 given to bar_of so that a fraction passes through the file as well.
    bar.pieces[1].length = t_measure(3, 4, 300.0);
    bar.pieces[1].rotated_oy = 1;
    bar.pieces[1].start_x = t_measure(1, 8, 2504.0);
    // The lengths add up: 1250 + 300 3/4 = 1550 3/4 used, and 6000 - 1550 3/4 = 4449 1/4 left as
    // waste. Change one of them and the others should follow.
    bar.utilized_length = t_measure(3, 4, 1550.0);
    bar.waste = t_measure(1, 4, 4449.0);
    bar.garbage_waste = 0;
    bar.quantity = 2;
    bar.accepted = 1;
    bar.length = 6000;
    bar.width = 40;
    bar.material = "Steel";
    bar.solution_cost = 7.5;
    bar.bar_price = 30.25;
    bar.label = "S40";
    bar.priority = 1;
    bar.stock_index = 3;
    bar.id = 9;
    bar.trim = t_trim(t_measure(0), t_measure(5), t_measure(0), t_measure(1, 2, 6.0));
    bar.bar_number = 11;
    return bar;
}

// Compares the three stored numbers and not the value, so a fraction that came back as a decimal,
// 300.75 for 300 3/4, counts as a difference.
void expect_same_measure(const t_measure& a, const t_measure& b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.whole, b.whole);
    EXPECT_EQ(a.numerator, b.numerator);
    EXPECT_EQ(a.denominator, b.denominator);
}

// Leaves out row_index, which does not survive a write and read. A new stored field has to be
// added here, or the round trip and copy tests will not notice its loss.
void expect_same_stored_piece(const t_bar_piece& a, const t_bar_piece& b)
{
    expect_same_measure(a.length, b.length, "piece length");
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_EQ(a.original_a1, b.original_a1);
    EXPECT_EQ(a.original_a2, b.original_a2);
    EXPECT_EQ(a.a1, b.a1);
    EXPECT_EQ(a.a2, b.a2);
    EXPECT_EQ(a.rotated_ox, b.rotated_ox);
    EXPECT_EQ(a.rotated_oy, b.rotated_oy);
    EXPECT_EQ(a.rotated_oz, b.rotated_oz);
    EXPECT_STREQ(a.customer.text, b.customer.text);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.color, b.color);
    expect_same_measure(a.start_x, b.start_x, "start_x");
}

// Leaves out accepted, stock_index and bar_number, which a file does not keep. Tests that care
// about them check them on their own.
void expect_same_stored_bar(const t_bar_result& a, const t_bar_result& b)
{
    expect_same_measure(a.utilized_length, b.utilized_length, "utilized_length");
    expect_same_measure(a.waste, b.waste, "waste");
    expect_same_measure(a.garbage_waste, b.garbage_waste, "garbage_waste");
    EXPECT_EQ(a.quantity, b.quantity);
    expect_same_measure(a.length, b.length, "length");
    expect_same_measure(a.width, b.width, "width");
    EXPECT_STREQ(a.material.text, b.material.text);
    EXPECT_EQ(a.solution_cost, b.solution_cost);
    EXPECT_EQ(a.bar_price, b.bar_price);
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.id, b.id);
    EXPECT_TRUE(a.trim.equals(b.trim));
    // Stops before the loop when the counts differ, since the loop would otherwise index past the
    // shorter array. The ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(a.num_pieces, b.num_pieces);
    for (int32_t i = 0; i < a.num_pieces; ++i)
        expect_same_stored_piece(a.pieces[i], b.pieces[i]);
}

TEST(BarResult, WriteAndReadKeepEveryStoredField)
{
    const t_bar_result bar = full_bar();
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("bar");
    EXPECT_EQ(bar.write_xml(node), 1);
    // The element holds the measure, not the piece count.
    EXPECT_STREQ(node.child_value("utilized_length"), "1550 3/4");
    // The order of the elements is part of what is checked, so moving a line in the writer fails
    // here even though the reader may not care.
    const std::vector<std::string> order = {
        "length",   "width", "num_pieces",    "pieces",    "utilized_length", "quantity", "material", "label",
        "priority", "waste", "garbage_waste", "bar_price", "solution_cost",   "id",       "trim"};
    EXPECT_EQ(child_names(node), order);

    // full_bar sets stock_index 3, bar_number 11, row_index 4 and accepted 1, so the defaults
    // found at the end show that these values did not travel through the file.
    t_bar_result read;
    EXPECT_EQ(read.read_xml(node), 1);
    expect_same_stored_bar(bar, read);
    // Neither belongs to a file.
    EXPECT_EQ(read.stock_index, -1);
    EXPECT_EQ(read.bar_number, -1);
    EXPECT_EQ(read.pieces[0].row_index, -1);
    EXPECT_EQ(read.accepted, 0);
}

TEST(BarResult, ReaderEdgeCases)
{
    struct Case
    {
        const char* why;
        const char* xml;
        int32_t pieces, quantity, id;
        double trim_top, trim_left, trim_right;
    };
    // The piece elements decide the count: 5 stored with two present gives 2. Of the trims placed
    // directly in the bar, the left and right ones are taken (3 and 4) while trim_top 9 is
    // ignored. Once a trim element exists, even one without a left side, the loose trim_left 3 is
    // ignored too and left stays 0.
    const std::vector<Case> cases = {
        {"an empty bar", "<bar/>", 0, 0, -1, 0, 0, 0},
        {"the stored count is never trusted",
         "<bar><num_pieces>5</num_pieces><pieces><piece/><piece/></pieces></bar>", 2, 0, -1, 0, 0, 0},
        {"older files: the two end trims in the bar",
         "<bar><trim_left>3</trim_left><trim_right>4</trim_right><trim_top>9</trim_top></bar>", 0, 0, -1, 0,
         3, 4},
        {"a trim element wins", "<bar><trim><top_thick>1</top_thick></trim><trim_left>3</trim_left></bar>", 0,
         0, -1, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        // The document is declared outside the read call because it owns the nodes; a pugixml node
        // is just a handle into it.
        t_bar_result bar;
        bar.read_xml(parse_element(doc, c.xml));
        EXPECT_EQ(bar.num_pieces, c.pieces);
        EXPECT_EQ(bar.pieces == nullptr, c.pieces == 0);
        EXPECT_EQ(bar.quantity, c.quantity);
        EXPECT_EQ(bar.id, c.id);
        EXPECT_EQ(bar.trim.top.to_double(), c.trim_top);
        EXPECT_EQ(bar.trim.left.to_double(), c.trim_left);
        EXPECT_EQ(bar.trim.right.to_double(), c.trim_right);
        EXPECT_EQ(bar.trim.bottom.to_double(), 0.0);
    }
}

TEST(BarPiece, ReaderDefaults)
{
    struct Case
    {
        const char* why;
        const char* xml;
        double a1, original_a1, a2, original_a2, start_x;
        uint8_t ox, oy;
        int32_t color, id;
    };
    // Each angle falls back to 90 by itself: a1 stored as 45 does not carry over to original_a1,
    // nor original_a2 135 to a2. A turn is read from its first character, so "1x" gives 1 and an
    // empty element 0. A stored colour of 0 is kept and not taken for a missing one.
    const std::vector<Case> cases = {
        {"without angles all four are square", "<piece><length>500</length></piece>", 90, 90, 90, 90, 0, 0, 0,
         0xFFFFFF, -1},
        {"a start position", "<piece><start_x>1250</start_x></piece>", 90, 90, 90, 90, 1250, 0, 0, 0xFFFFFF,
         -1},
        {"the turns take their first digit",
         "<piece><rotated_ox>1x</rotated_ox><rotated_oy></rotated_oy></piece>", 90, 90, 90, 90, 0, 1, 0,
         0xFFFFFF, -1},
        {"stored angles",
         "<piece><a1>45</a1><original_a2>135</original_a2><color>0</color><id>3</id></piece>", 45, 90, 90,
         135, 0, 0, 0, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        t_bar_piece piece;
        piece.read_xml(parse_element(doc, c.xml));
        EXPECT_EQ(piece.a1, c.a1);
        EXPECT_EQ(piece.original_a1, c.original_a1);
        EXPECT_EQ(piece.a2, c.a2);
        EXPECT_EQ(piece.original_a2, c.original_a2);
        EXPECT_EQ(piece.start_x.to_double(), c.start_x);
        EXPECT_EQ(piece.rotated_ox, c.ox);
        EXPECT_EQ(piece.rotated_oy, c.oy);
        EXPECT_EQ(piece.color, c.color);
        EXPECT_EQ(piece.id, c.id);
    }
}

TEST(BarResult, EqualityComparesPiecesByPosition)
{
    struct Case
    {
        const char* why;
        // A plain function pointer is enough because the lambdas capture nothing; a row that
        // captured a variable would no longer compile.
        void (*change)(t_bar_result&);
        bool equal;
    };
    // Material and label ignore case. The row index counts although a file does not keep it, so a
    // bar whose pieces have rows does not equal itself after a write and read. The angle row shows
    // how tight the comparison is: 134.9 against 135 is already a difference.
    const std::vector<Case> cases = {
        {"a copy", [](t_bar_result&) {}, true},
        {"material and labels in other case",
         [](t_bar_result& b)
         {
             b.material = "STEEL";
             b.pieces[0].label = "RAIL";
         },
         true},
        {"another waste, quantity and cost",
         [](t_bar_result& b)
         {
             b.waste = 1;
             b.quantity = 7;
             b.solution_cost = 1;
         },
         true},
        {"pieces of other turns and colour",
         [](t_bar_result& b)
         {
             b.pieces[0].rotated_ox = 0;
             b.pieces[0].color = 0;
         },
         true},
        {"the same pieces in another order", [](t_bar_result& b) { std::swap(b.pieces[0], b.pieces[1]); },
         false},
        {"another utilized length", [](t_bar_result& b) { b.utilized_length = 1550; }, false},
        {"another width", [](t_bar_result& b) { b.width = 60; }, false},
        {"another trim", [](t_bar_result& b) { b.trim.left = 0; }, false},
        {"another price", [](t_bar_result& b) { b.bar_price = 31; }, false},
        {"a piece of another row", [](t_bar_result& b) { b.pieces[1].row_index = 2; }, false},
        {"a piece of another angle", [](t_bar_result& b) { b.pieces[1].a2 = 134.9; }, false},
        {"a piece of another customer", [](t_bar_result& b) { b.pieces[1].customer = "Jones"; }, false},
    };
    const t_bar_result base = full_bar();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The change writes through the pieces pointer, so the copy has to own its array; a shared
        // one would alter base as well and spoil the rows after it.
        t_bar_result other(base);
        c.change(other);
        // Asked both ways round, because a comparison that looked at one side's fields or count
        // alone could answer differently for the swapped pair.
        EXPECT_EQ(base.equals(other), c.equal);
        EXPECT_EQ(other.equals(base), c.equal);
    }
}

TEST(BarResult, CopiesAreDeep)
{
    const t_bar_result original = full_bar();
    t_bar_result copy(original);
    expect_same_stored_bar(original, copy);
    EXPECT_EQ(copy.stock_index, 3);
    EXPECT_EQ(copy.bar_number, 11);
    EXPECT_EQ(copy.accepted, 1);
    EXPECT_NE(copy.pieces, original.pieces);
    // Constructed first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor tested above.
    t_bar_result assigned;
    assigned = copy;
    // Changed after the assignment: had assigned taken over the pointer of copy, its first label
    // would now read "changed" as well.
    copy.pieces[0].label = "changed";
    expect_same_stored_bar(original, assigned);
    // Self-assignment through a reference, which keeps compilers from warning about it. An
    // operator that freed its pieces before copying them would lose them here.
    t_bar_result& same = assigned;
    assigned = same;
    expect_same_stored_bar(original, assigned);
}

TEST(BarResult, PatternText)
{
    struct Case
    {
        const char* why;
        std::vector<PieceValues> pieces;
        uint8_t group, with_labels;
        const char* text;
    };
    // Labels stand in brackets after the length when with_labels is set, and runs get a count when
    // group is set. Ungrouped text skips a piece with either angle off 90, so of 500 (45/90), 300
    // (90/90) and 200 (90/135) just 300 remains. Grouping compares labels even when they are not
    // printed, hence "500+500" and not "2 x 500".
    const std::vector<Case> cases = {
        {"ungrouped without labels",
         {{500, "", 90, 90}, {500, "", 90, 90}, {300, "door", 90, 90}},
         0,
         0,
         "500+500+300"},
        {"grouped with labels",
         {{500, "", 90, 90}, {500, "", 90, 90}, {300, "door", 90, 90}},
         1,
         1,
         "2 x 500+(300 door)"},
        {"ungrouped with labels", {{500, "", 90, 90}, {300, "door", 90, 90}}, 0, 1, "500+(300 door)"},
        {"ungrouped leaves mitred pieces out",
         {{500, "", 45, 90}, {300, "", 90, 90}, {200, "", 90, 135}},
         0,
         0,
         "300"},
        {"ungrouped with only mitred pieces is empty", {{500, "", 45, 90}, {500, "", 90, 45}}, 0, 0, ""},
        {"grouped keeps mitred pieces", {{500, "", 45, 90}, {500, "", 45, 90}}, 1, 0, "2 x 500"},
        {"only neighbours group",
         {{500, "", 90, 90}, {300, "", 90, 90}, {500, "", 90, 90}},
         1,
         0,
         "500+300+500"},
        {"pieces of another label do not group", {{500, "a", 90, 90}, {500, "b", 90, 90}}, 1, 0, "500+500"},
        {"a bar without pieces", {}, 1, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_bar_result bar = bar_of(c.pieces);
        // Starts with text in it, so the rows that expect an empty result prove that the old
        // content is replaced and not kept or appended to.
        t_string text("left over");
        bar.pattern_text(text, c.group, c.with_labels);
        EXPECT_STREQ(text.text, c.text);
    }
}

TEST(BarPiece, MatchesAndRebuildsItsPart)
{
    t_part part;
    part.kind = k_item_bar;
    part.length = 1250;
    part.label = "Rail";
    part.customer = "smith";
    // Equal to original_a1 of the piece, whose a1 is 45. Matching goes by the angles as entered;
    // label and customer differ from the piece in case alone, which must not matter.
    part.angle_1 = 135;
    part.angle_2 = 90;
    part.color = 0x00FF00;
    const t_bar_result bar = full_bar();
    const t_bar_piece& piece = bar.pieces[0];
    EXPECT_TRUE(piece.matches_part(part));

    struct Case
    {
        const char* why;
        void (*change)(t_part&);
    };
    const std::vector<Case> misses = {
        {"angles as the piece lies, not as entered", [](t_part& p) { p.angle_1 = 45; }},
        {"another length", [](t_part& p) { p.length = 1251; }},
        {"another colour", [](t_part& p) { p.color = 0; }},
        {"another label", [](t_part& p) { p.label = "post"; }},
    };
    for (const Case& c : misses)
    {
        SCOPED_TRACE(c.why);
        t_part other(part);
        c.change(other);
        EXPECT_FALSE(piece.matches_part(other));
    }

    t_part rebuilt;
    // Set beforehand to see them overwritten: to_part puts the width back to 0 and the quantity to
    // 1, whatever the target held.
    rebuilt.width = 40;
    rebuilt.quantity = 5;
    piece.to_part(rebuilt);
    EXPECT_EQ(rebuilt.length.to_double(), 1250.0);
    EXPECT_EQ(rebuilt.width.to_double(), 0.0);
    EXPECT_EQ(rebuilt.quantity, 1);
    EXPECT_EQ(rebuilt.kind, k_item_bar);
    EXPECT_EQ(rebuilt.row_index, 4);
    EXPECT_EQ(rebuilt.angle_1, 135.0);
    EXPECT_EQ(rebuilt.angle_2, 90.0);
    EXPECT_STREQ(rebuilt.label.text, "rail");
    EXPECT_STREQ(rebuilt.customer.text, "Smith");
    EXPECT_EQ(rebuilt.use_it, 1);
}

TEST(BarResult, ToStockItem)
{
    const t_bar_result bar = full_bar();
    t_stock_item item;
    // The item ends with quantity 1, neither this 6 nor the 2 of the bar: the record describes one
    // bar. Its row_index comes from the stock_index of the bar, 3.
    item.quantity = 6;
    bar.to_stock_item(item);
    EXPECT_EQ(item.length.to_double(), 6000.0);
    EXPECT_EQ(item.width.to_double(), 40.0);
    EXPECT_STREQ(item.label.text, "S40");
    EXPECT_STREQ(item.material.text, "Steel");
    EXPECT_EQ(item.price, 30.25);
    EXPECT_TRUE(item.trim.equals(bar.trim));
    EXPECT_EQ(item.priority, 1);
    EXPECT_EQ(item.id, 9);
    EXPECT_EQ(item.row_index, 3);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.grain, 0);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.kind, k_item_sheet);
}

// "count x length label" per group, in order.
std::vector<std::string> described_groups(const t_bar_piece_group* groups, int32_t n)
{
    // A group without a label leaves the separating blank at the end, so the expected texts read
    // "2 x 500 " with a trailing space.
    std::vector<std::string> texts;
    for (int32_t i = 0; i < n; ++i)
        texts.push_back(std::to_string(groups[i].count) + " x " + groups[i].length.to_string().text + " " +
                        groups[i].label.text);
    return texts;
}

TEST(BarPieceGroup, GroupsRunsOfLikeNeighbours)
{
    struct Case
    {
        const char* why;
        std::vector<PieceValues> pieces;
        void (*change)(t_bar_result&);
        std::vector<std::string> groups;
    };
    const auto same = [](t_bar_result&) {};
    // A run is broken by a change of length, label, customer or angle between neighbours. Angles
    // have a tolerance of 1e-6, so 45 and 45.0000001, 1e-7 apart, stay together. Lengths compare
    // by value: 500.5 and 500 1/2 form one group, shown with the first piece's spelling.
    const std::vector<Case> cases = {
        {"a run and a single",
         {{500, "", 90, 90}, {500, "", 90, 90}, {300, "door", 90, 90}},
         same,
         {"2 x 500 ", "1 x 300 door"}},
        {"equal pieces apart are runs of their own",
         {{500, "", 90, 90}, {300, "", 90, 90}, {500, "", 90, 90}},
         same,
         {"1 x 500 ", "1 x 300 ", "1 x 500 "}},
        {"labels in other case group",
         {{500, "door", 90, 90}, {500, "DOOR", 90, 90}},
         same,
         {"2 x 500 door"}},
        {"another label splits", {{500, "a", 90, 90}, {500, "b", 90, 90}}, same, {"1 x 500 a", "1 x 500 b"}},
        {"an angle within 1e-6 groups", {{500, "", 45, 90}, {500, "", 45.0000001, 90}}, same, {"2 x 500 "}},
        {"another angle splits", {{500, "", 45, 90}, {500, "", 90, 45}}, same, {"1 x 500 ", "1 x 500 "}},
        {"another customer splits",
         {{500, "", 90, 90}, {500, "", 90, 90}},
         [](t_bar_result& b) { b.pieces[1].customer = "Jones"; },
         {"1 x 500 ", "1 x 500 "}},
        {"a length as a fraction of the same value groups",
         {{500.5, "", 90, 90}, {0, "", 90, 90}},
         [](t_bar_result& b) { b.pieces[1].length = t_measure(1, 2, 500.0); },
         {"2 x 500.5 "}},
        // Unlike piece equality, the turns and the colour do not part a run.
        {"turns and colour do not split",
         {{500, "", 90, 90}, {500, "", 90, 90}},
         [](t_bar_result& b)
         {
             b.pieces[1].rotated_oz = 1;
             b.pieces[1].color = 0;
             b.pieces[1].original_a1 = 45;
         },
         {"2 x 500 "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_bar_result bar = bar_of(c.pieces);
        c.change(bar);
        // An impossible count, so a function that forgot to set its output would not pass by
        // chance.
        int32_t n = -1;
        // The caller owns the returned array. It comes from an array new, so the array form of
        // unique_ptr is needed to release it with delete[].
        const std::unique_ptr<t_bar_piece_group[]> groups(group_bar_pieces(bar.pieces, bar.num_pieces, n));
        EXPECT_EQ(described_groups(groups.get(), n), c.groups);
    }
}

TEST(BarPieceGroup, GroupTakesTheFirstPiecesValues)
{
    // The two pieces differ in the case of label and customer. That lets them group and still
    // shows whose spelling the group takes.
    t_bar_result bar = bar_of({{1250, "rail", 45, 135}, {1250, "RAIL", 45, 135}});
    bar.pieces[0].customer = "Smith";
    bar.pieces[1].customer = "SMITH";
    int32_t n = 0;
    const std::unique_ptr<t_bar_piece_group[]> groups(group_bar_pieces(bar.pieces, bar.num_pieces, n));
    // Has to stop the test on failure, since the lines below read the first group.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[0].length, 1250.0);
    EXPECT_STREQ(groups[0].label.text, "rail");
    EXPECT_STREQ(groups[0].customer.text, "Smith");
    EXPECT_EQ(groups[0].a1, 45.0);
    EXPECT_EQ(groups[0].a2, 135.0);

    // A group nobody has filled counts no pieces and has square ends, 90 and not 0.
    const t_bar_piece_group fresh;
    EXPECT_EQ(fresh.count, 0);
    EXPECT_EQ(fresh.a1, 90.0);
    EXPECT_EQ(fresh.a2, 90.0);
}

TEST(BarPieceGroup, NoPiecesGiveNoGroups)
{
    struct Case
    {
        const char* why;
        bool with_pieces;
        int32_t count;
    };
    // The null array comes with a count of 3, so the pointer must be checked before a piece is
    // read; the count of -2 must not reach an array allocation.
    const std::vector<Case> cases = {
        {"a count of 0", true, 0},
        {"a negative count", true, -2},
        {"no array", false, 3},
    };
    const t_bar_result bar = bar_of({{500, "", 90, 90}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Preset to something other than 0: the function has to reset the count even when it
        // returns no array, or a caller would loop over a null pointer.
        int32_t n = 7;
        const std::unique_ptr<t_bar_piece_group[]> groups(
            group_bar_pieces(c.with_pieces ? bar.pieces : nullptr, c.count, n));
        EXPECT_EQ(groups, nullptr);
        EXPECT_EQ(n, 0);
    }
}

} // namespace
