/*
 * Acts on the parts and stock grids as a user would, by clicks, typing, pasting, row commands, the
 * shape editor, the colour chooser, column boxes and print buttons, and checks the cells and the
 * window's state afterwards. Helpers build the events and send them to the handlers, while a
 * t_window_answers takes the boxes and dialogs. Two marks run through the tests: mark_result_shown
 * sets result_state to 1 and the grids' modified to 0, and an edit has to turn them into 0 and 1.
 * It therefore comes after the cells are prepared and before the action.
 */
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/placed_piece.h"
#include "project/job/shape_list_entry.h"
#include "project/job/parts_list.h"
#include "project/job/shape_ref.h"
#include "project/job/stock_list.h"
#include "project/results/sheet_result.h"
#include "zarn2/app/colour_choice.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/print/print_runner.h"
#include "project/job/shape_list.h"
#include "project/settings/interface_layout.h"

#include "main_window_fixture.h"
#include "tests/support/gui/input_waits.h"
#include "window_answers.h"
#include "zarn2/rectangle_shape_entry.h"
#include "zarn2/print/printout_pages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace
{

// Column numbers of the parts grid, looked up in the global store at each call. The case tables
// call this while a test runs, after SetUp has made the window.
const t_parts_columns& pc()
{
    return g_interface_store.columns.parts[0];
}

// The stock grid has a table of its own, so a number from pc() must not be used on it, nor one
// from here on the parts grid.
const t_stock_columns& sc()
{
    return g_interface_store.columns.stock[0];
}

// The pixel of the cell's middle as a grid event reports it: from the grid's
// corner, labels included, less what is scrolled away.
wxPoint pointer_at(wxGrid& grid, int row, int column)
{
    // CellToRect counts from the corner of the cell area and knows nothing of the labels or of
    // scrolling; both are added below.
    const wxRect cell = grid.CellToRect(row, column);
    int unit_x = 0, unit_y = 0, start_x = 0, start_y = 0;
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    // The view start comes in scroll units, not pixels. A cell at x 100, 80 wide, with row labels
    // of 40 and a start of 2 units of 15 pixels gives 100 + 40 + 40 - 30 = 150.
    grid.GetViewStart(&start_x, &start_y);
    return wxPoint(cell.x + cell.width / 2 + grid.GetRowLabelSize() - start_x * unit_x,
                   cell.y + cell.height / 2 + grid.GetColLabelSize() - start_y * unit_y);
}

// Sends a cell click of that kind to the grid's handlers, with only the
// pointer position in it (row and column -1), as the grid window sends them.
bool post_click(wxGrid& grid, wxEventType kind, const wxPoint& position)
{
    // Without a row and column the handler has to find the cell from the position, so a wrong
    // conversion of labels or scrolling shows as a click on another cell.
    wxGridEvent click(grid.GetId(), kind, &grid, -1, -1, position.x, position.y);
    grid.GetEventHandler()->ProcessEvent(click);
    // True when the handling skipped the event, which leaves the click to whatever would treat it
    // next.
    return click.GetSkipped();
}

// The typing of text into the cell, before the grid stores it. True when the
// grid may store it.
bool type_into(wxGrid& grid, int row, int column, const wxString& text)
{
    // While this event runs the cell still holds its old text and the event carries the new one,
    // so a handler can compare the two.
    wxGridEvent changing(grid.GetId(), wxEVT_GRID_CELL_CHANGING, &grid, row, column);
    changing.SetString(text);
    grid.GetEventHandler()->ProcessEvent(changing);
    // After a veto nothing is stored here, and the cell keeps what the handler left in it.
    if (!changing.IsAllowed())
        return false;
    // Does the storing that the grid does itself after an allowed edit. SetCellValue sends no
    // event, so the check is not run twice.
    grid.SetCellValue(row, column, text);
    return true;
}

// Runs a menu command by its id without opening a menu. The tests use 1100 and 1101 to delete a
// row of the parts and of the stock grid, and 1014 and 1016 to paste into them.
void fire_menu(t_main_zarn_window* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(command);
}

void set_check(wxCheckBox* box, bool value)
{
    // SetValue changes the box without an event, so the click is sent by hand. Its int carries the
    // new state, which is what IsChecked of the event reads.
    box->SetValue(value);
    wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
    clicked.SetEventObject(box);
    clicked.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(clicked);
}

// Asks whether the row's Shape cell of the parts grid holds an outline; the copy made on the way
// is dropped.
bool has_shape(wxGrid& grid, int row)
{
    t_shape_ref shape;
    return copy_cell_shape(grid, row, pc().Shape, shape);
}

class GridCommandsTest : public MainWindowFixture
{
  protected:
    // A shown result that the edits must reset.
    void mark_result_shown()
    {
        g_layout_view.result_state = 1;
        // Both grids' marks are cleared, whichever grid the test works on, so a mark left by an
        // earlier case cannot pass for one set by the edit.
        window->parts_grid->modified = 0;
        window->stock_grid->modified = 0;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = make_window();
        // A fresh layout hides the switch columns (Mirroring, both Use it);
        // the user shows them with their boxes before clicking them.
        for (wxCheckBox* box :
             {window->parts_mirror_check, window->parts_use_it_check, window->stock_use_it_check})
            set_check(box, true);
        // Lets the events queued by the box clicks run before a test works out pointer positions
        // from the places of the cells.
        pump_events();
    }

    t_main_zarn_window* window = nullptr;
};

// One click per case on a switch cell. Off is written as an empty text and on as "1", while both
// "" and "0" are read as off. The row's text colour follows Use it as it stands after the click:
// Mirroring switched off in a row whose Use it is empty leaves the row grey, and switched on in a
// used row leaves it in the button text colour.
TEST_F(GridCommandsTest, SwitchCellsTurnOverAndResetTheResults)
{
    struct Case
    {
        const char* why;
        // Chooses the grid, and with it whether column is a number from pc() or from sc().
        bool parts;
        int column;
        const char* use_it; // the row's Use it text before the click
        const char* before;
        const char* after;
        wxSystemColour colour; // of the row's text after the click
    };
    const std::vector<Case> cases = {
        {"Use it \"0\" counts as off and turns on", true, pc().use_it, "0", "0", "1", wxSYS_COLOUR_BTNTEXT},
        {"Use it on turns off as an empty text, not \"0\"", true, pc().use_it, "1", "1", "",
         wxSYS_COLOUR_GRAYTEXT},
        {"Use it: any other text counts as on", true, pc().use_it, "x", "x", "", wxSYS_COLOUR_GRAYTEXT},
        {"Mirroring off turns on; the row keeps the colour of its Use it", true, pc().Mirror, "1", "", "1",
         wxSYS_COLOUR_BTNTEXT},
        {"Mirroring on turns off; an unused row stays grey", true, pc().Mirror, "", "1", "",
         wxSYS_COLOUR_GRAYTEXT},
        {"stock Use it turns on with the row colour", false, sc().use_it, "", "", "1", wxSYS_COLOUR_BTNTEXT},
        {"stock Use it turns off grey", false, sc().use_it, "1", "1", "", wxSYS_COLOUR_GRAYTEXT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The two grids are different classes, and a conditional needs one type for both branches,
        // hence the cast of the first to their common base.
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int row = 3;
        // Use it is written before the clicked column. Where the two are the same cell the second
        // text stands, and the cases give both the same.
        grid.SetCellValue(row, c.parts ? pc().use_it : sc().use_it, c.use_it);
        grid.SetCellValue(row, c.column, c.before);
        // Red is neither of the expected colours, so a click that leaves the row's colour alone is
        // noticed.
        grid.SetCellTextColour(row, 0, *wxRED);
        mark_result_shown();
        click_cell(grid, row, c.column);
        EXPECT_EQ(grid.GetCellValue(row, c.column), c.after);
        EXPECT_EQ(grid.GetCellTextColour(row, 0), wxSystemSettings::GetColour(c.colour));
        EXPECT_EQ(g_layout_view.result_state, 0);
        EXPECT_EQ(c.parts ? window->parts_grid->modified : window->stock_grid->modified, 1);
    }
}

// The click carries a pixel position only, and in a scrolled grid that position alone would name a
// row further up. The test counts the rows switched on, so a click that also hit another row, or
// hit the wrong one, fails.
TEST_F(GridCommandsTest, AScrolledGridFindsTheCellUnderThePointer)
{
    t_parts_grid& grid = *window->parts_grid;
    // Enough rows that the one clicked lies outside the first view; the ASSERT on the view start
    // makes sure that the grid did scroll.
    grid.AppendRows(80);
    // Emptied everywhere, so that a single "1" can be counted after the click.
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        grid.SetCellValue(row, pc().use_it, "");
    // The last row but one has a neighbour on both sides, so a position that is off by one row in
    // either direction still meets a cell and shows in the count.
    const int row = grid.GetNumberRows() - 2;
    grid.MakeCellVisible(row, pc().use_it);
    pump_events();
    int start_x = 0, start_y = 0;
    grid.GetViewStart(&start_x, &start_y);
    ASSERT_GT(start_y, 0) << "the grid has scrolled";
    click_cell(grid, row, pc().use_it);
    EXPECT_EQ(grid.GetCellValue(row, pc().use_it), "1");
    int switched_on = 0;
    for (int other = 0; other < grid.GetNumberRows(); ++other)
        switched_on += grid.GetCellValue(other, pc().use_it) == "1" ? 1 : 0;
    EXPECT_EQ(switched_on, 1) << "only the row under the pointer";
}

// A click on the Shape cell opens the editor, whose outlines the handler replaces before it ends
// the dialog. After OK the row takes the size of the largest outline, written to two decimals:
// 1234.5678 becomes 1234.57. An empty quantity becomes 1 and a filled one stays. OK with an empty
// list takes the shape away but leaves the sizes, and counts as an edit.
TEST_F(GridCommandsTest, TheShapeEditorGivesTheRowItsOutlineOrTakesItAway)
{
    struct Case
    {
        const char* why;
        int end;              // how the editor ends
        int outlines;         // 0 empty list, 1 one box 1234.5678 x 10, 2 that box and a hole
        const char* quantity; // before
        bool shape_before;
        bool shape_after;
        const char* length;
        const char* width;
        const char* quantity_after;
        bool reset;
    };
    const std::vector<Case> cases = {
        {"Cancel keeps everything", wxID_CANCEL, 1, "", true, true, "5", "6", "", false},
        {"OK with one outline writes its box and a quantity of 1", wxID_OK, 1, "", false, true, "1234.57",
         "10", "1", true},
        {"the largest outline is the part, a quantity stays", wxID_OK, 2, "7", false, true, "1234.57", "10",
         "7", true},
        {"OK with an empty list removes the shape and keeps the sizes", wxID_OK, 0, "3", true, false, "5",
         "6", "3", true},
    };
    t_parts_grid& grid = *window->parts_grid;
    const int row = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        grid.SetCellValue(row, pc().Length, "5");
        grid.SetCellValue(row, pc().Width, "6");
        grid.SetCellValue(row, pc().Quantity, c.quantity);
        t_shape_ref old_shape;
        if (c.shape_before)
        {
            t_shape_list old_list;
            old_list.entries.append(rectangle_entry(0, 0, 5, 6));
            make_shape_with_holes(old_list.entries, &old_shape.shape);
        }
        // A null pointer gives the cell no outline. This runs in cases without a shape too, since
        // the case before may have left one in the same row.
        put_shape_renderer(grid, row, pc().Shape, c.shape_before ? &old_shape : nullptr);
        mark_result_shown();
        // Still -1 if the handler did not run, which an editor that opened empty, with 0, must be
        // told from.
        int shown_outlines = -1;
        t_window_answers answers(
            {}, {[&c, &shown_outlines](wxDialog* dialog)
                 {
                     // The cast is unchecked and rests on the Shape cell opening this class of
                     // dialog.
                     t_manual_draw_shapes_window* editor = static_cast<t_manual_draw_shapes_window*>(dialog);
                     shown_outlines = editor->shapes.entries.count;
                     // The outlines taken over from the row go first, so that the list holds what
                     // the case asks for and no more.
                     editor->shapes.clear();
                     if (c.outlines >= 1)
                         editor->shapes.entries.append(rectangle_entry(0, 0, 1234.5678, 10));
                     // The small box lies within the first one and so makes a hole in it; the
                     // row's sizes must still come from the outer box.
                     if (c.outlines >= 2)
                         editor->shapes.entries.append(rectangle_entry(1, 1, 2, 2));
                     dialog->EndModal(c.end);
                 }});
        click_cell(grid, row, pc().Shape);
        ASSERT_EQ(answers.dialogs_shown, 1);
        // The row's old shape is one rectangle, so the editor has to open with one entry for it
        // and with none for a row without a shape.
        EXPECT_EQ(shown_outlines, c.shape_before ? 1 : 0) << "the editor starts from the row's shape";
        EXPECT_EQ(has_shape(grid, row), c.shape_after);
        EXPECT_EQ(grid.GetCellValue(row, pc().Length), c.length);
        EXPECT_EQ(grid.GetCellValue(row, pc().Width), c.width);
        EXPECT_EQ(grid.GetCellValue(row, pc().Quantity), c.quantity_after);
        EXPECT_EQ(g_layout_view.result_state, c.reset ? 0 : 1);
        EXPECT_EQ(window->parts_grid->modified, c.reset ? 1 : 0);
    }
}

// Typed text passes through the changing event, where it can be refused. A refusal leaves the
// cell, the shape and the result as they were and names the text in one box. An accepted size
// drops the row's outline only if the cell held another size before: 7 over 5 drops it, 7 into an
// empty cell keeps it. Text in other columns leaves the shape alone.
TEST_F(GridCommandsTest, TypedTextIsCheckedAndASizeOverAnOldOneTakesTheShapeAway)
{
    struct Case
    {
        const char* why;
        bool parts;
        int column;
        const char* before;
        const char* typed;
        bool allowed;
        const char* message;
        bool shape_after;
    };
    const std::vector<Case> cases = {
        {"letters in Length are refused", true, pc().Length, "5", "abc", false, "Invalid number:abc", true},
        {"trailing blanks are not shown", true, pc().Width, "", "x  ", false, "Invalid number:x", true},
        {"a quantity of 0 is refused", true, pc().Quantity, "1", "0", false, "Invalid number:0", true},
        {"a new Length over an old one takes the shape away", true, pc().Length, "5", "7", true, "", false},
        {"a Length into an empty cell keeps the shape", true, pc().Length, "", "7", true, "", true},
        {"a label is no size", true, pc().Label, "a", "b", true, "", true},
        {"letters in Rotation are refused", true, pc().Rotation, "0", "abc", false, "Invalid number:abc",
         true},
        {"a rotation step typed", true, pc().Rotation, "0", "45", true, "", true},
        {"stock: letters in Width are refused", false, sc().Width, "5", "w", false, "Invalid number:w", true},
        {"stock: a new Width over an old one takes the shape away", false, sc().Width, "5", "8", true, "",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int shape_column = c.parts ? pc().Shape : sc().Shape;
        const int row = 2;
        grid.SetCellValue(row, c.column, c.before);
        // The outline is put in anew for each case, because an accepted size in the case before
        // may have taken it away.
        t_shape_ref shape;
        t_shape_list outlines;
        outlines.entries.append(rectangle_entry(0, 0, 5, 6));
        make_shape_with_holes(outlines.entries, &shape.shape);
        put_shape_renderer(grid, row, shape_column, &shape);
        mark_result_shown();
        // No answers and no dialog handlers are prepared; message boxes are still noted, so the
        // test can count them.
        t_window_answers answers({}, {});

        EXPECT_EQ(type_into(grid, row, c.column, c.typed), c.allowed);

        if (c.allowed)
        {
            EXPECT_TRUE(answers.messages.empty());
            EXPECT_EQ(grid.GetCellValue(row, c.column), c.typed) << "stored as typed";
            EXPECT_EQ(g_layout_view.result_state, 0);
        }
        else
        {
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].text, c.message);
            EXPECT_EQ(answers.messages[0].caption, "Message");
            EXPECT_EQ(grid.GetCellValue(row, c.column), c.before);
            EXPECT_EQ(g_layout_view.result_state, 1) << "a refused text changes nothing";
        }
        // Receives the copy if there is one; the check looks at the returned truth value alone.
        t_shape_ref now;
        EXPECT_EQ(copy_cell_shape(grid, row, shape_column, now), c.shape_after);
    }
}

// A text typed or pasted into a cell's editor took control characters
// (a bell, binary junk), which a saved project then held where an XML file
// may not. The cell takes the text without them and a box says so; a text
// the cell check refuses once they are out is refused as typed.
TEST_F(GridCommandsTest, ControlCharactersTypedIntoACellAreLeftOutWithAWord)
{
    struct Case
    {
        const char* why;
        bool parts;
        int column;
        wxString typed;
        const char* cell_after; // UTF-8
        const char* box;        // empty: none
        bool reset;
    };
    // Some literals are split because a hex escape runs on over all hex digits after it: \x02C
    // would be a single character. The cases also fix what is left out: 0x01, 0x02, 0x07, 0x1b and
    // 0x1f go, while the tab and 0x7f stay.
    const std::vector<Case> cases = {
        {"a bell in a label", true, pc().Label, wxString(L"X\x07Y"), "XY",
         "Some invalid values have been removed.", true},
        {"junk in a customer", true, pc().Customer,
         wxString(L"\x01\x02"
                  L"C\x1f"
                  L"4\x7f"),
         "C4\x7f", "Some invalid values have been removed.", true},
        {"a label as typed, tab and letters beyond ASCII", true, pc().Label, wxString(L"R\tst\x00e9p"),
         "R\tst\xC3\xA9p", "", true},
        {"a length whose only fault was a control character", true, pc().Length, wxString(L"12\x07"), "12",
         "Some invalid values have been removed.", true},
        {"letters in a length are refused still", true, pc().Length, wxString(L"ab\x07"), "5",
         "Invalid number:ab", false},
        {"stock: a bell in a label", false, sc().Label,
         wxString(L"S\x07"
                  L"B"),
         "SB", "Some invalid values have been removed.", true},
        {"stock: a price whose only fault was a control character", false, sc().Price, wxString(L"7.5\x1b"),
         "7.5", "Some invalid values have been removed.", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int row = 3;
        // The text the cell falls back to. Where the typed text is refused, as "ab" is for a
        // length, the cell must still show 5.
        grid.SetCellValue(row, c.column, "5");
        mark_result_shown();
        t_window_answers answers({}, {});

        // The answer is not looked at, as a cleaned text may reach the cell in more than one way;
        // the cell and the box are what counts.
        type_into(grid, row, c.column, c.typed);

        EXPECT_EQ(grid.GetCellValue(row, c.column), wxString::FromUTF8(c.cell_after));
        if (c.box[0] == '\0')
        {
            EXPECT_TRUE(answers.messages.empty());
        }
        else
        {
            // A text that is cleaned and then refused brings one box, with the refusal and not the
            // removal: "Invalid number:ab" names the text without its bell.
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].text, c.box);
            EXPECT_EQ(answers.messages[0].caption, "Message");
        }
        EXPECT_EQ(g_layout_view.result_state, c.reset ? 0 : 1);
    }
}

// The command works on the row that the last right click named, which the window keeps in
// context_row. It deletes that row only if Length and Width are both filled. A click below the
// rows sets context_row to -1, and the command then does nothing.
TEST_F(GridCommandsTest, DeleteRowTakesOnlyASizedRowUnderTheLastRightClick)
{
    struct Case
    {
        const char* why;
        const char* length;
        const char* width;
        bool below_rows; // the right click fell below the last row
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"a row with both sizes goes", "5", "6", false, true},
        {"an empty Width keeps the row", "5", "", false, false},
        {"an empty Length keeps the row", "", "6", false, false},
        {"a right click below the rows names no row", "5", "6", true, false},
    };
    t_stock_grid& grid = *window->stock_grid;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Read again in each case, since a case that deletes leaves the grid one row shorter for
        // the next.
        const int rows = grid.GetNumberRows();
        const int row = 1;
        grid.SetCellValue(row, sc().Length, c.length);
        grid.SetCellValue(row, sc().Width, c.width);
        // Marks the row itself. After a deletion the row below moves up to the same index, and its
        // label is a different one.
        grid.SetCellValue(row, sc().Label, "marked");
        mark_result_shown();
        // The menu would wait for the user; the click only has to name the row.
        wxMenu* menu = window->stock_grid_menu;
        window->stock_grid_menu = nullptr;
        wxPoint position = pointer_at(grid, row, sc().Length);
        if (c.below_rows)
        {
            // From the middle of the last row one row height further down, which is half a row
            // past the end. With ten rows of 20 the middle is at 190 and the click at 210, while
            // the rows end at 200.
            position = pointer_at(grid, rows - 1, sc().Length);
            position.y += grid.GetRowSize(rows - 1);
        }
        post_click(grid, wxEVT_GRID_CELL_RIGHT_CLICK, position);
        window->stock_grid_menu = menu;
        EXPECT_EQ(window->context_row, c.below_rows ? -1 : row);

        fire_menu(window, 1101);

        EXPECT_EQ(grid.GetNumberRows(), c.deleted ? rows - 1 : rows);
        // Both sides are truth values: the mark is still at this index exactly when the row was
        // not deleted.
        EXPECT_EQ(grid.GetCellValue(row, sc().Label) == "marked", !c.deleted);
        EXPECT_EQ(g_layout_view.result_state, c.deleted ? 0 : 1);
        EXPECT_EQ(window->stock_grid->modified, c.deleted ? 1 : 0);
    }
}

// Sets context_row directly, without a click, to reach values a click would not give. The command
// has to check the range itself: in a grid of 20 rows 0 to 19 are rows, so -1, 20 and 27 must
// leave it unchanged.
TEST_F(GridCommandsTest, DeleteRowOnThePartsGridActsOnItsContextRow)
{
    t_parts_grid& grid = *window->parts_grid;
    const int rows = grid.GetNumberRows();
    grid.SetCellValue(2, pc().Length, "5");
    grid.SetCellValue(2, pc().Width, "6");
    mark_result_shown();
    for (int outside : {-1, rows, rows + 7})
    {
        SCOPED_TRACE(outside);
        window->context_row = outside;
        fire_menu(window, 1100);
        EXPECT_EQ(grid.GetNumberRows(), rows) << "a row outside the grid does nothing";
    }
    // Row 2 has both sizes, which the command asks for before it deletes.
    window->context_row = 2;
    fire_menu(window, 1100);
    EXPECT_EQ(grid.GetNumberRows(), rows - 1);
    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(grid.modified, 1);
}

// Uses real key strokes, as the appended row has to come from the grid's own key handling. The
// grid first gets a new row and the key then moves the cursor, so Down on the last row ends in the
// row just made.
TEST_F(GridCommandsTest, DownOnTheLastRowAppendsARowThatIsUsed)
{
    struct Case
    {
        const char* why;
        bool parts;
        bool last_row;
    };
    const std::vector<Case> cases = {
        {"parts: Use it 1 and a white Color", true, true},
        {"stock: Use it 1", false, true},
        {"a row above the last only moves down", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int use_it = c.parts ? pc().use_it : sc().use_it;
        const int rows = grid.GetNumberRows();
        // The last row but one is the nearest row where Down must not append.
        grid.SetGridCursor(c.last_row ? rows - 1 : rows - 2, c.parts ? pc().Length : sc().Length);
        grid.SetFocus();
        // Simulated keys go to whichever window has the focus, so the test waits until the grid
        // has it; before that the key could be lost.
        ASSERT_TRUE(wait_for_focus_in(&grid));
        wxUIActionSimulator keys;
        ASSERT_TRUE(type_key(keys, WXK_DOWN));
        pump_events();
        ASSERT_EQ(grid.GetNumberRows(), c.last_row ? rows + 1 : rows);
        if (c.last_row)
        {
            // rows is the count before the key and so the index of the appended row: after 20
            // rows, 0 to 19, the new one is row 20.
            EXPECT_EQ(grid.GetCellValue(rows, use_it), "1");
            if (c.parts)
            {
                EXPECT_EQ(grid.GetCellBackgroundColour(rows, pc().Color), *wxWHITE);
            }
            EXPECT_EQ(grid.GetGridCursorRow(), rows) << "Down still moves into the new row";
        }
    }
}

// Copies two neighbouring cells of row 0 and pastes them at row 4 with the keys. Copy and paste
// both go through the system clipboard, and the pasted block starts at the grid cursor.
TEST_F(GridCommandsTest, CtrlCAndCtrlVGoThroughTheClipboard)
{
    t_parts_grid& grid = *window->parts_grid;
    grid.SetCellValue(0, pc().Length, "11");
    grid.SetCellValue(0, pc().Width, "22");
    grid.SelectBlock(0, pc().Length, 0, pc().Width);
    grid.SetGridCursor(0, pc().Length);
    grid.SetFocus();
    ASSERT_TRUE(wait_for_focus_in(&grid));
    wxUIActionSimulator keys;
    ASSERT_TRUE(type_key(keys, 'c', wxMOD_CONTROL));
    // The key arrives as an event; it has to be handled before the selection is cleared, or there
    // would be nothing left to copy.
    pump_events();
    // With the copied block no longer selected, the cursor in row 4 is what tells the paste where
    // to start.
    grid.ClearSelection();
    grid.SetGridCursor(4, pc().Length);
    // Set after the copy, so that the marks checked at the end tell of the paste alone.
    mark_result_shown();
    grid.SetFocus();
    ASSERT_TRUE(wait_for_focus_in(&grid));
    ASSERT_TRUE(type_key(keys, 'v', wxMOD_CONTROL));
    pump_events();
    EXPECT_EQ(grid.GetCellValue(4, pc().Length), "11");
    EXPECT_EQ(grid.GetCellValue(4, pc().Width), "22");
    EXPECT_EQ(grid.modified, 1) << "the keys' paste is an edit as the menu's is";
    EXPECT_EQ(g_layout_view.result_state, 0);
}

// Text as a spreadsheet or a text editor leaves it on the clipboard: cells
// split by tabs, lines ended by a carriage return and a newline.
void put_on_clipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object and deletes it, so it is not freed here. It is
    // closed again right after, since the paste command has to open it itself.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// A paste reset no result and set no mark: the close did not ask about
// pasted parts, and Accept took a result of the rows before the paste off
// the pasted rows. A paste that changes the rows now ends as typing ends;
// one that changes nothing leaves the result and the mark.
TEST_F(GridCommandsTest, APasteThatChangesTheRowsIsAnEditAsTypingIs)
{
    // The cells a pasted line begins with, as texts: the check is on what the grid shows, not on
    // the number behind it.
    struct Row
    {
        const char* length;
        const char* width;
        const char* quantity;
    };
    struct Case
    {
        const char* why;
        std::vector<Row> rows_before; // from the first row; the grid emptied first
        int cursor_row;               // -1: the grid's last row
        wxString clipboard;
        std::vector<Row> rows_after; // from the cursor row
        int rows_appended;
        bool edit;
    };
    // Pasted texts are compared after the row check has written them in its own form: 1.50 becomes
    // 1.5, and over a cell that shows 1.5 it is no edit. Columns the text does not reach keep
    // theirs, as the quantity of 4 does under "1000, 500". Three lines pasted at the last row need
    // two rows more. A missing end of the last line makes no difference.
    const std::vector<Case> cases = {
        {"two rows into an empty list",
         {},
         0,
         "1200\t600\t4\r\n800\t400\t3\r\n",
         {{"1200", "600", "4"}, {"800", "400", "3"}},
         0,
         true},
        {"the last line without its line end",
         {},
         0,
         "1200\t600\t4\r\n800\t400\t3",
         {{"1200", "600", "4"}, {"800", "400", "3"}},
         0,
         true},
        {"new sizes over a filled row",
         {{"1200", "600", "4"}},
         0,
         "1000\t500\r\n",
         {{"1000", "500", "4"}},
         0,
         true},
        {"rows past the last appended and checked at once",
         {},
         -1,
         "1.50\t2\t1\r\n3\t4.250\t1\r\n5\t6\t1\r\n",
         {{"1.5", "2", "1"}, {"3", "4.25", "1"}, {"5", "6", "1"}},
         2,
         true},
        {"the same text again",
         {{"1000", "500", "4"}},
         0,
         "1000\t500\t4\r\n",
         {{"1000", "500", "4"}},
         0,
         false},
        {"a text the check writes back as it stood",
         {{"1.5", "500", "4"}},
         0,
         "1.50\t500\r\n",
         {{"1.5", "500", "4"}},
         0,
         false},
        {"an empty clipboard", {{"1000", "500", "4"}}, 0, "", {{"1000", "500", "4"}}, 0, false},
    };
    // The cases run on both grids, which is possible because Length, Width and Quantity lie side
    // by side in each.
    for (bool parts : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(parts ? "parts: " : "stock: ") + c.why);
            wxGrid& grid = parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
            // A reference to the grid's own mark, so the check after the paste reads the new value
            // and not a copy from before.
            uint8_t& modified = parts ? window->parts_grid->modified : window->stock_grid->modified;
            const int length = parts ? pc().Length : sc().Length;
            const int width = parts ? pc().Width : sc().Width;
            const int quantity = parts ? pc().Quantity : sc().Quantity;
            const int use_it = parts ? pc().use_it : sc().use_it;
            ASSERT_EQ(width, length + 1) << "the pasted cells run from Length on";
            ASSERT_EQ(quantity, length + 2);
            if (parts)
                window->parts_grid->clear_rows();
            else
                window->stock_grid->clear_rows();
            for (size_t r = 0; r < c.rows_before.size(); ++r)
            {
                grid.SetCellValue(static_cast<int>(r), length, c.rows_before[r].length);
                grid.SetCellValue(static_cast<int>(r), width, c.rows_before[r].width);
                grid.SetCellValue(static_cast<int>(r), quantity, c.rows_before[r].quantity);
            }
            // Counted after the clearing and filling, so that the difference at the end is what
            // the paste appended.
            const int rows = grid.GetNumberRows();
            const int cursor = c.cursor_row < 0 ? rows - 1 : c.cursor_row;
            put_on_clipboard(c.clipboard);
            grid.SetGridCursor(cursor, length);
            mark_result_shown();
            // mark_result_shown only writes the variable, so the button is brought in line by
            // hand. It has to start enabled, or its being disabled after an edit would prove
            // nothing.
            window->update_accept_button();
            ASSERT_TRUE(window->accept_button->IsEnabled());
            t_window_answers answers({}, {});

            fire_menu(window, parts ? 1014 : 1016);

            // An ASSERT, because the loops below read rows that exist only if the paste appended
            // as many as expected.
            ASSERT_EQ(grid.GetNumberRows(), rows + c.rows_appended);
            for (size_t r = 0; r < c.rows_after.size(); ++r)
            {
                const int row = cursor + static_cast<int>(r);
                EXPECT_EQ(grid.GetCellValue(row, length), c.rows_after[r].length) << "row " << row;
                EXPECT_EQ(grid.GetCellValue(row, width), c.rows_after[r].width) << "row " << row;
                EXPECT_EQ(grid.GetCellValue(row, quantity), c.rows_after[r].quantity) << "row " << row;
            }
            // Runs over the appended rows alone, from the old count on; when nothing was appended
            // there is none to check.
            for (int row = rows; row < grid.GetNumberRows(); ++row)
                EXPECT_EQ(grid.GetCellValue(row, use_it), "1") << "an appended row is used";
            EXPECT_EQ(modified, c.edit ? 1 : 0);
            EXPECT_EQ(g_layout_view.result_state, c.edit ? 0 : 1);
            EXPECT_EQ(window->accept_button->IsEnabled(), !c.edit) << "no result to accept after an edit";
            EXPECT_TRUE(answers.messages.empty());
        }
}

// A pasted text that typing is refused went into its cell: a box named it
// when the row check found it, but the cell kept it and a save wrote what
// the transfer read of it. Each pasted cell now goes through the check of
// typed text: a refused one keeps its text, one box names the texts refused
// (the first five), and the paste's other cells go in.
TEST_F(GridCommandsTest, APastedTextTypingIsRefusedReachedTheCell)
{
    struct Case
    {
        const char* why;
        bool parts;
        int column; // where the paste starts, in row 0
        wxString clipboard;
        std::vector<std::pair<int, const char*>> row_after; // (column, text) of row 0 after
        const char* box;                                    // empty: none
        bool edit;
    };
    // Each field is judged for its own column. In "abc, empty, door" the empty field keeps the
    // place of the column between Rotation and Label, so door lands in Label although abc is
    // refused. Seven refused lengths give five lines and "..." for the others. Removed control
    // characters are told in one line ahead of the refusals. A tab within quotes belongs to the
    // text and does not end the field.
    const std::vector<Case> cases = {
        {"a line whose Length is refused",
         true,
         pc().Length,
         "1 200\t600\t2\twood\r\n",
         {{pc().Length, "300"}, {pc().Width, "600"}, {pc().Quantity, "2"}, {pc().Material, "wood"}},
         "Invalid number:1 200",
         true},
        {"a count past what a record holds",
         true,
         pc().Quantity,
         "99999999999",
         {{pc().Quantity, "4"}},
         "Invalid number:99999999999",
         false},
        {"letters for a rotation step, the label beside them taken",
         true,
         pc().Rotation,
         "abc\t\tdoor",
         {{pc().Rotation, "90"}, {pc().Label, "door"}},
         "Invalid number:abc",
         true},
        {"seven refused lengths, five named",
         true,
         pc().Length,
         "a\nb\nc\nd\ne\nf\ng",
         {{pc().Length, "300"}},
         "Invalid number:a\nInvalid number:b\nInvalid number:c\nInvalid number:d\nInvalid number:e\n...",
         false},
        {"a valid line says nothing",
         true,
         pc().Length,
         "310\t210\r\n",
         {{pc().Length, "310"}, {pc().Width, "210"}},
         "",
         true},
        {"stock: a negative price, the priority beside it taken",
         false,
         sc().Price,
         "-1\t3",
         {{sc().Price, "0"}, {sc().Priority, "3"}},
         "Invalid number:-1",
         true},
        {"stock: a count past what a record holds",
         false,
         sc().Quantity,
         "99999999999",
         {{sc().Quantity, "4"}},
         "Invalid number:99999999999",
         false},
        {"control characters in a label and a customer are left out",
         true,
         pc().Label,
         wxString(L"X\x07Y\tC\x01"
                  L"D\r\n"),
         {{pc().Label, "XY"}, {pc().Customer, "CD"}},
         "Some invalid values have been removed.",
         true},
        {"a length refused once its control character is left out",
         true,
         pc().Length,
         wxString(L"1 2\x1b\t600"),
         {{pc().Length, "300"}, {pc().Width, "600"}},
         "Some invalid values have been removed.\nInvalid number:1 2",
         true},
        {"a length whose control character was all that was wrong",
         true,
         pc().Length,
         wxString(L"310\x08\t210"),
         {{pc().Length, "310"}, {pc().Width, "210"}},
         "Some invalid values have been removed.",
         true},
        {"characters beyond ASCII and tabs in quotes are no control characters",
         true,
         pc().Label,
         wxString(L"\"\x00e9tag\x00e8re\tT\"\t\x4e2d"),
         {{pc().Label, "\xC3\xA9tag\xC3\xA8re\tT"}, {pc().Customer, "\xE4\xB8\xAD"}},
         "",
         true},
        {"stock: escape codes in a label are left out",
         false,
         sc().Label,
         wxString(L"S\x1b[1mB\x0cX"),
         {{sc().Label, "S[1mBX"}},
         "Some invalid values have been removed.",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        uint8_t& modified = c.parts ? window->parts_grid->modified : window->stock_grid->modified;
        if (c.parts)
        {
            window->parts_grid->clear_rows();
            // Seven rows, because one case pastes seven lines; the paste then finds a filled row
            // for each of them. The texts set here are what a refused cell has to keep.
            for (int row = 0; row < 7; ++row)
            {
                grid.SetCellValue(row, pc().Length, "300");
                grid.SetCellValue(row, pc().Width, "200");
                grid.SetCellValue(row, pc().Quantity, "4");
                grid.SetCellValue(row, pc().Rotation, "90");
            }
        }
        else
        {
            // One row is enough here, as the stock cases paste a single line.
            window->stock_grid->clear_rows();
            grid.SetCellValue(0, sc().Length, "2800");
            grid.SetCellValue(0, sc().Width, "2070");
            grid.SetCellValue(0, sc().Quantity, "4");
            grid.SetCellValue(0, sc().Price, "0");
            grid.SetCellValue(0, sc().Priority, "0");
        }
        put_on_clipboard(c.clipboard);
        grid.SetGridCursor(0, c.column);
        mark_result_shown();
        t_window_answers answers({}, {});

        // The whole paste runs inside this call, together with its checks and its box, so
        // everything can be compared right after it.
        fire_menu(window, c.parts ? 1014 : 1016);

        // Row 0 alone is compared. A refused cell shows the text it was filled with, 300 for a
        // Length, while its neighbours from the same line show the pasted ones.
        for (const auto& cell : c.row_after)
            EXPECT_EQ(grid.GetCellValue(0, cell.first), wxString::FromUTF8(cell.second))
                << "column " << cell.first;
        if (c.box[0] == '\0')
        {
            EXPECT_TRUE(answers.messages.empty());
        }
        else
        {
            ASSERT_EQ(answers.messages.size(), 1u) << "one box for the paste";
            EXPECT_EQ(answers.messages[0].text, c.box);
            EXPECT_EQ(answers.messages[0].caption, "Message");
        }
        // One cell that took a new text makes the paste an edit, even if others in the line were
        // refused. If all were refused, the result and the mark stay.
        EXPECT_EQ(modified, c.edit ? 1 : 0);
        EXPECT_EQ(g_layout_view.result_state, c.edit ? 0 : 1);
    }
}

// A size pasted alone over a drawn row was run as the drawn outline while the
// row showed and saved the pasted size. It now takes the outline away, as a
// size typed over another does; a size pasted into an empty cell, or the
// text the cell shows, keeps it.
TEST_F(GridCommandsTest, ASizePastedAloneOverADrawnRowKeptItsOutline)
{
    struct Case
    {
        const char* why;
        bool parts;
        int column;
        const char* before;
        wxString clipboard;
        bool shape_after;
        bool edit;
    };
    // The old text of the cell decides: 190 over 200 is a new size and takes the outline away, 200
    // over 200 changes nothing, and 190 into an empty cell is an edit that keeps the outline. A
    // pasted Quantity is an edit too, but no size.
    const std::vector<Case> cases = {
        {"a new Length", true, pc().Length, "200", "190", false, true},
        {"a new Width", true, pc().Width, "200", "140", false, true},
        {"the Length it shows", true, pc().Length, "200", "200", true, false},
        {"a Length into an empty cell", true, pc().Length, "", "190", true, true},
        {"a Quantity", true, pc().Quantity, "1", "3", true, true},
        {"stock: a new Length", false, sc().Length, "600", "700", false, true},
        {"stock: a new Width", false, sc().Width, "600", "700", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int shape_column = c.parts ? pc().Shape : sc().Shape;
        const int length = c.parts ? pc().Length : sc().Length;
        const int width = c.parts ? pc().Width : sc().Width;
        const int row = 2;
        // The column under test starts from the case's text and the other size from 200, in
        // keeping with the 200 x 200 outline put in below. Quantity is neither of the two and is
        // written separately.
        grid.SetCellValue(row, length, c.column == length ? c.before : "200");
        grid.SetCellValue(row, width, c.column == width ? c.before : "200");
        if (c.column != length && c.column != width)
            grid.SetCellValue(row, c.column, c.before);
        // Made anew for each case, since a pasted size may have removed the outline from this same
        // row.
        t_shape_ref shape;
        t_shape_list outlines;
        outlines.entries.append(rectangle_entry(0, 0, 200, 200));
        make_shape_with_holes(outlines.entries, &shape.shape);
        put_shape_renderer(grid, row, shape_column, &shape);
        put_on_clipboard(c.clipboard);
        grid.SetGridCursor(row, c.column);
        mark_result_shown();
        t_window_answers answers({}, {});

        fire_menu(window, c.parts ? 1014 : 1016);

        t_shape_ref now;
        // Checked even where the row's texts are unchanged, because an outline that is lost does
        // not show in the text of the size cells.
        EXPECT_EQ(copy_cell_shape(grid, row, shape_column, now), c.shape_after);
        EXPECT_EQ(g_layout_view.result_state, c.edit ? 0 : 1);
        EXPECT_TRUE(answers.messages.empty());
    }
}

// A paste of the very texts a filled row shows over its sizes makes it a new
// row, which drops what the row held from its file: an edit, though no text
// changed. The same paste over a typed row changes nothing.
TEST_F(GridCommandsTest, TheTextsAFilledRowShowsPastedOverItAreAnEdit)
{
    // Two grids with two kinds of row each. The pasted text is the same throughout, so a
    // difference in the marks can only come from how the row was made.
    for (bool parts : {true, false})
        for (bool filled : {true, false})
        {
            SCOPED_TRACE(std::string(parts ? "parts, " : "stock, ") +
                         (filled ? "a filled row" : "a typed row"));
            wxGrid& grid = parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
            uint8_t& modified = parts ? window->parts_grid->modified : window->stock_grid->modified;
            if (parts)
            {
                t_parts_list list;
                t_part part;
                part.length.parse("1200");
                part.width.parse("600");
                // Gives the part something beyond the two sizes that the clipboard carries.
                part.edge_band.top_thick.parse("5");
                list.append(part);
                window->parts_grid->clear_rows();
                // load_list makes the filled row and add_part_rows one that counts as typed. The
                // sizes they show are the same, yet only for the first is the paste an edit.
                if (filled)
                    window->parts_grid->load_list(list);
                else
                    window->parts_grid->add_part_rows(list);
            }
            else
            {
                t_stock_list list;
                t_stock_item board;
                board.length.parse("1200");
                board.width.parse("600");
                // The board's counterpart of the edge band above: a value that the pasted sizes do
                // not bring along.
                board.trim.top.parse("10");
                list.append(board);
                window->stock_grid->clear_rows();
                if (filled)
                    window->stock_grid->load_list(list);
                else
                    window->stock_grid->add_stock_rows(list);
            }
            put_on_clipboard("1200\t600\r\n");
            grid.SetGridCursor(0, parts ? pc().Length : sc().Length);
            mark_result_shown();

            fire_menu(window, parts ? 1014 : 1016);

            // The cell texts are the same before and after, so the marks are the one place where
            // the loss of the loaded record shows.
            EXPECT_EQ(modified, filled ? 1 : 0);
            EXPECT_EQ(g_layout_view.result_state, filled ? 0 : 1);
        }
}

// Rows pasted into an empty parts list were lost at the close without a
// question.
TEST_F(GridCommandsTest, TheCloseAsksAboutPartsPastedIntoAnEmptyList)
{
    window->parts_grid->clear_rows();
    // Set to 0 by hand after the clearing, so that the question at the close can come only from
    // the paste.
    window->parts_grid->modified = 0;
    put_on_clipboard("1200\t600\t4\r\n800\t400\t3\r\n");
    window->parts_grid->SetGridCursor(0, pc().Length);
    // The No is meant for the question at the close. The paste itself must show no box, or it
    // would use up the answer; the ASSERT after it makes sure of that.
    t_window_answers answers({wxID_NO}, {});
    fire_menu(window, 1014);
    ASSERT_TRUE(answers.messages.empty());

    window->Close();
    // wxWidgets puts off the deletion of a closed top-level window to the event loop, so the loop
    // has to run before g_main_window is looked at.
    pump_events();

    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Do you want to save the parts?");
    EXPECT_EQ(g_main_window, nullptr) << "No closes the window";
}

// What choose_red answers. The chooser is handed over as a plain function with no room for a
// test's variables, so the two share this value; the test sets it before each click.
int& chooser_answer()
{
    static int answer = wxID_CANCEL;
    return answer;
}

// The colour the chooser was last opened with. As a static within a function it is built at its
// first use, not before the program starts.
wxColour& chooser_start()
{
    static wxColour start;
    return start;
}

// Used in place of the colour dialog. It notes the colour it was offered, and writes to chosen
// only when the answer is OK, so after a Cancel the caller's colour is untouched.
bool choose_red(wxWindow*, const wxColour& start, wxColour* chosen)
{
    chooser_start() = start;
    if (chooser_answer() != wxID_OK)
        return false;
    *chosen = *wxRED;
    return true;
}

// Grid rows and part numbers differ: the empty row 1 is not counted, so row 2 is part 1. A colour
// chosen in row 2 has to reach the pieces that name part 1, in the sheet results and in the nest
// results, and no others. It counts as an edit of the grid but leaves the results standing.
TEST_F(GridCommandsTest, AColourChangeRecoloursThePiecesOfThatPartInEveryResult)
{
    t_parts_grid& grid = *window->parts_grid;
    // Rows 0 and 2 hold parts; the results count them 0 and 1.
    grid.SetCellValue(0, pc().Length, "10");
    grid.SetCellValue(0, pc().Width, "10");
    grid.SetCellValue(2, pc().Length, "20");
    grid.SetCellValue(2, pc().Width, "20");
    const int32_t old_colour = 0x00123456;
    // Handed to the optimizer's list below. The test keeps the pointer to read the colours
    // afterwards and does not delete it.
    t_sheet_result* sheet = new t_sheet_result();
    sheet->resize_pieces(2);
    sheet->pieces[0].row_index = 0;
    sheet->pieces[1].row_index = 1;
    t_nest_sheet* nest = new t_nest_sheet();
    nest->num_pieces = 3;
    nest->allocate_pieces();
    // The order 1, 0, 2 differs from the position in the array, so a recolouring by position
    // instead of by index would hit the wrong piece. No row belongs to index 2, and that piece has
    // to keep its colour.
    nest->pieces[0].index = 1;
    nest->pieces[1].index = 0;
    nest->pieces[2].index = 2;
    for (int i = 0; i < 2; ++i)
        sheet->pieces[i].color = old_colour;
    for (int i = 0; i < 3; ++i)
        nest->pieces[i].color = old_colour;
    g_optimizer->results_2d->append(sheet);
    g_optimizer->results_nest->append(nest);
    mark_result_shown();

    struct Case
    {
        const char* why;
        int answer;
        int32_t part_1_colour;
    };
    // A colour is kept as a number with red in the lowest byte, so pure red is 0xFF. Cancel comes
    // first, while the cell is still white and the pieces have their old colour; the second case
    // then starts from the same state.
    const std::vector<Case> cases = {
        {"Cancel changes nothing", wxID_CANCEL, old_colour},
        {"OK: the pieces of the second part turn red", wxID_OK, 0x000000FF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        chooser_answer() = c.answer;
        // Emptied before the click, so that a start colour left from the case before cannot pass
        // the check.
        chooser_start() = wxColour();
        const t_colour_chooser previous = set_colour_chooser(choose_red);
        click_cell(grid, 2, pc().Color);
        // The chooser that was there before is put back right after the click, ahead of the
        // checks, so that it is back even if one of them fails.
        set_colour_chooser(previous);
        EXPECT_EQ(chooser_start(), *wxWHITE) << "it starts from the cell's colour";
        EXPECT_EQ(sheet->pieces[1].color, c.part_1_colour);
        EXPECT_EQ(nest->pieces[0].color, c.part_1_colour);
        EXPECT_EQ(sheet->pieces[0].color, old_colour) << "the first part keeps its colour";
        EXPECT_EQ(nest->pieces[1].color, old_colour);
        EXPECT_EQ(nest->pieces[2].color, old_colour);
        EXPECT_EQ(g_optimizer->results_2d->count, 1) << "the results stay";
        EXPECT_EQ(g_layout_view.result_state, 1);
        EXPECT_EQ(grid.modified, c.answer == wxID_OK ? 1 : 0);
        if (c.answer == wxID_OK)
        {
            EXPECT_EQ(grid.GetCellBackgroundColour(2, pc().Color), *wxRED);
        }
    }
}

// Hides and shows columns with their box, and checks the flag in the layout along with the widths.
// A box can stand for two columns, as Size does for Length and Width. Showing or hiding changes no
// row, so the result on display has to stay.
TEST_F(GridCommandsTest, AColumnShownAgainKeepsItsWidth)
{
    struct Case
    {
        const char* why;
        // Pointers to members: the table names a box and a flag, and the loop applies them to the
        // window and the layout at hand.
        wxCheckBox* t_main_zarn_window::*box;
        bool parts;
        std::vector<int> columns;
        uint8_t t_interface_layout::*flag;
    };
    const std::vector<Case> cases = {
        {"parts Shape",
         &t_main_zarn_window::parts_shape_check,
         true,
         {pc().Shape},
         &t_interface_layout::show_parts_shape_column},
        {"parts Size",
         &t_main_zarn_window::parts_sizes_check,
         true,
         {pc().Length, pc().Width},
         &t_interface_layout::show_parts_size_columns},
        {"parts Mirror",
         &t_main_zarn_window::parts_mirror_check,
         true,
         {pc().Mirror},
         &t_interface_layout::show_parts_mirror_column},
        {"parts Customer",
         &t_main_zarn_window::parts_customer_check,
         true,
         {pc().Customer},
         &t_interface_layout::show_parts_customer_column},
        {"parts Color",
         &t_main_zarn_window::parts_color_check,
         true,
         {pc().Color},
         &t_interface_layout::show_parts_color_column},
        {"parts Use it",
         &t_main_zarn_window::parts_use_it_check,
         true,
         {pc().use_it},
         &t_interface_layout::show_parts_use_it_column},
        {"stock Shape",
         &t_main_zarn_window::stock_shape_check,
         false,
         {sc().Shape},
         &t_interface_layout::show_stock_shape_column},
        {"stock Size",
         &t_main_zarn_window::stock_sizes_check,
         false,
         {sc().Length, sc().Width},
         &t_interface_layout::show_stock_size_columns},
        {"stock Priority",
         &t_main_zarn_window::stock_priority_check,
         false,
         {sc().Priority},
         &t_interface_layout::show_stock_priority_column},
        {"stock Use it",
         &t_main_zarn_window::stock_use_it_check,
         false,
         {sc().use_it},
         &t_interface_layout::show_stock_use_it_column},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        wxCheckBox* box = window->*c.box;
        ASSERT_NE(box, nullptr);
        // Counts up from column to column, 77 for Length and 78 for Width, so that two columns
        // with their widths exchanged would be noticed.
        int width = 77;
        for (int column : c.columns)
            grid.SetColSize(column, width++);
        mark_result_shown();

        // Hiding must not lose the width; it is read again once the second click has brought the
        // column back.
        set_check(box, false);
        EXPECT_EQ(g_interface_layout->*c.flag, 0);
        for (int column : c.columns)
            EXPECT_FALSE(grid.IsColShown(column));
        set_check(box, true);
        EXPECT_EQ(g_interface_layout->*c.flag, 1);
        // Starts over from 77 and walks the columns in the same order, which gives each the number
        // it was set to.
        width = 77;
        for (int column : c.columns)
            EXPECT_EQ(grid.GetColSize(column), width++) << "the width it had";
        EXPECT_EQ(g_layout_view.result_state, 1) << "no reset";
        EXPECT_EQ(grid.IsColShown(c.columns[0]), true);
    }
}

// What the print function was handed.
struct t_printed
{
    wxString title;
    std::vector<wxImage> pages;
};

// Shared by the print function and the test. The test empties it before each click, so a button
// that prints nothing leaves an empty title and no pages instead of those of the button before.
t_printed& printed()
{
    static t_printed last;
    return last;
}

// Used in place of printing on a printer: the pages are drawn into pictures and kept with the
// title. It reports success, so the window goes on as after a finished print.
wxPrinterError print_to_png(wxWindow*, wxPrintout& printout, wxPrintDialogData&)
{
    printed().title = printout.GetTitle();
    printed().pages = print_to_pictures(printout, {850, 1100, 100, 96}, printout.GetTitle() + "_grid");
    return wxPRINTER_NO_ERROR;
}

// Presses both print buttons and looks at what reached the print function: the title tells which
// grid was printed, and the first page must have something on it.
TEST_F(GridCommandsTest, PrintButtonsPrintTheirGridUnderItsTitle)
{
    struct Case
    {
        const char* why;
        wxButton* t_main_zarn_window::*button;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"parts", &t_main_zarn_window::print_parts_button, "PIECES"},
        {"stock", &t_main_zarn_window::print_stock_button, "STOCK"},
    };
    // One row with sizes in each grid, so that there is a line to print.
    window->parts_grid->SetCellValue(0, pc().Length, "120");
    window->parts_grid->SetCellValue(0, pc().Width, "80");
    window->stock_grid->SetCellValue(0, sc().Length, "1000");
    window->stock_grid->SetCellValue(0, sc().Width, "500");
    // Put in once for both buttons; the function it replaces is kept and set again at the end of
    // the test.
    const t_print_function previous = set_print_function(print_to_png);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        printed() = t_printed();
        wxButton* button = window->*c.button;
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(printed().title, c.title);
        // An ASSERT, as the next check reads the first page.
        ASSERT_FALSE(printed().pages.empty());
        EXPECT_FALSE(ink_box(printed().pages[0]).IsEmpty()) << "the page is not blank";
    }
    set_print_function(previous);
}

// The parts grid has one part, in row 0, and the cursor stands in row 3, which holds none. The
// preparation has to end with a box and must not leave a nest result. The stock is filled too, so
// a lack of sheets cannot be what stops it.
TEST_F(GridCommandsTest, SinglePartNestingPastThePartsSaysNoPartIsSelected)
{
    t_parts_grid& grid = *window->parts_grid;
    grid.SetCellValue(0, pc().Length, "120");
    grid.SetCellValue(0, pc().Width, "80");
    grid.SetCellValue(0, pc().Quantity, "1");
    window->stock_grid->SetCellValue(0, sc().Length, "1000");
    window->stock_grid->SetCellValue(0, sc().Width, "500");
    window->stock_grid->SetCellValue(0, sc().Quantity, "1");
    grid.SetGridCursor(3, pc().Length);
    t_window_answers answers({}, {});
    // Called directly and not through a button, so the test covers the preparation itself.
    window->prepare_single_part_nesting();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "No part selected");
    EXPECT_EQ(answers.messages[0].caption, "Info");
    EXPECT_EQ(g_optimizer->results_nest->count, 0);
}

} // namespace
