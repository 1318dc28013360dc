#include "project/settings/grid_columns.h"
#include "project/settings/interface_store.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/prompts/message_box.h"

#include "app_test_support.h"
#include "grid_presses.h"
#include "message_boxes_on_screen.h"
#include "saved_rows.h"
#include "tests/support/gui/input_waits.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include <ostream>
#include <string>
#include <vector>

// Single cells copied and pasted in the window's grids as the user gives
// them: a press on the cell, then Ctrl+C and Ctrl+V through the grid, or the
// grid menu's Copy and Paste; and what a paste's box says of a quoted cell
// that took line ends.

namespace
{

std::string case_file(const char* leaf)
{
    return std::string(TEST_DATA_DIR) + "/paste/" + leaf;
}

const char* const k_drawn = "rows_with_drawn_shapes_and_hidden_fields.xml";
const char* const k_line_break = "labels_holding_a_line_break.xml";

const t_parts_columns& pc()
{
    return g_interface_store.columns.parts[0];
}

const t_stock_columns& sc()
{
    return g_interface_store.columns.stock[0];
}

wxGrid& grid_of(t_main_zarn_window& window, bool parts)
{
    return parts ? static_cast<wxGrid&>(*window.parts_grid) : *window.stock_grid;
}

void put_text_on_clipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

wxString clipboard_now()
{
    wxString text;
    EXPECT_TRUE(read_clipboard_text(&text));
    return text;
}

int first_empty_row(wxGrid& grid, int length_column)
{
    int row = 0;
    while (row < grid.GetNumberRows() && !grid.GetCellValue(row, length_column).empty())
        ++row;
    return row;
}

// A session of the case file with its boxes noted.
class CellCopySession : public ::testing::Test
{
  protected:
    t_main_zarn_window* open(const char* leaf, const char* name)
    {
        const std::string folder = fresh_test_folder(name);
        const std::string project = folder + "/job.xml";
        copy_file(case_file(leaf), project);
        use_fresh_home(name);
        return start_session(&project);
    }
    void TearDown() override { close_session_and_forget_dialogs(); }

    t_message_script messages{std::vector<int>()};
};

// ---------------------------------------------------------------------------
// A clicked cell copied.

// A size column of a grid.
enum class t_size
{
    length,
    width
};

int column_of(bool parts, t_size size)
{
    if (size == t_size::length)
        return parts ? pc().Length : sc().Length;
    return parts ? pc().Width : sc().Width;
}

struct t_clicked_case
{
    const char* name;
    bool parts;
    int copied_row;
    t_size copied_column;
    const char* copied; // the cell's text, which the clipboard then holds
    int pasted_row;     // the cell pressed on and pasted into
    t_size pasted_column;
    t_grid_command command;
};

void PrintTo(const t_clicked_case& c, std::ostream* out)
{
    *out << c.name;
}

class ClickedCellCopy : public CellCopySession, public ::testing::WithParamInterface<t_clicked_case>
{
};

// The grids' keys ended Ctrl+C in the window's copy, which took only the
// selected cells, and a click selects none: Ctrl+C on a clicked cell put an
// empty text on the clipboard, and what it held before was gone; Ctrl+V on
// another cell then wrote nothing. With no cell selected, Copy now takes the
// cursor cell, by the keys and by the grid menu alike.
TEST_P(ClickedCellCopy, CopiesTheCellAndPastesItIntoAnother)
{
    const t_clicked_case& c = GetParam();
    t_main_zarn_window* window = open(k_drawn, c.name);
    ASSERT_NE(window, nullptr);
    wxGrid& grid = grid_of(*window, c.parts);
    put_text_on_clipboard("held before");

    const int copied_column = column_of(c.parts, c.copied_column);
    const int pasted_column = column_of(c.parts, c.pasted_column);

    press_on_cell(grid, c.copied_row, copied_column);
    EXPECT_FALSE(grid.IsSelection()) << "a click selects no cell";
    give_grid_command(*window, c.parts, c.command, true);
    EXPECT_EQ(clipboard_now(), c.copied);

    press_on_cell(grid, c.pasted_row, pasted_column);
    ASSERT_NE(grid.GetCellValue(c.pasted_row, pasted_column), c.copied) << "the case pastes another text";
    give_grid_command(*window, c.parts, c.command, false);
    EXPECT_EQ(grid.GetCellValue(c.pasted_row, pasted_column), c.copied);
    EXPECT_TRUE(t_message_script::messages().empty()) << "no box";
    capture_window(window, (std::string("clicked_cell_copy_") + c.name).c_str());
}

// R_rot's Length is 250 and R_step90's 240; the board S_board is 1000 x 600.
const t_clicked_case k_clicked_cases[] = {
    {"parts_by_the_keys", true, 1, t_size::length, "250", 2, t_size::length, t_grid_command::keys},
    {"stock_by_the_keys", false, 0, t_size::width, "600", 0, t_size::length, t_grid_command::keys},
    {"parts_by_the_menu", true, 1, t_size::length, "250", 2, t_size::length, t_grid_command::menu},
    {"stock_by_the_menu", false, 0, t_size::width, "600", 0, t_size::length, t_grid_command::menu},
};

INSTANTIATE_TEST_SUITE_P(EachGrid, ClickedCellCopy, ::testing::ValuesIn(k_clicked_cases),
                         [](const ::testing::TestParamInfo<t_clicked_case>& info)
                         { return info.param.name; });

// A copy of an empty cell has nothing to copy, as a paste of its text writes
// nothing: the clipboard keeps what it held, and so the rows the other grid
// copied whole before, which a paste still gives back as they stood.
TEST_F(CellCopySession, ACopyOfNothingKeepsTheClipboardAndTheRowsCopiedWhole)
{
    t_main_zarn_window* window = open(k_drawn, "copy_of_nothing");
    ASSERT_NE(window, nullptr);
    wxGrid& stock = *window->stock_grid;
    wxGrid& parts = *window->parts_grid;

    click_row_label(stock, 0, false);
    click_row_label(stock, 1, true);
    give_grid_command(*window, false, t_grid_command::keys, true);
    const wxString rows = clipboard_now();
    EXPECT_TRUE(rows.Contains("S_board")) << rows;
    const uint8_t modified_before = window->stock_grid->modified;

    const int empty = first_empty_row(parts, pc().Length);
    press_on_cell(parts, empty, pc().Label);
    give_grid_command(*window, true, t_grid_command::keys, true);
    EXPECT_EQ(clipboard_now(), rows) << "the copy of nothing left the clipboard as it was";
    give_grid_command(*window, true, t_grid_command::menu, true);
    EXPECT_EQ(clipboard_now(), rows) << "by the menu too";

    // So does one in the grid that copied the rows, whose cursor then goes
    // back where they start.
    press_on_cell(stock, first_empty_row(stock, sc().Length), sc().Label);
    give_grid_command(*window, false, t_grid_command::keys, true);
    EXPECT_EQ(clipboard_now(), rows) << "the stock grid's copy of nothing left the clipboard as it was";
    stock.SetGridCursor(0, 0);
    type_control_key(stock, 'v');
    EXPECT_TRUE(t_message_script::messages().empty()) << "no box";
    EXPECT_EQ(window->stock_grid->modified, modified_before) << "rows pasted onto themselves are no edit";
    capture_window(window, "copy_of_nothing_then_rows_pasted_back");
}

// ---------------------------------------------------------------------------
// A quoted cell that took line ends.

// Where the pasted text comes from.
enum class t_source
{
    elsewhere,     // another program put text on the clipboard
    window_copied, // the window copied the cell at (source_row, its column)
};

struct t_spanning_case
{
    const char* name;
    const char* file;
    bool parts;
    t_source source;
    const wchar_t* text; // elsewhere: the clipboard's text
    int source_row;      // window_copied: the row whose cell was copied
    int row;             // the row pasted into; -1: the first empty one
    bool at_label;       // the paste starts at the row's Label, else at its Length
    // The lines the box names after its heading, "" for no box; %d stands
    // for the row pasted into as the grid numbers it.
    const char* named;
    // The label the pasted row then holds.
    const wchar_t* label;
    // The Length of the row after it, which the paste's next line filled;
    // null: not looked at.
    const char* next_length;
};

void PrintTo(const t_spanning_case& c, std::ostream* out)
{
    *out << c.name;
}

class QuotedCellAcrossLines : public CellCopySession, public ::testing::WithParamInterface<t_spanning_case>
{
};

// A label that began with a double quote and a later one that ended with
// one (an inch mark) made one quoted cell of everything between, as
// spreadsheets read it: the label took a line end and the next line, whose
// part was gone, and no box said so. A quoted cell of a text from elsewhere
// that takes a line end is now named in the paste's box with the lines it
// took; the window's own copy of a cell holding a line break pastes without
// a word, and so do quotes that take no line end.
TEST_P(QuotedCellAcrossLines, ThePastesBoxNamesTheCellAndItsLines)
{
    const t_spanning_case& c = GetParam();
    t_main_zarn_window* window = open(c.file, c.name);
    ASSERT_NE(window, nullptr);
    wxGrid& grid = grid_of(*window, c.parts);
    const int length = c.parts ? pc().Length : sc().Length;
    const int label = c.parts ? pc().Label : sc().Label;
    const int row = c.row >= 0 ? c.row : first_empty_row(grid, length);
    if (c.source == t_source::window_copied)
    {
        press_on_cell(grid, c.source_row, label);
        give_grid_command(*window, c.parts, t_grid_command::keys, true);
    }
    else
        put_text_on_clipboard(wxString(c.text));

    press_on_cell(grid, row, c.at_label ? label : length);
    std::vector<t_message_boxes_on_screen::t_box> shown;
    {
        // The box as the user sees it, captured. The toolkit's own box takes
        // the key's release, which the keys' wait would wait for: the menu's
        // Paste, which the keys give too.
        const t_message_box_function script = set_message_box_function(nullptr);
        t_message_boxes_on_screen boxes([window]() { return window; },
                                        std::string("quoted_cell_across_lines_") + c.name);
        give_grid_command(*window, c.parts, t_grid_command::menu, false);
        shown = boxes.boxes;
        set_message_box_function(script);
    }
    EXPECT_TRUE(t_message_script::messages().empty());
    if (c.named[0] == '\0')
    {
        EXPECT_EQ(shown.size(), 0u) << "no box";
    }
    else
    {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Message");
        const wxString named = wxString::Format(c.named, row + 1);
        EXPECT_EQ(
            shown[0].text,
            "A pasted cell that begins with a double quote goes on, across line ends, to the double "
            "quote that closes it, as spreadsheets read such a cell. Cell, with the lines of the pasted "
            "text it took:\n" +
                named);
    }
    EXPECT_EQ(grid.GetCellValue(row, label), wxString(c.label));
    if (c.next_length != nullptr)
    {
        EXPECT_EQ(grid.GetCellValue(row + 1, length), c.next_length) << "the row the next line filled";
    }
    capture_window(window, (std::string("quoted_cell_across_lines_") + c.name + "_grid").c_str());
}

const t_spanning_case k_spanning_cases[] = {
    {"a_label_opening_a_quote_an_inch_mark_closes", k_drawn, true, t_source::elsewhere,
     L"600\t300\t1\twood\t0\t\t\"Top shelf\r\n"
     L"400\t100\t2\twood\t0\t\tSide 3\"\r\n"
     L"500\t200\t1\twood\t0\t\tBack\r\n",
     0, -1, false, "PIECES row # %d, Label: 1-2", L"Top shelf\r\n400\t100\t2\twood\t0\t\tSide 3", "500"},
    {"a_board_label_holding_a_line_break_from_a_spreadsheet", k_drawn, false, t_source::elsewhere,
     L"900\t500\t1\twood\t\"Shelf\nboard\"\t12\n", 0, -1, false, "STOCK row # %d, Label: 1-2",
     L"Shelf\nboard", nullptr},
    {"a_label_holding_a_line_break_from_elsewhere", k_line_break, true, t_source::elsewhere, L"\"R\nstep90\"",
     0, 0, true, "PIECES row # %d, Label: 1-2", L"R\nstep90", nullptr},
    {"the_same_label_copied_in_the_window", k_line_break, true, t_source::window_copied, L"", 2, 0, true, "",
     L"R\nstep90", nullptr},
    {"a_quoted_tab", k_line_break, true, t_source::elsewhere, L"\"R\tstep90\"", 0, 0, true, "", L"R\tstep90",
     nullptr},
    {"an_inch_mark_in_a_plain_label", k_line_break, true, t_source::elsewhere, L"12\" pipe\r\n", 0, 0, true,
     "", L"12\" pipe", nullptr},
    {"a_quote_left_open", k_drawn, true, t_source::elsewhere,
     L"600\t300\t1\twood\t0\t\t\"Top shelf\r\n400\t100\t2\twood\t0\t\tSide 3\r\n", 0, -1, false, "",
     L"\"Top shelf", "400"},
};

INSTANTIATE_TEST_SUITE_P(EachText, QuotedCellAcrossLines, ::testing::ValuesIn(k_spanning_cases),
                         [](const ::testing::TestParamInfo<t_spanning_case>& info)
                         { return info.param.name; });

} // namespace
