#include "controller/optimizer.h"
#include "drawing/layout_display_state.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"
#include "saved_rows.h"
#include "tests/support/gui/input_waits.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include <ostream>
#include <string>
#include <vector>

// Pastes into the window's grids over rows a file filled, drawn shapes,
// bands, grain, tables of angles, end angles and ids among what they hold:
// what Start runs and what Project Save writes after a paste.

namespace
{

std::string case_file()
{
    return std::string(TEST_DATA_DIR) + "/paste/rows_with_drawn_shapes_and_hidden_fields.xml";
}

// A grid column by the name of its field.
enum class t_column
{
    length,
    width,
    quantity,
    rotation
};

int column_of(bool parts, t_column column)
{
    const t_parts_columns& p = g_interface_store.columns.parts[0];
    const t_stock_columns& s = g_interface_store.columns.stock[0];
    switch (column)
    {
    case t_column::length:
        return parts ? p.Length : s.Length;
    case t_column::width:
        return parts ? p.Width : s.Width;
    case t_column::quantity:
        return parts ? p.Quantity : s.Quantity;
    case t_column::rotation:
        return parts ? p.Rotation : -1;
    }
    return -1;
}

wxGrid& grid_of(t_main_zarn_window& window, bool parts)
{
    return parts ? static_cast<wxGrid&>(*window.parts_grid) : *window.stock_grid;
}

// The typing of text into the cell as its editor ends: the grid asks the
// window whether it may store it, and stores it when allowed. A text the
// cell holds already is no change, and the editor ends without asking.
void type_into(wxGrid& grid, int row, int column, const wxString& text)
{
    if (grid.GetCellValue(row, column) == text)
        return;
    wxGridEvent changing(grid.GetId(), wxEVT_GRID_CELL_CHANGING, &grid, row, column);
    changing.SetString(text);
    grid.GetEventHandler()->ProcessEvent(changing);
    if (changing.IsAllowed())
        grid.SetCellValue(row, column, text);
}

// What a session made of the job: the rows Start handed to the run, the
// rows Project Save wrote, the boxes the user saw, the drawn shapes of the
// grid's rows as Start ran them.
struct t_session_rows
{
    std::vector<std::string> ran;
    std::vector<std::string> saved;
    std::vector<std::string> boxes;
    std::vector<bool> drawn;
};

struct t_paste_case
{
    const char* name;
    bool parts; // the parts grid, else the stock grid
    int row;
    t_column column;
    const char* text; // the clipboard: cells split by tabs, from (row, column) on
    const char* box;  // the box the paste shows; empty: none
    bool drawn_after; // whether the row is still run with its drawn shape
    bool as_filed;    // whether the row runs as the file gave it
};

void PrintTo(const t_paste_case& c, std::ostream* out)
{
    *out << c.name;
}

class PasteAsTypedSession : public ::testing::TestWithParam<t_paste_case>
{
  protected:
    // The case file opened, the case's texts given to its row by a paste
    // (Ctrl+V) or typed cell by cell, then Start and Project Save.
    t_session_rows run_session(bool by_paste)
    {
        const t_paste_case& c = GetParam();
        const std::string folder = fresh_test_folder(by_paste ? "pasted" : "typed");
        const std::string project = folder + "/job.xml";
        copy_file(case_file(), project);
        use_fresh_home(by_paste ? "pasted" : "typed");
        t_message_script messages({});
        t_session_rows rows;
        t_main_zarn_window* window = start_session(&project);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return rows;
        wxGrid& grid = grid_of(*window, c.parts);
        const int column = column_of(c.parts, c.column);
        if (by_paste)
        {
            EXPECT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.text)));
            wxTheClipboard->Close();
            grid.SetGridCursor(c.row, column);
            type_control_key(grid, 'v');
            capture_window(window, (std::string("paste_as_typed_") + c.name).c_str());
        }
        else
        {
            const wxArrayString cells =
                wxStringTokenize(wxString::FromUTF8(c.text), "\t", wxTOKEN_RET_EMPTY_ALL);
            for (size_t i = 0; i < cells.size(); ++i)
                type_into(grid, c.row, column + static_cast<int>(i), cells[i]);
        }
        for (const t_message_script::t_message& box : t_message_script::messages())
            rows.boxes.push_back(box.text.utf8_string());

        press_start_and_wait(*window);
        rows.ran = c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
        const int32_t count = c.parts ? g_optimizer->parts->count : g_optimizer->stock->count;
        for (int32_t k = 0; k < count; ++k)
            rows.drawn.push_back(c.parts ? g_optimizer->parts->items[k].shape.shape != nullptr
                                         : g_optimizer->stock->items[k].shape.shape != nullptr);
        const std::string saved = folder + "/saved.xml";
        save_project(*window, saved);
        close_session_and_forget_dialogs();
        rows.saved = c.parts ? parts_in_file(saved) : stock_in_file(saved);
        return rows;
    }
};

// A size pasted alone over a drawn row was shown and saved, while the run cut
// the drawn outline; a pasted text that typing is refused (a size of "1 200",
// a count past what a record holds, letters for a rotation step) went into
// the cell after a box, and Project Save wrote what the transfer read of it
// (length 1, quantity 2147483647, step 0 without the row's grain). A paste
// now goes through the check typing goes through, cell by cell, and a size
// pasted over a drawn row takes its outline away as one typed there does:
// the job runs and saves as with the same texts typed.
TEST_P(PasteAsTypedSession, RunsAndSavesAsTheSameTextsTyped)
{
    const t_paste_case& c = GetParam();
    const t_session_rows pasted = run_session(true);
    const t_session_rows typed = run_session(false);
    const std::vector<std::string> filed = c.parts ? parts_in_file(case_file()) : stock_in_file(case_file());

    const std::vector<std::string> box =
        c.box[0] != '\0' ? std::vector<std::string>{c.box} : std::vector<std::string>();
    EXPECT_EQ(pasted.boxes, box);
    EXPECT_EQ(typed.boxes, box) << "typing says so too";
    ASSERT_EQ(pasted.ran.size(), filed.size());
    EXPECT_EQ(pasted.ran, typed.ran) << "Start runs the job typing gives";
    EXPECT_EQ(pasted.saved, typed.saved) << "Project Save writes what typing gives";
    const size_t k = static_cast<size_t>(c.row);
    EXPECT_EQ(pasted.drawn[k], c.drawn_after) << "the row's drawn shape";
    EXPECT_EQ(pasted.ran[k] == filed[k], c.as_filed);
    for (size_t other = 0; other < filed.size(); ++other)
        if (other != k)
        {
            EXPECT_EQ(pasted.saved[other], filed[other]) << "row " << other << " the paste did not reach";
        }
}

const t_paste_case k_paste_cases[] = {
    {"a_length_alone_over_a_drawn_part", true, 4, t_column::length, "190", "", false, false},
    {"a_width_alone_over_a_drawn_part", true, 4, t_column::width, "140", "", false, false},
    {"the_length_a_drawn_part_shows", true, 4, t_column::length, "200", "", true, true},
    {"a_length_alone_over_a_drawn_board", false, 1, t_column::length, "700", "", false, false},
    {"a_line_whose_length_is_refused", true, 0, t_column::length, "1 200\t600\t2\twood",
     "Invalid number:1 200", false, false},
    {"a_quantity_past_what_a_record_holds", true, 0, t_column::quantity, "99999999999",
     "Invalid number:99999999999", false, true},
    {"a_board_quantity_past_what_a_record_holds", false, 0, t_column::quantity, "99999999999",
     "Invalid number:99999999999", false, true},
    {"letters_for_a_rotation_step", true, 0, t_column::rotation, "abc", "Invalid number:abc", false, true},
    {"the_rotation_step_written_otherwise", true, 0, t_column::rotation, "0.0", "", false, true},
    {"another_rotation_step", true, 0, t_column::rotation, "45", "", false, false},
};

INSTANTIATE_TEST_SUITE_P(EachPaste, PasteAsTypedSession, ::testing::ValuesIn(k_paste_cases),
                         [](const ::testing::TestParamInfo<t_paste_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Rows copied and pasted where they stand.

// A press on the label of row, Shift held when told so, as the user selects
// rows; returns once the grid has it.
void click_row_label(wxGrid& grid, int row, bool shift)
{
    wxWindow* labels = grid.GetGridRowLabelWindow();
    int start_x = 0, start_y = 0, unit_x = 0, unit_y = 0;
    grid.GetViewStart(&start_x, &start_y);
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    const wxRect cell = grid.CellToRect(row, 0);
    const wxPoint where = labels->ClientToScreen(
        wxPoint(labels->GetClientSize().GetWidth() / 2, cell.y - start_y * unit_y + cell.height / 2));
    wxUIActionSimulator mouse;
    ASSERT_TRUE(move_pointer(mouse, where));
    if (shift)
        mouse.KeyDown(WXK_SHIFT);
    mouse.MouseClick();
    if (shift)
        mouse.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(
        run_events_until([&grid, row]() { return grid.IsInSelection(row, grid.GetNumberCols() - 1); }))
        << "row " << row << " was not selected";
    pump_events();
}

struct t_grid_case
{
    const char* name;
    bool parts;
    int last_row; // rows 0 to last_row are copied
};

void PrintTo(const t_grid_case& c, std::ostream* out)
{
    *out << c.name;
}

class RowsPastedOntoThemselvesSession : public ::testing::TestWithParam<t_grid_case>
{
};

// Rows selected by their labels, copied and pasted with the cursor where the
// selection left it lost every field no column shows and their drawn
// shapes, without a word: the same texts pasted back were new rows. Rows
// copied in the window now carry what they held: the job runs and the
// project saves as before the paste, and the paste is no edit.
TEST_P(RowsPastedOntoThemselvesSession, RunAndSaveAsBeforeThePaste)
{
    const t_grid_case& c = GetParam();
    const std::string folder = fresh_test_folder("onto_themselves");
    const std::string project = folder + "/job.xml";
    copy_file(case_file(), project);
    use_fresh_home("onto_themselves");
    t_message_script messages({});
    t_main_zarn_window* window = start_session(&project);
    ASSERT_NE(window, nullptr);
    wxGrid& grid = grid_of(*window, c.parts);
    const uint8_t& modified = c.parts ? window->parts_grid->modified : window->stock_grid->modified;

    press_start_and_wait(*window);
    const std::vector<std::string> ran_before =
        c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
    const std::string saved_before = folder + "/before.xml";
    save_project(*window, saved_before);

    ASSERT_EQ(g_layout_view.result_state, 1) << "the run's result is shown";
    const uint8_t modified_before = modified;
    const size_t boxes_before = t_message_script::messages().size();
    click_row_label(grid, 0, false);
    click_row_label(grid, c.last_row, true);
    type_control_key(grid, 'c');
    type_control_key(grid, 'v');
    EXPECT_EQ(t_message_script::messages().size(), boxes_before) << "no box";
    EXPECT_EQ(g_layout_view.result_state, 1) << "rows pasted onto themselves are no edit";
    EXPECT_EQ(modified, modified_before);
    capture_window(window, (std::string("rows_pasted_onto_themselves_") + c.name).c_str());

    press_start_and_wait(*window);
    const std::vector<std::string> ran_after =
        c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
    EXPECT_EQ(ran_after, ran_before) << "Start runs the job it ran before the paste";
    const std::string saved_after = folder + "/after.xml";
    save_project(*window, saved_after);
    close_session_and_forget_dialogs();
    EXPECT_EQ(parts_and_stock_of(bytes_of(saved_after)), parts_and_stock_of(bytes_of(saved_before)));
}

const t_grid_case k_grid_cases[] = {
    {"parts", true, 4},
    {"stock", false, 1},
};

INSTANTIATE_TEST_SUITE_P(EachGrid, RowsPastedOntoThemselvesSession, ::testing::ValuesIn(k_grid_cases),
                         [](const ::testing::TestParamInfo<t_grid_case>& info) { return info.param.name; });

} // namespace
