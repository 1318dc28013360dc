#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/sheet_result.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "project/settings/grid_columns.h"
#include "drawing/layout_display_state.h"

#include "app_test_support.h"
#include "placed_pieces.h"
#include "saved_rows.h"
#include "tests/support/gui/input_waits.h"
#include "tests/zarn2/app/batch/program_spawn.h"
#include "start_up_session.h"
#include "window_answers.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Files hold fields the window's grids show no column for: a part's grain,
// its turn flag without a step, its table of angles, edge bands, grindings,
// end angles and id; a board's trims, grain and id. A session of the window
// keeps them from every way in to every way out, its Start runs what batch
// mode runs on the same file, and its Accept books what that run placed.

namespace
{

std::string case_file(const char* leaf)
{
    return std::string(TEST_DATA_DIR) + "/unshown_fields/" + leaf;
}

std::vector<std::string> parts_in_text(const std::string& path)
{
    t_parts_list parts;
    EXPECT_NE(import_parts_text(parts, path.c_str(), ';'), 0) << path;
    return row_texts(parts);
}

// The parts of a text file as a parts file of the program holds them once
// written: its reader turns every part at a step of 90 (a text line may say
// it does not turn).
std::vector<std::string> text_parts_in_xml(const std::string& path, const std::string& written)
{
    t_parts_list parts;
    EXPECT_NE(import_parts_text(parts, path.c_str(), ';'), 0) << path;
    EXPECT_NE(write_parts_file(parts, written.c_str()), 0) << written;
    return parts_in_file(written);
}

// The rows of stock with a label (an offcut has none), without quantities:
// what an Accept leaves of the rows the user gave.
std::vector<std::string> labelled_rows(const std::string& path)
{
    t_stock_list stock;
    EXPECT_NE(read_stock_file(stock, path.c_str()), 0) << path;
    t_stock_list labelled;
    for (int32_t i = 0; i < stock.count; ++i)
        if (stock.items[i].label.text != nullptr && stock.items[i].label.text[0] != '\0')
            labelled.append(stock.items[i]);
    return row_texts(labelled, false);
}

bool each_found_in(const std::vector<std::string>& rows, const std::vector<std::string>& among)
{
    for (const std::string& row : rows)
        if (std::find(among.begin(), among.end(), row) == among.end())
            return false;
    return true;
}

// The line where two texts first differ, for a failure message.
std::string first_difference(const std::string& a, const std::string& b)
{
    std::istringstream in_a(a), in_b(b);
    std::string line_a, line_b;
    for (int line = 1;; ++line)
    {
        const bool more_a = static_cast<bool>(std::getline(in_a, line_a));
        const bool more_b = static_cast<bool>(std::getline(in_b, line_b));
        if (!more_a && !more_b)
            return "no difference";
        if (line_a != line_b || more_a != more_b)
            return "line " + std::to_string(line) + ": window \"" + line_a + "\", batch \"" + line_b + "\"";
    }
}

// ---------------------------------------------------------------------------
// Each way in, and after it every way out.

enum class t_way_in
{
    start_up_with_project,
    project_open,
    parts_load_xml,
    parts_load_text,
    stock_import,
    library_at_start
};

struct t_way_in_case
{
    const char* name;
    t_way_in way;
};

void PrintTo(const t_way_in_case& c, std::ostream* out)
{
    *out << c.name;
}

class UnshownFieldsSession : public ::testing::TestWithParam<t_way_in_case>
{
};

// Every field of the case files reads back as it went in, whichever way
// the lists came into the window and whichever command wrote them: Project
// Save and Save everything, the parts panel's Save and Save as, the lists of
// a Start, the stock library at Accept, at Undo Accept and at the close; the
// window that the undo refilled saves the lists as they came in.
TEST_P(UnshownFieldsSession, EveryFieldReadsBackAsItWentIn)
{
    const t_way_in way = GetParam().way;
    const std::string folder = fresh_test_folder("files");
    // The user's own files: a project, and a parts list in each form, which
    // the parts panel's Save writes back.
    const std::string project = folder + "/job.xml";
    copy_file(case_file("parts_and_stock_with_every_unshown_field.xml"), project);
    const std::string parts_list = folder + "/parts.xml";
    copy_file(project, parts_list);
    const std::string parts_text = folder + "/parts.csv";
    copy_file(case_file("parts_with_bands_grindings_and_turn_flags.csv"), parts_text);
    const bool by_text = way == t_way_in::parts_load_text;
    const std::vector<std::string> parts_given = by_text ? parts_in_text(parts_text) : parts_in_file(project);
    const std::vector<std::string> parts_given_in_xml =
        by_text ? text_parts_in_xml(parts_text, folder + "/text_parts_written.xml") : parts_given;
    const std::vector<std::string> stock_given = stock_in_file(project);
    const std::vector<std::string> boards_given = stock_in_file(project, false);
    ASSERT_FALSE(parts_given.empty());
    ASSERT_FALSE(stock_given.empty());

    // Ways that bring one list take the other from the stock library kept
    // since an earlier session, or from the parts file.
    const bool library = way == t_way_in::library_at_start || way == t_way_in::parts_load_xml || by_text;
    use_fresh_home("session");
    const Folders folders;
    if (library)
    {
        mkdir((folders.documents + "/velcoria").c_str(), 0777);
        mkdir(folders.product.c_str(), 0777);
        t_stock_list stock;
        ASSERT_NE(read_stock_file(stock, project.c_str()), 0);
        ASSERT_NE(write_stock_file(stock, (folders.product + "/stock.xml").c_str()), 0);
    }
    const std::string library_file = folders.product + "/stock.xml";
    t_message_script messages({});
    t_main_zarn_window* window = start_session(way == t_way_in::start_up_with_project ? &project : nullptr);
    ASSERT_NE(window, nullptr);
    if (way == t_way_in::project_open)
    {
        t_window_answers answers({}, {choose_project_command(k_project_choice_load), press_ok()},
                                 {wxString::FromUTF8(project.c_str())});
        press_window_button(window->project_button);
    }
    if (way == t_way_in::stock_import)
    {
        t_window_answers answers({}, {}, {wxString::FromUTF8(project.c_str())});
        press_window_button(window->import_stock_button);
    }
    // The parts of the ways that bring only stock come from the parts list.
    const bool parts_loaded = way == t_way_in::parts_load_xml || by_text || way == t_way_in::stock_import ||
                              way == t_way_in::library_at_start;
    if (parts_loaded)
    {
        t_window_answers answers({}, {}, {wxString::FromUTF8((by_text ? parts_text : parts_list).c_str())});
        press_window_button(window->load_parts_button);
    }
    ASSERT_GT(g_main_window->parts_grid->GetNumberRows(), 0);

    const auto check_project = [&](const char* why, int command, const std::string& leaf)
    {
        SCOPED_TRACE(why);
        const std::string path = folder + "/" + leaf;
        std::vector<t_window_answers::t_action> steps = {choose_project_command(command)};
        if (command == k_project_choice_save)
            steps.push_back(press_ok());
        t_window_answers answers({}, steps, {wxString::FromUTF8(path.c_str())});
        press_window_button(window->project_button);
        ASSERT_TRUE(exists(path));
        EXPECT_EQ(parts_in_file(path), parts_given_in_xml);
        EXPECT_EQ(stock_in_file(path), stock_given);
    };
    check_project("Project Save", k_project_choice_save, "saved.xml");
    check_project("Save everything", k_project_choice_save_everything, "everything.xml");
    {
        SCOPED_TRACE("the parts panel's Save");
        // After a parts Load the Save writes the loaded file in its own form;
        // otherwise it asks for a name.
        const std::string path = by_text        ? parts_text
                                 : parts_loaded ? parts_list
                                                : folder + "/parts_saved.xml";
        t_window_answers answers({}, {}, {wxString::FromUTF8(path.c_str())});
        press_window_button(window->save_parts_button);
        EXPECT_EQ(by_text ? parts_in_text(path) : parts_in_file(path), parts_given);
    }
    {
        SCOPED_TRACE("the parts panel's Save as");
        const std::string path = folder + "/parts_saved_as.xml";
        t_window_answers answers({}, {}, {wxString::FromUTF8(path.c_str())});
        press_window_button(window->save_parts_as_button);
        EXPECT_EQ(parts_in_file(path), parts_given_in_xml);
    }
    {
        SCOPED_TRACE("Start");
        press_start_and_wait(*window);
        EXPECT_EQ(row_texts(*g_optimizer->parts), parts_given);
        EXPECT_EQ(row_texts(*g_optimizer->stock), stock_given);
        ASSERT_EQ(g_layout_view.result_state, 1) << "the run gave a result to accept";
    }
    {
        SCOPED_TRACE("the stock library at Accept");
        press_window_button(window->accept_button);
        ASSERT_EQ(g_layout_view.result_state, 2);
        const std::vector<std::string> kept = labelled_rows(library_file);
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(each_found_in(kept, boards_given)) << "every board left keeps its trims, grain and id";
    }
    {
        SCOPED_TRACE("the stock library at Undo Accept");
        press_window_button(window->accept_button);
        ASSERT_EQ(g_layout_view.result_state, 0);
        const std::vector<std::string> kept = labelled_rows(library_file);
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(each_found_in(kept, boards_given));
    }
    check_project("Project Save after Undo Accept", k_project_choice_save, "after_undo.xml");
    capture_window(window, (std::string("unshown_fields_") + GetParam().name).c_str());
    close_session_and_forget_dialogs();
    SCOPED_TRACE("the stock library at the close");
    EXPECT_EQ(stock_in_file(library_file), stock_given);
}

const t_way_in_case k_ways_in[] = {
    {"start_up_with_the_project", t_way_in::start_up_with_project},
    {"project_open", t_way_in::project_open},
    {"parts_load_of_xml", t_way_in::parts_load_xml},
    {"parts_load_of_text", t_way_in::parts_load_text},
    {"stock_import", t_way_in::stock_import},
    {"stock_library_at_start", t_way_in::library_at_start},
};

INSTANTIATE_TEST_SUITE_P(EachWayIn, UnshownFieldsSession, ::testing::ValuesIn(k_ways_in),
                         [](const ::testing::TestParamInfo<t_way_in_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The window's Start against batch mode, file by file.

struct t_run_case
{
    const char* name;
    std::string project;
};

void PrintTo(const t_run_case& c, std::ostream* out)
{
    *out << c.project;
}

class WindowRunsTheFileAsBatchMode : public ::testing::TestWithParam<t_run_case>
{
};

// The window ran another job than the file describes: boards without their
// trims, pieces without their grindings or bands under the switches that
// count them, grain-mode parts and grained boards as plain ones, a part
// turning by its flag or by its table of angles not turning. The project the
// window's job and results make, written as batch mode writes its output,
// is now byte for byte batch mode's.
TEST_P(WindowRunsTheFileAsBatchMode, StartWritesWhatBatchModeWrites)
{
    const t_run_case& c = GetParam();
    const std::string folder = fresh_test_folder("run");
    const std::string batch_output = folder + "/batch.xml";
    const std::string batch_home = folder + "/batch_home";
    mkdir(batch_home.c_str(), 0777);
    const t_program_run batch = run_program({c.project, batch_output}, batch_home);
    ASSERT_EQ(batch.status, 0) << batch.error_text;
    ASSERT_TRUE(exists(batch_output));

    use_fresh_home("window");
    t_message_script messages({});
    t_main_zarn_window* window = start_session(&c.project);
    ASSERT_NE(window, nullptr);
    press_start_and_wait(*window);
    EXPECT_GT(g_optimizer->results_2d->count + g_optimizer->results_nest->count, 0);
    const std::string window_output = folder + "/window.xml";
    // Written with what batch mode writes: the job and the sheet results.
    ASSERT_TRUE(save_project_file(window_output.c_str(), *g_optimizer->parts, true, *g_optimizer->stock, true,
                                  *g_optimizer->parameters, true, nullptr, g_optimizer->results_2d, nullptr,
                                  g_optimizer->results_nest, true, nullptr, nullptr, nullptr, nullptr));
    capture_window(window, (std::string("window_run_") + c.name).c_str());
    close_session_and_forget_dialogs();

    const std::string written = bytes_of(window_output);
    const std::string expected = bytes_of(batch_output);
    EXPECT_TRUE(written == expected) << first_difference(written, expected);
}

const t_run_case k_run_cases[] = {
    {"every_unshown_field", case_file("parts_and_stock_with_every_unshown_field.xml")},
    {"boards_with_trims", case_file("boards_with_trims.xml")},
    {"grindings_with_the_grinding_switch_on", case_file("grindings_with_the_grinding_switch_on.xml")},
    {"edge_bands_with_the_band_switch_on", case_file("edge_bands_with_the_band_switch_on.xml")},
    {"grain_mode_parts_on_grained_boards", case_file("grain_mode_parts_on_grained_boards.xml")},
    {"turn_flag_without_a_step", case_file("turn_flag_without_a_step.xml")},
    {"rotation_table_of_a_quarter_turn", case_file("rotation_table_of_a_quarter_turn.xml")},
    {"rectangular_sample", std::string(SAMPLES_DIR) + "/rectangular.xml"},
};

INSTANTIATE_TEST_SUITE_P(EachFile, WindowRunsTheFileAsBatchMode, ::testing::ValuesIn(k_run_cases),
                         [](const ::testing::TestParamInfo<t_run_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Accept of a run whose switches cut the parts to another size.

// The filled rows of a grid, each as its label, size, quantity and whether
// its Use it is on.
std::vector<std::string> grid_rows(wxGrid& grid, int label, int length, int width, int quantity, int use_it)
{
    std::vector<std::string> rows;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        if (!grid.GetCellValue(row, length).empty())
            rows.push_back(std::string(grid.GetCellValue(row, label).utf8_str()) + " " +
                           std::string(grid.GetCellValue(row, length).utf8_str()) + " x " +
                           std::string(grid.GetCellValue(row, width).utf8_str()) + " x " +
                           std::string(grid.GetCellValue(row, quantity).utf8_str()) +
                           (grid.GetCellValue(row, use_it).empty() ? " off" : ""));
    return rows;
}

std::vector<std::string> parts_grid_rows(const t_main_zarn_window& window)
{
    const t_parts_columns& c = g_interface_store.columns.parts[0];
    return grid_rows(*window.parts_grid, c.Label, c.Length, c.Width, c.Quantity, c.use_it);
}

std::vector<std::string> stock_grid_rows(const t_main_zarn_window& window)
{
    const t_stock_columns& c = g_interface_store.columns.stock[0];
    return grid_rows(*window.stock_grid, c.Label, c.Length, c.Width, c.Quantity, c.use_it);
}

// The rows of the controller's parts as the grid should show them once the
// pieces the run placed of each row (by the row the run gave them) are
// taken off; rows used up are gone.
std::vector<std::string> rows_left_by_the_run()
{
    std::map<int32_t, int32_t> placed;
    for (const t_list_node* node = g_optimizer->results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            placed[layout.pieces[i].row_index] += layout.quantity;
    }
    std::vector<std::string> rows;
    const t_parts_list& parts = *g_optimizer->parts;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        const int32_t left = part.quantity - placed[part.row_index];
        if (left != 0)
            rows.push_back(std::string(part.label.text) + " " +
                           std::string(dimension_text(part.length).utf8_str()) + " x " +
                           std::string(dimension_text(part.width).utf8_str()) + " x " + std::to_string(left) +
                           (part.use_it == 0 ? " off" : ""));
    }
    return rows;
}

class AcceptOfARunSession : public ::testing::TestWithParam<t_run_case>
{
};

// Regression: with the grinding or band switch on, the run cut each part to
// its size plus its grinding or less its bands, and Accept looked for parts
// of the cut size: the boards left the stock and the parts still asked for
// every piece. And Accept gave each piece to the first row of its label,
// size and bands: a row left out of the run (Use it off) gave up the pieces
// of its twin that was cut, and of two rows cut to one size by the band
// switch the first gave up pieces of the second. Each row now gives up what
// the run placed of it, turned or not, and Undo Accept gives both lists back.
TEST_P(AcceptOfARunSession, TheRowsAskForWhatTheRunLeft)
{
    use_fresh_home("accept");
    t_message_script messages({});
    const std::string project = GetParam().project;
    t_main_zarn_window* window = start_session(&project);
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> rows_before = parts_grid_rows(*window);
    const std::vector<std::string> stock_before = stock_grid_rows(*window);
    press_start_and_wait(*window);
    ASSERT_EQ(g_layout_view.result_state, 1) << "the run gave a result to accept";
    const std::vector<std::string> rows_left = rows_left_by_the_run();
    ASSERT_NE(rows_left, rows_before) << "the run placed pieces";

    press_window_button(window->accept_button);
    ASSERT_EQ(g_layout_view.result_state, 2);
    EXPECT_EQ(parts_grid_rows(*window), rows_left);
    capture_window(window, (std::string("accept_of_a_run_") + GetParam().name).c_str());

    press_window_button(window->accept_button);
    ASSERT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(parts_grid_rows(*window), rows_before);
    EXPECT_EQ(stock_grid_rows(*window), stock_before);
    close_session_and_forget_dialogs();
}

const t_run_case k_accept_cases[] = {
    {"grindings_of_5_with_their_switch",
     std::string(TEST_DATA_DIR) + "/accept/accept_with_the_grinding_switch_on.xml"},
    {"bands_differing_per_side_turned_with_pieces_left",
     std::string(TEST_DATA_DIR) + "/accept/banded_and_plain_rows_turned_on_a_narrow_board.xml"},
    {"a_row_left_unticked_beside_its_twin",
     std::string(TEST_DATA_DIR) + "/accept/a_row_left_unticked_beside_its_twin.xml"},
    {"two_sides_cut_to_one_size_by_the_band_switch",
     std::string(TEST_DATA_DIR) + "/accept/two_sides_cut_to_one_size_by_the_band_switch.xml"},
};

INSTANTIATE_TEST_SUITE_P(EachFile, AcceptOfARunSession, ::testing::ValuesIn(k_accept_cases),
                         [](const ::testing::TestParamInfo<t_run_case>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A job typed in the window: its rows keep no record.

// Rows typed in the window give the parts and boards they gave before the
// window kept what files hold: the files written from them are byte for
// byte those the window wrote then (kept in the test data).
TEST(TypedJob, IsSavedByteForByteAsBefore)
{
    const std::string folder = fresh_test_folder("files");
    use_fresh_home("typed");
    t_message_script messages({});
    t_main_zarn_window* window = start_session(nullptr);
    ASSERT_NE(window, nullptr);
    const t_parts_columns& p = g_interface_store.columns.parts[0];
    const t_stock_columns& s = g_interface_store.columns.stock[0];
    struct t_typed_part
    {
        int row;
        const char *length, *width, *quantity, *material, *rotation, *mirror, *label, *customer, *use_it;
        wxColour colour;
    };
    const t_typed_part typed_parts[] = {
        {0, "600", "300", "2", "birch", "90", "1", "door", "Nordholz", "1", wxColour(255, 128, 0)},
        {1, "1200.5", "400", "", "birch", "45", "", "shelf", "", "", *wxWHITE},
        {3, "250", "125 1/2", "3", "oak", "", "1", "", "Wendt", "1", wxColour(0, 0, 255)},
    };
    for (const t_typed_part& t : typed_parts)
    {
        wxGrid& grid = *window->parts_grid;
        grid.SetCellValue(t.row, p.Length, t.length);
        grid.SetCellValue(t.row, p.Width, t.width);
        grid.SetCellValue(t.row, p.Quantity, t.quantity);
        grid.SetCellValue(t.row, p.Material, t.material);
        grid.SetCellValue(t.row, p.Rotation, t.rotation);
        grid.SetCellValue(t.row, p.Mirror, t.mirror);
        grid.SetCellValue(t.row, p.Label, t.label);
        grid.SetCellValue(t.row, p.Customer, t.customer);
        grid.SetCellValue(t.row, p.use_it, t.use_it);
        grid.SetCellBackgroundColour(t.row, p.Color, t.colour);
    }
    const char* const typed_boards[][7] = {{"2800", "2070", "5", "birch", "board", "12.5", "1"},
                                           {"1000", "500", "", "", "", "", ""}};
    for (int row = 0; row < 2; ++row)
    {
        const char* const* t = typed_boards[row];
        const int columns[] = {s.Length, s.Width, s.Quantity, s.Material, s.Label, s.Price, s.Priority};
        for (int i = 0; i < 7; ++i)
            window->stock_grid->SetCellValue(row, columns[i], t[i]);
    }

    const std::string project = folder + "/typed.xml";
    {
        t_window_answers answers({}, {choose_project_command(k_project_choice_save), press_ok()},
                                 {wxString::FromUTF8(project.c_str())});
        press_window_button(window->project_button);
    }
    const std::string parts_text = folder + "/typed.csv";
    {
        t_window_answers answers({}, {}, {wxString::FromUTF8(parts_text.c_str())});
        press_window_button(window->save_parts_as_button);
    }
    close_session_and_forget_dialogs();
    EXPECT_EQ(parts_and_stock_of(bytes_of(project)),
              parts_and_stock_of(bytes_of(case_file("typed_job.xml"))));
    EXPECT_EQ(bytes_of(parts_text), bytes_of(case_file("typed_job_parts.csv")));
}

// ---------------------------------------------------------------------------
// A row pasted over a row the file filled.

struct t_paste_case
{
    const char* name;
    std::string project;
    bool parts;         // the parts grid, else the stock grid
    int copied_row;     // a row of the grid copied with Ctrl+C, or -1
    const char* text;   // else the clipboard's text, as a spreadsheet leaves it
    int target_row;     // the filled row pasted over
    const char* label;  // the Label the target row then shows
    bool banded_pieces; // the parts carry bands of 5 and the band switch is on
};

void PrintTo(const t_paste_case& c, std::ostream* out)
{
    *out << c.name;
}

class PastedRowSession : public ::testing::TestWithParam<t_paste_case>
{
};

// A paste kept the record of the row it landed on: a board without trims
// copied over one with trims and an id ran and was saved with them, a
// spreadsheet's sizes pasted over a part with edge bands of 5 were cut 10
// less under the band switch, a part copied over a drawn part with grain, a
// table of angles, end angles and an id took them on. A spreadsheet's row
// is now a new row, a row copied in the grid the row it was copied from: the
// job runs and saves it as the same texts pasted into an empty row.
TEST_P(PastedRowSession, RunsAndSavesAsTheSameTextsPastedIntoAnEmptyRow)
{
    const t_paste_case& c = GetParam();
    const std::string folder = fresh_test_folder("paste");
    const std::string project = folder + "/job.xml";
    copy_file(c.project, project);
    use_fresh_home("paste");
    t_message_script messages({});
    t_main_zarn_window* window = start_session(&project);
    ASSERT_NE(window, nullptr);
    wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
    const uint8_t& modified = c.parts ? window->parts_grid->modified : window->stock_grid->modified;
    const int length =
        c.parts ? g_interface_store.columns.parts[0].Length : g_interface_store.columns.stock[0].Length;
    const int label =
        c.parts ? g_interface_store.columns.parts[0].Label : g_interface_store.columns.stock[0].Label;
    int empty_row = 0;
    while (!grid.GetCellValue(empty_row, length).empty())
        ++empty_row;

    // The paste over the filled row, of a row of this grid or of a
    // spreadsheet's text.
    int column = length;
    if (c.copied_row >= 0)
    {
        grid.SelectRow(c.copied_row);
        type_control_key(grid, 'c');
        grid.ClearSelection();
        column = 0;
    }
    else
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.text)));
        wxTheClipboard->Close();
    }
    grid.SetGridCursor(c.target_row, column);
    type_control_key(grid, 'v');
    EXPECT_EQ(grid.GetCellValue(c.target_row, label), wxString::FromUTF8(c.label));
    EXPECT_EQ(modified, 1) << "a row pasted over is an edit";
    // The same texts into an empty row: the row pasted over copied there.
    grid.SelectRow(c.target_row);
    type_control_key(grid, 'c');
    grid.ClearSelection();
    grid.SetGridCursor(empty_row, 0);
    type_control_key(grid, 'v');
    capture_window(window, (std::string("pasted_row_") + c.name).c_str());

    press_start_and_wait(*window);
    const std::vector<std::string> ran =
        c.parts ? row_texts(*g_optimizer->parts) : row_texts(*g_optimizer->stock);
    ASSERT_GT(ran.size(), static_cast<size_t>(empty_row));
    EXPECT_EQ(ran[c.target_row], ran[empty_row]) << "the run's record of the row pasted over";
    if (c.copied_row >= 0)
    {
        EXPECT_EQ(ran[c.target_row], ran[c.copied_row]) << "a row copied in the grid carries what it held";
    }
    if (c.banded_pieces)
    {
        const std::vector<std::pair<double, double>> cut = pieces_of_part(c.target_row);
        ASSERT_FALSE(cut.empty());
        EXPECT_EQ(cut, pieces_of_part(empty_row));
        EXPECT_EQ(cut.front(), std::make_pair(200.0, 400.0)) << "cut at the pasted size";
    }

    const std::string saved = folder + "/saved.xml";
    {
        t_window_answers answers({}, {choose_project_command(k_project_choice_save), press_ok()},
                                 {wxString::FromUTF8(saved.c_str())});
        press_window_button(window->project_button);
    }
    close_session_and_forget_dialogs();
    const std::vector<std::string> rows = c.parts ? parts_in_file(saved) : stock_in_file(saved);
    ASSERT_GT(rows.size(), static_cast<size_t>(empty_row));
    EXPECT_EQ(rows[c.target_row], rows[empty_row]) << "the saved record of the row pasted over";
    if (c.copied_row >= 0)
    {
        EXPECT_EQ(rows[c.target_row], rows[c.copied_row]);
    }
}

const t_paste_case k_paste_cases[] = {
    {"board_copied_over_one_with_trims", case_file("a_board_row_pasted_over_one_with_trims.xml"), false, 1,
     nullptr, 0, "S_clean", false},
    {"sizes_over_a_banded_part", case_file("edge_bands_with_the_band_switch_on.xml"), true, -1,
     "400\t200\r\n", 0, "P", true},
    {"part_copied_over_a_drawn_part_with_grain_angles_and_id",
     case_file("parts_and_stock_with_every_unshown_field.xml"), true, 2, nullptr, 3, "R_step90", false},
};

INSTANTIATE_TEST_SUITE_P(EachPaste, PastedRowSession, ::testing::ValuesIn(k_paste_cases),
                         [](const ::testing::TestParamInfo<t_paste_case>& info) { return info.param.name; });

} // namespace
