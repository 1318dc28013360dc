#include "controller/nesting_thread.h"
#include "geometry/circle.h"
#include "geometry/shape.h"
#include "project/job/parts_list.h"
#include "project/job/shape_with_holes.h"
#include "project/files/project_file.h"
#include "project/files/project_sections.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"
#include "project/results/nest_sheet.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/app/worker_start.h"
#include "zarn2/dialogs/interface_settings_window.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "zarn2/entry/shape_editor_window.h"

#include "tests/support/gui/input_waits.h"
#include "tests/zarn2/app/batch/two_materials_written.h"
#include "tests/zarn2/app/batch/written_project.h"
#include "every_language.h"
#include "held_run_window.h"
#include "message_boxes_on_screen.h"
#include "window_answers.h"
#include "window_fixture.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>
#include <chrono>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

// Counts the finished events that reach any handler, and notes the progress
// count as the first of them is handled.
class t_run_event_counter : public wxEventFilter
{
  public:
    t_run_event_counter() { wxEvtHandler::AddFilter(this); }
    ~t_run_event_counter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == EVT_NESTING_FINISHED && ++finished == 1)
            reports_at_finished = progress_reports();
        return Event_Skip;
    }
    int finished = 0;
    uint32_t reports_at_finished = 0;
};

// The error log while it lives: every message kept, none shown.
class t_log_catcher : public wxLog
{
  public:
    t_log_catcher() { previous = wxLog::SetActiveTarget(this); }
    ~t_log_catcher() override { wxLog::SetActiveTarget(previous); }
    std::vector<wxString> messages;

  protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        messages.push_back(message);
    }

  private:
    wxLog* previous;
};

// Lets the progress dialog's modal loop run; on entering it runs the action
// (from inside the loop), and a guard closes the dialog should the run not
// end within the limit. The action before the loop runs as ShowModal starts,
// before the dialog is shown. Other dialogs are cancelled.
class t_progress_watch : public wxModalDialogHook
{
  public:
    typedef std::function<void(wxDialog*)> t_action;
    explicit t_progress_watch(t_action on_enter, int limit_ms = 120000, t_action before_loop = t_action())
        : action(std::move(on_enter)), before(std::move(before_loop)), limit(limit_ms)
    {
        Register();
    }
    ~t_progress_watch() override { Unregister(); }

    int shown = 0;
    bool guard_fired = false;

  protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        // Shown again while its loop still runs: refused at once, which
        // shown then tells.
        if (dialog == g_progress_dialog && dialog->IsModal())
            return wxID_CANCEL;
        if (dialog != g_progress_dialog)
        {
            dialog->CallAfter([dialog]() { dialog->EndModal(wxID_CANCEL); });
            return wxID_NONE;
        }
        guard.Bind(wxEVT_TIMER,
                   [this, dialog](wxTimerEvent&)
                   {
                       guard_fired = true;
                       if (dialog->IsModal())
                           dialog->Close();
                   });
        guard.StartOnce(limit);
        if (before)
            before(dialog);
        const t_action act = action;
        dialog->CallAfter(
            [dialog, act]()
            {
                if (act)
                    act(dialog);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { guard.Stop(); }

  private:
    t_action action;
    t_action before;
    int limit;
    wxTimer guard;
};

// The window as shown once it has painted again, written to
// captures/<name>.png; an invalid image, the test failed with a message
// naming the window, when it did not settle.
wxImage capture(wxWindow* window, const char* name)
{
    const wxImage image = grab_repainted_window(window);
    if (!image.IsOk())
        return image;
    wxInitAllImageHandlers();
    make_output_folder("captures");
    image.SaveFile(wxString("captures/") + name + ".png", wxBITMAP_TYPE_PNG);
    return image;
}

// The number of distinct colours; 0 for an invalid image.
size_t distinct_colours(const wxImage& image)
{
    std::set<unsigned long> colours;
    if (!image.IsOk())
        return 0;
    const unsigned char* rgb = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        colours.insert((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    return colours.size();
}

bool same_pixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Waits, with the event loop running, until the condition holds or the
// limit has passed; returns the condition.
bool wait_until(const std::function<bool()>& condition, int limit_ms = 60000)
{
    for (int waited = 0; waited < limit_ms && !condition(); waited += 20)
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop != nullptr)
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxYield();
        wxMilliSleep(20);
    }
    return condition();
}

wxThreadError fail_to_start(wxThread&)
{
    return wxTHREAD_NO_RESOURCE;
}

// Waits, letting no event through, until the worker of the main window has
// ended and emptied its slot; its finished event is queued by then. False
// when it runs on for minutes.
bool worker_ended_unseen()
{
    for (int waited = 0; waited < 180000; waited += 10)
    {
        {
            wxCriticalSectionLocker locker(g_main_window->thread_lock);
            if (g_main_window->worker_thread == nullptr)
                return true;
        }
        wxMilliSleep(10);
    }
    return false;
}

// Starts the worker and holds Start until the run is over and its finished
// event has been handled: the run ends before the progress dialog is made
// and shown.
wxThreadError run_to_its_end(wxThread& worker)
{
    const wxThreadError started = worker.Run();
    if (started == wxTHREAD_NO_ERROR && worker_ended_unseen())
        wxTheApp->ProcessPendingEvents();
    return started;
}

size_t files_in(const std::string& folder)
{
    size_t count = 0;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count;
}

extern "C" char** environ;

// Runs the built program in batch mode on project, writing its results to
// output; its exit status, -1 when it did not start or end normally.
int run_batch_mode(const std::string& project, const std::string& output)
{
    const std::string program = ZARNLINE_PROGRAM;
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), const_cast<char*>(project.c_str()),
                                    const_cast<char*>(output.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The sample's outlines are prepared over some 240 progress reports; a run
// stopped before then has no layout to keep.
constexpr int k_reports_past_preparation = 400;
// Enough reports for the gauge to show some progress.
constexpr int k_reports_for_the_gauge = 4;

class RunControlTest : public WindowFixture
{
  protected:
    void TearDown() override
    {
        WindowFixture::TearDown();
        // The progress dialog went with its parent.
        EXPECT_EQ(g_progress_dialog, nullptr);
    }

    // A window whose runs the case can hold, for the checks that need a run
    // still going after a wait or a capture: a run of the sample, however
    // long, may end first on a busy machine.
    t_held_run_window* make_held_window()
    {
        t_held_run_window* held = new t_held_run_window();
        set_up_window(held);
        return held;
    }

    // The true-shape sample in both grids; level sets how long the search goes.
    void load_sample_into_grids(int32_t level)
    {
        g_optimizer->load_sample_true_shape_project();
        g_optimizer->parameters->true_shape.optimization_level = level;
        g_optimizer->parameters->true_shape.resolution = 2.0;
        show_lists_in_grids();
    }

    // The program's parts and stock lists, as they are, in both grids.
    void show_lists_in_grids()
    {
        window->parts_grid->clear_rows();
        window->parts_grid->load_list(*g_optimizer->parts);
        window->stock_grid->clear_rows();
        window->stock_grid->load_list(*g_optimizer->stock);
    }

    // The lists, settings and results of a project of the batch cases
    // (TEST_DATA_DIR/batch/leaf) read into the program's records. Returns
    // whether the file was read.
    static bool load_batch_project(const char* leaf)
    {
        t_interface_settings settings;
        const std::string path = std::string(TEST_DATA_DIR) + "/batch/" + leaf;
        return load_project_file(path.c_str(), *g_optimizer->parts, true, *g_optimizer->stock, true,
                                 *g_optimizer->parameters, true, nullptr, false, *g_optimizer->results_2d,
                                 false, *g_optimizer->results_1d, false, *g_optimizer->results_nest, false,
                                 settings, false, nullptr, nullptr) == 1;
    }

    void click_start()
    {
        ASSERT_NE(window->start_button, nullptr);
        // The click goes to whatever the X server shows under the pointer.
        ASSERT_TRUE(wait_until_painted(window));
        wxUIActionSimulator simulator;
        const wxRect area = window->start_button->GetScreenRect();
        // From beside the button onto it: a pointer left on it since an
        // earlier click, with modal dialogs shown meanwhile, is not taken
        // for being in it.
        ASSERT_TRUE(move_pointer(simulator, wxPoint(area.x + area.width + 5, area.y + area.height / 2)));
        ASSERT_TRUE(move_pointer(simulator, wxPoint(area.x + area.width / 2, area.y + area.height / 2)));
        simulator.MouseClick();
    }

    // The worker has gone, its finished event has been handled and the
    // dialog is down. The worker empties its slot before the window handles
    // that event, so the slot alone does not say the run is over.
    bool run_over()
    {
        wxCriticalSectionLocker locker(window->thread_lock);
        return window->worker_thread == nullptr && !window->run_going && g_progress_dialog != nullptr &&
               !g_progress_dialog->IsShown();
    }
    // Runs the sample from a click on Start; returns when the run has ended.
    void run_sample(int32_t level, t_progress_watch::t_action during = t_progress_watch::t_action())
    {
        load_sample_into_grids(level);
        run_grids(during);
    }
    // Runs what the grids hold from a click on Start; returns when the run
    // has ended.
    void run_grids(t_progress_watch::t_action during = t_progress_watch::t_action())
    {
        t_progress_watch watch(during);
        click_start();
        // The click comes back from the X server some events later; the
        // run's dialog then shows. The earlier run's dialog is down already.
        ASSERT_TRUE(run_events_until([&]() { return watch.shown > 0; })) << "no run started";
        ASSERT_TRUE(wait_until([this]() { return run_over(); }, 180000));
        EXPECT_EQ(watch.shown, 1);
        EXPECT_FALSE(watch.guard_fired);
    }

    // The Quantity texts of the rows with both sizes, top to bottom.
    std::vector<wxString> parts_quantities() const
    {
        const t_parts_columns& c = g_interface_store.columns.parts[0];
        return filled_column(window->parts_grid, c.Length, c.Quantity);
    }
    std::vector<wxString> stock_quantities() const
    {
        const t_stock_columns& c = g_interface_store.columns.stock[0];
        return filled_column(window->stock_grid, c.Length, c.Quantity);
    }
    static std::vector<wxString> filled_column(wxGrid* grid, int size_column, int column)
    {
        std::vector<wxString> texts;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            if (!grid->GetCellValue(row, size_column).empty())
                texts.push_back(grid->GetCellValue(row, column));
        return texts;
    }
    // The quantities a stock file holds, as the grid writes them.
    static std::vector<wxString> stored_quantities(const std::string& path)
    {
        std::vector<wxString> texts;
        t_stock_list stock;
        if (read_stock_file(stock, path.c_str()) == 0)
            return texts;
        for (int32_t i = 0; i < stock.count; ++i)
            texts.push_back(wxString() << stock.items[i].quantity);
        return texts;
    }

    std::vector<wxString> result_entries() const
    {
        std::vector<wxString> labels;
        if (window->results_sizer == nullptr)
            return labels;
        for (wxSizerItem* item : window->results_sizer->GetChildren())
            if (item->GetWindow() != nullptr)
                labels.push_back(item->GetWindow()->GetLabel());
        return labels;
    }
};

TEST_F(RunControlTest, StartRunsTheSampleAndListsItsResults)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_run_event_counter events;
    t_message_script messages({});
    wxString title;

    run_sample(1, [&](wxDialog* dialog) { title = dialog->GetTitle(); });

    EXPECT_EQ(title, "Optimizing...");
    EXPECT_EQ(events.finished, 1);
    EXPECT_GE(g_layout_view.progress_counter, 1) << "the gauge took the run's progress";
    EXPECT_TRUE(messages.messages().empty()) << "everything placed: no message";
    EXPECT_GT(g_optimizer->results_nest->count, 0);
    EXPECT_FALSE(result_entries().empty());
    EXPECT_EQ(g_layout_view.result_state, 1);
    EXPECT_EQ(g_layout_view.results_from_file, 0);
    EXPECT_EQ(window->accept_button->GetLabel(), "Accept\n");
    EXPECT_TRUE(window->accept_button->IsEnabled());
    EXPECT_TRUE(window->save_picture_button->IsEnabled());
    EXPECT_TRUE(window->statistics_button->IsEnabled());
    const wxImage english = capture(window, "main_window_after_run_english");
    EXPECT_GT(distinct_colours(english), 4u);

    set_language_by_name("German");
    window->apply_language_texts();
    EXPECT_EQ(window->accept_button->GetLabel(), wxString::FromUTF8(g_txt_accept) + "\n");
    EXPECT_NE(window->accept_button->GetLabel(), "Accept\n");
    const wxImage german = capture(window, "main_window_after_run_german");
    EXPECT_GT(distinct_colours(german), 4u);
    EXPECT_FALSE(same_pixels(english, german)) << "the picture shows the German captions";
    set_language_by_name("English");
}

// Regression: a plate drawn with a disc inside its cut-out (a hole inside
// its hole) was never placed from the window either: Start placed 0 of 2
// and blamed the stock. Both plates are placed and nothing is said; the
// diagram is captured to be looked at.
TEST_F(RunControlTest, APlateWithADiscInsideItsCutOutIsPlacedFromTheWindow)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    ASSERT_TRUE(load_batch_project("plate_with_a_disc_inside_its_cut_out.xml"));
    g_optimizer->parts->items[0].color = 0x3080C0;
    show_lists_in_grids();

    run_grids();

    EXPECT_TRUE(messages.messages().empty()) << "both plates placed: no message";
    int32_t placed = 0;
    for (int32_t s = 0; s < g_optimizer->results_nest->count; ++s)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(g_optimizer->results_nest->item_at(s));
        for (int32_t p = 0; p < sheet.num_pieces; ++p)
        {
            placed += sheet.quantity;
            EXPECT_EQ(sheet.pieces[p].num_holes, 2);
        }
    }
    EXPECT_EQ(placed, 2);
    EXPECT_TRUE(capture(window, "main_window_plate_with_a_disc_inside_its_cut_out").IsOk());
}

// A part the nesting cannot take is named in the run's message by its row,
// with why: one larger than every board, a plate whose disc reaches out of
// its cut-out. The box is captured as the user sees it.
TEST_F(RunControlTest, APartTheNestingCannotTakeIsNamedInTheMessageBox)
{
    ASSERT_TRUE(show_painted(make_window()));
    ASSERT_TRUE(load_batch_project("plate_with_a_disc_inside_its_cut_out.xml"));
    t_part long_bar = g_optimizer->parts->items[0];
    long_bar.shape = t_shape_ref();
    long_bar.length = t_measure(1200);
    long_bar.width = t_measure(100);
    long_bar.quantity = 1;
    long_bar.label = "L";
    g_optimizer->parts->append(long_bar);
    t_part bad = g_optimizer->parts->items[0];
    bad.quantity = 1;
    bad.label = "X";
    t_shape* disc = static_cast<t_shape*>(bad.shape.shape->holes->tail->item);
    disc->circle->centre.x = 170;
    g_optimizer->parts->append(bad);
    show_lists_in_grids();
    t_message_boxes_on_screen boxes([this]() { return window; }, "parts_the_nesting_cannot_take");

    // No progress watch: it would answer the message box too.
    click_start();
    ASSERT_TRUE(wait_until([this]() { return run_over(); }, 180000));

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Info");
    EXPECT_EQ(boxes.boxes[0].text,
              wxString::FromUTF8(g_txt_not_all_pieces_have) +
                  "\nPIECES row # 2: " + wxString::FromUTF8(g_txt_part_larger_than_every_sheet) +
                  "\nPIECES row # 3: " + wxString::FromUTF8(g_txt_part_not_cut_as_drawn));
}

// Regression: a worktop 2801 x 600 that may turn, beside doors that fit, on
// boards 2800 x 2070 was left over with only the causes in the box. Its row
// is named as a part the nesting cannot take is; captured to
// captures/worktop_larger_than_every_board_1.png.
TEST_F(RunControlTest, AWorktopLargerThanEveryBoardIsNamedInTheMessageBox)
{
    ASSERT_TRUE(show_painted(make_window()));
    ASSERT_TRUE(load_batch_project("a_worktop_a_unit_longer_than_the_boards.xml"));
    show_lists_in_grids();
    t_message_boxes_on_screen boxes([this]() { return window; }, "worktop_larger_than_every_board");

    click_start();
    ASSERT_TRUE(wait_until([this]() { return run_over(); }, 180000));

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Info");
    EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_not_all_pieces_have) + "\nPIECES row # 2: " +
                                       wxString::FromUTF8(g_txt_part_larger_than_every_sheet));
}

// The same box in each language, for a run that left out four of five rows,
// one for each reason: the causes, then each row with why, all in the
// language chosen (the box puts the row's number after the language's words
// for PIECES and row); captured to
// captures/parts_the_nesting_cannot_take_<language>_1.png.
class RunOutcomeBoxTest : public RunControlTest, public ::testing::WithParamInterface<const char*>
{
  protected:
    void TearDown() override
    {
        set_language_by_name("English");
        RunControlTest::TearDown();
    }
};

TEST_P(RunOutcomeBoxTest, PartsTheNestingCannotTakeAreNamedInTheLanguage)
{
    const char* language = GetParam();
    // The window made in the language, as the start-up makes it.
    set_language_by_name(language);
    ASSERT_TRUE(show_painted(make_window()));
    for (int row = 0; row < 5; ++row)
        set_parts_row(row, "100", "50", "1");
    window->parts_grid->transfer_to_project(*g_optimizer->parts);
    set_stock_row(0, "2000", "1000", "1");
    window->stock_grid->transfer_to_project(*g_optimizer->stock);
    g_optimizer->outcome = t_run_outcome();
    g_optimizer->outcome.code = k_outcome_not_placed;
    add_part_left_out(g_optimizer->outcome, 1, k_left_out_too_large);
    add_part_left_out(g_optimizer->outcome, 2, k_left_out_outline);
    add_part_left_out(g_optimizer->outcome, 3, k_left_out_raster);
    add_part_left_out(g_optimizer->outcome, 4, k_left_out_unusable_sheets);
    t_message_boxes_on_screen boxes([this]() { return window; },
                                    std::string("parts_the_nesting_cannot_take_") + language);

    wxThreadEvent finished(EVT_NESTING_FINISHED);
    window->ProcessWindowEvent(finished);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Info");
    const wxString row = wxString::FromUTF8(g_txt_pieces) + " " + wxString::FromUTF8(g_txt_row);
    const wxString larger = wxString::FromUTF8(g_txt_part_larger_than_every_sheet);
    const wxString raster = wxString::FromUTF8(g_txt_part_beyond_raster);
    const wxString unusable = wxString::FromUTF8(g_txt_part_fits_unusable_sheets);
    EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_not_all_pieces_have) + "\n" + row +
                                       " # 2: " + larger + "\n" + row +
                                       " # 3: " + wxString::FromUTF8(g_txt_part_not_cut_as_drawn) + "\n" +
                                       row + " # 4: " + raster + "\n" + row + " # 5: " + unusable);
    if (std::string(language) != "English")
    {
        EXPECT_NE(larger, "This part is larger than every sheet") << "the reasons read in the language";
        EXPECT_NE(raster,
                  "This part, or every sheet it fits, is too large to nest at this resolution: choose a "
                  "coarser resolution")
            << "the reasons read in the language";
        EXPECT_NE(unusable, "The outlines of every sheet this part fits cannot be cut as drawn")
            << "the reasons read in the language";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, RunOutcomeBoxTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

// The worker hands its progress to the window as a count that the window
// reads on its own timer, not as an event per report: a run of hundreds of
// reports queues one event from its thread in all, the finished one, and
// the gauge still moves. Every report comes before that event, and the
// window has taken the last of them when it handles it.
TEST_F(RunControlTest, ProgressReachesTheWindowWithoutAnEventPerReport)
{
    t_held_run_window* held = make_held_window();
    ASSERT_TRUE(show_painted(held));
    t_run_event_counter events;
    t_message_script messages({});
    const uint32_t reports_before = progress_reports();

    run_sample(1);

    const uint32_t reports = progress_reports() - reports_before;
    EXPECT_GE(reports, 240u);
    EXPECT_EQ(held->queued_thread_events(), 1) << "only the finished event is queued";
    EXPECT_EQ(held->queued(EVT_NESTING_FINISHED), 1);
    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(events.reports_at_finished, progress_reports()) << "no report after the finished event";
    EXPECT_EQ(window->progress_seen, progress_reports()) << "the window took the last report";
    EXPECT_GE(g_layout_view.progress_counter, 1) << "the gauge moved";
    EXPECT_GT(g_optimizer->results_nest->count, 0);
}

// The window runs the job batch mode runs: the sample as a project file,
// opened by Project Open and run by Start, is written with its results as
// the built program in batch mode writes them for that file, byte for byte.
TEST_F(RunControlTest, TheWindowsResultsAreBatchModes)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    const std::string job = folder + "/job.xml";
    const std::string from_window = folder + "/window.xml";
    const std::string from_batch = folder + "/batch.xml";
    const t_project_sections every_section;
    g_optimizer->load_sample_true_shape_project();
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 2.0;
    ASSERT_TRUE(
        write_project(wxString::FromUTF8(job.c_str()), every_section, *g_optimizer, nullptr, nullptr));
    {
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }},
                                 {wxString::FromUTF8(job.c_str())});
        window->load_project();
        ASSERT_TRUE(answers.messages.empty());
    }

    run_grids();
    ASSERT_EQ(g_layout_view.result_state, 1);
    EXPECT_TRUE(messages.messages().empty()) << "every part placed";
    ASSERT_TRUE(write_project(wxString::FromUTF8(from_window.c_str()), every_section, *g_optimizer, nullptr,
                              nullptr));
    ASSERT_EQ(run_batch_mode(job, from_batch), 0);

    const std::string window_bytes = bytes_of(from_window);
    ASSERT_NE(window_bytes.find("<sheet_true_shape>"), std::string::npos) << "the window wrote its layouts";
    EXPECT_TRUE(window_bytes == bytes_of(from_batch)) << "compare " << from_window << " with " << from_batch;
}

// Regression: a project written in Latin-1 without an encoding declaration
// (3 doors "T\xFCr" of "Eiche ge\xF6lt", boards of "Buche ged\xE4mpft")
// opened in the window with its labels and materials empty: the doors were
// cut from the beech boards, where batch mode cut nothing. The window shows
// both materials, cuts no door, and writes the texts and results that batch
// mode writes for the file.
TEST_F(RunControlTest, TwoMaterialsNamedInLatin1AreNotCutFromEachOther)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    const std::string job = std::string(TEST_DATA_DIR) + "/encodings/two_materials_named_in_latin1.xml";
    const std::string from_window = folder + "/window.xml";
    const std::string from_batch = folder + "/batch.xml";
    {
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }},
                                 {wxString::FromUTF8(job.c_str())});
        window->load_project();
        ASSERT_TRUE(answers.messages.empty());
    }
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Label), wxString::FromUTF8("T\xC3\xBCr"));
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Material), wxString::FromUTF8("Eiche ge\xC3\xB6lt"));
    EXPECT_EQ(stock_cell(0, &t_stock_columns::Material), wxString::FromUTF8("Buche ged\xC3\xA4mpft"));

    run_grids();
    EXPECT_EQ(g_optimizer->results_2d->count, 0) << "no oak door cut from a beech board";
    EXPECT_EQ(g_optimizer->results_nest->count, 0) << "no oak door cut from a beech board";
    EXPECT_EQ(messages.messages().size(), 1u) << "the doors left over are told";
    const t_project_sections every_section;
    ASSERT_TRUE(write_project(wxString::FromUTF8(from_window.c_str()), every_section, *g_optimizer, nullptr,
                              nullptr));
    ASSERT_EQ(run_batch_mode(job, from_batch), 0);
    for (const std::string& written : {from_window, from_batch})
        expect_two_materials_kept_apart(written);
}

// Regression: a 30 x 90 slot drawn as a closed polyline whose lower end
// starts a hair below its axis came into the shape editor as 30 x 75, the
// bottom of its lower half circle left out of its box. The row took 30 x 75,
// and Start placed none of its copies and named no row, while batch mode on
// the saved project placed them. The row takes the outline's size, the
// window places every copy, and batch mode on the project the window saves
// lays them out alike: the same sheets with the same pieces, each turned and
// placed the same within 1e-9 (the window keeps the drawing's start angle
// of -3.8e-12 degrees, which the file holds as -0.000000).
TEST_F(RunControlTest, ASlotDrawnAHairBelowItsAxisTakesItsOutlinesSizeAndIsPlacedAsInBatchMode)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    const std::string from_window = folder + "/window.xml";
    const std::string from_batch = folder + "/batch.xml";
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 1.0;
    set_parts_row(0, "1", "1", "6");
    set_stock_row(0, "150", "200", "1");
    {
        const wxString drawing = wxString::FromUTF8(TEST_DATA_DIR) + "/dxf/a_slot_a_hair_below_its_axis.dxf";
        t_window_answers answers({},
                                 {[](wxDialog* dialog)
                                  {
                                      static_cast<t_manual_draw_shapes_window*>(dialog)->on_load();
                                      dialog->EndModal(wxID_OK);
                                  }},
                                 {drawing});
        window->edit_parts_shape_cell(0);
        ASSERT_EQ(answers.dialogs_shown, 1);
        ASSERT_EQ(answers.file_questions.size(), 1u);
    }
    EXPECT_TRUE(messages.messages().empty()) << "the drawing loads without a word";
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Length), "30");
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Width), "90");

    run_grids();
    ASSERT_EQ(g_layout_view.result_state, 1);
    EXPECT_TRUE(messages.messages().empty()) << "every copy placed: no message";
    const t_project_sections every_section;
    ASSERT_TRUE(write_project(wxString::FromUTF8(from_window.c_str()), every_section, *g_optimizer, nullptr,
                              nullptr));
    ASSERT_EQ(run_batch_mode(from_window, from_batch), 0);

    t_written_project window_run;
    t_written_project batch_run;
    ASSERT_EQ(window_run.read(from_window), 1);
    ASSERT_EQ(batch_run.read(from_batch), 1);
    ASSERT_EQ(window_run.nests.count, batch_run.nests.count);
    int32_t placed = 0;
    for (int32_t s = 0; s < window_run.nests.count; ++s)
    {
        const t_nest_sheet& ours = *static_cast<const t_nest_sheet*>(window_run.nests.item_at(s));
        const t_nest_sheet& theirs = *static_cast<const t_nest_sheet*>(batch_run.nests.item_at(s));
        ASSERT_EQ(ours.num_pieces, theirs.num_pieces);
        EXPECT_EQ(ours.quantity, theirs.quantity);
        placed += ours.quantity * ours.num_pieces;
        for (int32_t p = 0; p < ours.num_pieces; ++p)
            EXPECT_TRUE(ours.pieces[p].equals(theirs.pieces[p], 1e-9)) << "sheet " << s << ", piece " << p;
    }
    EXPECT_EQ(placed, 6);
}

// The worker of the run before as a Start meets it once that run's finished
// event is handled: in the window's slot, freeing the run's memory (up to a
// second or two for a hundred thousand parts), and gone, its slot emptied,
// once the test releases it. gone is set on its way out, before the slot is
// emptied. It gives up after a minute, so that a window that waits without
// letting the test's events through fails instead of hanging.
class t_freeing_worker : public t_nesting_thread
{
  public:
    // Starts one in window's slot; false when its thread did not start.
    static bool start_in(t_main_zarn_window& window, const std::atomic<bool>& release,
                         std::atomic<bool>& gone)
    {
        t_freeing_worker* worker = new t_freeing_worker(release, gone);
        {
            wxCriticalSectionLocker locker(window.thread_lock);
            window.worker_thread = worker;
        }
        if (worker->Run() == wxTHREAD_NO_ERROR)
            return true;
        delete worker;
        return false;
    }
    ~t_freeing_worker() override { gone = true; }

  protected:
    ExitCode Entry() override
    {
        for (int waited = 0; waited < 60000 && !release; ++waited)
            wxMilliSleep(1);
        return nullptr;
    }

  private:
    t_freeing_worker(const std::atomic<bool>& release_flag, std::atomic<bool>& gone_flag)
        : release(release_flag), gone(gone_flag)
    {
    }
    const std::atomic<bool>& release;
    std::atomic<bool>& gone;
};

// The workers Start launches while it lives, each noting whether the worker
// of the run before had gone by then (its gone flag); the launch goes on as
// Start's own would.
class t_launch_count
{
  public:
    explicit t_launch_count(const std::atomic<bool>& old_worker_gone)
    {
        state() = t_state{&old_worker_gone, 0, 0};
        previous = set_worker_starter(&launch);
    }
    ~t_launch_count() { set_worker_starter(previous); }
    t_launch_count(const t_launch_count&) = delete;
    t_launch_count& operator=(const t_launch_count&) = delete;

    int launched() const { return state().launched; }
    int launched_beside_the_old_worker() const { return state().beside; }

  private:
    struct t_state
    {
        const std::atomic<bool>* old_gone;
        int launched;
        int beside;
    };
    static t_state& state()
    {
        static t_state held{nullptr, 0, 0};
        return held;
    }
    static wxThreadError launch(wxThread& worker)
    {
        ++state().launched;
        if (!*state().old_gone)
            ++state().beside;
        return worker.Run();
    }
    t_worker_starter previous;
};

// A timer of 5 ms on the main thread that counts its ticks while the main
// window's Start waits for the last worker, and notes whether the progress
// dialog stood on the screen meanwhile; at the tick given it releases the
// waiting. A window that waited without letting events through would count
// none.
class t_waiting_heartbeat
{
  public:
    t_waiting_heartbeat(std::atomic<bool>& release_flag, int release_at)
        : release(release_flag), release_at_tick(release_at)
    {
        timer.Bind(wxEVT_TIMER, &t_waiting_heartbeat::on_tick, this);
        timer.Start(5);
    }
    ~t_waiting_heartbeat() { timer.Stop(); }
    t_waiting_heartbeat(const t_waiting_heartbeat&) = delete;
    t_waiting_heartbeat& operator=(const t_waiting_heartbeat&) = delete;

    int ticks = 0;
    bool dialog_shown = false;

  private:
    void on_tick(wxTimerEvent&)
    {
        if (g_main_window == nullptr || !g_main_window->worker_start_pending)
            return;
        ++ticks;
        dialog_shown = dialog_shown || (g_progress_dialog != nullptr && g_progress_dialog->IsShown());
        if (ticks >= release_at_tick)
            release = true;
    }

    std::atomic<bool>& release;
    const int release_at_tick;
    wxTimer timer;
};

// Ticks of the heartbeat a waiting Start lets through before the last
// worker goes.
constexpr int k_ticks_while_waiting = 10;

// Once its finished event is handled, the worker may still be freeing the
// run's memory. A press of Start then shows the run's dialog at once, lets
// the window answer meanwhile (a timer fires, the dialog stands), and starts
// the next run once the old worker has gone: never beside it, nor does it
// take the press for a Stop. The run that follows gives the results of the
// same job run in a window whose worker had gone, byte for byte.
TEST_F(RunControlTest, StartWhileTheLastWorkerFreesItsRunStartsTheNextOnceItHasGone)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    const t_project_sections every_section;
    load_sample_into_grids(1);
    run_grids();
    ASSERT_EQ(g_layout_view.result_state, 1);
    const std::string first_run = folder + "/first_run.xml";
    ASSERT_TRUE(
        write_project(wxString::FromUTF8(first_run.c_str()), every_section, *g_optimizer, nullptr, nullptr));

    std::atomic<bool> release(false);
    std::atomic<bool> gone(false);
    ASSERT_TRUE(t_freeing_worker::start_in(*window, release, gone));
    t_launch_count launches(gone);
    t_run_event_counter events;
    {
        t_waiting_heartbeat heartbeat(release, k_ticks_while_waiting);
        run_grids();
        EXPECT_GE(heartbeat.ticks, k_ticks_while_waiting) << "the window answered while Start waited";
        EXPECT_TRUE(heartbeat.dialog_shown) << "the run's dialog stood while Start waited";
    }
    EXPECT_TRUE(gone.load());
    EXPECT_EQ(launches.launched(), 1);
    EXPECT_EQ(launches.launched_beside_the_old_worker(), 0)
        << "the new run started once the old worker had gone";
    EXPECT_EQ(events.finished, 1);
    EXPECT_FALSE(window->worker_start_pending);
    ASSERT_EQ(g_layout_view.result_state, 1) << "the run was not stopped";
    const std::string second_run = folder + "/second_run.xml";
    ASSERT_TRUE(
        write_project(wxString::FromUTF8(second_run.c_str()), every_section, *g_optimizer, nullptr, nullptr));
    EXPECT_TRUE(bytes_of(first_run) == bytes_of(second_run))
        << "compare " << first_run << " with " << second_run;
}

// The progress dialog's modal loop does not run while it lives: ShowModal
// returns Cancel at once, so that Start returns with its run still waiting
// for the last worker and the test can act on the window from outside the
// dialog (a close from inside the dialog's loop would take the dialog down
// under its own ShowModal).
class t_progress_dialog_skipped : public wxModalDialogHook
{
  public:
    t_progress_dialog_skipped() { Register(); }
    ~t_progress_dialog_skipped() override { Unregister(); }

  protected:
    int Enter(wxDialog* dialog) override { return dialog == g_progress_dialog ? wxID_CANCEL : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// A start that waits for the last worker can be dropped: the dialog's Cancel
// takes it down and no run starts, and the window is as Start left it, ready
// for the next press; a close waits for the old worker and goes without
// starting one either.
TEST_F(RunControlTest, AStartThatWaitsForTheLastWorkerIsDroppedByCancelOrClose)
{
    enum t_drop
    {
        k_cancel_button,
        k_close_window
    };
    struct Case
    {
        const char* why;
        t_drop drop;
    };
    const std::vector<Case> cases = {
        {"the progress dialog's Cancel", k_cancel_button},
        {"the window closed while the old worker still frees its run", k_close_window},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(show_painted(make_window()));
        t_message_script messages({});
        load_sample_into_grids(1);
        std::atomic<bool> release(false);
        std::atomic<bool> gone(false);
        ASSERT_TRUE(t_freeing_worker::start_in(*window, release, gone));
        t_launch_count launches(gone);
        t_run_event_counter events;

        if (c.drop == k_cancel_button)
        {
            bool waited = false;
            {
                t_progress_watch watch(
                    [&](wxDialog* dialog)
                    {
                        waited = window->worker_start_pending;
                        wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
                        ASSERT_NE(cancel, nullptr);
                        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                        click.SetEventObject(cancel);
                        cancel->GetEventHandler()->ProcessEvent(click);
                    });
                window->start();
            }
            EXPECT_TRUE(waited);
            EXPECT_FALSE(g_progress_dialog->IsShown());
            EXPECT_FALSE(window->run_going);
            EXPECT_FALSE(window->worker_start_pending);
            release = true;
            ASSERT_TRUE(wait_until([this]() { return run_over(); }));
            EXPECT_TRUE(run_events_until([&]() { return gone.load(); }));
            EXPECT_EQ(launches.launched(), 0) << "no run started";
            EXPECT_EQ(g_layout_view.result_state, 0);
            EXPECT_EQ(g_optimizer->results_nest->count, 0);
            // The next press runs as ever.
            run_grids();
            EXPECT_EQ(launches.launched(), 1);
            EXPECT_EQ(events.finished, 1);
            EXPECT_EQ(g_layout_view.result_state, 1);
            window->Close();
        }
        else
        {
            {
                t_progress_dialog_skipped skipped;
                window->start();
            }
            ASSERT_TRUE(window->worker_start_pending);
            std::thread releases(
                [&release]()
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    release = true;
                });
            window->Close();
            releases.join();
            EXPECT_TRUE(gone.load()) << "the close waited for the old worker";
            EXPECT_EQ(launches.launched(), 0) << "no run started";
            EXPECT_EQ(events.finished, 0);
        }
        pump_events();
        EXPECT_EQ(g_main_window, nullptr);
        window = nullptr;
    }
}

TEST_F(RunControlTest, StartDuringARunStopsItWithOneFinishedEvent)
{
    t_held_run_window* held = make_held_window();
    ASSERT_TRUE(show_painted(held));
    t_run_event_counter events;
    t_message_script messages({});
    t_run_hold hold(*held, 0);

    run_sample(100,
               [&](wxDialog*)
               {
                   ASSERT_TRUE(wait_until([&]() { return hold.reached(); }));
                   ASSERT_TRUE(g_optimizer->is_running());
                   window->start();
               });

    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(g_optimizer->stop_requested, 1);
    EXPECT_FALSE(g_optimizer->is_running());
}

// While the worker goes, its results are still being written: Accept must
// change neither grid nor the library, whatever the result state says. The
// progress dialog of the run is captured meanwhile. The run is held until
// Accept has been pressed: on a loaded machine the sample's run ended while
// the dialog was still being captured, and Accept then found no run going.
TEST_F(RunControlTest, AcceptIsRefusedWhileARunGoes)
{
    struct Case
    {
        const char* why;
        int32_t result_state; // as Accept finds it
    };
    const std::vector<Case> cases = {
        {"as Start leaves it: nothing to accept", 0},
        {"a state that would allow it, the worker still going", 1},
    };
    t_held_run_window* held = make_held_window();
    ASSERT_TRUE(show_painted(held));
    t_message_script messages({});
    const std::string library = folder + "/stock.xml";
    size_t dialog_colours = 0;
    bool accept_enabled = true;
    t_run_hold hold(*held, k_reports_for_the_gauge);

    run_sample(100,
               [&](wxDialog* dialog)
               {
                   ASSERT_TRUE(wait_until([&]() { return hold.reached(); }));
                   // The window's look at the progress has found the reports
                   // let through.
                   ASSERT_TRUE(wait_until([this]() { return window->progress_seen == progress_reports(); }));
                   ASSERT_GE(g_layout_view.progress_counter, 1);
                   dialog_colours = distinct_colours(capture(dialog, "progress_dialog_during_run"));
                   accept_enabled = window->accept_button->IsEnabled();
                   const std::vector<wxString> parts_before = parts_quantities();
                   const std::vector<wxString> stock_before = stock_quantities();
                   for (const Case& c : cases)
                   {
                       SCOPED_TRACE(c.why);
                       g_layout_view.result_state = c.result_state;
                       wxCommandEvent click(wxEVT_BUTTON, window->accept_button->GetId());
                       click.SetEventObject(window->accept_button);
                       window->accept_button->GetEventHandler()->ProcessEvent(click);

                       EXPECT_TRUE(g_optimizer->is_running()) << "the held run went on";
                       EXPECT_EQ(g_layout_view.result_state, c.result_state);
                       EXPECT_EQ(parts_quantities(), parts_before);
                       EXPECT_EQ(stock_quantities(), stock_before);
                       EXPECT_FALSE(exists(library));
                       EXPECT_EQ(files_in(folder + "/backup"), 0u);
                   }
                   g_layout_view.result_state = 0;
                   window->start();
               });

    EXPECT_GT(dialog_colours, 2u) << "the dialog shows its gauge and button";
    EXPECT_FALSE(accept_enabled);
    EXPECT_EQ(g_layout_view.result_state, g_optimizer->results_nest->count > 0 ? 1 : 0)
        << "once the run is over, its results can be accepted";
}

TEST_F(RunControlTest, CancelStopsEarlyAndListsTheBestResultsSoFar)
{
    t_held_run_window* held = make_held_window();
    ASSERT_TRUE(show_painted(held));
    t_run_event_counter events;
    t_message_script messages({});
    // Held past the outlines' preparation until the Cancel stops it.
    t_run_hold hold(*held, k_reports_past_preparation);

    run_sample(100,
               [&](wxDialog* dialog)
               {
                   ASSERT_TRUE(wait_until([&]() { return hold.reached(); }, 150000));
                   wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
                   ASSERT_NE(cancel, nullptr);
                   wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                   click.SetEventObject(cancel);
                   cancel->GetEventHandler()->ProcessEvent(click);
               });

    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(g_optimizer->stop_requested, 1);
    ASSERT_GT(g_optimizer->results_nest->count, 0) << "the best layout so far is kept";
    EXPECT_EQ(result_entries().size(), static_cast<size_t>(g_optimizer->results_nest->count));
    EXPECT_EQ(g_layout_view.result_state, 1);
    EXPECT_TRUE(window->accept_button->IsEnabled());
}

// Between the worker's end and the handling of its finished event, Start
// must still be Stop: a new run would have the old event close its dialog
// and list results its worker is still writing.
TEST_F(RunControlTest, StartWhileTheFinishedEventIsQueuedOnlyStops)
{
    t_held_run_window* held = make_held_window();
    ASSERT_TRUE(show_painted(held));
    t_run_event_counter events;
    t_message_script messages({});
    bool worker_ended = false;
    // Past the outlines' preparation, so that the stopped run keeps a layout;
    // held there until the stop below.
    t_run_hold hold(*held, k_reports_past_preparation);

    run_sample(100,
               [&](wxDialog*)
               {
                   ASSERT_TRUE(wait_until([&]() { return hold.reached(); }, 150000));
                   // From here nothing is pumped, so the finished event stays queued.
                   g_optimizer->stop();
                   worker_ended = worker_ended_unseen();
                   EXPECT_TRUE(window->run_going);
                   window->start();
               });

    ASSERT_TRUE(worker_ended);
    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(g_optimizer->stop_requested, 1);
    ASSERT_GT(g_optimizer->results_nest->count, 0) << "the stopped run's layout stays";
    EXPECT_EQ(result_entries().size(), static_cast<size_t>(g_optimizer->results_nest->count));
    EXPECT_EQ(g_layout_view.result_state, 1);
}

// A worker that does not start would never send its finished event: the
// window must not wait for it, neither behind the progress dialog nor at
// closing.
TEST_F(RunControlTest, AWorkerThatDoesNotStartIsLoggedAndForgotten)
{
    ASSERT_TRUE(show_painted(make_window()));
    load_sample_into_grids(1);
    const t_worker_starter previous = set_worker_starter(&fail_to_start);
    t_log_catcher log;
    t_progress_watch watch(t_progress_watch::t_action(), 5000);
    t_message_script messages({});

    window->start();

    set_worker_starter(previous);
    EXPECT_EQ(watch.shown, 0) << "no progress dialog";
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Can't create the analyzer!");
    {
        wxCriticalSectionLocker locker(window->thread_lock);
        EXPECT_EQ(window->worker_thread, nullptr);
    }
    window->Close();
    pump_events();
    EXPECT_EQ(g_main_window, nullptr) << "the close did not wait";
}

TEST_F(RunControlTest, TheOutcomeIsReportedAsInformation)
{
    struct Case
    {
        const char* why;
        int32_t code;
        wxString text; // empty: no message
        bool rows_red;
        int32_t left_out_row = -1; // a row the nesting could not take, larger than every sheet
    };
    const t_measure half(int64_t{1}, int64_t{2}, 0.0);
    const std::unique_ptr<char[]> half_text(half.to_text());
    const std::vector<Case> cases = {
        {"8: the text and the value", k_outcome_out_of_range,
         "The number is too big or it has too many digits after the decimal separator!: " +
             wxString::FromUTF8(half_text.get()),
         false},
        {"9: the text, then the unplaced rows turn red", k_outcome_not_placed,
         wxString::FromUTF8(g_txt_not_all_pieces_have), true},
        {"9 with a part the nesting could not take: named by its row, with why", k_outcome_not_placed,
         wxString::FromUTF8(g_txt_not_all_pieces_have) +
             "\nPIECES row # 2: This part is larger than every sheet",
         true, 1},
        {"10: the rows of the two kinds of value, by the lists' current counts", k_outcome_mixed_numbers,
         "You cannot mix fractional values with real values! PIECES row # 3=2.500000 STOCK row # 1=" +
             wxString::FromUTF8(half_text.get()) + " ",
         false},
        {"0: nothing to say", k_outcome_done, "", false},
    };
    make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        window->parts_grid->clear_rows();
        for (int row = 0; row < 3; ++row)
            set_parts_row(row, "100", "50", "2");
        window->parts_grid->transfer_to_project(*g_optimizer->parts);
        set_stock_row(0, "2000", "1000", "1");
        set_stock_row(1, "2000", "1000", "1");
        window->stock_grid->transfer_to_project(*g_optimizer->stock);
        g_optimizer->outcome = t_run_outcome();
        g_optimizer->outcome.code = c.code;
        g_optimizer->outcome.items[0] = 2;
        g_optimizer->outcome.items[1] = 3;
        g_optimizer->outcome.values[0] = half;
        g_optimizer->outcome.reals[0] = 2.5;
        if (c.left_out_row >= 0)
            add_part_left_out(g_optimizer->outcome, c.left_out_row, k_left_out_too_large);
        t_message_script messages({});

        wxThreadEvent finished(EVT_NESTING_FINISHED);
        window->ProcessWindowEvent(finished);

        if (c.text.empty())
        {
            EXPECT_TRUE(messages.messages().empty());
        }
        else
        {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, c.text);
            EXPECT_EQ(messages.messages()[0].caption, "Info");
            EXPECT_EQ(messages.messages()[0].style, wxOK | wxICON_INFORMATION);
        }
        EXPECT_EQ(window->parts_grid->GetCellTextColour(0, g_interface_store.columns.parts[0].Length) ==
                      *wxRED,
                  c.rows_red);
        EXPECT_EQ(g_layout_view.result_state, 0) << "no results to accept";
        EXPECT_FALSE(window->accept_button->IsEnabled());
    }
}

// Accept takes the run's pieces and sheets off both lists and stores the
// stock library; Undo Accept stores the accepted stock once more, then
// brings the earlier lists back, which the next save (here the close)
// stores.
TEST_F(RunControlTest, AcceptAndUndoAcceptMoveBothGridsAndTheLibrary)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    run_sample(1);
    ASSERT_EQ(g_layout_view.result_state, 1);
    const t_fixed_clock clock(2022, 1, 5, 9, 3, 7, true);
    const std::string library = folder + "/stock.xml";
    const std::string backups = folder + "/backup";
    const std::vector<wxString> parts_before = parts_quantities();
    const std::vector<wxString> stock_before = stock_quantities();
    ASSERT_EQ(files_in(backups), 0u);

    wxCommandEvent click(wxEVT_BUTTON);
    window->on_accept(click);

    EXPECT_EQ(g_layout_view.result_state, 2);
    EXPECT_EQ(window->accept_button->GetLabel(), "Undo Accept\n");
    EXPECT_TRUE(window->accept_button->IsEnabled());
    EXPECT_NE(parts_quantities(), parts_before) << "placed pieces are taken off";
    const std::vector<wxString> stock_accepted = stock_quantities();
    EXPECT_NE(stock_accepted, stock_before) << "used sheets are taken off";
    EXPECT_EQ(stored_quantities(library), stock_accepted);
    EXPECT_EQ(files_in(backups), 1u);

    window->on_accept(click);

    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(window->accept_button->GetLabel(), "Accept\n");
    EXPECT_FALSE(window->accept_button->IsEnabled());
    EXPECT_EQ(parts_quantities(), parts_before);
    EXPECT_EQ(stock_quantities(), stock_before);
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_EQ(stored_quantities(library), stock_accepted)
        << "the undo stores the accepted stock before restoring";
    EXPECT_EQ(files_in(backups), 2u);

    window->parts_grid->modified = 0;
    window->Close();
    pump_events();
    EXPECT_EQ(stored_quantities(library), stock_before) << "closing stores the restored stock";
}

// Regression: two stock rows of one board (two deliveries, priced 10 and
// 12) gave one true-shape layout of quantity 2 booked to the first row:
// Accept left that row at -1 and the second at 1 although its board was cut,
// and stored the library so. Each board is booked to its own row: the real
// Accept button uses both rows up, in the grid and in the stored library,
// and leaves a row of another material as it was; Undo Accept brings both
// back.
TEST_F(RunControlTest, AcceptUsesUpEachOfTwoStockRowsOfOneBoard)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    t_shape_with_holes* disc = new t_shape_with_holes();
    disc->main_shape->circle = new t_circle(100, 100, 100);
    disc->update_bounding_boxes();
    t_part discs;
    discs.shape.shape = disc;
    discs.length = t_measure(200);
    discs.width = t_measure(200);
    discs.quantity = 4;
    discs.rotation_step = 0;
    discs.material = "steel";
    t_parts_list parts;
    parts.append(discs);
    t_stock_list stock;
    for (double price : {10.0, 12.0})
    {
        t_stock_item board;
        board.length = t_measure(500);
        board.width = t_measure(250);
        board.quantity = 1;
        board.price = price;
        board.material = "steel";
        stock.append(board);
    }
    t_stock_item spare;
    spare.length = t_measure(900);
    spare.width = t_measure(900);
    spare.quantity = 3;
    spare.material = "spare";
    stock.append(spare);
    window->parts_grid->clear_rows();
    window->parts_grid->load_list(parts);
    window->stock_grid->clear_rows();
    window->stock_grid->load_list(stock);
    run_grids();
    ASSERT_EQ(g_layout_view.result_state, 1);
    EXPECT_TRUE(messages.messages().empty()) << "every disc was placed";
    const std::string library = folder + "/stock.xml";
    const std::vector<wxString> stock_before = stock_quantities();
    ASSERT_EQ(stock_before, (std::vector<wxString>{"1", "1", "3"}));
    const auto press_accept = [this]()
    {
        wxCommandEvent press(wxEVT_BUTTON, window->accept_button->GetId());
        press.SetEventObject(window->accept_button);
        window->accept_button->GetEventHandler()->ProcessEvent(press);
    };

    press_accept();

    ASSERT_EQ(g_layout_view.result_state, 2);
    EXPECT_EQ(stock_quantities(), (std::vector<wxString>{"3"})) << "both boards were cut";
    EXPECT_EQ(stored_quantities(library), (std::vector<wxString>{"3"}));
    EXPECT_TRUE(parts_quantities().empty()) << "every disc was booked";

    press_accept();

    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(stock_quantities(), stock_before);
    EXPECT_EQ(stock_cell(0, &t_stock_columns::Price), "10");
    EXPECT_EQ(stock_cell(1, &t_stock_columns::Price), "12");
    EXPECT_EQ(parts_quantities(), (std::vector<wxString>{"4"}));
}

// A paste after a run left its result to accept; a Project Save then took
// the pasted rows into the lists, and Accept took the result's sheets off
// them by row number and wrote the library so. The paste now ends the
// result as typing does: Accept does nothing and the rows stay as pasted.
TEST_F(RunControlTest, APasteAfterARunLeavesNoResultToTakeOffThePastedRows)
{
    ASSERT_TRUE(show_painted(make_window()));
    {
        t_message_script messages({});
        run_sample(1);
    }
    ASSERT_EQ(g_layout_view.result_state, 1);
    ASSERT_TRUE(window->accept_button->IsEnabled());
    const t_parts_columns& pcs = g_interface_store.columns.parts[0];
    const t_stock_columns& scs = g_interface_store.columns.stock[0];
    const int first_free = static_cast<int>(stock_quantities().size());
    // As copied from a spreadsheet: cells split by tabs, Windows line ends.
    const auto paste = [this](wxGrid* grid, int row, int column, const char* text, int menu_id)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        grid->SetGridCursor(row, column);
        wxCommandEvent command(wxEVT_MENU, menu_id);
        window->GetEventHandler()->ProcessEvent(command);
    };
    paste(window->parts_grid, 1, pcs.Quantity, "9\r\n", 1014);
    paste(window->stock_grid, 0, scs.Quantity, "7\r\n", 1016);
    paste(window->stock_grid, first_free, scs.Length, "2000\t1000\t2\r\n", 1016);
    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());
    const std::vector<wxString> parts_pasted = parts_quantities();
    const std::vector<wxString> stock_pasted = stock_quantities();
    ASSERT_EQ(parts_pasted[1], "9");
    ASSERT_EQ(stock_pasted[0], "7");
    ASSERT_EQ(stock_pasted.back(), "2");
    ASSERT_NE(window->save_files_dialog, nullptr);
    {
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }},
                                 {wxString::FromUTF8((folder + "/saved.xml").c_str())});
        window->save_project();
        EXPECT_TRUE(answers.messages.empty());
    }
    ASSERT_EQ(g_optimizer->stock->count, static_cast<int32_t>(stock_pasted.size()))
        << "the save took the rows";

    wxCommandEvent click(wxEVT_BUTTON);
    window->on_accept(click);

    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(parts_quantities(), parts_pasted);
    EXPECT_EQ(stock_quantities(), stock_pasted);
    for (int32_t i = 0; i < g_optimizer->stock->count; ++i)
        EXPECT_EQ(wxString() << g_optimizer->stock->items[i].quantity, stock_pasted[i]) << "stock row " << i;
    EXPECT_FALSE(exists(folder + "/stock.xml")) << "Accept wrote no library";
    EXPECT_EQ(files_in(folder + "/backup"), 0u);
}

TEST_F(RunControlTest, AcceptDoesNothingWithoutARunsResult)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    run_sample(1);
    // As after loading results from a project file.
    g_layout_view.result_state = 0;
    const std::vector<wxString> parts_before = parts_quantities();

    wxCommandEvent click(wxEVT_BUTTON);
    window->on_accept(click);

    EXPECT_EQ(g_layout_view.result_state, 0);
    EXPECT_EQ(parts_quantities(), parts_before);
    EXPECT_FALSE(exists(folder + "/stock.xml"));
    EXPECT_EQ(files_in(folder + "/backup"), 0u);
}

// Whatever the order of the run's end and the dialog's modal loop, the run's
// end closes the dialog and lists the results. The dialog stayed up over a
// finished run when the finished event came before its loop ran.
TEST_F(RunControlTest, ARunOverBeforeTheDialogsLoopStillClosesItAndListsTheResults)
{
    struct Case
    {
        const char* why;
        t_worker_starter starter;
        t_progress_watch::t_action before_loop;
    };
    const std::vector<Case> cases = {
        {"the run ends and its end is handled before the dialog is shown", &run_to_its_end,
         t_progress_watch::t_action()},
        {"the run ends and its end is handled while the dialog is being shown", nullptr,
         [](wxDialog*)
         {
             if (worker_ended_unseen())
                 wxTheApp->ProcessPendingEvents();
         }},
    };
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        window->clear_results();
        load_sample_into_grids(1);
        const t_worker_starter previous = set_worker_starter(c.starter);
        t_run_event_counter events;
        {
            t_progress_watch watch(t_progress_watch::t_action(), 120000, c.before_loop);
            window->start();
            EXPECT_EQ(watch.shown, 1);
            EXPECT_FALSE(watch.guard_fired) << "the dialog stayed up over the finished run";
        }
        set_worker_starter(previous);
        EXPECT_EQ(events.finished, 1);
        EXPECT_TRUE(run_over());
        EXPECT_GT(g_optimizer->results_nest->count, 0);
        EXPECT_EQ(result_entries().size(), static_cast<size_t>(g_optimizer->results_nest->count));
        EXPECT_EQ(g_layout_view.result_state, 1);
    }
}

// The progress dialog opens centred over the main window after a change of
// language as without one, whether the dialog was made by a run before the
// change or only after it. Made after any other dialog had been shown (here
// the Interface dialog of the change), it opened at the screen's top-left
// corner.
TEST_F(RunControlTest, TheProgressDialogOpensInOnePlaceWithOrWithoutALanguageChange)
{
    // Maximised, as the program shows it.
    t_held_run_window* held = make_held_window();
    held->Show();
    window->Maximize();
    wait_until_maximised(window);
    t_message_script messages({});
    // Where the dialog of a run shows, once shown and painted; the run is
    // held until then and stopped.
    const auto shown_place = [this, held]()
    {
        wxRect place;
        t_run_hold hold(*held, 0);
        run_sample(100,
                   [&](wxDialog* dialog)
                   {
                       if (wait_until_painted(dialog))
                           place = dialog->GetScreenRect();
                       window->start();
                   });
        return place;
    };

    const wxRect without = shown_place();
    ASSERT_FALSE(without.IsEmpty());
    // Within a title bar's height: the toolkit does not know the dialog's
    // frame before it has been shown.
    const wxRect frame = window->GetScreenRect();
    EXPECT_NEAR(without.x + without.width / 2, frame.x + frame.width / 2, 4) << "centred over the window";
    EXPECT_NEAR(without.y + without.height / 2, frame.y + frame.height / 2, 30);
    g_progress_dialog->Destroy();
    pump_events();
    ASSERT_EQ(g_progress_dialog, nullptr);

    {
        // The Interface dialog's OK with another language.
        t_window_answers answers({}, {[](wxDialog* dialog)
                                      {
                                          t_interface_settings_window* settings =
                                              static_cast<t_interface_settings_window*>(dialog);
                                          const int german = settings->language_combo->FindString("German");
                                          ASSERT_NE(german, wxNOT_FOUND);
                                          settings->language_combo->SetSelection(german);
                                          press_button(dialog, wxID_OK);
                                      }});
        wxCommandEvent click(wxEVT_BUTTON, window->interface_button->GetId());
        click.SetEventObject(window->interface_button);
        window->interface_button->GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(answers.dialogs_shown, 1);
    }
    EXPECT_STRNE(g_txt_project, "Project") << "the texts are German now";
    pump_events();

    EXPECT_EQ(shown_place(), without) << "a dialog first made after the change";
    EXPECT_EQ(shown_place(), without) << "the same dialog shown again";
    set_language_by_name("English");
}

TEST_F(RunControlTest, ClearResultsEmptiesTheStripAndWhitensTheDiagram)
{
    ASSERT_TRUE(show_painted(make_window()));
    t_message_script messages({});
    run_sample(1);
    ASSERT_FALSE(result_entries().empty());
    ASSERT_TRUE(g_layout_view.current_nest_sheet != nullptr || g_layout_view.current_sheet != nullptr);

    window->clear_results();

    EXPECT_TRUE(result_entries().empty());
    EXPECT_EQ(g_layout_view.current_nest_sheet, nullptr);
    EXPECT_EQ(g_layout_view.current_sheet, nullptr);
    EXPECT_EQ(g_optimizer->results_nest->count, 0);
    // The panel's border stays; everything inside it is white. The frame's
    // rounded corners shade a pixel or two beyond its 3-pixel edge, so the
    // check starts 5 pixels in.
    ASSERT_GT(window->diagram_panel->GetScreenRect().width, 10);
    const wxImage image = grab_painted_window(window->diagram_panel);
    ASSERT_TRUE(image.IsOk());
    constexpr int border = 5;
    std::string first_other;
    for (int y = border; y < image.GetHeight() - border && first_other.empty(); ++y)
        for (int x = border; x < image.GetWidth() - border && first_other.empty(); ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                first_other = "(" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                              std::to_string(image.GetWidth()) + " x " + std::to_string(image.GetHeight()) +
                              " is " + std::to_string(image.GetRed(x, y)) + "/" +
                              std::to_string(image.GetGreen(x, y)) + "/" +
                              std::to_string(image.GetBlue(x, y));
    EXPECT_EQ(first_other, "") << "a pixel inside the cleared diagram is not white";
}

} // namespace
