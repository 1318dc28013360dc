/*
 * Drives the main window's commands for saving and loading a project with scripted answers, then
 * checks the files written and the state left in the grids, the optimizer, the layout view and the
 * stock library. A typical test fills the job with fill_job, queues the answers in a
 * t_window_answers, calls the command and reads back the file or the globals. The answers must
 * exist before the command starts, and the record of what the options dialog showed must live
 * until that dialog is answered. The optimizer, the paths, the interface store and the layout view
 * are shared, so what one case leaves behind meets the next one unless the loop sets it up again.
 */
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/files/project_file.h"
#include "project/files/project_sections.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_item.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/entry/grid_cells.h"
#include "tests/support/failing_xml_blocks.h"
#include "zarn2/render/gui_font.h"

#include "address_space_limit.h"
#include "main_window_fixture.h"
#include "result_sheets_fixture.h"
#include "shown_window.h"
#include "window_answers.h"

#include <pugixml.hpp>

#include <wx/checkbox.h>
#include <wx/regex.h>
#include <wx/sizer.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// What the options dialog showed for one box.
struct t_box_seen
{
    // Both values stay false when the dialog never opened, so they mean something only once
    // t_sections_seen::shown is true.
    bool enabled = false;
    bool ticked = false;
};

struct t_sections_seen
{
    t_box_seen parts, stock, parameters, results;
    // Set by the answering action alone. It tells a dialog whose boxes were all clear from a
    // command that ended before the dialog came up.
    bool shown = false;
};

t_box_seen seen_box(const wxCheckBox* box)
{
    return {box->IsEnabled(), box->GetValue()};
}

// The options dialog answered with these ticks (-1 leaves a box as shown),
// after recording what it showed.
t_window_answers::t_action answer_sections(t_sections_seen* seen, int parts, int stock, int parameters,
                                           int results)
{
    // The capture copies the four ticks, so they outlive this call, but seen is copied as a
    // pointer: the caller's record has to be alive when the dialog opens.
    return [=](wxDialog* dialog)
    {
        // The cast is unchecked, so this action may be queued only for a command whose dialog is
        // the options window.
        t_project_save_load_options_window* window = static_cast<t_project_save_load_options_window*>(dialog);
        seen->shown = true;
        // Recorded before any tick changes, so the tests see what the command proposed and not the
        // answer given below.
        seen->parts = seen_box(window->parts_box);
        seen->stock = seen_box(window->stock_box);
        seen->parameters = seen_box(window->parameters_box);
        seen->results = seen_box(window->results_box);
        const std::vector<std::pair<wxCheckBox*, int>> ticks = {{window->results_box, results},
                                                                {window->parts_box, parts},
                                                                {window->stock_box, stock},
                                                                {window->parameters_box, parameters}};
        // SetValue does not send wxEVT_CHECKBOX, so a handler that waits for a click on a box does
        // not run for these changes.
        for (const auto& tick : ticks)
            if (tick.second >= 0)
                tick.first->SetValue(tick.second != 0);
        dialog->EndModal(wxID_OK);
    };
}

// Fields not named here keep the defaults of t_part; a test that depends on another one has to set
// it on the returned part.
t_part part_of(double length, double width, int quantity)
{
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    return part;
}

// Only the two sides are set. The quantity and the rest keep the defaults of t_stock_item.
t_stock_item stock_of(double length, double width)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    return item;
}

// The job of the window: parts and stock in the grids (and the lists),
// a nesting level, and one result sheet of each mode.
void fill_job(t_main_zarn_window* window, const std::vector<t_part>& parts,
              const std::vector<t_stock_item>& stock, int level, int results)
{
    // Emptied first, so that a repeated call replaces the job. Loops call this function again for
    // each case and would otherwise pile up the rows of the earlier ones.
    g_optimizer->parts->clear();
    for (const t_part& part : parts)
        g_optimizer->parts->append(part);
    g_optimizer->stock->clear();
    for (const t_stock_item& item : stock)
        g_optimizer->stock->append(item);
    // The grids are loaded from the lists just filled, so this has to come after them. Grid and
    // list then agree when the command starts.
    window->parts_grid->clear_rows();
    window->parts_grid->load_list(*g_optimizer->parts);
    window->stock_grid->clear_rows();
    window->stock_grid->load_list(*g_optimizer->stock);
    // The level works as a marker for the technical parameters. Project files here are written
    // with 42 and the state before a load uses 5, so the value found afterwards tells which of the
    // two won.
    g_optimizer->parameters->true_shape.optimization_level = level;
    // The old results go first, so each of the three lists ends up with exactly the given number
    // of entries: 2 gives two sheets of each mode, 0 leaves all three empty.
    g_optimizer->clear_results();
    for (int i = 0; i < results; ++i)
    {
        // These results are default-built and hold no layout of their own. They serve tests that
        // count results; a test that looks at the picture adds a real one.
        g_optimizer->results_2d->append(new t_sheet_result());
        g_optimizer->results_nest->append(new t_nest_sheet());
        g_optimizer->results_1d->append(new t_bar_result());
    }
}

// The Length texts of the grid's rows that have one.
std::vector<wxString> lengths_in(wxGrid& grid, int length_column)
{
    std::vector<wxString> texts;
    // Rows with a blank Length are passed over, so empty entry rows do not disturb a comparison. A
    // grid that shows 10 in one row and nothing in the others gives {"10"}.
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        if (!stripped_cell_text(grid, row, length_column).empty())
            texts.push_back(stripped_cell_text(grid, row, length_column));
    return texts;
}

int parts_length_column()
{
    // Read from the interface store at each call, not kept as a constant, so the helpers follow
    // the column order in force. The store's columns must be set up before the call.
    return g_interface_store.columns.parts[0].Length;
}

int stock_length_column()
{
    return g_interface_store.columns.stock[0].Length;
}

// What the probe offers from a file, 1 or 0 for each section. All zeros is also the answer for a
// file the probe rejects, so an expected 1 then fails.
struct t_file_sections
{
    uint8_t parts = 0, stock = 0, parameters = 0, results = 0;
};

t_file_sections sections_in(const std::string& path)
{
    // The program's own probe reads the file, so the save tests check what a later load would
    // offer to the user.
    t_project_sections sections;
    t_file_sections found;
    if (!probe_project_sections(wxString::FromUTF8(path.c_str()), sections))
        return found;
    // The offered flags are read here, not the chosen ones: offered tells what the file holds,
    // chosen tells what a read or write should take.
    found.parts = sections.flags[k_section_parts_offered];
    found.stock = sections.flags[k_section_stock_offered];
    found.parameters = sections.flags[k_section_parameters_offered];
    found.results = sections.flags[k_section_results_offered];
    return found;
}

class ProjectCommandsTest : public MainWindowFixture
{
  protected:
    std::string path_of(const std::string& leaf) const { return folder + "/" + leaf; }
    // Both helpers name the same file. The commands and dialogs work with the wxString, while
    // streams, pugixml and std::remove take the UTF-8 bytes.
    wxString wx_path(const std::string& leaf) const { return wxString::FromUTF8(path_of(leaf).c_str()); }

    // A project holding every section: three parts, two stock items, level
    // 42, two result sheets of each mode.
    std::string write_full_project(t_main_zarn_window* window, const std::string& leaf)
    {
        // The window and the optimizer keep this job after the call, so a test that loads the file
        // again first fills in other values to tell loaded from kept.
        fill_job(window, {part_of(120, 80, 2), part_of(300, 200, 1), part_of(55, 44, 3)},
                 {stock_of(1000, 500), stock_of(2000, 1000)}, 42, 2);
        // Default-built flags choose every section. A test that wants a file without one of them
        // clears its chosen flag before writing.
        const t_project_sections all;
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a string, so a failed write is reported here and the caller goes on.
        EXPECT_TRUE(write_project(wx_path(leaf), all, *g_optimizer, nullptr, nullptr));
        return path_of(leaf);
    }
};

TEST_F(ProjectCommandsTest, SaveWritesExactlyTheChosenSections)
{
    struct Case
    {
        const char* why;
        int parts, stock, parameters, results;
    };
    // The numbers go straight to answer_sections. The last row ticks the results alone and leaves
    // the other boxes as they are shown, yet the file must hold all four sections.
    const std::vector<Case> cases = {
        {"parts alone", 1, 0, 0, 0},
        {"stock alone", 0, 1, 0, 0},
        {"technical parameters alone", 0, 0, 1, 0},
        {"results take every section with them", -1, -1, -1, 1},
    };
    t_main_zarn_window* window = make_window();
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        fill_job(window, {part_of(120, 80, 2), part_of(300, 200, 1)}, {stock_of(1000, 500)}, 42, 1);
        // Each case writes a file of its own, saved0.xml to saved3.xml, so a section left by an
        // earlier case cannot satisfy a later check.
        const std::string leaf = "saved" + std::to_string(index++) + ".xml";
        t_sections_seen seen;
        // The three lists are the replies to message boxes, the actions for dialogs and the paths
        // given to file dialogs. No reply is queued here because a good save asks nothing.
        t_window_answers answers({}, {answer_sections(&seen, c.parts, c.stock, c.parameters, c.results)},
                                 {wx_path(leaf)});

        window->save_project();

        EXPECT_TRUE(answers.messages.empty());
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.results.enabled) << "results are offered while there are some";
        ASSERT_EQ(answers.file_questions.size(), 1u);
        EXPECT_EQ(answers.file_questions[0].title, "Save files");
        const t_file_sections found = sections_in(path_of(leaf));
        // For "parts alone" the expected flags are 1, 0, 0, 0. For the results row c.parts is -1,
        // so all has to turn the expectation into 1, 1, 1, 1.
        const bool all = c.results == 1;
        EXPECT_EQ(found.parts, all || c.parts == 1 ? 1 : 0);
        EXPECT_EQ(found.stock, all || c.stock == 1 ? 1 : 0);
        EXPECT_EQ(found.parameters, all || c.parameters == 1 ? 1 : 0);
        EXPECT_EQ(found.results, all ? 1 : 0);
        if (all)
        {
            // The probe has a single flag for results, so the bar results are looked for in the
            // XML itself. The interface settings must be absent because only saving everything
            // writes them.
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(path_of(leaf).c_str()));
            EXPECT_TRUE(document.child("data").child("results").child("linear"))
                << "bar results go along with the others";
            EXPECT_FALSE(document.child("data").child("interface_settings"));
        }
    }
}

TEST_F(ProjectCommandsTest, SaveOffersResultsOnlyForRectangularOrTrueShapeSheets)
{
    struct Case
    {
        const char* why;
        int sheets, nests, bars;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"no results at all", 0, 0, 0, false},
        {"bar results alone are not counted", 0, 0, 1, false},
        {"a rectangular sheet", 1, 0, 0, true},
        {"a true-shape sheet", 0, 1, 0, true},
    };
    t_main_zarn_window* window = make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Without this the rectangular sheet of the third case would still be there in the fourth,
        // and the true-shape sheet would not be tested alone.
        g_optimizer->clear_results();
        for (int i = 0; i < c.sheets; ++i)
            g_optimizer->results_2d->append(new t_sheet_result());
        for (int i = 0; i < c.nests; ++i)
            g_optimizer->results_nest->append(new t_nest_sheet());
        for (int i = 0; i < c.bars; ++i)
            g_optimizer->results_1d->append(new t_bar_result());
        t_sections_seen seen;
        // The empty path cancels the file dialog, so no file is written and the test looks only at
        // what the options dialog showed.
        t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)}, {wxString()});
        window->save_project();
        ASSERT_TRUE(seen.shown);
        // Offered results come up ticked as well. With a bar result alone both checks expect false
        // and the parts box can be changed; with one sheet of either other kind both expect true
        // and the parts box is locked.
        EXPECT_EQ(seen.results.enabled, c.offered);
        EXPECT_EQ(seen.results.ticked, c.offered);
        EXPECT_TRUE(seen.parts.enabled == !c.offered) << "ticked results hold the other boxes";
    }
}

TEST_F(ProjectCommandsTest, SaveProposesATimeStampedNameAndAddsXmlOnlyWhenThereIsNoExtension)
{
    struct Case
    {
        const char* why;
        const char* typed;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"a name without extension gets .xml", "plan", "plan.xml"},
        {"an .xml name stays", "kept.xml", "kept.xml"},
        {"another extension stays as typed", "other.txt", "other.txt"},
    };
    t_main_zarn_window* window = make_window();
    // The anchors make the whole proposal match, so it may carry no extension, and the fixed digit
    // counts require leading zeros: a month written with one digit would fail.
    wxRegEx proposed("^Project_ZARN_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}$");
    ASSERT_TRUE(proposed.IsValid());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The dialog list is empty because saving everything goes straight to the file dialog,
        // without the options window.
        t_window_answers answers({}, {}, {wx_path(c.typed)});
        window->save_project_everything();
        ASSERT_EQ(answers.file_questions.size(), 1u);
        EXPECT_TRUE(proposed.Matches(answers.file_questions[0].proposed_name))
            << answers.file_questions[0].proposed_name;
        EXPECT_TRUE(exists(path_of(c.written)));
        EXPECT_TRUE(answers.messages.empty());
    }
    // The name typed without an extension must lead to plan.xml alone, with no second file under
    // the bare name.
    EXPECT_FALSE(exists(path_of("plan")));
}

TEST_F(ProjectCommandsTest, ASaveThatFailsIsReportedAndWritesNothing)
{
    struct Case
    {
        const char* why;
        bool everything;
    };
    const std::vector<Case> cases = {
        {"save with chosen sections", false},
        {"save everything", true},
    };
    t_main_zarn_window* window = make_window();
    fill_job(window, {part_of(120, 80, 2)}, {stock_of(1000, 500)}, 42, 0);
    // A plain file where the folder should be.
    std::ofstream(path_of("not_a_folder")) << "x";
    // The path runs through a plain file as if it were a folder. Opening it fails whatever rights
    // the account has, which a write-protected folder would not ensure.
    const wxString path = wx_path("not_a_folder/project.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_sections_seen seen;
        // Both commands get the same script. Saving everything opens no options dialog, so the
        // action queued for it is not used in that case.
        t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)}, {path});
        if (c.everything)
            window->save_project_everything();
        else
            window->save_project();
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].text, "Cannot save the file: " + path);
        EXPECT_EQ(answers.messages[0].caption, "Error");
        // The file in the way still holds its single byte, so the failed save neither replaced nor
        // emptied it.
        EXPECT_EQ(bytes_of(path_of("not_a_folder")), "x");
    }
}

TEST_F(ProjectCommandsTest, SaveEverythingAddsTheProjectInformationAndTheInterfaceSettings)
{
    t_main_zarn_window* window = make_window();
    fill_job(window, {part_of(120, 80, 2)}, {stock_of(1000, 500)}, 42, 1);
    // Version and parts file get known values before the command, because the file is compared
    // with them below.
    g_interface_store.version = t_string("2021.12.16.0.beta");
    g_app_paths.parts_file = wx_path("my_parts.xml");
    t_window_answers answers({}, {}, {wx_path("everything.xml")});

    window->save_project_everything();

    EXPECT_EQ(answers.dialogs_shown, 0) << "no options dialog";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path_of("everything.xml").c_str()));
    const pugi::xml_node data = document.child("data");
    for (const char* section : {"parts", "stock", "technical_parameters", "results", "interface_settings"})
        EXPECT_TRUE(data.child(section)) << section;
    EXPECT_STREQ(data.child_value("demand_file_name"), path_of("my_parts.xml").c_str());
    // The test sets no stock path. The expected name is stock.xml in the test's folder, the file
    // the other tests read as the stock library.
    EXPECT_STREQ(data.child_value("inventory_file_name"), path_of("stock.xml").c_str());
    EXPECT_STREQ(data.child_value("version"), "2021.12.16.0.beta");
    // Only the presence of the time is checked, since its value changes from run to run.
    EXPECT_TRUE(data.child("creation_time"));
    EXPECT_EQ(g_app_paths.parts_file, wx_path("my_parts.xml")) << "saving keeps the current parts file";
}

TEST_F(ProjectCommandsTest, LoadReplacesOnlyTheChosenSections)
{
    struct Case
    {
        const char* why;
        int parts, stock, parameters, results;
    };
    const std::vector<Case> cases = {
        {"parts alone", 1, 0, 0, 0},
        {"stock alone", 0, 1, 0, 0},
        {"technical parameters alone", 0, 0, 1, 0},
        {"results take every section with them", -1, -1, -1, 1},
    };
    t_main_zarn_window* window = make_window();
    // Written once and loaded by each case. Its lengths 120, 300, 55 and 1000, 2000 and its level
    // 42 share no value with the starting state below, so each check can tell loaded data from
    // kept data.
    const std::string project = write_full_project(window, "full.xml");
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The state the load starts from, with no stock library yet.
        fill_job(window, {part_of(10, 10, 1)}, {stock_of(99, 99)}, 5, 1);
        // With the old library gone, a later read can succeed only if this very load wrote the
        // file.
        std::remove(path_of("stock.xml").c_str());
        // The two flags start at opposite values so that a change shows in both. Loaded parts have
        // to turn 0 into 1, and loaded stock has to turn 1 into 0 because it goes into the library
        // at once. The 0 for the parts also keeps the question about changed parts away.
        window->parts_grid->modified = 0;
        window->stock_grid->modified = 1;
        // The name is not empty, so an empty one after the load can only come from the command.
        // Cases that leave the parts alone must keep it.
        g_app_paths.parts_file = wxString::FromUTF8(("old_parts" + std::to_string(index++) + ".xml").c_str());
        // Starts at 1 so that the 0 expected below proves that the load reset it.
        g_layout_view.result_state = 1;
        t_sections_seen seen;
        t_window_answers answers({}, {answer_sections(&seen, c.parts, c.stock, c.parameters, c.results)},
                                 {wxString::FromUTF8(project.c_str())});

        window->load_project();

        EXPECT_TRUE(answers.messages.empty());
        ASSERT_EQ(answers.file_questions.size(), 1u);
        EXPECT_EQ(answers.file_questions[0].title, "Open files");
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.results.enabled && seen.results.ticked) << "the file holds results";
        const bool all = c.results == 1;
        const bool parts = all || c.parts == 1;
        const bool stock = all || c.stock == 1;
        const bool parameters = all || c.parameters == 1;
        EXPECT_EQ(lengths_in(*window->parts_grid, parts_length_column()),
                  parts ? std::vector<wxString>({"120", "300", "55"}) : std::vector<wxString>({"10"}));
        EXPECT_EQ(window->parts_grid->modified, parts ? 1 : 0) << "loaded parts count as changed";
        EXPECT_EQ(g_app_paths.parts_file.empty(), parts) << "loaded parts have no file";
        EXPECT_EQ(lengths_in(*window->stock_grid, stock_length_column()),
                  stock ? std::vector<wxString>({"1000", "2000"}) : std::vector<wxString>({"99"}));
        EXPECT_EQ(window->stock_grid->modified, stock ? 0 : 1);
        t_stock_list library;
        EXPECT_EQ(read_stock_file(library, path_of("stock.xml").c_str()), stock ? 1 : 0)
            << "the library follows loaded stock at once, and only then";
        if (stock)
        {
            // Asserted before the items are read, as the indexes below need two entries.
            ASSERT_EQ(library.count, 2);
            EXPECT_EQ(library.items[0].length.to_double(), 1000.0);
            EXPECT_EQ(library.items[1].length.to_double(), 2000.0);
        }
        EXPECT_EQ(g_optimizer->parameters->true_shape.optimization_level, parameters ? 42 : 5);
        // The starting state has one sheet and the file two, so the count names its source: 2
        // means loaded, 0 means cleared, and 1 would mean that the old sheet stayed.
        EXPECT_EQ(g_optimizer->results_2d->count, all ? 2 : 0) << "the old results are cleared in any case";
        EXPECT_EQ(g_optimizer->results_nest->count, all ? 2 : 0);
        // The file does hold two bar results, written by write_full_project, so a 0 here shows
        // that the load passed them over.
        EXPECT_EQ(g_optimizer->results_1d->count, 0) << "bar results are never loaded";
        EXPECT_EQ(g_layout_view.results_from_file, all ? 1 : 0);
        EXPECT_EQ(g_layout_view.result_state, 0);
        EXPECT_EQ(g_optimizer->stop_requested.load(), 1);
        // fill_job does not touch the layout view, so the flag is put back by hand and a case
        // cannot pass or fail on the value left by the one before.
        g_layout_view.results_from_file = 0;
    }
}

TEST_F(ProjectCommandsTest, AFileWithoutResultsOffersNoResultsAndTheOldOnesGoAnyway)
{
    t_main_zarn_window* window = make_window();
    fill_job(window, {part_of(120, 80, 2)}, {stock_of(1000, 500)}, 42, 0);
    t_project_sections without_results;
    // Only this flag is cleared, so the file still holds parts, stock and parameters.
    without_results.flags[k_section_results_chosen] = 0;
    ASSERT_TRUE(write_project(wx_path("no_results.xml"), without_results, *g_optimizer, nullptr, nullptr));
    // One old result of each mode is put in place, so the zero counts below show a removal and not
    // a list that was empty all along.
    fill_job(window, {part_of(10, 10, 1)}, {stock_of(99, 99)}, 5, 1);
    t_sections_seen seen;
    t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)}, {wx_path("no_results.xml")});

    window->load_project();

    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.results.enabled);
    EXPECT_FALSE(seen.results.ticked);
    // Without results in the file nothing locks the other boxes, so the parts can be chosen freely
    // and are ticked from the start.
    EXPECT_TRUE(seen.parts.enabled && seen.parts.ticked);
    EXPECT_EQ(g_optimizer->results_2d->count, 0);
    EXPECT_EQ(g_optimizer->results_nest->count, 0);
    EXPECT_EQ(g_layout_view.results_from_file, 0);
    EXPECT_EQ(lengths_in(*window->parts_grid, parts_length_column()), std::vector<wxString>({"120"}));
}

TEST_F(ProjectCommandsTest, ALoadedProjectShowsItsRowsAndDrawsItsFirstLayout)
{
    t_main_zarn_window* window = make_window();
    fill_job(window, {part_of(500, 300, 2)}, {stock_of(1000, 600)}, 42, 0);
    // fill_job was told to add no results, so this is the only sheet in the file and the strip
    // must list exactly one entry.
    add_rectangular_result(1);
    const t_project_sections all;
    ASSERT_TRUE(write_project(wx_path("shown.xml"), all, *g_optimizer, nullptr, nullptr));
    // Lists, grids and results are emptied, so whatever the window shows after the load came from
    // the file.
    fill_job(window, {}, {}, 5, 0);
    t_sections_seen seen;
    t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)}, {wx_path("shown.xml")});

    window->load_project();

    ASSERT_EQ(g_optimizer->results_2d->count, 1);
    EXPECT_EQ(window->results_sizer->GetItemCount(), 1u) << "the strip lists the loaded layout";
    EXPECT_EQ(g_layout_view.current_sheet, g_optimizer->results_2d->item_at(0))
        << "the first layout is shown";
    EXPECT_EQ(lengths_in(*window->parts_grid, parts_length_column()), std::vector<wxString>({"500"}));
    EXPECT_EQ(lengths_in(*window->stock_grid, stock_length_column()), std::vector<wxString>({"1000"}));
    // Pending layout and paint events have to run first, or the captured picture could still show
    // the window from before the load.
    pump_events();
    ASSERT_TRUE(capture_window(window, "main_window_after_project_load"));
    const wxImage picture = captured("main_window_after_project_load");
    ASSERT_TRUE(picture.IsOk());
    wxRect diagram = window->diagram_panel->GetScreenRect();
    // The panel's rectangle is in screen coordinates while the picture begins at the window's top
    // left corner. With the window at (100, 50), a panel at (300, 250) moves to (200, 200).
    diagram.Offset(-window->GetScreenRect().GetTopLeft());
    // GetSubImage needs a rectangle that lies wholly within the image, so anything beyond the
    // picture's edge is cut off. The check that follows catches a panel with nothing left.
    diagram.Intersect(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    ASSERT_FALSE(diagram.IsEmpty());
    EXPECT_GT(colours_of(picture.GetSubImage(diagram)), 2u) << "the diagram holds the loaded layout";
}

// The optimizer's run is given a callback; this test has no use for its calls.
void no_progress() {}

// The pixels where two pictures of one size differ, and the first of them.
struct t_picture_difference
{
    size_t pixels = 0;
    // Both stay at -1 when the pictures are equal.
    int first_x = -1, first_y = -1;
};

// Both pictures must have the same size: the loops run over the size of a and read b at the same
// coordinates. The caller asserts this first.
t_picture_difference difference_of(const wxImage& a, const wxImage& b)
{
    t_picture_difference d;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
            {
                // The old count is 0 only at the first difference. Rows are scanned from the top
                // and each from the left, so the position kept is the leftmost one in the topmost
                // differing row.
                if (d.pixels++ == 0)
                {
                    d.first_x = x;
                    d.first_y = y;
                }
            }
    return d;
}

TEST_F(ProjectCommandsTest, PartsNestedInHolesAreStillPaintedAfterTheProjectIsOpenedAgain)
{
    t_main_zarn_window* window = make_window();
    g_optimizer->load_sample_true_shape_project();
    // Level and resolution have to be set before the run, which computes the nesting with them.
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 2.0;
    g_optimizer->run(&no_progress);
    // The sheet that holds a part in another part's hole.
    int shown = -1;
    // The outer loop ends after the first sheet that has such a piece. Further hits within that
    // sheet only store the same index again.
    for (int i = 0; i < g_optimizer->results_nest->count && shown < 0; ++i)
    {
        const t_nest_sheet& sheet = *static_cast<t_nest_sheet*>(g_optimizer->results_nest->item_at(i));
        for (int32_t k = 0; k < sheet.num_pieces; ++k)
            if (sheet.pieces[k].inside_other_part > 0)
                shown = i;
    }
    ASSERT_GE(shown, 0) << "the sample nests a part in a hole";
    // The fonts as the start-up leaves them, which the load checks again.
    validate_font_record(g_interface_store.settings.font);
    validate_font_record(g_interface_store.settings.font_print);
    validate_font_record(g_interface_store.settings.font_grid);
    window->fill_results_list();
    window->show_result(shown);
    pump_events();
    const wxImage before = painted_diagram(window);
    EXPECT_TRUE(save_painted_picture(before, "nested_parts_before_saving"));

    {
        // Each script has a block of its own, so the answers for saving are gone before those for
        // opening are put in place.
        t_window_answers save({}, {}, {wx_path("everything.xml")});
        window->save_project_everything();
    }
    // Cleared so that the second picture cannot be painted from the results still in memory.
    g_optimizer->clear_results();
    {
        t_sections_seen seen;
        t_window_answers open({}, {answer_sections(&seen, -1, -1, -1, -1)}, {wx_path("everything.xml")});
        window->load_project();
        ASSERT_TRUE(seen.shown);
    }
    // The same index is shown before and after, which relies on the file keeping the order of the
    // sheets. The check makes sure that the index exists.
    ASSERT_GT(g_optimizer->results_nest->count, shown);
    window->show_result(shown);
    pump_events();
    const wxImage after = painted_diagram(window);
    EXPECT_TRUE(save_painted_picture(after, "nested_parts_after_opening"));

    ASSERT_EQ(before.GetSize(), after.GetSize());
    const t_picture_difference d = difference_of(before, after);
    EXPECT_EQ(d.pixels, 0u) << "first differing pixel (" << d.first_x << ", " << d.first_y << ")";
}

int g_processors_online = 4;

TEST_F(ProjectCommandsTest, LoadLowersTheThreadCountsToTheProcessorsOnline)
{
    struct Case
    {
        const char* why;
        int processors;
        int expected;
    };
    const std::vector<Case> cases = {
        {"8 threads on 4 processors become 4", 4, 4},
        {"fewer threads than processors stay", 16, 8},
        {"an unknown count counts as 2", -1, 2},
    };
    // The lambda reads the global at each call, so the loop can change the number of processors
    // without installing a new source.
    set_processor_count_source([]() { return g_processors_online; });
    t_main_zarn_window* window = make_window();
    fill_job(window, {part_of(120, 80, 2)}, {stock_of(1000, 500)}, 42, 0);
    // All three counts are 8 in the file, so the bar count that stays at 8 stands out against the
    // two that are lowered.
    g_optimizer->parameters->rectangular.num_threads = 8;
    g_optimizer->parameters->true_shape.num_threads = 8;
    g_optimizer->parameters->linear.num_threads = 8;
    const t_project_sections all;
    ASSERT_TRUE(write_project(wx_path("threads.xml"), all, *g_optimizer, nullptr, nullptr));
    // The job is not filled again between cases, because each load takes the 8 from the file.
    // After the first case left 4, the second with 16 processors has to give 8 again.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_processors_online = c.processors;
        t_sections_seen seen;
        t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)}, {wx_path("threads.xml")});
        window->load_project();
        EXPECT_EQ(g_optimizer->parameters->rectangular.num_threads, c.expected);
        EXPECT_EQ(g_optimizer->parameters->true_shape.num_threads, c.expected);
        EXPECT_EQ(g_optimizer->parameters->linear.num_threads, 8) << "the bar count stays";
    }
}

TEST_F(ProjectCommandsTest, LoadAsksAboutChangedPartsOnlyAfterAFileWasChosenAndStopsWhereTheUserSays)
{
    struct Case
    {
        const char* why;
        bool modified;
        const char* leaf; // "" cancels the file dialog
        int reply;
        bool asked;
        bool loaded;
    };
    // The reply matters only in rows where asked is true. In the others no message box may appear,
    // and the message count of 0 checks that.
    const std::vector<Case> cases = {
        {"Cancel in the file dialog ends before any question", true, "", wxID_OK, false, false},
        {"Cancel to the question ends the command", true, "full.xml", wxID_CANCEL, true, false},
        {"No goes on without saving", true, "full.xml", wxID_NO, true, true},
        {"unchanged parts are not asked about", false, "full.xml", wxID_OK, false, true},
        {"a file that is no project ends silently", false, "not_a_project.xml", wxID_OK, false, false},
    };
    t_main_zarn_window* window = make_window();
    write_full_project(window, "full.xml");
    std::ofstream(path_of("not_a_project.xml")) << "plain text, no XML";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        fill_job(window, {part_of(10, 10, 1)}, {stock_of(99, 99)}, 5, 1);
        // This flag alone separates the rows that ask from those that do not, once a file has been
        // chosen.
        window->parts_grid->modified = c.modified ? 1 : 0;
        t_sections_seen seen;
        t_window_answers answers({c.reply}, {answer_sections(&seen, -1, -1, -1, -1)},
                                 {c.leaf[0] != '\0' ? wx_path(c.leaf) : wxString()});

        window->load_project();

        ASSERT_EQ(answers.messages.size(), c.asked ? 1u : 0u);
        if (c.asked)
        {
            EXPECT_EQ(answers.messages[0].text, "The parts have been changed. Do you want to save them?");
            EXPECT_EQ(answers.messages[0].caption, "Confirmation");
            EXPECT_TRUE(answers.messages[0].has_parent) << "asked over the main window";
            EXPECT_TRUE((answers.messages[0].style & wxCANCEL) != 0);
        }
        // The options dialog opens only after the question has been settled and the file has been
        // probed, so each way of stopping early leaves shown false.
        EXPECT_EQ(seen.shown, c.loaded);
        // The starting state has one sheet and one part, the file two sheets and three parts. A
        // command that stops early must leave 1 and 1, so the old results may not be cleared
        // before the load is sure to go on.
        EXPECT_EQ(g_optimizer->results_2d->count, c.loaded ? 2 : 1);
        EXPECT_EQ(lengths_in(*window->parts_grid, parts_length_column()).size(), c.loaded ? 3u : 1u);
    }
}

// A project too large for the memory the program can get ended the program
// with an exception no one caught, and the reader had emptied the lists
// before it read into them. The load now fails with a message and the
// parts, the stock, their grids, the parameters and the stock library as
// they were. In a build without AddressSanitizer the file's four million
// stock rows ask for a block of almost a gigabyte, under a limit of the
// process's memory plus 512 MB for the time of the command; under it the
// probe reads a smaller file and the read after it cannot get the file's
// block.
TEST_F(ProjectCommandsTest, AProjectTooLargeForTheMemoryIsToldAndTheListsStay)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a vast range of addresses for itself, so a limit on the address
    // space does not work with it. A chosen allocation is made to fail instead, and a small file
    // is enough for that.
    const int rows = 20000;
#else
    const int rows = 4000000;
#endif
    t_main_zarn_window* window = make_window();
    const std::string path = path_of("large.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<data><parts><row><length>7</length><width>7</width></row></parts><stock>";
        // Each row takes six bytes, so four million of them make a file of about 24 million bytes,
        // while the parsed stock needs far more.
        for (int i = 0; i < rows; ++i)
            out << "<row/>";
        out << "</stock><technical_parameters><true_shape><optimization_level>42</optimization_level>"
               "</true_shape></technical_parameters></data>";
    }
    // The part of 10 and the level 5 differ from the 7 and the 42 in the file, so a load that
    // stopped halfway would show in the checks below.
    fill_job(window, {part_of(10, 10, 1)}, {stock_of(99, 99)}, 5, 0);
    window->stock_grid->transfer_to_project(*g_optimizer->stock);
    // The program writes the library itself, from the grid's rows, so the later comparison of
    // bytes has an existing file to work on.
    window->save_stock_library();
    const std::string library_bytes = bytes_of(path_of("stock.xml"));
    window->parts_grid->modified = 0;
    t_sections_seen seen;
    t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)},
                             {wxString::FromUTF8(path.c_str())});

    {
#if defined(__SANITIZE_ADDRESS__)
        // The file's own size selects the blocks that are to fail, so other allocations of the
        // command go through. The count below wants exactly one failure.
        t_failing_xml_blocks no_memory(bytes_of(path).size(), 1);
        window->load_project();
        ASSERT_EQ(no_memory.failures(), 1) << "the read after the probe";
#else
        // The shift gives 512 times 1,048,576, or 536,870,912 bytes.
        t_address_space_limit limit(rlim_t(512) << 20);
        ASSERT_TRUE(limit.held_now());
        window->load_project();
        // The limit is lifted before the checks, as they allocate memory themselves and could fail
        // under it.
        ASSERT_TRUE(limit.restore());
#endif
    }

    ASSERT_TRUE(seen.shown) << "the probe read the file";
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text,
              "There is not enough memory to load this file: " + wxString::FromUTF8(path.c_str()));
    EXPECT_EQ(answers.messages[0].caption, "Error");
    // Lists and grids are checked separately, because a load could empty the list and still leave
    // the old rows on the screen.
    ASSERT_EQ(g_optimizer->parts->count, 1);
    EXPECT_EQ(g_optimizer->parts->items[0].length.to_double(), 10.0);
    ASSERT_EQ(g_optimizer->stock->count, 1);
    EXPECT_EQ(g_optimizer->stock->items[0].length.to_double(), 99.0);
    EXPECT_EQ(lengths_in(*window->parts_grid, parts_length_column()), std::vector<wxString>({"10"}));
    EXPECT_EQ(lengths_in(*window->stock_grid, stock_length_column()), std::vector<wxString>({"99"}));
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_EQ(g_optimizer->parameters->true_shape.optimization_level, 5);
    EXPECT_EQ(bytes_of(path_of("stock.xml")), library_bytes);
    EXPECT_EQ(g_layout_view.results_from_file, 0);
}

// After a start whose stock library could not be read for want of memory,
// no command writes the library: the user's file stays as it was while the
// grid takes the loaded stock.
TEST_F(ProjectCommandsTest, AStockLibraryThatCouldNotBeReadIsNeverWritten)
{
    t_main_zarn_window* window = make_window();
    const std::string project = write_full_project(window, "full.xml");
    const std::string library = path_of("stock.xml");
    // The temporary stream is closed at the end of this statement, so the next line reads the
    // complete file.
    std::ofstream(library, std::ios::binary) << "<data><stock><row/></stock></data>";
    const std::string library_bytes = bytes_of(library);
    fill_job(window, {part_of(10, 10, 1)}, {stock_of(99, 99)}, 5, 0);
    window->parts_grid->modified = 0;
    // The file itself can be read here. The flag alone puts the window in the state that follows a
    // failed start.
    window->stock_library_unread = true;
    t_sections_seen seen;
    t_window_answers answers({}, {answer_sections(&seen, -1, -1, -1, -1)},
                             {wxString::FromUTF8(project.c_str())});

    window->load_project();
    // Loading stock normally writes the library too, so the flag is tested on both ways to the
    // file: through the load and through a direct call.
    window->save_stock_library();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(lengths_in(*window->stock_grid, stock_length_column()),
              std::vector<wxString>({"1000", "2000"}));
    EXPECT_EQ(bytes_of(library), library_bytes);
}

} // namespace
