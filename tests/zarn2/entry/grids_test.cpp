/*
 * Checks the parts and stock grids against the lists they exchange with a project. Most tests
 * share a fixture that builds a hidden frame with one grid of each kind, write raw cell text or
 * load records, then call validation, transfer, fit or paste and read back cells, widths, colours
 * and list items. Validation runs before transfer where the text needs rewriting, and raised
 * messages are collected by a catcher created beforehand. The cell check is tested without a
 * window, as plain functions of text and column. One test types real keys, so it needs a display
 * that gives its frame the focus.
 */
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/entry/shape_cell_renderer.h"

#include "geometry/list.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"

#include "entry_test_support.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Parts columns as the shell places them.
constexpr int P_SHAPE = 0, P_LENGTH = 1, P_WIDTH = 2, P_QUANTITY = 3, P_MATERIAL = 4, P_ROTATION = 5,
              P_MIRROR = 6, P_LABEL = 7, P_COLOR = 9, P_USE_IT = 10;
// Stock columns.
constexpr int S_LENGTH = 1, S_WIDTH = 2, S_QUANTITY = 3, S_LABEL = 5, S_PRICE = 6, S_PRIORITY = 7,
              S_USE_IT = 8;

// Ends a frame through Destroy(), which for a top-level window leaves the deletion to idle time,
// once pending events are handled. The grids are children of the frame and are deleted with it.
struct FrameDeleter
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// A frame holding one grid of each kind, set up as the main window does.
class GridsTest : public ::testing::Test
{
  protected:
    // Both grids need their columns before labels can be put on them. The parts grid then gets its
    // widths and last its visibility, the order StoredWidthZeroIsRaisedButIgnoredByTheGrid repeats
    // after changing the layout.
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "grids", wxDefaultPosition, wxSize(900, 500)));
        parts = new t_parts_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
        parts->set_up_columns();
        parts->apply_column_labels();
        parts->apply_column_widths();
        parts->apply_column_visibility(settings.store.columns);
        // This grid gets neither stored widths nor a visibility step: the tests here address its
        // cells by column number only, and the width tests use the parts grid.
        stock = new t_stock_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
        stock->set_up_columns();
        stock->apply_column_labels();
        // Both grids fill the same frame area, so only the parts grid is left to be shown when a
        // test shows the frame.
        stock->Hide();
    }

    // Writes the three texts raw, with no validation, so that a test can place text such as "12x"
    // or an empty count and leave the verdict to validate_rows().
    void fill_parts_row(int row, const char* length, const char* width, const char* quantity)
    {
        parts->SetCellValue(row, P_LENGTH, length);
        parts->SetCellValue(row, P_WIDTH, width);
        parts->SetCellValue(row, P_QUANTITY, quantity);
    }

    // googletest builds a new fixture for each test, so changes a test makes to the layout or the
    // store do not reach the next one.
    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame;
    // Both grids belong to the frame as its child windows; the fixture only points at them and
    // must not delete them.
    t_parts_grid* parts = nullptr;
    t_stock_grid* stock = nullptr;
};

// Pins the state the other tests start from: 50 empty rows, the default column order behind the P_
// and S_ constants, and which columns are shown. A change of the default column map shows up here
// first.
TEST_F(GridsTest, SetUpFollowsColumnMapAndLayout)
{
    EXPECT_EQ(parts->GetNumberRows(), 50);
    EXPECT_EQ(parts->GetNumberCols(), 11);
    EXPECT_EQ(stock->GetNumberCols(), 9);
    EXPECT_EQ(parts->GetColLabelValue(P_ROTATION), "Rotation step");
    EXPECT_EQ(stock->GetColLabelValue(S_PRICE), "Price");
    // Row 49 is the last of the 50, so this shows the Use it default reaches the end of the grid
    // and not just the first row.
    EXPECT_EQ(parts->GetCellValue(49, P_USE_IT), "1");
    EXPECT_EQ(stock->GetCellValue(49, S_USE_IT), "1");
    EXPECT_EQ(parts->GetCellBackgroundColour(0, P_COLOR), *wxWHITE);
    EXPECT_TRUE(parts->IsReadOnly(0, P_SHAPE));
    EXPECT_FALSE(parts->IsColShown(P_MIRROR)) << "the mirror column is hidden by default";
    EXPECT_TRUE(parts->IsColShown(P_COLOR));
}

// Puts one text at a time into an otherwise valid row. Sizes are parsed and written back in a
// normal form: "1/3" is 5.33 sixteenths, goes up to 6/16 and reduces to "0 3/8". Counts are held
// to plain digits without sign, blank or leading zero, and an empty count becomes "1".
TEST_F(GridsTest, PartsValidationRewritesOrRefusesCells)
{
    struct Case
    {
        int col;
        const char* typed;
        bool passes;
        const char* after; // the cell after validation (when it passes)
        const char* message;
        const char* why;
    };
    // The two large counts sit on either side of the limit of a signed 32-bit number: 2147483647
    // passes, and 2147483648, one more, is refused rather than wrapped to a negative count.
    const std::vector<Case> cases = {
        {P_LENGTH, " 1200  ", true, " 1200", "",
         "blanks are stripped on the right only; the value is rewritten"},
        {P_LENGTH, "3/16", true, "0 3/16", "", "a bare fraction gets its whole part"},
        {P_LENGTH, "1/3", true, "0 3/8", "", "fractions round up to sixteenths and reduce"},
        {P_LENGTH, "12x", false, "", "Invalid number: PIECES| Length: 12x", "not a number"},
        {P_LENGTH, "abc", false, "", "Invalid number: PIECES| Length: abc", "not a number"},
        {P_LENGTH, "0", false, "", "Invalid number: PIECES| Length: 0", "a size must be above 0"},
        {P_LENGTH, "-5", false, "", "Invalid number: PIECES| Length: -5", "a size must be above 0"},
        {P_WIDTH, "x", false, "", "Invalid number: PIECES| Width: x", "the width has its own caption"},
        {P_QUANTITY, "5", true, "5", "", "a plain count"},
        {P_QUANTITY, "", true, "1", "", "an empty count means one"},
        {P_QUANTITY, " 5", false, "", "Invalid number: PIECES| Quantity:  5", "a leading blank is refused"},
        {P_QUANTITY, "05", false, "", "Invalid number: PIECES| Quantity: 05", "a leading zero is refused"},
        {P_QUANTITY, "+5", false, "", "Invalid number: PIECES| Quantity: +5", "a sign is refused"},
        {P_QUANTITY, "0", false, "", "Invalid number: PIECES| Quantity: 0", "at least one"},
        {P_QUANTITY, "2147483648", false, "", "Invalid number: PIECES| Quantity: 2147483648",
         "a count the record cannot hold would wrap"},
        {P_QUANTITY, "2147483647", true, "2147483647", "", "the largest count a record holds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Clears what the case before left behind, including cells that failed or were rewritten.
        parts->clear_rows();
        // A complete valid row, so that only the text written over it next can make the validation
        // fail.
        fill_parts_row(0, "100", "50", "2");
        parts->SetCellValue(0, c.col, c.typed);
        // Has to exist before validate_rows() runs to collect its message, and is made anew per
        // case so that the count of messages starts at 0.
        t_message_catcher messages;
        EXPECT_EQ(parts->validate_rows(), c.passes);
        if (c.passes)
        {
            EXPECT_TRUE(messages.shown.empty());
            // Leading blanks stay for texts, but sizes are rewritten whole.
            const wxString expected =
                c.col == P_QUANTITY ? wxString(c.after) : wxString(c.after).Strip(wxString::both);
            // For the first case the table holds " 1200"; stripped on both sides it becomes
            // "1200", which is what the size cell holds after its rewrite.
            EXPECT_EQ(parts->GetCellValue(0, c.col), expected);
        }
        else
        {
            // Stops the test here if no message came, since the lines below index the first one.
            ASSERT_EQ(messages.shown.size(), 1u);
            // The message names the list, then the column's caption, then the text as typed: " 5"
            // keeps its blank, which gives two blanks after the colon.
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].caption, "Message");
        }
    }
}

// Follows the largest count through both steps, since a narrower or floating type in either the
// validation or the transfer would change its last digits.
TEST_F(GridsTest, LargestQuantityTransfersExactly)
{
    fill_parts_row(0, "100", "50", "2147483647");
    t_message_catcher messages;
    ASSERT_TRUE(parts->validate_rows());
    t_parts_list list;
    parts->transfer_to_project(list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].quantity, 2147483647);
}

// Validation goes down the rows and stops at the first bad cell. Row 0 is rewritten, row 1 fails
// at its Width, and row 2 is not reached, so its "05" raises no second message.
TEST_F(GridsTest, FailureSelectsOnlyThatCellAndLeavesLaterRows)
{
    fill_parts_row(0, "1/3", "10", "");
    fill_parts_row(1, "200", "12x", "3");
    // The trailing blanks and the unreduced texts are there to be noticed: a validation that
    // reached this row would strip or rewrite them.
    fill_parts_row(2, "7/16  ", "1/3", "05");
    // Puts the cursor away from the failing cell, so that the checks at the end can tell selecting
    // a cell from moving the cursor to it.
    parts->SetGridCursor(0, P_MATERIAL);
    t_message_catcher messages;
    EXPECT_FALSE(parts->validate_rows());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Invalid number: PIECES| Width: 12x");
    EXPECT_EQ(parts->GetCellValue(0, P_LENGTH), "0 3/8") << "an earlier row keeps its rewritten text";
    EXPECT_EQ(parts->GetCellValue(0, P_QUANTITY), "1");
    EXPECT_EQ(parts->GetCellValue(1, P_LENGTH), "200") << "the failing row's Length stays rewritten";
    EXPECT_EQ(parts->GetCellValue(2, P_LENGTH), "7/16  ") << "rows after the failure are not touched";
    // wxGrid reports a selected block by its two corners. One block whose corners are both (1,
    // Width) is exactly that one cell.
    const wxGridCellCoordsArray top = parts->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottom = parts->GetSelectionBlockBottomRight();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], wxGridCellCoords(1, P_WIDTH));
    EXPECT_EQ(bottom[0], wxGridCellCoords(1, P_WIDTH));
    EXPECT_EQ(parts->GetGridCursorRow(), 0) << "the cursor stays";
    EXPECT_EQ(parts->GetGridCursorCol(), P_MATERIAL);
}

// A row with neither Length nor Width counts as empty, so validation passes without a message and
// wipes its texts and colour instead of refusing the stray quantity. The switches and the Shape
// cell are left alone, and the transfer skips the row.
TEST_F(GridsTest, RowWithoutSizesIsBlankedButKeepsSwitchesAndShape)
{
    parts->SetCellValue(0, P_LABEL, "door");
    parts->SetCellValue(0, P_QUANTITY, "4");
    parts->SetCellValue(0, P_MIRROR, "1");
    // Rows start with "1" here, so an empty text shows whether the wipe keeps the switch or sets
    // it back to its default.
    parts->SetCellValue(0, P_USE_IT, "");
    parts->SetCellBackgroundColour(0, P_COLOR, *wxRED);
    // GetCellRenderer() hands out a counted reference, so each of the two calls in this test is
    // matched by a DecRef() below. Holding this one also keeps the address from being reused,
    // which makes the comparison of the pointers sound.
    wxGridCellRenderer* before = parts->GetCellRenderer(0, P_SHAPE);
    t_message_catcher messages;
    EXPECT_TRUE(parts->validate_rows());
    EXPECT_EQ(parts->GetCellValue(0, P_LABEL), "");
    EXPECT_EQ(parts->GetCellValue(0, P_QUANTITY), "");
    EXPECT_EQ(parts->GetCellValue(0, P_MIRROR), "1");
    EXPECT_EQ(parts->GetCellValue(0, P_USE_IT), "");
    EXPECT_EQ(parts->GetCellBackgroundColour(0, P_COLOR), *wxWHITE);
    wxGridCellRenderer* after = parts->GetCellRenderer(0, P_SHAPE);
    EXPECT_EQ(before, after) << "the Shape renderer stays";
    before->DecRef();
    after->DecRef();
    t_parts_list list;
    parts->transfer_to_project(list);
    EXPECT_EQ(list.count, 0);
}

// Covers the columns only stock has, Price and Priority, and shows that messages carry the list
// name STOCK. An empty price or priority becomes "0", while an empty quantity becomes "1".
TEST_F(GridsTest, StockValidationTable)
{
    struct Case
    {
        int col;
        const char* typed;
        bool passes;
        const char* after;
        const char* message;
        const char* why;
    };
    // A price is a decimal number and keeps its spelling, so "1e3" is not rewritten to "1000". A
    // priority follows the digit rules of a count, except that 0 is allowed.
    const std::vector<Case> cases = {
        {S_PRICE, "", true, "0", "", "an empty price is 0"},
        {S_PRICE, "1e3", true, "1e3", "", "a price stays as typed"},
        {S_PRICE, "-0.5", false, "", "Invalid number: STOCK| Price: -0.5", "no negative price"},
        {S_PRICE, "nan", false, "", "Invalid number: STOCK| Price: nan", "not a number"},
        {S_PRICE, "inf", false, "", "Invalid number: STOCK| Price: inf",
         "an infinite price would reach the engines"},
        {S_PRICE, "3 eur", false, "", "Invalid number: STOCK| Price: 3 eur",
         "the whole text must be a number"},
        {S_PRIORITY, "", true, "0", "", "an empty priority is 0"},
        {S_PRIORITY, "0", true, "0", "", "0 is the least priority"},
        {S_PRIORITY, "-1", false, "", "Invalid number: STOCK| Priority: -1", "no negative priority"},
        {S_PRIORITY, "01", false, "", "Invalid number: STOCK| Priority: 01", "a leading zero is refused"},
        {S_QUANTITY, "0", false, "", "Invalid number: STOCK| Quantity: 0", "at least one sheet"},
        {S_LENGTH, "12x", false, "", "Invalid number: STOCK| Length: 12x", "the list name is STOCK"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        stock->clear_rows();
        // Gives the row valid sizes, price and priority. The quantity stays empty, which
        // validation accepts as one, so the case's own text decides the result.
        stock->SetCellValue(0, S_LENGTH, "2800");
        stock->SetCellValue(0, S_WIDTH, "2070");
        stock->SetCellValue(0, S_PRICE, "10");
        stock->SetCellValue(0, S_PRIORITY, "1");
        stock->SetCellValue(0, c.col, c.typed);
        t_message_catcher messages;
        EXPECT_EQ(stock->validate_rows(), c.passes);
        if (c.passes)
            EXPECT_EQ(stock->GetCellValue(0, c.col), c.after);
        else
        {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].caption, "Message");
        }
    }
}

// The default for an empty quantity must not end the checks of the row. Quantity is filled with
// "1" and Price with "0", and only then is Priority "-1" refused; the filled cells stay filled
// despite the failure.
TEST_F(GridsTest, StockEmptyQuantityStillChecksPriceAndPriority)
{
    stock->SetCellValue(0, S_LENGTH, "2800");
    stock->SetCellValue(0, S_WIDTH, "2070");
    stock->SetCellValue(0, S_PRIORITY, "-1");
    t_message_catcher messages;
    EXPECT_FALSE(stock->validate_rows());
    EXPECT_EQ(stock->GetCellValue(0, S_QUANTITY), "1");
    EXPECT_EQ(stock->GetCellValue(0, S_PRICE), "0");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Invalid number: STOCK| Priority: -1");
}

// Takes a row from typed text to a record. Grid row 2 is the only filled one, so it becomes item 0
// with row_index 0; the empty rows above it are not counted. "1e3" arrives as 1000.0 and "oak  "
// without its trailing blanks.
TEST_F(GridsTest, StockTransferReadsPriceAndMarksListChanged)
{
    stock->SetCellValue(2, S_LENGTH, "2800");
    stock->SetCellValue(2, S_WIDTH, "2070");
    stock->SetCellValue(2, S_PRICE, "1e3");
    stock->SetCellValue(2, S_LABEL, "oak  ");
    stock->SetCellValue(2, S_USE_IT, "0");
    t_message_catcher messages;
    ASSERT_TRUE(stock->validate_rows());
    t_stock_list list;
    // A new list starts with this byte at 1, which makes the change to 0 after the transfer
    // visible.
    ASSERT_EQ(list.saved, 1);
    stock->transfer_to_project(list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.saved, 0) << "the stock transfer clears the saved byte";
    EXPECT_DOUBLE_EQ(list.items[0].price, 1000.0);
    EXPECT_EQ(list.items[0].quantity, 1);
    EXPECT_EQ(list.items[0].priority, 0);
    EXPECT_STREQ(list.items[0].label.text, "oak");
    EXPECT_EQ(list.items[0].use_it, 0);
    EXPECT_EQ(list.items[0].row_index, 0);
}

// Reads the cells straight through the transfer, without a validation first. Rotation is allowed
// only for a step of 90, within 1e-6, and a switch is off for an empty text or "0" and on for any
// other text.
TEST_F(GridsTest, PartsTransferReadsSwitchesRotationAndColour)
{
    struct Case
    {
        const char* rotation;
        const char* mirror;
        const char* use_it;
        int allow_rotation, allow_mirror, use;
        const char* why;
    };
    // The second case is off by 0.0000001, a tenth of the tolerance, and so still counts as a
    // quarter turn.
    const std::vector<Case> cases = {
        {"90", "1", "1", 1, 1, 1, "a quarter turn allows rotation"},
        {"90.0000001", "", "", 1, 0, 0, "90 within 1e-6; empty switches are off"},
        {"45", "0", "0", 0, 0, 0, "another step does not allow rotation; \"0\" is off"},
        {"", "x", "yes", 0, 1, 1, "no step; any other text is on"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        parts->clear_rows();
        fill_parts_row(0, "100", "50", "3");
        parts->SetCellValue(0, P_ROTATION, c.rotation);
        parts->SetCellValue(0, P_MIRROR, c.mirror);
        parts->SetCellValue(0, P_USE_IT, c.use_it);
        parts->SetCellBackgroundColour(0, P_COLOR, wxColour(10, 20, 30));
        t_parts_list list;
        // Set explicitly, so that the check at the end shows the transfer left the byte alone. The
        // stock transfer differs here: it sets the byte to 0.
        list.saved = 1;
        parts->transfer_to_project(list);
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(list.items[0].allow_rotation, c.allow_rotation);
        EXPECT_EQ(list.items[0].allow_mirror, c.allow_mirror);
        EXPECT_EQ(list.items[0].use_it, c.use);
        // Red is the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210, or
        // 0x001E140A.
        EXPECT_EQ(list.items[0].color, 10 + 256 * 20 + 65536 * 30);
        EXPECT_EQ(list.saved, 1) << "the parts transfer keeps the saved byte";
    }
}

// Results of a run in which the part of record 0 was placed completely and
// the part of record 1 only partly: 2 of 3 on one true-shape sheet... and
// one rectangular sheet twice.
TEST_F(GridsTest, OnlyRowsWithPartsLeftTurnRed)
{
    // Row 1 between the two filled rows stays empty, so record 1 comes from grid row 2. Marking by
    // record number alone would colour the wrong row.
    fill_parts_row(0, "100", "50", "4");
    fill_parts_row(2, "80", "40", "3");
    t_parts_list list;
    parts->transfer_to_project(list);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].row_index, 0);
    EXPECT_EQ(list.items[1].row_index, 1) << "row_index counts filled rows, not grid rows";

    t_list nest_results;
    t_nest_sheet* nest = new t_nest_sheet();
    // allocate_pieces() takes no count of its own, so the number of pieces is set before it is
    // called.
    nest->num_pieces = 3;
    nest->allocate_pieces();
    nest->quantity = 1;
    nest->pieces[0].index = 0;
    nest->pieces[1].index = 1;
    nest->pieces[2].index = 7; // outside the list: skipped
    nest_results.append(nest);
    t_list rectangular_results;
    t_sheet_result* sheet = new t_sheet_result();
    sheet->resize_pieces(2);
    sheet->num_pieces = 2;
    // Each piece on a sheet counts once per sheet made: one piece of record 0 on 3 equal sheets is
    // 3 placed.
    sheet->quantity = 3;
    sheet->pieces[0].row_index = 0;
    sheet->pieces[1].row_index = 1;
    rectangular_results.append(sheet);

    parts->mark_unplaced_rows(nest_results, rectangular_results);
    // Record 0: 1 + 3 placed of 4; record 1: 1 + 3 placed of 3.
    EXPECT_NE(parts->GetCellTextColour(0, P_LENGTH), *wxRED);
    // Four placed of three wanted is not a shortage, so a surplus leaves the row unmarked too.
    EXPECT_NE(parts->GetCellTextColour(2, P_LENGTH), *wxRED);

    // One sheet fewer takes one piece from each record. The placed pieces must be counted afresh
    // at each call: added to the earlier 4, record 0 would have 7 of 4 and not turn red.
    sheet->quantity = 2;
    parts->mark_unplaced_rows(nest_results, rectangular_results);
    EXPECT_EQ(parts->GetCellTextColour(0, P_LENGTH), *wxRED) << "1 + 2 of 4 placed";
    EXPECT_EQ(parts->GetCellTextColour(0, P_LABEL), *wxRED);
    EXPECT_NE(parts->GetCellTextColour(0, P_COLOR), *wxRED) << "the Color cell keeps its colour";
    EXPECT_NE(parts->GetCellTextColour(2, P_LENGTH), *wxRED) << "1 + 2 of 3 placed";
    // The records were made with new and the lists hold them as bare pointers. Each list holds one
    // kind of record, and the kind must be named to free it correctly.
    delete_result_records<t_nest_sheet>(nest_results);
    delete_result_records<t_sheet_result>(rectangular_results);
}

// Shows how a record becomes cell text and colour, then how add_part_row() picks its row: the
// first one without sizes, or a new one at the end when there is none. It returns the row it used.
TEST_F(GridsTest, FillAndAddRows)
{
    t_part part;
    part.length.parse("1200");
    part.width.parse("3 1/2");
    part.quantity = 7;
    part.rotation_step = 90.0;
    part.use_it = 0;
    // The bytes are 0x00BBGGRR: blue 0xff, green 0x80, red 0x00. The background check below names
    // them in the order red, green, blue.
    part.color = 0x00ff8000;
    // Fills all 50 rows, so that the first add_part_row() finds no free one and has to append row
    // 50.
    for (int row = 0; row < 50; ++row)
        parts->fill_row(part, row);
    EXPECT_EQ(parts->GetCellValue(3, P_WIDTH), "3 1/2");
    EXPECT_EQ(parts->GetCellValue(3, P_QUANTITY), "7");
    EXPECT_EQ(parts->GetCellValue(3, P_ROTATION), "90");
    EXPECT_EQ(parts->GetCellValue(3, P_USE_IT), "");
    EXPECT_EQ(parts->GetCellTextColour(3, P_LENGTH), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(parts->GetCellBackgroundColour(3, P_COLOR), wxColour(0x00, 0x80, 0xff));
    EXPECT_EQ(parts->add_part_row(part), 50) << "every row has sizes: a new row is appended";
    EXPECT_EQ(parts->GetNumberRows(), 51);
    // Blanks alone do not count as a size, so this row becomes free although its other cells are
    // still filled.
    parts->SetCellValue(4, P_LENGTH, "  ");
    parts->SetCellValue(4, P_WIDTH, "");
    EXPECT_EQ(parts->add_part_row(part), 4) << "the first row without sizes is reused";
}

// The Open's fill: every record shows in its row, its texts, switches,
// colours and shape as the record holds them, over rows that held other
// parts before. The rows keep their text colours once each: a cell keeps an
// attribute of its own only where it differs from its row (the Color cell's
// background, the Shape cell of a row with a shape); one per cell made a
// list of a million rows hold eleven million.
TEST_F(GridsTest, LoadedRowsShowTheirRecordsWithoutAColourAttributePerCell)
{
    // Four kinds of row, repeated through the list by index modulo 4. Together they cover both
    // reasons for grey text (switched off, no pieces), with and without a shape.
    struct Row
    {
        const char* why;
        int32_t quantity;
        uint8_t use_it;
        uint8_t mirror;
        int32_t colour; // 0x00BBGGRR
        bool shape;
    };
    const std::vector<Row> rows = {
        {"a used row", 2, 1, 0, 0x00ffffff, false},
        {"an unused row with a shape", 3, 0, 1, 0x000000ff, true},
        {"a row without pieces", 0, 1, 0, 0x0000ff00, false},
        {"a used row with a shape", 1, 1, 1, 0x00ff0000, true},
    };
    // More than the 50 rows the grid starts with, so the load has to add 70 rows, and a multiple
    // of 4, so each kind of row occurs 30 times.
    constexpr int k_list_rows = 120;
    t_parts_list list;
    for (int i = 0; i < k_list_rows; ++i)
    {
        const Row& r = rows[static_cast<size_t>(i) % rows.size()];
        t_part part;
        part.length.parse("1200");
        part.width.parse("600 1/2");
        part.quantity = r.quantity;
        part.use_it = r.use_it;
        part.allow_mirror = r.mirror;
        part.color = r.colour;
        part.rotation_step = 90.0;
        // A label of its own for each record makes a row shifted by one visible, which the
        // repeating kinds alone could miss after a shift by four.
        part.label = ("door " + std::to_string(i)).c_str();
        part.material = "steel";
        part.customer = "Nordholz";
        if (r.shape)
            part.shape = rectangle_ref(0, 0, 1200, 600);
        list.append(part);
    }
    // Rows that held a shape, a red mark and another colour before.
    t_part before;
    // Gives all the old rows a shape and a colour, so that anything the clearing and loading leave
    // behind shows up in the rows meant to have no shape or another colour.
    before.shape = rectangle_ref(0, 0, 10, 5);
    before.color = 0x00123456;
    for (int row = 0; row < 50; ++row)
        parts->fill_row(before, row);
    parts->SetCellTextColour(1, P_LENGTH, *wxRED);

    // Clearing comes first: the grid still holds 50 rows with shapes, colours and one red cell
    // from the fill above.
    parts->clear_rows();
    parts->load_list(list);
    ASSERT_EQ(parts->GetNumberRows(), k_list_rows);
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    int own_attributes = 0;
    for (int row = 0; row < k_list_rows; ++row)
    {
        const Row& r = rows[static_cast<size_t>(row) % rows.size()];
        SCOPED_TRACE(std::string(r.why) + ", row " + std::to_string(row));
        EXPECT_EQ(parts->GetCellValue(row, P_LENGTH), "1200");
        EXPECT_EQ(parts->GetCellValue(row, P_WIDTH), "600 1/2");
        EXPECT_EQ(parts->GetCellValue(row, P_QUANTITY), std::to_string(r.quantity));
        EXPECT_EQ(parts->GetCellValue(row, P_LABEL), "door " + std::to_string(row));
        EXPECT_EQ(parts->GetCellValue(row, P_MIRROR), r.mirror != 0 ? "1" : "");
        EXPECT_EQ(parts->GetCellValue(row, P_USE_IT), r.use_it != 0 ? "1" : "");
        // Normal text needs both the switch on and a quantity above 0. The third kind of row is
        // switched on but has quantity 0, so it is grey.
        const wxColour& text = r.use_it != 0 && r.quantity > 0 ? normal : grey;
        for (int col = 0; col < parts->GetNumberCols(); ++col)
            EXPECT_EQ(parts->GetCellTextColour(row, col), text) << "column " << col;
        // Takes the stored number apart from its lowest byte up: 0x000000ff gives red 255, green
        // 0, blue 0.
        EXPECT_EQ(parts->GetCellBackgroundColour(row, P_COLOR),
                  wxColour(r.colour & 0xff, (r.colour >> 8) & 0xff, (r.colour >> 16) & 0xff));
        EXPECT_EQ(parts->GetCellBackgroundColour(row, P_LENGTH), *wxWHITE);
        t_shape_ref shape;
        EXPECT_EQ(copy_cell_shape(*parts, row, P_SHAPE, shape), r.shape);
        // The smart pointer takes over the reference GetCellRenderer() returns and releases it at
        // the end of the pass, so no DecRef() is needed here.
        const wxGridCellRendererPtr renderer(parts->GetCellRenderer(row, P_SHAPE));
        EXPECT_NE(dynamic_cast<MyGridCellRenderer*>(renderer.get()), nullptr)
            << "every Shape cell draws a thumbnail";
        // Asking with the kind Cell returns only an attribute set on that very cell, not one
        // inherited from its row or column. That is what makes the count measure per-cell storage.
        for (int col = 0; col < parts->GetNumberCols(); ++col)
            if (parts->GetTable()->GetAttrPtr(row, col, wxGridCellAttr::Cell))
                ++own_attributes;
    }
    // Two of the four kinds have a shape: 120 / 4 * 2 = 60 Shape cells. With one Color cell per
    // row the total expected is 180, against 1320 if each of the 11 columns kept its own.
    const int with_shape = k_list_rows / static_cast<int>(rows.size()) * 2;
    EXPECT_EQ(own_attributes, k_list_rows + with_shape)
        << "the Color cells, and the Shape cells with a shape";
}

// A row whose quantity is 0 or less takes no part in a run: it is shown as
// an unused row, its Use it switch as stored.
TEST_F(GridsTest, RowsWithoutPiecesAreShownLikeUnusedRows)
{
    struct Case
    {
        const char* why;
        int32_t quantity;
        uint8_t use_it;
        bool grey;
    };
    const std::vector<Case> cases = {
        {"a used row of pieces", 2, 1, false},
        {"quantity 0", 0, 1, true},
        {"quantity -7", -7, 1, true},
        {"an unused row", 2, 0, true},
    };
    // The system's grey depends on the desktop theme, so it is asked for instead of being written
    // down as a number.
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_part part;
        part.length.parse("100");
        part.width.parse("50");
        part.quantity = c.quantity;
        part.use_it = c.use_it;
        // Each case fills row 0 again over the one before, so a row must also turn from grey back
        // to normal when its new record calls for it.
        parts->fill_row(part, 0);
        EXPECT_EQ(parts->GetCellTextColour(0, P_LENGTH) == grey, c.grey);
        // The switch shows the record's own value: with quantity 0 and use_it 1 the row is grey
        // but the cell still holds "1".
        EXPECT_EQ(parts->GetCellValue(0, P_USE_IT), c.use_it != 0 ? "1" : "");

        t_stock_item item;
        item.length.parse("600");
        item.width.parse("400");
        item.quantity = c.quantity;
        item.use_it = c.use_it;
        stock->fill_row(item, 0);
        EXPECT_EQ(stock->GetCellTextColour(0, S_LENGTH) == grey, c.grey);
    }
}

// Two lower limits meet here. The layout raises a stored 0 to 25, but the grid takes no width
// below 30, so the Material column stays at its 65 pixels.
TEST_F(GridsTest, StoredWidthZeroIsRaisedButIgnoredByTheGrid)
{
    // Entry 0 of the stored widths belongs to the row labels, so a column's width is found at its
    // number plus one.
    settings.layout.PartsColsWidth.widths[1 + P_MATERIAL] = 0;
    parts->apply_column_widths();
    parts->apply_column_visibility(settings.store.columns); // widths first, then visibility
    EXPECT_EQ(settings.layout.PartsColsWidth.widths[1 + P_MATERIAL], 25) << "raised in the layout";
    EXPECT_EQ(parts->GetColSize(P_MATERIAL), 65) << "the grid ignores widths below 30";
    // Goes the other way, from the grid to the layout: a width set on a shown column is stored as
    // it is.
    parts->SetColSize(P_LABEL, 120);
    parts->store_column_widths();
    EXPECT_EQ(settings.layout.PartsColsWidth.widths[1 + P_LABEL], 120);
    EXPECT_EQ(settings.layout.PartsColsWidth.widths[1 + P_MIRROR], 0) << "a hidden column reports 0";
}

// The room a label takes at a fit: its extent in the grid's label font and 8
// pixels of margin.
wxSize label_room(wxGrid* grid, const wxString& label)
{
    wxClientDC dc(grid);
    // A new drawing context does not use the label font by itself; without this line the text
    // would be measured in another font than the one the labels are drawn in.
    dc.SetFont(grid->GetLabelFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(label, &width, &height);
    return wxSize(width + 8, height + 8);
}

// A change of language (or of the label font) fits the columns again as a
// first fill in the new language would: a column still at its default width
// follows its label both ways, while a width the user stored or dragged
// stays. Widths only the program chose are stored as the default, so that
// the next start fits them to its own language; before, the first
// language's widened widths were stored as the user's and cut the labels of
// the next one ("оличеств", "otationsschritt").
TEST_F(GridsTest, ColumnsStillAtTheirDefaultFollowTheirLabelsAtEachFit)
{
    const wxString long_label = "A column label much wider than its default";
    settings.layout.PartsColsWidth.widths[1 + P_QUANTITY] = 90; // stored by the user
    // Makes the stored 90 the user's width for Quantity before the first fit; the other columns
    // stay at their default and are free to follow their labels.
    parts->apply_column_widths();
    parts->fit_labels(parts->GetLabelFont());
    parts->apply_column_visibility(settings.store.columns);
    ASSERT_FALSE(parts->IsColShown(P_MIRROR)) << "hidden by default";
    // Comes after the first fit, so the column now differs from the width the program gave it, and
    // that is how a drag by the user looks to the next fit.
    parts->SetColSize(P_LABEL, 140); // dragged by the user

    // The new language's labels, then the fit that follows them.
    for (int col : {P_MATERIAL, P_LABEL, P_QUANTITY, P_MIRROR})
        parts->SetColLabelValue(col, long_label);
    // Setting a label does not change a width; only this fit measures the new labels and decides
    // column by column which ones may follow.
    parts->fit_labels(parts->GetLabelFont());
    const int fitted = label_room(parts, long_label).GetWidth();
    // The cases below tell a widened column from one at its default of 65, which works only if the
    // long label needs more than that.
    ASSERT_GT(fitted, 65);

    struct Column
    {
        const char* why;
        int col;
        int shown_width;
        int stored_width;
    };
    const std::vector<Column> columns = {
        {"at its default: widened to the new label, stored as the default", P_MATERIAL, fitted, 65},
        {"dragged by the user: kept, and stored", P_LABEL, 140, 140},
        {"stored by the user: kept, even though it cuts the label", P_QUANTITY, 90, 90},
    };
    // Stores before the loop, as the cases compare both the width shown and the one written to the
    // layout.
    parts->store_column_widths();
    for (const Column& c : columns)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(parts->GetColSize(c.col), c.shown_width);
        EXPECT_EQ(settings.layout.PartsColsWidth.widths[1 + c.col], c.stored_width);
    }
    EXPECT_EQ(settings.layout.PartsColsWidth.widths[1 + P_MIRROR], 0) << "a hidden column stores 0";
    EXPECT_FALSE(parts->IsColShown(P_MIRROR)) << "a hidden column stays hidden";
    // wxGrid remembers the width of a hidden column and gives it back on showing, so this reveals
    // whether the fit reached the column while it was hidden.
    parts->ShowCol(P_MIRROR);
    EXPECT_EQ(parts->GetColSize(P_MIRROR), fitted) << "and shows with its new label's room";
    parts->HideCol(P_MIRROR);

    // A shorter label gives the room back; a label of three lines makes the
    // row of labels taller, and one line again lowers it to the default.
    parts->SetColLabelValue(P_MATERIAL, "M");
    // The tallest label decides the height of the whole label row, so one label of three lines is
    // enough to raise it.
    parts->SetColLabelValue(P_ROTATION, "three\nlines\nhigh");
    parts->fit_labels(parts->GetLabelFont());
    EXPECT_EQ(parts->GetColSize(P_MATERIAL), 65);
    EXPECT_EQ(parts->GetColLabelSize(), label_room(parts, "three\nlines\nhigh").GetHeight());
    parts->SetColLabelValue(P_ROTATION, "R");
    parts->fit_labels(parts->GetLabelFont());
    EXPECT_EQ(parts->GetColLabelSize(), parts->GetDefaultColLabelSize());

    // Widths applied from the layout again are the list's: a fit starts anew.
    parts->apply_column_widths();
    // The store above wrote 140 for Label and 65 for Material. Applied again, 140 counts as the
    // user's width and 65 as the default, so the fit keeps the first and may still adapt the
    // second.
    parts->fit_labels(parts->GetLabelFont());
    EXPECT_EQ(parts->GetColSize(P_LABEL), 140) << "stored before, kept now";
    EXPECT_EQ(parts->GetColSize(P_MATERIAL), 65);
}

// Tests the check made on a single edited cell, which is looser than validate_rows(): a length of
// "0" and a price of "nan" pass here but are refused there. A case that passes here therefore says
// nothing about whether the row can be transferred.
TEST(GridCellCheckTest, EditedCellsAreCheckedByColumn)
{
    t_entry_settings settings;
    const t_grid_columns& columns = settings.store.columns;
    struct Case
    {
        bool stock;
        int col;
        const char* text;
        bool valid;
        const char* why;
    };
    // The stock flag matters because the two grids number their columns differently: column 7 is
    // Label for parts and Priority for stock. "1e999" stands for a number too large for a double.
    const std::vector<Case> cases = {
        {false, P_LENGTH, "0", true, "0 is not below the minimum; validation at the start refuses it"},
        {false, P_LENGTH, "-0.5", false, "below the minimum"},
        {false, P_LENGTH, "12x", false, "not a dimension"},
        {false, P_QUANTITY, "0", false, "at least one"},
        {false, P_QUANTITY, "2147483648", false, "more than a record holds"},
        {false, P_QUANTITY, "", true, "an empty cell is valid"},
        {false, P_LENGTH, "1 200", false, "a whole number and a blank, no fraction"},
        {false, P_LABEL, "anything", true, "other columns pass"},
        {false, P_ROTATION, "abc", false, "a rotation step is a number"},
        {false, P_ROTATION, "0.0x", false, "a number followed by a text"},
        {false, P_ROTATION, "inf", false, "no endless step"},
        {false, P_ROTATION, "nan", false, "no step that is not a number"},
        {false, P_ROTATION, "1e999", false, "a step too large for a number"},
        {false, P_ROTATION, "0.0", true, "0 with a decimal"},
        {false, P_ROTATION, "90", true, "a quarter turn"},
        {false, P_ROTATION, "22.5", true, "a step with decimals"},
        {false, P_ROTATION, " 45", true, "a blank before the step, as the transfer reads it"},
        {false, P_ROTATION, "", true, "an empty cell: no step"},
        {true, S_QUANTITY, "0", false, "at least one sheet"},
        {true, S_PRICE, "nan", true, "the cell check lets not-a-number through"},
        {true, S_PRICE, "-1", false, "no negative price"},
        {true, S_PRIORITY, "0", true, "0 is a priority"},
        {true, S_PRIORITY, "-1", false, "no negative priority"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const bool valid = c.stock ? is_valid_stock_cell(c.text, c.col, columns, 1e-6)
                                   : is_valid_parts_cell(c.text, c.col, columns, 1e-6);
        EXPECT_EQ(valid, c.valid);
    }
}

// Sends real key presses through the window system to show that typing reaches a cell and that
// validation then rewrites it, and draws both grids to pictures. Each step waits for its effect,
// since focus and keys arrive as later events.
TEST_F(GridsTest, TypedCellIsValidatedAndGridsAreCaptured)
{
    frame->Show();
    // The window manager maps the frame and gives it the focus some events
    // later; keys typed before that reach no window.
    ASSERT_TRUE(run_events_until([&]() { return frame->IsActive(); }))
        << window_description(frame.get()) << " was never made the active window";
    stock->Hide();
    parts->SetSize(frame->GetClientSize());
    parts->SetFocus();
    // Typing goes to the cell under the grid cursor, so the cursor is placed before any key is
    // sent.
    parts->SetGridCursor(0, P_LENGTH);
    parts->MakeCellVisible(0, P_LENGTH);
    ASSERT_TRUE(run_events_until(
        [&]()
        {
            wxWindow* focus = wxWindow::FindFocus();
            return focus == parts || parts->IsDescendant(focus);
        }))
        << "the parts grid did not take the focus";
    wxUIActionSimulator typing;
    typing.Text("1/3");
    // Return closes the cell editor and writes its text to the grid; until then GetCellValue()
    // would not give "1/3".
    typing.Char(WXK_RETURN);
    // The keys go through the X server and come back as events.
    run_events_until([&]() { return parts->GetCellValue(0, P_LENGTH) == "1/3"; });
    // The cell still holds the text as typed. The change to "0 3/8" comes from validate_rows()
    // below, not from leaving the cell.
    ASSERT_EQ(parts->GetCellValue(0, P_LENGTH), "1/3") << "the typed text reached the cell";
    // Completes the row's sizes so that the validation passes; the empty quantity is taken as one.
    parts->SetCellValue(0, P_WIDTH, "50");
    t_message_catcher messages;
    ASSERT_TRUE(parts->validate_rows());
    EXPECT_EQ(parts->GetCellValue(0, P_LENGTH), "0 3/8");

    t_parts_list list;
    t_part part;
    part.length.parse("1200");
    part.width.parse("600");
    part.quantity = 2;
    part.label = "door";
    part.rotation_step = 90.0;
    part.color = 0x0000c0ff;
    list.append(part);
    // The second record differs in its switch and label only, so the picture shows a normal row
    // beside a grey one.
    part.use_it = 0;
    part.label = "shelf";
    list.append(part);
    // Removes the typed row first, so that the picture holds just the two loaded records.
    parts->clear_rows();
    parts->load_list(list);
    EXPECT_TRUE(capture_grid(parts, 6, "parts_grid"));
    t_stock_list sheets;
    t_stock_item sheet;
    sheet.length.parse("2800");
    sheet.width.parse("2070");
    sheet.price = 12.5;
    sheet.label = "birch";
    sheets.append(sheet);
    stock->clear_rows();
    stock->load_list(sheets);
    EXPECT_EQ(stock->GetCellValue(0, S_PRICE), "12.5");
    EXPECT_TRUE(capture_grid(stock, 6, "stock_grid"));
}

// A byte-order mark that started the pasted text was read as part of the
// first cell, whose number the cell check then refused. Text pasted from
// other programs is now checked as typed: Windows line ends, a last line with
// or without its line end, an empty line after it or a byte-order mark reach
// no cell and have no text refused; a number typing refuses (a decimal
// comma, digit groups parted by a no-break or thin space) is refused by the
// paste too and leaves its cell as it was.
TEST_F(GridsTest, AByteOrderMarkGotTheFirstPastedCellRefused)
{
    // One clipboard text with the cells it should leave behind and the texts that should be
    // refused. The refused texts are compared as they were pasted, odd blanks included.
    struct Case
    {
        const char* why;
        bool stock;
        std::string clipboard;
        std::vector<std::string> rows; // Length|Width|Quantity of the first two rows
        std::vector<std::string> refused;
    };
    const std::vector<std::string> both = {"1200|600|2", "800|400|1"};
    // Tabs part the cells and line ends part the rows. A refused cell does not hold back its
    // neighbours: "1200,5", "600,25" and "2" give "||2", with the quantity still pasted and the
    // two sizes reported.
    const std::vector<Case> cases = {
        {"Windows line ends", false, "1200\t600\t2\r\n800\t400\t1\r\n", both, {}},
        {"the last line without its line end", false, "1200\t600\t2\r\n800\t400\t1", both, {}},
        {"an empty line after the last", false, "1200\t600\t2\r\n800\t400\t1\r\n\r\n", both, {}},
        {"newlines alone, an empty line after the last", false, "1200\t600\t2\n800\t400\t1\n\n", both, {}},
        {"a byte-order mark before the first cell",
         false,
         "\xEF\xBB\xBF"
         "1200\t600\t2\r\n800\t400\t1\r\n",
         both,
         {}},
        {"boards: Windows line ends and a byte-order mark",
         true,
         "\xEF\xBB\xBF"
         "1200\t600\t2\r\n800\t400\t1",
         both,
         {}},
        {"decimal points", false, "1200.5\t600.25\t2\r\n", {"1200.5|600.25|2", "||"}, {}},
        {"decimal commas, refused as typed",
         false,
         "1200,5\t600,25\t2\r\n",
         {"||2", "||"},
         {"1200,5", "600,25"}},
        {"a point between digit groups and a decimal comma, refused as typed",
         true,
         "1.200,5\t600\t2\r\n",
         {"|600|2", "||"},
         {"1.200,5"}},
        {"digit groups parted by a no-break space, refused as typed",
         false,
         "1\xC2\xA0"
         "200\t600\t2\r\n",
         {"|600|2", "||"},
         {"1\xC2\xA0"
          "200"}},
        {"digit groups parted by a thin space and a narrow no-break space, refused as typed",
         true,
         "1\xE2\x80\x89"
         "200\t1\xE2\x80\xAF"
         "000\t2\r\n",
         {"||2", "||"},
         {"1\xE2\x80\x89"
          "200",
          "1\xE2\x80\xAF"
          "000"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.stock ? static_cast<wxGrid&>(*stock) : *parts;
        // Length, Width and Quantity stand side by side in both grids, so the reading below needs
        // only this first column and the two after it.
        const int length = c.stock ? S_LENGTH : P_LENGTH;
        c.stock ? stock->clear_rows() : parts->clear_rows();
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes over the data object and deletes it later, so it is made with new
        // and not freed here. SetData() works only between Open() and Close().
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.clipboard)));
        wxTheClipboard->Close();
        // The paste starts at the grid cursor, so the first pasted text lands in the Length cell
        // of row 0.
        grid.SetGridCursor(0, length);
        t_message_catcher messages;
        const t_grid_paste paste = c.stock ? stock->paste_cells() : parts->paste_cells();
        EXPECT_TRUE(messages.shown.empty()) << "the window, not the grid, names the refused texts";

        std::vector<std::string> rows;
        // Reads two rows in every case. Where only one line was pasted the second must read "||",
        // which shows that a line end alone fills no cell.
        for (int row = 0; row < 2; ++row)
            rows.push_back((grid.GetCellValue(row, length) + "|" + grid.GetCellValue(row, length + 1) + "|" +
                            grid.GetCellValue(row, length + 2))
                               .utf8_string());
        EXPECT_EQ(rows, c.rows);
        std::vector<std::string> refused;
        // The refused cells are expected in reading order, left to right, so the comparison also
        // fails if they are reported in another order.
        for (const t_grid_paste::t_refused_cell& cell : paste.refused)
            refused.push_back(cell.text.utf8_string());
        EXPECT_EQ(refused, c.refused);
    }
}

} // namespace
