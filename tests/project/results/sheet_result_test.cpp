/*
 * Checks how a sheet layout with its placed pieces, cuts and wastes is written to XML and read
 * back, compared, copied, resized, moved, and traced back to the part or stock item behind it. The
 * fixtures full_layout(), full_piece() and part_of_full_piece() agree with one another, and
 * table-driven tests change a copy of them case by case. Two strengths of comparison are used: the
 * expect_same helpers want identical fractions and spelling, while the types' own equality allows
 * a tolerance and ignores some fields. Many expected literals are worked out from the fixtures, so
 * a number changed there must be followed through the tests.
 */
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_item.h"

#include "record_fixtures.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The whole part comes last, as in the constructor: mixed(3, 16, 20) is 20 3/16, or 20.1875 as a
// decimal. Swapping arguments still compiles, because integers convert to double and a whole
// double converts back.
t_measure mixed(int64_t numerator, int64_t denominator, double whole)
{
    return t_measure(numerator, denominator, whole);
}

// Exactly the same measure: the fraction must survive, not only the value.
void expect_same_measure(const t_measure& a, const t_measure& b, const char* what)
{
    // A failed check below is reported at this helper's own line, which is the same for all
    // callers; the trace adds which measure it was.
    SCOPED_TRACE(what);
    // The parts are compared one by one and without tolerance. 99 2/2 and 100 have the same value,
    // and the Waste test counts them as equal, but they would fail here.
    EXPECT_EQ(a.whole, b.whole);
    EXPECT_EQ(a.numerator, b.numerator);
    EXPECT_EQ(a.denominator, b.denominator);
}

// Builds a banding with thickness 1, 2, 3 and 4 for top, left, bottom and right, whatever the
// names are. Four different numbers let a size test tell which sides were used: 2 + 4 = 6 goes
// with left and right, 1 + 3 = 4 with top and bottom. An empty name still gets its thickness.
t_part_edge_bands bands_of(const char* top, const char* left, const char* bottom, const char* right)
{
    t_part_edge_bands bands(top, left, bottom, right);
    bands.top_thick = 1.0;
    bands.left_thick = 2.0;
    bands.bottom_thick = 3.0;
    bands.right_thick = 4.0;
    return bands;
}

// A piece with every stored field set apart from its defaults.
t_placed_piece full_piece()
{
    t_placed_piece piece;
    // The sizes agree with the corners set below: x runs from 10 to 610 1/2, which is 600 1/2 of
    // length, and y from 20 3/16 to 420 3/16, which is 400 of width. Changing a corner means
    // changing the size with it, and also the decimals that the translate test expects.
    piece.length = mixed(1, 2, 600);
    piece.width = 400;
    piece.top = t_measure_point(10, mixed(3, 16, 20));
    piece.bottom = t_measure_point(mixed(1, 2, 610), mixed(3, 16, 420));
    piece.grain = -1;
    // This field is an unsigned byte, and 255 is what -1 becomes in it. A part carries the same
    // setting as -1, so part_of_full_piece() uses -1, and to_part() is expected to turn 255 back
    // into -1.
    piece.allow_rotation = 255;
    piece.rotated = 1;
    piece.manually_rotated = 1;
    piece.label = "door";
    // The ampersand has to be escaped in XML text, so this name also checks that escaping on
    // writing and unescaping on reading cancel out.
    piece.customer = "Smith & Sons";
    piece.edge_band = bands_of("ABS", "", "PVC", "Oak");
    // The order is top, left, bottom, right, as for the bands. The fraction on the right side
    // shows whether grinding keeps more than a decimal value.
    piece.grinding = t_grinding(t_measure(5), t_measure(6), t_measure(7), mixed(1, 4, 8));
    piece.color = 0x123456;
    piece.row_index = 7;
    return piece;
}

// Stricter than the == of t_placed_piece, which ignores label, customer, row and the turn flags
// and accepts equal values in another notation. A round trip has to bring back all of those, so
// the tests of reading and copying call this helper instead.
void expect_same_piece(const t_placed_piece& a, const t_placed_piece& b)
{
    expect_same_measure(a.length, b.length, "length");
    expect_same_measure(a.width, b.width, "width");
    expect_same_measure(a.top.x, b.top.x, "top x");
    expect_same_measure(a.top.y, b.top.y, "top y");
    expect_same_measure(a.bottom.x, b.bottom.x, "bottom x");
    expect_same_measure(a.bottom.y, b.bottom.y, "bottom y");
    EXPECT_EQ(a.grain, b.grain);
    EXPECT_EQ(a.allow_rotation, b.allow_rotation);
    EXPECT_EQ(a.rotated, b.rotated);
    EXPECT_EQ(a.manually_rotated, b.manually_rotated);
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_STREQ(a.customer.text, b.customer.text);
    // describe() joins the band names in the order top, left, bottom, right, for example
    // "T;L;B;R". One string comparison therefore catches both a changed name and a name that moved
    // to another side.
    EXPECT_STREQ(a.edge_band.describe(';').text, b.edge_band.describe(';').text);
    EXPECT_EQ(a.edge_band.left_thick.to_double(), b.edge_band.left_thick.to_double());
    EXPECT_EQ(a.edge_band.right_thick.to_double(), b.edge_band.right_thick.to_double());
    EXPECT_TRUE(a.grinding.equals(b.grinding));
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.row_index, b.row_index);
}

// A layout of two pieces, two cuts and one waste on a priced, trimmed sheet.
t_sheet_result full_layout()
{
    t_sheet_result layout;
    layout.sheet.length = 2800;
    layout.sheet.width = mixed(1, 2, 2070);
    // Must come after length and width are set, since it copies them. The reader does not find a
    // usable area in the file and sets it to the whole sheet, so the round trip compares equal
    // only because this fixture also uses the whole sheet, from 0, 0 to 2800, 2070 1/2.
    layout.sheet.usable_bottom = t_measure_point(layout.sheet.length, layout.sheet.width);
    layout.sheet.sheet_price = 45.5;
    layout.sheet.grain = -1;
    layout.sheet.trim = t_trim(t_measure(10), t_measure(11), t_measure(12), mixed(1, 8, 13));
    layout.sheet.priority = 3;
    layout.sheet.label = "board A";
    layout.sheet.material = "Oak";
    // Belongs to the running session and is not written to the file. After a read it is -1, while
    // a copy made in memory keeps the 4.
    layout.sheet.stock_index = 4;
    layout.sheet.id = 17;

    layout.num_pieces = 2;
    // The layout holds this array by raw pointer, and its count is a separate field set by hand.
    // The two must agree, since the helpers loop up to the count and index the array directly.
    layout.pieces = new t_placed_piece[2];
    layout.pieces[0] = full_piece();
    // Only sizes and corners are set, so this piece keeps default text, bands and grinding. It is
    // 700 to 1000 in x and 0 to 200 in y, matching 300 by 200. The equality tests need it to
    // differ clearly from the first piece.
    layout.pieces[1].length = 300;
    layout.pieces[1].width = 200;
    layout.pieces[1].top = t_measure_point(700, 0);
    layout.pieces[1].bottom = t_measure_point(1000, 200);

    layout.num_cuts = 2;
    layout.cuts = new t_cut[2];
    // A cut across the sheet at x = 610, from y = 0 to 2070 1/2. top_y is left at its default 0,
    // which the translate test relies on when it expects -20 after a move by -20.
    layout.cuts[0].top_x = 610;
    layout.cuts[0].bottom_x = 610;
    layout.cuts[0].bottom_y = mixed(1, 2, 2070);
    layout.cuts[0].thickness = 4;
    // A second-stage cut along y = 420 from x = 0, left at its default, to 610, where the first
    // cut runs. The level of 1 sets it apart from the first cut's default level of 0.
    layout.cuts[1].top_y = 420;
    layout.cuts[1].bottom_x = 610;
    layout.cuts[1].bottom_y = 420;
    layout.cuts[1].level = 1;

    layout.num_wastes = 1;
    layout.wastes = new t_waste[1];
    layout.wastes[0].top = t_measure_point(0, 0);
    layout.wastes[0].bottom = t_measure_point(100, 40);
    layout.wastes[0].length = 100;
    layout.wastes[0].width = 40;
    layout.wastes[0].label = "offcut";

    // The totals are plain numbers, not sums over the pieces and cuts above. The tests only ask
    // whether they survive or stay untouched, so they need not add up.
    layout.area_covered = 300000;
    layout.quantity = 3;
    layout.accepted = 1;
    layout.solution_cost = 12.25;
    layout.garbage_waste = 4000;
    layout.waste_surface = mixed(1, 2, 5000);
    layout.cut_length = 2490;
    layout.cut_waste = 17;
    return layout;
}

// Compares what a file holds, plus the usable area that the reader rebuilds. It leaves out
// accepted and stock_index on purpose of the format: a reloaded layout has 0 and -1 there, so
// including them would fail each round trip. Tests that care about the two check them separately.
void expect_same_stored_layout(const t_sheet_result& a, const t_sheet_result& b)
{
    expect_same_measure(a.sheet.length, b.sheet.length, "sheet length");
    expect_same_measure(a.sheet.width, b.sheet.width, "sheet width");
    EXPECT_EQ(a.sheet.sheet_price, b.sheet.sheet_price);
    EXPECT_EQ(a.sheet.grain, b.sheet.grain);
    EXPECT_TRUE(a.sheet.trim.equals(b.sheet.trim));
    EXPECT_EQ(a.sheet.priority, b.sheet.priority);
    EXPECT_STREQ(a.sheet.label.text, b.sheet.label.text);
    EXPECT_STREQ(a.sheet.material.text, b.sheet.material.text);
    EXPECT_EQ(a.sheet.id, b.sheet.id);
    EXPECT_TRUE(a.sheet.usable_top.equals(b.sheet.usable_top));
    EXPECT_TRUE(a.sheet.usable_bottom.equals(b.sheet.usable_bottom));
    // Fatal, unlike the checks above: the loop indexes both arrays by a's count, so going on with
    // a shorter b would read past its end. An ASSERT returns from this helper only, and works here
    // because the helper returns void. The same holds for the cuts and wastes below.
    ASSERT_EQ(a.num_pieces, b.num_pieces);
    for (int32_t i = 0; i < a.num_pieces; ++i)
        expect_same_piece(a.pieces[i], b.pieces[i]);
    ASSERT_EQ(a.num_cuts, b.num_cuts);
    for (int32_t i = 0; i < a.num_cuts; ++i)
    {
        expect_same_measure(a.cuts[i].top_x, b.cuts[i].top_x, "cut top x");
        expect_same_measure(a.cuts[i].top_y, b.cuts[i].top_y, "cut top y");
        expect_same_measure(a.cuts[i].bottom_x, b.cuts[i].bottom_x, "cut bottom x");
        expect_same_measure(a.cuts[i].bottom_y, b.cuts[i].bottom_y, "cut bottom y");
        expect_same_measure(a.cuts[i].thickness, b.cuts[i].thickness, "cut thickness");
        EXPECT_EQ(a.cuts[i].level, b.cuts[i].level);
    }
    ASSERT_EQ(a.num_wastes, b.num_wastes);
    for (int32_t i = 0; i < a.num_wastes; ++i)
    {
        expect_same_measure(a.wastes[i].length, b.wastes[i].length, "waste length");
        expect_same_measure(a.wastes[i].width, b.wastes[i].width, "waste width");
        EXPECT_TRUE(a.wastes[i].top.equals(b.wastes[i].top));
        EXPECT_TRUE(a.wastes[i].bottom.equals(b.wastes[i].bottom));
        EXPECT_STREQ(a.wastes[i].label.text, b.wastes[i].label.text);
    }
    expect_same_measure(a.area_covered, b.area_covered, "area covered");
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.solution_cost, b.solution_cost);
    expect_same_measure(a.garbage_waste, b.garbage_waste, "garbage waste");
    expect_same_measure(a.waste_surface, b.waste_surface, "waste surface");
    expect_same_measure(a.cut_length, b.cut_length, "cut length");
    expect_same_measure(a.cut_waste, b.cut_waste, "cut waste");
}

// The part full_piece() was cut from: the piece lies turned, so the part is
// 400 long and 600 1/2 wide and carries its bands and grinding unturned.
t_part part_of_full_piece()
{
    t_part part;
    // The piece's sizes crosswise: 600 1/2 by 400 as it lies turned gives a part of 400 by 600
    // 1/2. matches_part() looks at the turned flag and does not try both ways round.
    part.length = 400;
    part.width = mixed(1, 2, 600);
    part.grain = -1;
    part.allow_rotation = -1;
    // Spelled in other case than the piece's "door" and "Smith & Sons", so each match with this
    // part also shows that texts are compared without regard to case.
    part.label = "DOOR";
    part.customer = "smith & sons";
    t_part_edge_bands bands = full_piece().edge_band;
    // Turning back moves each side with its name and thickness: the piece's left becomes the
    // part's top, bottom becomes left, right becomes bottom and top becomes right. The ABS band on
    // the piece's top thus ends on the part's right, and PVC on its left.
    bands.turn_back(1);
    part.edge_band = bands;
    // A part describes its own sides, so its banding must not be marked as turned. The grinding
    // below gets the same treatment.
    part.edge_band.rotated = 0;
    part.grinding = full_piece().grinding;
    part.grinding.turn_back(1);
    part.grinding.rotated = 0;
    part.color = 0x123456;
    return part;
}

TEST(SheetResult, WriteAndReadKeepEveryStoredField)
{
    const t_sheet_result layout = full_layout();
    // pugixml nodes are light handles into the document, which owns the tree. The document
    // therefore has to stay in scope for as long as the node is written or read.
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("layout");
    EXPECT_EQ(layout.write_xml(node), 1);

    t_sheet_result read;
    EXPECT_EQ(read.read_xml(node), 1);
    expect_same_stored_layout(layout, read);
    // Equality holds here although accepted and stock_index differ between the two layouts, so it
    // does not take them into account. The second argument is the tolerance for measures.
    EXPECT_TRUE(read.equals(layout, 1e-6));
    // Neither belongs to a file: the stock list of a later session differs,
    // and a loaded layout is not accepted.
    EXPECT_EQ(read.sheet.stock_index, -1);
    EXPECT_EQ(read.accepted, 0);
}

TEST(SheetResult, WrittenInTheStoredOrder)
{
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("layout");
    full_layout().write_xml(node);
    // Compares names and order together, so adding, dropping or moving an element in the writer
    // fails this test. solution_cost stands last, after the cut totals, and not beside
    // area_covered.
    const std::vector<std::string> expected = {"board",     "num_pieces",    "pieces",        "num_cuts",
                                               "cuts",      "num_wastes",    "wastes",        "area_covered",
                                               "quantity",  "garbage_waste", "waste_surface", "cut_length",
                                               "cut_waste", "solution_cost"};
    EXPECT_EQ(child_names(node), expected);
    // Neither the usable area nor stock_index appears among the sheet's elements, which is why the
    // reader has to fill them in by itself.
    const std::vector<std::string> board = {"length", "width",    "trim", "grain",      "material",
                                            "label",  "priority", "id",   "sheet_price"};
    EXPECT_EQ(child_names(node.child("board")), board);
    // grain is a one-byte number. Written as a character it would give a single odd byte; the file
    // must hold the digits with their sign.
    EXPECT_STREQ(node.child("board").child("grain").child_value(), "-1");
    const std::vector<std::string> piece = {
        "length",   "width",    "top_x",          "top_y",    "bottom_x",
        "bottom_y", "grain",    "allow_rotation", "rotated",  "manually_rotated",
        "label",    "customer", "edge_band",      "grinding", "color",
        "row_index"};
    EXPECT_EQ(child_names(node.child("pieces").child("piece")), piece);
}

// Both layout writers store pieces in the full form, so a layout read back
// from either still knows its pieces' parts.
TEST(SheetResult, BothWritersKeepEveryStoredField)
{
    struct Case
    {
        const char* why;
        // A pointer to a const member function, so both writers run through the same checks.
        // Another writer with the same signature can be covered by adding one row.
        int32_t (t_sheet_result::*write)(pugi::xml_node) const;
    };
    const std::vector<Case> cases = {
        {"the writer the project file uses", &t_sheet_result::write_xml},
        {"the full writer", &t_sheet_result::write_xml_full},
    };
    const t_sheet_result layout = full_layout();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("layout");
        // The inner parentheses are required: a call binds tighter than .*, so without them the
        // expression does not compile.
        EXPECT_EQ((layout.*c.write)(node), 1);
        EXPECT_STREQ(node.child("pieces").child("piece").child_value("grain"), "-1");
        t_sheet_result read;
        read.read_xml(node);
        expect_same_stored_layout(layout, read);
        // Needs grain, banding and grinding from the file, which the short form of a piece leaves
        // out. If either layout writer switched to the short form, the reloaded piece would lose
        // them and no longer match.
        EXPECT_TRUE(read.pieces[0].matches_part(part_of_full_piece(), 0, 0));
    }
}

// The short form leaves out grain, manually_rotated, edge_band and grinding, so it has 12 elements
// where the full form has 16. The reader accepts it and leaves the left-out fields at their
// defaults, which is why such a piece cannot in general be matched to its part afterwards.
TEST(PlacedPiece, ShortFormHoldsTheSizesPlaceAndTexts)
{
    const t_placed_piece piece = full_piece();
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("piece");
    EXPECT_EQ(piece.write_xml(node), 1);
    const std::vector<std::string> expected = {"length",   "width",    "top_x",          "top_y",
                                               "bottom_x", "bottom_y", "allow_rotation", "rotated",
                                               "label",    "customer", "color",          "row_index"};
    EXPECT_EQ(child_names(node), expected);
    EXPECT_STREQ(node.child_value("allow_rotation"), "255");

    t_placed_piece read;
    read.read_xml(node);
    expect_same_measure(read.length, piece.length, "length");
    expect_same_measure(read.bottom.y, piece.bottom.y, "bottom y");
    EXPECT_EQ(read.allow_rotation, 255);
    EXPECT_EQ(read.rotated, 1);
    EXPECT_STREQ(read.customer.text, "Smith & Sons");
    EXPECT_EQ(read.color, 0x123456);
    EXPECT_EQ(read.row_index, 7);
    // What the short form does not hold reads as a piece without it.
    EXPECT_EQ(read.grain, 0);
    EXPECT_EQ(read.manually_rotated, 0);
    EXPECT_TRUE(read.edge_band.equals(t_part_edge_bands()));
    EXPECT_TRUE(read.grinding.equals(t_grinding()));
}

TEST(PlacedPiece, EqualityComparesRectangleAndPartProperties)
{
    struct Case
    {
        const char* why;
        // A plain function pointer is enough, since the lambdas in the table capture nothing. Each
        // one edits a copy of the base piece and changes just what its row names.
        void (*change)(t_placed_piece&);
        bool equal;
    };
    const std::vector<Case> cases = {
        {"a copy", [](t_placed_piece&) {}, true},
        {"other label, customer and row",
         [](t_placed_piece& p)
         {
             p.label = "shelf";
             p.customer = "Jones";
             p.row_index = 2;
         },
         true},
        {"other turn flags",
         [](t_placed_piece& p)
         {
             p.rotated = 0;
             p.manually_rotated = 0;
         },
         true},
        {"the same length as a decimal", [](t_placed_piece& p) { p.length = 600.5; }, true},
        {"a corner 1e-7 off", [](t_placed_piece& p) { p.top.x = 10.0000001; }, true},
        {"another length", [](t_placed_piece& p) { p.length = 601; }, false},
        {"another width", [](t_placed_piece& p) { p.width = 399; }, false},
        {"another top corner", [](t_placed_piece& p) { p.top.y = 21; }, false},
        {"another bottom corner", [](t_placed_piece& p) { p.bottom.x = 611; }, false},
        {"another allow_rotation", [](t_placed_piece& p) { p.allow_rotation = 1; }, false},
        {"another banding", [](t_placed_piece& p) { p.edge_band.top_name = "PVC"; }, false},
        {"another grinding", [](t_placed_piece& p) { p.grinding.left = 1; }, false},
        {"another grain", [](t_placed_piece& p) { p.grain = 1; }, false},
        {"another colour", [](t_placed_piece& p) { p.color = 0; }, false},
    };
    // The values in the table are chosen against this piece. Its length of 600 1/2 equals the
    // decimal 600.5, and its top x of 10 lies only 1e-7 from the changed corner, which is within
    // the tolerance, while the other size and corner changes are far outside it.
    const t_placed_piece base = full_piece();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fresh copy for each row keeps one change from leaking into the next.
        t_placed_piece other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
        // Asked in both directions, because a comparison that reads a field from the wrong operand
        // could pass one way round only.
        EXPECT_EQ(other == base, c.equal);
        EXPECT_EQ(base != other, !c.equal);
    }
}

// Unlike a placed piece, a waste takes its label into account, though not its case. The fraction
// row is worth a look: 99 2/2 is 99 + 1 = 100, the base length, so values are compared and not
// notation.
TEST(Waste, InequalityComparesRectangleAndLabel)
{
    struct Case
    {
        const char* why;
        void (*change)(t_waste&);
        bool differs;
    };
    const std::vector<Case> cases = {
        {"a copy", [](t_waste&) {}, false},
        {"the label in other case", [](t_waste& w) { w.label = "OFFCUT"; }, false},
        {"the same size as a fraction", [](t_waste& w) { w.length = t_measure(2, 2, 99.0); }, false},
        {"another length", [](t_waste& w) { w.length = 101; }, true},
        {"another width", [](t_waste& w) { w.width = 41; }, true},
        {"another top x", [](t_waste& w) { w.top.x = 1; }, true},
        {"another top y", [](t_waste& w) { w.top.y = 1; }, true},
        {"another bottom x", [](t_waste& w) { w.bottom.x = 99; }, true},
        {"another bottom y", [](t_waste& w) { w.bottom.y = 39; }, true},
        {"another label", [](t_waste& w) { w.label = "scrap"; }, true},
    };
    // Copies the record out of the temporary layout. A pointer to it would dangle once this
    // statement ends and the layout is gone.
    const t_waste base = full_layout().wastes[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_waste other = base;
        c.change(other);
        EXPECT_EQ(base != other, c.differs);
        EXPECT_EQ(other != base, c.differs);
        EXPECT_EQ(base == other, !c.differs);
    }
}

TEST(SheetResult, EmptyLayoutWritesCountsAndReadsNoArrays)
{
    const t_sheet_result empty;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("layout");
    empty.write_xml(node);
    EXPECT_STREQ(node.child_value("num_pieces"), "0");
    // Both halves matter: the container element has to be present and has to be empty. An absent
    // element would also have no first child, so the second half alone would not notice it
    // missing.
    EXPECT_TRUE(node.child("pieces") && !node.child("pieces").first_child());
    EXPECT_TRUE(node.child("cuts") && !node.child("cuts").first_child());
    EXPECT_TRUE(node.child("wastes") && !node.child("wastes").first_child());

    // Starts from a filled layout on purpose of the check: reading an empty one over it must drop
    // the old arrays and set the pointers to null, not just leave them as they were.
    t_sheet_result read = full_layout();
    read.read_xml(node);
    EXPECT_EQ(read.pieces, nullptr);
    EXPECT_EQ(read.cuts, nullptr);
    EXPECT_EQ(read.wastes, nullptr);
    EXPECT_EQ(read.num_pieces + read.num_cuts + read.num_wastes, 0);
}

TEST(SheetResult, ReaderEdgeCases)
{
    // The fields after the XML are filled by position, so their order here decides what each
    // number in the table means: three record counts and the quantity, then length, width, two
    // trims, grain and label.
    struct Case
    {
        const char* why;
        std::string xml;
        int32_t pieces, cuts, wastes, quantity;
        double length, width, trim_top, trim_right;
        int8_t grain;
        const char* label;
    };
    // The number of child elements decides, not the stored count: three piece elements under a
    // count of 5 give 3, and one cut under a count of -4 gives 1. The sheet is looked for under
    // board first, then under sheet, then in the layout element itself. A missing or empty grain
    // reads as -1 for a sheet, whereas a placed piece without one reads as 0.
    const std::vector<Case> cases = {
        {"the stored count is never trusted",
         "<l><num_pieces>5</num_pieces><pieces><piece/><piece/><piece/></pieces></l>", 3, 0, 0, 0, 0, 0, 0, 0,
         -1, ""},
        {"a count of pieces a file does not hold allocates nothing",
         "<l><num_pieces>2000000000</num_pieces><pieces/><num_cuts>-4</num_cuts><cuts><cut/></cuts></l>", 0,
         1, 0, 0, 0, 0, 0, 0, -1, ""},
        {"the older element name of the used sheet",
         "<l><sheet><length>1200</length><width>600</width><grain>1</grain></sheet><quantity>2</quantity></"
         "l>",
         0, 0, 0, 2, 1200, 600, 0, 0, 1, ""},
        {"board wins over sheet",
         "<l><board><length>10</length></board><sheet><length>20</length></sheet></l>", 0, 0, 0, 0, 10, 0, 0,
         0, -1, ""},
        {"the oldest files: the sheet's elements in the layout itself",
         "<l><length>2800</length><width>2070</width><trim_top>5</trim_top><trim_right>7</trim_right>"
         "<label>A</label><wastes><waste/></wastes></l>",
         0, 0, 1, 0, 2800, 2070, 5, 7, -1, "A"},
        {"an empty grain is none", "<l><board><grain></grain></board></l>", 0, 0, 0, 0, 0, 0, 0, 0, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        t_sheet_result layout;
        EXPECT_EQ(layout.read_xml(parse_element(doc, c.xml)), 1);
        EXPECT_EQ(layout.num_pieces, c.pieces);
        EXPECT_EQ(layout.num_cuts, c.cuts);
        EXPECT_EQ(layout.num_wastes, c.wastes);
        // No records means a null pointer, and not an array of length zero. The reader, the resize
        // methods and clear_arrays() are all held to this rule.
        EXPECT_EQ(layout.pieces == nullptr, c.pieces == 0);
        EXPECT_EQ(layout.quantity, c.quantity);
        EXPECT_EQ(layout.sheet.length.to_double(), c.length);
        EXPECT_EQ(layout.sheet.width.to_double(), c.width);
        EXPECT_EQ(layout.sheet.trim.top.to_double(), c.trim_top);
        EXPECT_EQ(layout.sheet.trim.right.to_double(), c.trim_right);
        EXPECT_EQ(layout.sheet.grain, c.grain);
        EXPECT_STREQ(layout.sheet.label.text, c.label);
        // The usable area is not stored: always the whole sheet.
        EXPECT_TRUE(layout.sheet.usable_top.equals(t_measure_point()));
        EXPECT_EQ(layout.sheet.usable_bottom.x.to_double(), c.length);
        EXPECT_EQ(layout.sheet.usable_bottom.y.to_double(), c.width);
        // None of the inputs has an id element, so this is the value a sheet gets when the file
        // names none.
        EXPECT_EQ(layout.sheet.id, -1);
    }
}

TEST(SheetResult, PieceReaderTakesBothForms)
{
    struct Case
    {
        const char* why;
        const char* xml;
        int8_t grain;
        uint8_t allow_rotation, rotated, manually_rotated;
        int32_t color, row_index;
        const char* left_band;
    };
    // The number fields are read in two ways. allow_rotation is parsed as a whole number and kept
    // as a byte, so "255" stays 255 and "-1" becomes 255 too. The two turn flags take the first
    // digit only, so "1x" and "12" both give 1. Reading allow_rotation like a flag would turn 255
    // into 2.
    const std::vector<Case> cases = {
        {"an empty piece", "<piece/>", 0, 255, 0, 0, 0xFFFFFF, -1, ""},
        {"the short form of older files",
         "<piece><allow_rotation>1</allow_rotation><rotated>1</rotated><color>255</color>"
         "<row_index>3</row_index></piece>",
         0, 1, 1, 0, 255, 3, ""},
        {"an allow_rotation of 255 is not its first digit",
         "<piece><allow_rotation>255</allow_rotation></piece>", 0, 255, 0, 0, 0xFFFFFF, -1, ""},
        {"-1 is the byte 255", "<piece><allow_rotation>-1</allow_rotation></piece>", 0, 255, 0, 0, 0xFFFFFF,
         -1, ""},
        {"a grain of -1 is not the code of '-'", "<piece><grain>-1</grain></piece>", -1, 255, 0, 0, 0xFFFFFF,
         -1, ""},
        {"the flags take their first digit",
         "<piece><rotated>1x</rotated><manually_rotated>12</manually_rotated></piece>", 0, 255, 1, 1,
         0xFFFFFF, -1, ""},
        {"the full form's banding", "<piece><edge_band><left_name>PVC</left_name></edge_band></piece>", 0,
         255, 0, 0, 0xFFFFFF, -1, "PVC"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        // A new piece for each row, so that fields missing from the XML show their defaults:
        // colour 0xFFFFFF, row -1, allow_rotation 255 and grain 0.
        t_placed_piece piece;
        EXPECT_EQ(piece.read_xml(parse_element(doc, c.xml)), 1);
        EXPECT_EQ(piece.grain, c.grain);
        EXPECT_EQ(piece.allow_rotation, c.allow_rotation);
        EXPECT_EQ(piece.rotated, c.rotated);
        EXPECT_EQ(piece.manually_rotated, c.manually_rotated);
        EXPECT_EQ(piece.color, c.color);
        EXPECT_EQ(piece.row_index, c.row_index);
        EXPECT_STREQ(piece.edge_band.left_name.text, c.left_band);
    }
}

// A project saved with results and loaded again must still know where its
// pieces came from: the produced parts and Accept rest on it.
TEST(SheetResult, ReloadedPieceStillMatchesItsPart)
{
    const t_placed_piece piece = full_piece();
    const t_part part = part_of_full_piece();
    // Fatal, because the reload below proves nothing if the two fixtures do not match before
    // anything is written.
    ASSERT_TRUE(piece.matches_part(part, 0, 0));

    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("piece");
    piece.write_xml_full(node);
    t_placed_piece read;
    read.read_xml(node);
    expect_same_piece(piece, read);
    EXPECT_TRUE(read.matches_part(part, 0, 0));

    t_part rebuilt;
    // Both switches are on, so the rebuilt sizes draw on the band thicknesses and the grinding as
    // well as on the piece's own size. If either were lost in the file, the sizes would differ
    // from those of the piece that was never stored.
    read.to_part(rebuilt, 1, 1);
    t_part expected;
    piece.to_part(expected, 1, 1);
    EXPECT_EQ(rebuilt.length, expected.length);
    EXPECT_EQ(rebuilt.width, expected.width);
    // Both checks are about one-byte values that came back from text: the grain must keep its
    // sign, and the piece's 255 must again be the part's -1.
    EXPECT_EQ(rebuilt.grain, -1);
    EXPECT_EQ(rebuilt.allow_rotation, -1);
}

TEST(PlacedPiece, MatchesPart)
{
    struct Case
    {
        const char* why;
        double length, width;
        uint8_t rotated;
        t_part_edge_bands bands;
        bool matches;
    };
    // The part is 400 x 600 with the band ABS on top only.
    const std::vector<Case> cases = {
        {"unturned, same sizes and bands", 400, 600, 0, bands_of("ABS", "", "", ""), true},
        {"unturned, sizes crosswise", 600, 400, 0, bands_of("ABS", "", "", ""), false},
        {"turned 600 x 400 with the band carried to the left", 600, 400, 1, bands_of("", "ABS", "", ""),
         true},
        {"turned, but the band left on top", 600, 400, 1, bands_of("ABS", "", "", ""), false},
        {"turned, but the sizes as the part's", 400, 600, 1, bands_of("", "ABS", "", ""), false},
    };
    t_part part;
    part.length = 400;
    part.width = 600;
    // Set to 0 because that is the grain of a default piece, and the grain has to agree. Without
    // it a mismatch could come from the grain and hide what the row is about.
    part.grain = 0;
    part.edge_band = bands_of("ABS", "", "", "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_placed_piece piece;
        piece.length = c.length;
        piece.width = c.width;
        piece.rotated = c.rotated;
        piece.edge_band = c.bands;
        EXPECT_EQ(piece.matches_part(part, 0, 0), c.matches);
    }
}

// With the band or grinding switch the engine cuts a part to its size less
// its bands or plus its grinding, and the piece carries that size; the part
// is still the one it was cut from, turned or not.
TEST(PlacedPiece, MatchesPartAtTheSizeTheSwitchesCutItTo)
{
    struct Case
    {
        const char* why;
        uint8_t subtract_bands, add_grinding, rotated;
        double length, width;
        bool matches;
    };
    // The part is 400 x 600; bands T1 L2 B3 R4, grinding top 5, left 6,
    // bottom 7, right 10: the left and right sides lie along its length.
    const std::vector<Case> cases = {
        {"no switch: the part's own size", 0, 0, 0, 400, 600, true},
        {"no switch: a piece of the size with grinding is another part's", 0, 0, 0, 416, 612, false},
        {"bands: 2 + 4 off the length, 1 + 3 off the width", 1, 0, 0, 394, 596, true},
        {"bands: a piece of the part's own size was not cut from it", 1, 0, 0, 400, 600, false},
        {"grinding: 6 + 10 onto the length, 5 + 7 onto the width", 0, 1, 0, 416, 612, true},
        {"both switches", 1, 1, 0, 410, 608, true},
        {"both switches, turned: the cut sizes crosswise", 1, 1, 1, 608, 410, true},
        {"both switches, turned, sized by the sides it lies on", 1, 1, 1, 610, 408, false},
        {"both switches, a turned piece lying unturned", 1, 1, 0, 608, 410, false},
    };
    t_part part;
    part.length = 400;
    part.width = 600;
    part.grain = 0;
    // Here the names differ on all four sides, so a banding turned the wrong way is noticed by
    // name as well as by size.
    part.edge_band = bands_of("T", "L", "B", "R");
    part.grinding = t_grinding(t_measure(5), t_measure(6), t_measure(7), t_measure(10));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_placed_piece piece;
        piece.length = c.length;
        piece.width = c.width;
        piece.rotated = c.rotated;
        // The bands and grinding are turned with the piece, as they would lie on the sheet. Only
        // the sizes then differ between the rows of one turn, so the result depends on the size
        // rule alone.
        piece.edge_band = t_part_edge_bands(part.edge_band, c.rotated);
        piece.grinding = t_grinding(part.grinding, c.rotated);
        EXPECT_EQ(piece.matches_part(part, c.subtract_bands, c.add_grinding), c.matches);
    }
}

TEST(PlacedPiece, MatchesPartNeedsTheSamePartFields)
{
    struct Case
    {
        const char* why;
        void (*change)(t_part&);
        bool matches;
    };
    // The grinding row changes a side while add_grinding is off, so grinding has to agree even
    // when it plays no part in the size. Quantity and row belong to the part's place in a list,
    // not to what was cut, and are ignored.
    const std::vector<Case> cases = {
        {"the same part", [](t_part&) {}, true},
        {"label and customer in other case",
         [](t_part& p)
         {
             p.label = "DOOR";
             p.customer = "SMITH";
         },
         true},
        {"another grain", [](t_part& p) { p.grain = 1; }, false},
        {"another colour", [](t_part& p) { p.color = 0; }, false},
        {"another customer", [](t_part& p) { p.customer = "Jones"; }, false},
        {"another grinding", [](t_part& p) { p.grinding.left = 1; }, false},
        {"a quantity and row of its own do not matter",
         [](t_part& p)
         {
             p.quantity = 9;
             p.row_index = 4;
         },
         true},
    };
    // Grain, colour, bands and grinding stay at their defaults here. The part in the loop is given
    // grain 0 and colour 0xFFFFFF to agree with them, so that the change made by a row is the only
    // difference.
    t_placed_piece piece;
    piece.length = 400;
    piece.width = 600;
    piece.label = "door";
    piece.customer = "Smith";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_part part;
        part.length = 400;
        part.width = 600;
        part.grain = 0;
        part.label = "door";
        part.customer = "Smith";
        part.color = 0xFFFFFF;
        c.change(part);
        EXPECT_EQ(piece.matches_part(part, 0, 0), c.matches);
    }
}

TEST(PlacedPiece, ToPartUndoesTheTurnAndTheSizeCorrections)
{
    struct Case
    {
        const char* why;
        uint8_t rotated, add_bands, subtract_grinding;
        double length, width;
        const char* bands;
    };
    // The piece is 600 long, 400 wide; bands T1 L2 B3 R4 as it lies, grinding
    // 5 6 7 8 as it lies.
    const std::vector<Case> cases = {
        {"unturned as it lies", 0, 0, 0, 600, 400, "T;L;B;R"},
        {"turned: sizes swapped, sides turned back", 1, 0, 0, 400, 600, "L;B;R;T"},
        {"unturned with bands: left 2 and right 4 to the length, top 1 and bottom 3 to the width", 0, 1, 0,
         606, 404, "T;L;B;R"},
        {"turned with bands: the part's own left (3) and right (1) go to its length", 1, 1, 0, 404, 606,
         "L;B;R;T"},
        {"unturned less grinding: left 6 and right 8 off the length, top 5 and bottom 7 off the width", 0, 0,
         1, 586, 388, "T;L;B;R"},
        {"turned with both: grinding left 7 and right 5, top 6 and bottom 8", 1, 1, 1, 392, 592, "L;B;R;T"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_placed_piece piece;
        piece.length = 600;
        piece.width = 400;
        piece.rotated = c.rotated;
        piece.grain = 1;
        piece.allow_rotation = 0;
        piece.label = "door";
        piece.customer = "Smith";
        piece.color = 0x00FF00;
        piece.row_index = 5;
        piece.edge_band = bands_of("T", "L", "B", "R");
        piece.grinding = t_grinding(t_measure(5), t_measure(6), t_measure(7), t_measure(8));
        t_part part;
        // Filled with values that differ from the expected 1 and -1, to show that to_part() sets
        // them and does not leave what the caller had.
        part.quantity = 12;
        part.row_index = 3;
        // The opposite of the correction made when cutting: band thickness is added back and
        // grinding taken off. matches_part() at the end of the loop works the other way, so 392 by
        // 592 becomes 392 - 4 + 12 = 400 by 592 - 6 + 14 = 600, which is the turned piece's size
        // crosswise.
        piece.to_part(part, c.add_bands, c.subtract_grinding);
        EXPECT_EQ(part.length.to_double(), c.length);
        EXPECT_EQ(part.width.to_double(), c.width);
        EXPECT_STREQ(part.edge_band.describe(';').text, c.bands);
        EXPECT_EQ(part.quantity, 1);
        EXPECT_EQ(part.row_index, -1);
        EXPECT_EQ(part.kind, k_item_sheet);
        EXPECT_EQ(part.use_it, 1);
        EXPECT_EQ(part.grain, 1);
        EXPECT_EQ(part.allow_rotation, 0);
        EXPECT_STREQ(part.label.text, "door");
        EXPECT_STREQ(part.customer.text, "Smith");
        EXPECT_EQ(part.color, 0x00FF00);
        EXPECT_EQ(part.angle_1, 90.0);
        EXPECT_EQ(part.angle_2, 90.0);
        // The rebuilt part is the one the piece came from, under the same
        // switches.
        EXPECT_TRUE(piece.matches_part(part, c.add_bands, c.subtract_grinding));
    }
}

TEST(SheetResult, EqualityMatchesPiecesInAnyOrder)
{
    struct Case
    {
        const char* why;
        void (*change)(t_sheet_result&);
        bool equal;
    };
    // Layout equality is not built from the piece's == alone: the row of a piece counts here,
    // though == ignores it. For cuts the place counts but not thickness or stage, and wastes,
    // quantity and totals are left out altogether. In the last row both pieces of the changed
    // layout equal the same base piece, so a search that does not mark a partner as taken would
    // wrongly call them equal.
    const std::vector<Case> cases = {
        {"a copy", [](t_sheet_result&) {}, true},
        {"pieces listed the other way round", [](t_sheet_result& l) { std::swap(l.pieces[0], l.pieces[1]); },
         true},
        {"cuts listed the other way round", [](t_sheet_result& l) { std::swap(l.cuts[0], l.cuts[1]); }, true},
        {"other wastes, quantity and totals",
         [](t_sheet_result& l)
         {
             l.wastes[0].length = 5;
             l.quantity = 9;
             l.area_covered = 1;
             l.solution_cost = 99;
             l.cut_length = 1;
         },
         true},
        {"a cut of another thickness and stage",
         [](t_sheet_result& l)
         {
             l.cuts[0].thickness = 9;
             l.cuts[0].level = 4;
         },
         true},
        {"label and material in other case",
         [](t_sheet_result& l)
         {
             l.sheet.material = "OAK";
             l.pieces[0].label = "DOOR";
         },
         true},
        {"one piece of another row", [](t_sheet_result& l) { l.pieces[1].row_index = 8; }, false},
        {"one piece moved", [](t_sheet_result& l) { l.pieces[1].top.x = 701; }, false},
        {"one piece of another grinding", [](t_sheet_result& l) { l.pieces[1].grinding.top = 1; }, false},
        {"one cut moved", [](t_sheet_result& l) { l.cuts[1].top_y = 421; }, false},
        {"a sheet of another grain", [](t_sheet_result& l) { l.sheet.grain = 0; }, false},
        {"a sheet of another trim", [](t_sheet_result& l) { l.sheet.trim.left = 0; }, false},
        {"a sheet of another price", [](t_sheet_result& l) { l.sheet.sheet_price = 45.6; }, false},
        {"two equal pieces may not both take one partner",
         [](t_sheet_result& l) { l.pieces[1] = l.pieces[0]; }, false},
    };
    const t_sheet_result base = full_layout();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_sheet_result other(base);
        c.change(other);
        EXPECT_EQ(base.equals(other, 1e-6), c.equal);
        // The reverse direction matters most for the duplicate row. Both equal pieces find a
        // partner in the base, and only the rule of one partner each tells the layouts apart.
        EXPECT_EQ(other.equals(base, 1e-6), c.equal);
    }
}

TEST(SheetResult, CopiesAreDeep)
{
    const t_sheet_result original = full_layout();
    t_sheet_result copy(original);
    expect_same_stored_layout(original, copy);
    // Unlike a round trip through a file, a copy in memory keeps accepted and stock_index.
    EXPECT_EQ(copy.accepted, 1);
    EXPECT_EQ(copy.sheet.stock_index, 4);
    // Separate arrays are what lets each layout be changed or cleared by itself. With shared
    // pointers, clearing one copy would leave the other pointing at freed records.
    EXPECT_NE(copy.pieces, original.pieces);
    EXPECT_NE(copy.cuts, original.cuts);
    EXPECT_NE(copy.wastes, original.wastes);

    t_sheet_result assigned;
    assigned = copy;
    // Changed and then cleared after the assignment, so that assigned would show the new label or
    // lose its records if it still shared anything with copy.
    copy.pieces[0].label = "changed";
    copy.clear_arrays();
    expect_same_stored_layout(original, assigned);
    EXPECT_EQ(copy.num_pieces + copy.num_cuts + copy.num_wastes, 0);
    // clear_arrays() also resets the cost, which the resize methods leave alone.
    EXPECT_EQ(copy.solution_cost, 0.0);

    t_sheet_result& same = assigned;
    // same is another name for assigned, so this assigns the layout to itself. An operator that
    // freed its arrays before copying would then read records it had just destroyed.
    assigned = same;
    expect_same_stored_layout(original, assigned);
}

// Wastes keep the axes of pieces: length along x, width along y.
TEST(SheetResult, WasteAxesSurviveARoundTrip)
{
    t_waste waste;
    waste.top = t_measure_point(0, 0);
    waste.bottom = t_measure_point(100, 40);
    waste.length = 100;
    waste.width = 40;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("waste");
    waste.write_xml(node);
    EXPECT_STREQ(node.child_value("length"), "100");
    EXPECT_STREQ(node.child_value("width"), "40");
    t_waste read;
    read.read_xml(node);
    EXPECT_EQ(read.length.to_double(), 100.0);
    EXPECT_EQ(read.width.to_double(), 40.0);
    EXPECT_EQ(read.bottom.x.to_double(), 100.0);
    EXPECT_EQ(read.bottom.y.to_double(), 40.0);
}

TEST(UsedSheet, ToStockItem)
{
    const t_sheet_result layout = full_layout();
    t_stock_item item;
    // Quantity and row start with other values so that the checks can tell a field that is set
    // from one left alone. The result is a single item, quantity 1, tied to no row of a list.
    item.quantity = 8;
    item.row_index = 2;
    layout.sheet.to_stock_item(item);
    EXPECT_EQ(item.length.to_double(), 2800.0);
    // The sheet is 2070 1/2 wide, so a numerator of 1 shows that the fraction was carried over and
    // not flattened to 2070.5.
    EXPECT_EQ(item.width.numerator, 1);
    EXPECT_EQ(item.grain, -1);
    EXPECT_STREQ(item.label.text, "board A");
    EXPECT_STREQ(item.material.text, "Oak");
    EXPECT_EQ(item.id, 17);
    EXPECT_EQ(item.price, 45.5);
    EXPECT_TRUE(item.trim.equals(layout.sheet.trim));
    EXPECT_EQ(item.priority, 3);
    EXPECT_EQ(item.row_index, -1);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.kind, k_item_sheet);
}

bool is_default_cut(const t_cut& cut)
{
    return cut.top_x == 0.0 && cut.top_y == 0.0 && cut.bottom_x == 0.0 && cut.bottom_y == 0.0 &&
           cut.thickness == 0.0 && cut.level == 0;
}

// Also compares thickness and level, which layout equality ignores. A resize has to keep the whole
// record, so equality of layouts would be too weak for it.
bool same_cut(const t_cut& a, const t_cut& b)
{
    return a.top_x == b.top_x && a.top_y == b.top_y && a.bottom_x == b.bottom_x && a.bottom_y == b.bottom_y &&
           a.thickness == b.thickness && a.level == b.level;
}

// Each array is null exactly when empty, starts with copies of the
// original's records and continues with default ones.
void expect_kept_then_default(const t_sheet_result& layout, const t_sheet_result& original)
{
    EXPECT_EQ(layout.pieces == nullptr, layout.num_pieces == 0);
    EXPECT_EQ(layout.cuts == nullptr, layout.num_cuts == 0);
    EXPECT_EQ(layout.wastes == nullptr, layout.num_wastes == 0);
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        SCOPED_TRACE("piece " + std::to_string(i));
        // Which rule applies depends on the original's count. After growing 2 pieces to 4, records
        // 0 and 1 must be the old ones and 2 and 3 default. With an empty original, all records
        // must be default.
        if (i < original.num_pieces)
            expect_same_piece(layout.pieces[i], original.pieces[i]);
        else
            expect_same_piece(layout.pieces[i], t_placed_piece());
    }
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        SCOPED_TRACE("cut " + std::to_string(i));
        EXPECT_TRUE(i < original.num_cuts ? same_cut(layout.cuts[i], original.cuts[i])
                                          : is_default_cut(layout.cuts[i]));
    }
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        SCOPED_TRACE("waste " + std::to_string(i));
        EXPECT_TRUE(i < original.num_wastes ? layout.wastes[i] == original.wastes[i]
                                            : layout.wastes[i] == t_waste());
        // Checked on top of == because that comparison ignores the case of the label, so a copy
        // with changed spelling would pass it.
        EXPECT_STREQ(layout.wastes[i].label.text,
                     i < original.num_wastes ? original.wastes[i].label.text : "");
    }
}

TEST(SheetResult, ResizeKeepsTheFirstRecords)
{
    struct Case
    {
        const char* why;
        // Holds the resize method, and the next field the counter it should affect, as pointers to
        // members. The two must belong to the same array, or the row checks the wrong counter.
        void (t_sheet_result::*resize)(int32_t);
        int32_t t_sheet_result::*count;
        int32_t n;
        int32_t expected;
    };
    // full_layout() holds 2 pieces, 2 cuts and 1 waste.
    const std::vector<Case> cases = {
        {"fewer pieces keep the first", &t_sheet_result::resize_pieces, &t_sheet_result::num_pieces, 1, 1},
        {"more pieces add default ones", &t_sheet_result::resize_pieces, &t_sheet_result::num_pieces, 4, 4},
        {"no pieces leave no array", &t_sheet_result::resize_pieces, &t_sheet_result::num_pieces, 0, 0},
        {"a negative count is none", &t_sheet_result::resize_pieces, &t_sheet_result::num_pieces, -3, 0},
        {"more cuts add default ones", &t_sheet_result::resize_cuts, &t_sheet_result::num_cuts, 5, 5},
        {"fewer cuts keep the first", &t_sheet_result::resize_cuts, &t_sheet_result::num_cuts, 1, 1},
        {"more wastes add default ones", &t_sheet_result::resize_wastes, &t_sheet_result::num_wastes, 3, 3},
        {"no wastes leave no array", &t_sheet_result::resize_wastes, &t_sheet_result::num_wastes, 0, 0},
    };
    const t_sheet_result original = full_layout();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A new deep copy for each row, because resizing replaces records and the original is
        // needed untouched for the comparison.
        t_sheet_result layout(original);
        (layout.*c.resize)(c.n);
        EXPECT_EQ(layout.*c.count, c.expected);
        expect_kept_then_default(layout, original);
        // The totals are not the resize's business.
        expect_same_measure(layout.area_covered, original.area_covered, "area covered");
        EXPECT_EQ(layout.solution_cost, original.solution_cost);
    }
}

TEST(SheetResult, ResizeToTheSameCountChangesNothing)
{
    t_sheet_result layout = full_layout();
    // The addresses are noted before the calls. A resize to the present count must return without
    // allocating, so pointers that other code holds into the arrays stay valid.
    const t_placed_piece* pieces = layout.pieces;
    const t_cut* cuts = layout.cuts;
    const t_waste* wastes = layout.wastes;
    layout.resize_pieces(2);
    layout.resize_cuts(2);
    layout.resize_wastes(1);
    EXPECT_EQ(layout.pieces, pieces);
    EXPECT_EQ(layout.cuts, cuts);
    EXPECT_EQ(layout.wastes, wastes);

    t_sheet_result empty;
    empty.resize_pieces(0);
    // A negative count is taken as zero, which an empty layout already has, so this too must leave
    // it without an array.
    empty.resize_wastes(-1);
    EXPECT_EQ(empty.pieces, nullptr);
    EXPECT_EQ(empty.num_wastes, 0);
}

TEST(SheetResult, ResetArraysLeavesDefaultRecordsAndOneWaste)
{
    struct Case
    {
        const char* why;
        // Held by value, so the table depends on layouts copying properly when the vector grows or
        // takes in a row.
        t_sheet_result layout;
        int32_t pieces, cuts;
    };
    std::vector<Case> cases;
    cases.push_back({"a full layout keeps its numbers of pieces and cuts", full_layout(), 2, 2});
    cases.push_back({"an empty layout gets a waste all the same", t_sheet_result(), 0, 0});
    // Taken by non-const reference, since reset_arrays() changes the layout stored in the table
    // itself.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        c.layout.reset_arrays();
        EXPECT_EQ(c.layout.num_pieces, c.pieces);
        EXPECT_EQ(c.layout.num_cuts, c.cuts);
        // The full layout has one waste before the call as well, so the count alone proves little
        // for it. The next check shows that the old "offcut" record was replaced by a default one.
        ASSERT_EQ(c.layout.num_wastes, 1);
        // The original passed here is empty, so the helper expects no kept records at all: the
        // pieces and cuts keep their number but must have lost their contents.
        expect_kept_then_default(c.layout, t_sheet_result());
    }
}

TEST(SheetResult, TranslateMovesEveryCornerAsDecimals)
{
    t_sheet_result layout = full_layout();
    layout.translate(10.5, -20.0);

    struct Case
    {
        const char* why;
        // A reference into the layout, not a copy. The layout must outlive the table, and its
        // arrays must not be resized while the rows are in use.
        const t_measure& moved;
        double expected;
    };
    // The expected values are fixture plus offset, 10.5 in x and -20 in y: 20 3/16 - 20 = 0.1875,
    // 610 1/2 + 10.5 = 621 and 2070 1/2 - 20 = 2050.5. Corners may end up negative, as with 0 -
    // 20, so moving does not hold them inside the sheet.
    const std::vector<Case> cases = {
        {"a piece's top x", layout.pieces[0].top.x, 20.5},
        {"a piece's top y, a fraction before", layout.pieces[0].top.y, 0.1875},
        {"a piece's bottom x", layout.pieces[0].bottom.x, 621.0},
        {"a piece's bottom y", layout.pieces[0].bottom.y, 400.1875},
        {"the second piece", layout.pieces[1].bottom.x, 1010.5},
        {"a cut's start x", layout.cuts[0].top_x, 620.5},
        {"a cut's start y", layout.cuts[0].top_y, -20.0},
        {"a cut's end y", layout.cuts[0].bottom_y, 2050.5},
        {"the second cut's end x", layout.cuts[1].bottom_x, 620.5},
        {"a waste's top", layout.wastes[0].top.y, -20.0},
        {"a waste's bottom", layout.wastes[0].bottom.x, 110.5},
        {"the usable area's top", layout.sheet.usable_top.x, 10.5},
        {"the usable area's bottom", layout.sheet.usable_bottom.y, 2050.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(c.moved.to_double(), c.expected);
        // A moved corner holds its value as a plain decimal, with the neutral fraction 0/1. An old
        // numerator left behind would be added a second time: 3/16 on top of 0.1875 would read as
        // 0.375.
        EXPECT_EQ(c.moved.numerator, 0);
        EXPECT_EQ(c.moved.denominator, 1);
    }
    // Sizes, thickness and the sheet stay as they were.
    const t_sheet_result original = full_layout();
    // These compare the fractions too, so they show that the sizes were not passed through the
    // decimal conversion that the corners go through.
    expect_same_measure(layout.pieces[0].length, original.pieces[0].length, "piece length");
    expect_same_measure(layout.wastes[0].width, original.wastes[0].width, "waste width");
    expect_same_measure(layout.cuts[0].thickness, original.cuts[0].thickness, "cut thickness");
    expect_same_measure(layout.sheet.width, original.sheet.width, "sheet width");
}

} // namespace
