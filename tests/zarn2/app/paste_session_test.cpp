#include "controller/optimizer.h"
#include "drawing/layout_display_state.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/sheet_result.h"
#include "geometry/list.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/long_step.h"
#include "zarn2/app/main_zarn_window.h"
#include "geometry/xml_characters.h"
#include "project/files/parts_file.h"
#include "project/files/stock_file.h"
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"
#include "grid_presses.h"
#include "placed_pieces.h"
#include "saved_rows.h"
#include "tests/support/gui/input_waits.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Pastes into the window's grids over rows a file filled, drawn shapes,
// bands, grain, tables of angles, end angles and ids among what they hold:
// what Start runs and what Project Save writes after a paste.

namespace
{

std::string case_file(const char* leaf = "rows_with_drawn_shapes_and_hidden_fields.xml")
{
    return std::string(TEST_DATA_DIR) + "/paste/" + leaf;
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

void put_text_on_clipboard(const char* text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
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
            put_text_on_clipboard(c.text);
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
    {"a_line_from_the_width_on", true, 0, t_column::width, "180\t1\twood", "", false, false},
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
// A line whose size the check refused, made right by typing.

struct t_made_right_case
{
    const char* name;
    bool parts; // the parts grid, else the stock grid
    int row;    // the filled row pasted over, from its Length on
    const char* line;
    const char* box;   // the box the paste shows; empty: none
    t_column asked;    // the cell the box names, typed into after it
    const char* typed; // what the user types there; null: nothing
    const char* right; // the line written right
    double cut[2];     // the size the row's pieces are cut at; {0, 0}: not looked at
};

void PrintTo(const t_made_right_case& c, std::ostream* out)
{
    *out << c.name;
}

// What a session made of the job after a paste over the case's row.
struct t_made_right_session
{
    std::vector<std::string> boxes;
    std::vector<std::string> ran;
    std::vector<std::string> saved;
    std::vector<std::pair<double, double>> cut; // the pieces placed of the row
    int32_t id = 0;                             // the id the run gave the row's record
};

class PastedLineMadeRightSession : public ::testing::TestWithParam<t_made_right_case>
{
  protected:
    // The case file opened; line pasted over the row (Ctrl+V) and, when
    // typed is given, typed into the cell the box asked about; then Start
    // and Project Save.
    t_made_right_session run_session(const char* line, const char* typed, const char* name)
    {
        const t_made_right_case& c = GetParam();
        t_made_right_session session;
        const std::string folder = fresh_test_folder(name);
        const std::string project = folder + "/job.xml";
        copy_file(case_file("rows_without_drawn_shapes.xml"), project);
        use_fresh_home(name);
        t_message_script messages({});
        t_main_zarn_window* window = start_session(&project);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return session;
        wxGrid& grid = grid_of(*window, c.parts);
        put_text_on_clipboard(line);
        grid.SetGridCursor(c.row, column_of(c.parts, t_column::length));
        type_control_key(grid, 'v');
        for (const t_message_script::t_message& box : t_message_script::messages())
            session.boxes.push_back(box.text.utf8_string());
        if (typed != nullptr)
            type_into(grid, c.row, column_of(c.parts, c.asked), wxString::FromUTF8(typed));
        capture_window(window, (std::string("pasted_line_made_right_") + c.name + "_" + name).c_str());

        press_start_and_wait(*window);
        session.ran = c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
        if (c.parts && c.row < g_optimizer->parts->count)
            session.id = g_optimizer->parts->items[c.row].id;
        if (!c.parts && c.row < g_optimizer->stock->count)
            session.id = g_optimizer->stock->items[c.row].id;
        session.cut = pieces_of_part(c.row);
        const std::string saved = folder + "/saved.xml";
        save_project(*window, saved);
        close_session_and_forget_dialogs();
        session.saved = c.parts ? parts_in_file(saved) : stock_in_file(saved);
        return session;
    }
};

// A paste that writes a row's Length and Width makes it a new row, but a
// size the check refused counted as not written, so the row kept what it
// held: the line pasted with "250 mm" over a part with bands, grinding and
// grain, its Length typed as the box asked, was cut 253.5 x 181.5 by the
// old row's grain, where the line written right is cut 250 x 180. A line
// that reaches both sizes is now a new row whatever the check made of them:
// made right by typing, it runs and saves as the line written right.
TEST_P(PastedLineMadeRightSession, RunsAndSavesAsTheLineWrittenRight)
{
    const t_made_right_case& c = GetParam();
    const t_made_right_session made_right = run_session(c.line, c.typed, "made_right");
    const t_made_right_session right = run_session(c.right, nullptr, "written_right");
    const std::vector<std::string> filed = c.parts
                                               ? parts_in_file(case_file("rows_without_drawn_shapes.xml"))
                                               : stock_in_file(case_file("rows_without_drawn_shapes.xml"));

    const std::vector<std::string> box =
        c.box[0] != '\0' ? std::vector<std::string>{c.box} : std::vector<std::string>();
    EXPECT_EQ(made_right.boxes, box);
    EXPECT_TRUE(right.boxes.empty()) << "the line written right says nothing";
    ASSERT_EQ(made_right.ran.size(), filed.size());
    EXPECT_EQ(made_right.ran, right.ran) << "Start runs the job the line written right gives";
    EXPECT_EQ(made_right.saved, right.saved) << "Project Save writes what the line written right gives";
    // Every row of the file has an id; a new row has none.
    EXPECT_EQ(made_right.id, -1) << "the row is a new one, without the old row's record";
    EXPECT_EQ(right.id, -1);
    if (c.cut[0] > 0)
    {
        ASSERT_FALSE(made_right.cut.empty()) << "the row's pieces are placed";
        for (const std::pair<double, double>& piece : made_right.cut)
            EXPECT_EQ(piece, std::make_pair(c.cut[0], c.cut[1])) << "cut at the size typed";
        EXPECT_EQ(made_right.cut, right.cut);
    }
    for (size_t other = 0; other < filed.size(); ++other)
        if (other != static_cast<size_t>(c.row))
        {
            EXPECT_EQ(made_right.saved[other], filed[other]) << "row " << other << " the paste did not reach";
        }
}

const t_made_right_case k_made_right_cases[] = {
    {"a_length_refused_then_typed",
     true,
     0,
     "250 mm\t180\t1\twood\t0\t\tS1",
     "Invalid number:250 mm",
     t_column::length,
     "250",
     "250\t180\t1\twood\t0\t\tS1",
     {180, 250}},
    {"a_width_refused_then_typed",
     true,
     0,
     "250\t180 mm\t1\twood\t0\t\tS1",
     "Invalid number:180 mm",
     t_column::width,
     "180",
     "250\t180\t1\twood\t0\t\tS1",
     {180, 250}},
    {"a_quantity_refused_then_typed",
     true,
     1,
     "250\t180\t1x\twood\t0\t\tS1",
     "Invalid number:1x",
     t_column::quantity,
     "1",
     "250\t180\t1\twood\t0\t\tS1",
     {180, 250}},
    {"the_line_written_right",
     true,
     0,
     "250\t180\t1\twood\t0\t\tS1",
     "",
     t_column::length,
     nullptr,
     "250\t180\t1\twood\t0\t\tS1",
     {180, 250}},
    {"a_board_length_refused_then_typed",
     false,
     0,
     "900 mm\t500\t3\twood\tS9",
     "Invalid number:900 mm",
     t_column::length,
     "900",
     "900\t500\t3\twood\tS9",
     {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(EachPaste, PastedLineMadeRightSession, ::testing::ValuesIn(k_made_right_cases),
                         [](const ::testing::TestParamInfo<t_made_right_case>& info)
                         { return info.param.name; });

// ---------------------------------------------------------------------------
// Characters no XML file may hold, pasted or typed.

// How the text reaches the row.
enum class t_way_in
{
    grid_paste, // the clipboard's line pasted into the grid with Ctrl+V
    cell_editor // the Label cell's editor given the text, ended with Enter
};

struct t_control_case
{
    const char* name;
    bool parts;
    t_way_in way;
    const wchar_t* text; // the line from Length on, or the Label's text
    const char* label;   // the Label the row then shows and saves, UTF-8
};

void PrintTo(const t_control_case& c, std::ostream* out)
{
    *out << c.name;
}

class ControlCharactersSession : public ::testing::TestWithParam<t_control_case>
{
};

// Whether every text and attribute of node and below is one an XML 1.0
// file may hold; *where names the first that is not.
bool holds_only_xml_characters(const pugi::xml_node& node, std::string* where)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !is_xml_clean_text(child.value()))
        {
            *where = std::string(node.name()) + ": " + child.value();
            return false;
        }
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            if (!is_xml_clean_text(attribute.value()))
            {
                *where = std::string(child.name()) + " attribute " + attribute.name();
                return false;
            }
        if (!holds_only_xml_characters(child, where))
            return false;
    }
    return true;
}

// A text cell took control characters from a paste or from its editor (a
// bell in a label, binary junk pasted by mistake), and Project Save wrote
// them as character references that XML 1.0 forbids: every other XML
// reader refused the whole project. The cell now takes the text without
// them, and a box says so; the saved project holds only what XML allows.
TEST_P(ControlCharactersSession, TheCellTakesTheTextWithoutThemAndTheProjectStaysXml)
{
    const t_control_case& c = GetParam();
    const std::string folder = fresh_test_folder("control_characters");
    const std::string project = folder + "/job.xml";
    copy_file(case_file("rows_without_drawn_shapes.xml"), project);
    use_fresh_home("control_characters");
    t_message_script messages({});
    t_main_zarn_window* window = start_session(&project);
    ASSERT_NE(window, nullptr);
    wxGrid& grid = grid_of(*window, c.parts);
    const int length = column_of(c.parts, t_column::length);
    const int label =
        c.parts ? g_interface_store.columns.parts[0].Label : g_interface_store.columns.stock[0].Label;
    int row = 0;
    while (!grid.GetCellValue(row, length).empty())
        ++row;

    if (c.way == t_way_in::grid_paste)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString(c.text)));
        wxTheClipboard->Close();
        grid.SetGridCursor(row, length);
        type_control_key(grid, 'v');
    }
    else
    {
        grid.SetCellValue(row, length, "300");
        grid.SetCellValue(row, column_of(c.parts, t_column::width), "200");
        grid.SetGridCursor(row, label);
        grid.MakeCellVisible(row, label);
        grid.SetFocus();
        ASSERT_TRUE(wait_for_focus_in(&grid));
        grid.EnableCellEditControl();
        wxGridCellEditor* editor = grid.GetCellEditor(row, label);
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(wait_for_focus_in(field));
        field->SetValue(wxString(c.text));
        ASSERT_EQ(field->GetValue(), wxString(c.text)) << "the editor holds the text as given";
        wxUIActionSimulator keys;
        ASSERT_TRUE(type_key(keys, WXK_RETURN));
        pump_events();
    }
    ASSERT_EQ(t_message_script::messages().size(), 1u);
    EXPECT_EQ(t_message_script::messages()[0].text, "Some invalid values have been removed.");
    EXPECT_EQ(grid.GetCellValue(row, label), wxString::FromUTF8(c.label));
    capture_window(window, (std::string("control_characters_") + c.name).c_str());

    const std::string saved = folder + "/saved.xml";
    save_project(*window, saved);
    close_session_and_forget_dialogs();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(saved.c_str())) << "the saved project reads back";
    std::string where;
    EXPECT_TRUE(holds_only_xml_characters(document, &where)) << "a text XML 1.0 forbids in " << where;
    const std::string bytes = bytes_of(saved);
    EXPECT_EQ(bytes.find("&#"), std::string::npos) << "no character written as a reference";
    t_parts_list parts;
    t_stock_list stock;
    const char* saved_label = nullptr;
    if (c.parts)
    {
        ASSERT_NE(read_parts_file(parts, saved.c_str()), 0);
        ASSERT_GT(parts.count, row);
        saved_label = parts.items[row].label.text;
    }
    else
    {
        ASSERT_NE(read_stock_file(stock, saved.c_str()), 0);
        ASSERT_GT(stock.count, row);
        saved_label = stock.items[row].label.text;
    }
    EXPECT_STREQ(saved_label, c.label) << "Project Save writes the label the row shows";
}

const t_control_case k_control_cases[] = {
    {"a_bell_in_a_pasted_parts_label", true, t_way_in::grid_paste,
     L"300\t200\t1\twood\t0\t\tX\x07"
     L"Y\tC\x01\x02\x03"
     L"9\r\n",
     "XY"},
    {"junk_pasted_into_a_stock_label", false, t_way_in::grid_paste,
     L"900\t500\t1\twood\t\x1b[1mS\x0e\x0f"
     L"B",
     "[1mSB"},
    {"a_bell_given_to_a_parts_label_editor", true, t_way_in::cell_editor,
     L"X\x07"
     L"Y",
     "XY"},
    {"junk_given_to_a_stock_label_editor", false, t_way_in::cell_editor,
     L"S\x01\x1b"
     L"B\x7f",
     "SB\x7f"},
};

INSTANTIATE_TEST_SUITE_P(EachWayIn, ControlCharactersSession, ::testing::ValuesIn(k_control_cases),
                         [](const ::testing::TestParamInfo<t_control_case>& info)
                         { return info.param.name; });

// ---------------------------------------------------------------------------
// Rows copied and pasted where they stand.

// Types key with modifiers, whichever window has the keyboard getting it as
// the user's keys, until there holds (at most a key for each row and column
// of the grid).
template <typename F>
void type_key_until(wxGrid& grid, int key, int modifiers, const F& there, const char* what)
{
    wxUIActionSimulator keys;
    for (int limit = grid.GetNumberCols() + grid.GetNumberRows(); !there() && limit > 0; --limit)
        ASSERT_TRUE(type_key(keys, key, modifiers));
    ASSERT_TRUE(there()) << what;
}

int first_shown_column(wxGrid& grid)
{
    int column = 0;
    while (column < grid.GetNumberCols() && !grid.IsColShown(column))
        ++column;
    return column;
}

int last_shown_column(wxGrid& grid)
{
    int column = grid.GetNumberCols() - 1;
    while (column >= 0 && !grid.IsColShown(column))
        --column;
    return column;
}

// Selects every cell the grid shows in rows 0 to last_row with the keys, as
// the user does: a click on a Length cell, Left to the first shown column,
// then Shift with Right to the last shown column and Down to last_row (the
// cursor stays where the selection started). Clicking the Shape and Color
// cells would open their dialogs.
void select_shown_cells_by_keys(wxGrid& grid, int length_column, int last_row)
{
    const int first = first_shown_column(grid);
    const int last = last_shown_column(grid);
    press_on_cell(grid, 0, length_column);
    type_key_until(
        grid, WXK_LEFT, wxMOD_NONE, [&grid, first]() { return grid.GetGridCursorCol() == first; },
        "Left took the cursor to the first shown column");
    type_key_until(
        grid, WXK_RIGHT, wxMOD_SHIFT, [&grid, last]() { return grid.IsInSelection(0, last); },
        "Shift+Right selected up to the last shown column");
    type_key_until(
        grid, WXK_DOWN, wxMOD_SHIFT, [&grid, last_row, last]() { return grid.IsInSelection(last_row, last); },
        "Shift+Down selected down to the last row");
    pump_events();
}

int& pastes_begun()
{
    static int count = 0;
    return count;
}

void count_pastes(t_long_step step)
{
    if (step == t_long_step::grid_paste)
        ++pastes_begun();
}

// How the rows are selected and copied.
enum class t_selection
{
    row_labels,  // by their labels, a click and a Shift click
    shown_cells, // every cell the grid shows, by the keys
};

struct t_grid_case
{
    const char* name;
    bool parts;
    const char* file;
    int last_row; // rows 0 to last_row are copied
    t_selection selection;
    t_grid_command command;
};

void PrintTo(const t_grid_case& c, std::ostream* out)
{
    *out << c.name;
}

class RowsPastedOntoThemselvesSession : public ::testing::TestWithParam<t_grid_case>
{
  protected:
    // Copy (or Paste) as the case gives it.
    void give_command(t_main_zarn_window& window, bool copy)
    {
        give_grid_command(window, GetParam().parts, GetParam().command, copy);
    }
};

// Rows selected by their labels, copied and pasted with the cursor where the
// selection left it lost every field no column shows and their drawn
// shapes, without a word: the same texts pasted back were new rows. Rows
// copied in the window now carry what they held: the job runs and the
// project saves as before the paste, and the paste is no edit. So it is
// too where a label holds a tab (the paste split it over the next cells,
// and Use it went off), or a line break (the rest of the label went to the
// next row, and every row below moved down one), where every cell the grid
// shows was copied (the hidden Mirror and Use it left out, the rows were no
// longer whole), and with Ctrl+C and Ctrl+V after rows were selected by
// their labels (the keys went to the labels, which passed them to nothing).
TEST_P(RowsPastedOntoThemselvesSession, RunAndSaveAsBeforeThePaste)
{
    const t_grid_case& c = GetParam();
    const std::string folder = fresh_test_folder("onto_themselves");
    const std::string project = folder + "/job.xml";
    copy_file(case_file(c.file), project);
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
    if (c.selection == t_selection::row_labels)
    {
        click_row_label(grid, 0, false);
        click_row_label(grid, c.last_row, true);
    }
    else
    {
        select_shown_cells_by_keys(grid, column_of(c.parts, t_column::length), c.last_row);
        EXPECT_FALSE(grid.IsColShown(grid.GetNumberCols() - 1)) << "Use it is hidden";
        EXPECT_FALSE(grid.IsInSelection(0, grid.GetNumberCols() - 1)) << "and not selected";
    }
    give_command(*window, true);
    wxString copied;
    EXPECT_TRUE(read_clipboard_text(&copied));
    EXPECT_TRUE(copied.StartsWith("\t")) << "the copy reached the clipboard, from the Shape cell: " << copied;
    EXPECT_FALSE(copied.EndsWith("\n")) << "the window's copy, nothing after the last cell";
    EXPECT_EQ(grid.GetGridCursorRow(), 0) << "the cursor stands where the rows start";
    EXPECT_EQ(grid.GetGridCursorCol(), first_shown_column(grid));
    pastes_begun() = 0;
    const t_long_step_watcher before = set_long_step_watcher(count_pastes);
    give_command(*window, false);
    set_long_step_watcher(before);
    EXPECT_EQ(pastes_begun(), 1) << "the paste reached the grid";
    EXPECT_EQ(t_message_script::messages().size(), boxes_before) << "no box";
    EXPECT_EQ(g_layout_view.result_state, 1) << "rows pasted onto themselves are no edit";
    EXPECT_EQ(modified, modified_before);
    capture_window(window, (std::string("rows_pasted_onto_themselves_") + c.name).c_str());

    const std::string saved_pasted = folder + "/pasted.xml";
    save_project(*window, saved_pasted);
    EXPECT_EQ(bytes_of(saved_pasted), bytes_of(saved_before))
        << "Project Save writes the rows and the result as before the paste, byte for byte";
    press_start_and_wait(*window);
    const std::vector<std::string> ran_after =
        c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
    EXPECT_EQ(ran_after, ran_before) << "Start runs the job it ran before the paste";
    const std::string saved_after = folder + "/after.xml";
    save_project(*window, saved_after);
    close_session_and_forget_dialogs();
    EXPECT_EQ(parts_and_stock_of(bytes_of(saved_after)), parts_and_stock_of(bytes_of(saved_before)));
}

const char* const k_drawn = "rows_with_drawn_shapes_and_hidden_fields.xml";
const char* const k_tab = "labels_holding_a_tab.xml";
const char* const k_line_break = "labels_holding_a_line_break.xml";

const t_grid_case k_grid_cases[] = {
    {"parts", true, k_drawn, 4, t_selection::row_labels, t_grid_command::keys},
    {"stock", false, k_drawn, 1, t_selection::row_labels, t_grid_command::keys},
    {"parts_by_the_menu", true, k_drawn, 4, t_selection::row_labels, t_grid_command::menu},
    {"stock_by_the_menu", false, k_drawn, 1, t_selection::row_labels, t_grid_command::menu},
    {"parts_with_a_label_holding_a_tab", true, k_tab, 4, t_selection::row_labels, t_grid_command::keys},
    {"stock_with_a_label_holding_a_tab", false, k_tab, 1, t_selection::row_labels, t_grid_command::keys},
    {"parts_with_a_label_holding_a_line_break", true, k_line_break, 4, t_selection::row_labels,
     t_grid_command::menu},
    {"stock_with_a_label_holding_a_line_break", false, k_line_break, 1, t_selection::row_labels,
     t_grid_command::keys},
    {"parts_every_shown_cell", true, k_tab, 4, t_selection::shown_cells, t_grid_command::keys},
    {"stock_every_shown_cell", false, k_line_break, 1, t_selection::shown_cells, t_grid_command::keys},
};

INSTANTIATE_TEST_SUITE_P(EachGrid, RowsPastedOntoThemselvesSession, ::testing::ValuesIn(k_grid_cases),
                         [](const ::testing::TestParamInfo<t_grid_case>& info) { return info.param.name; });

} // namespace
