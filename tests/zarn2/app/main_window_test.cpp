#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"

#include "app_test_support.h"
#include "window_globals.h"

#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/splitter.h>

#include <string>
#include <vector>

namespace
{

// The grids read their number formats from a technical parameters record.
const t_technical_parameters grid_parameters;

// A main window on its own, with the controller and the layout record the
// start-up would have made; the record keeps its zero values here (no
// column maps or layout defaults are set up).
class MainWindowTest : public WindowGlobalsTest
{
  protected:
    void SetUp() override
    {
        set_language_by_name("English");
        g_optimizer = new t_optimizer();
        g_interface_layout = new t_interface_layout();
        g_interface_store.layout = g_interface_layout;
    }

    t_main_zarn_window* make_window()
    {
        g_main_window = new t_main_zarn_window("Zarnline", wxPoint(50, 50), wxSize(450, 340));
        return g_main_window;
    }
};

TEST_F(MainWindowTest, CloseAsksAboutChangedPartsAndOnlyCancelKeepsTheWindow)
{
    struct Case
    {
        const char* why;
        bool parts_modified;
        int answer;
        bool asked;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"parts not changed: nothing is asked", false, wxOK, false, true},
        {"Cancel keeps the window open", true, wxCANCEL, true, false},
        {"No closes without saving", true, wxNO, true, true},
        {"Yes saves and closes", true, wxYES, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_main_zarn_window* window = make_window();
        window->parts_grid = new t_parts_grid(window, g_interface_store, grid_parameters);
        window->parts_grid->modified = c.parts_modified ? 1 : 0;
        t_message_script messages({c.answer});
        // Yes writes the parts list to its file without asking for one.
        g_app_paths.parts_file = wxString::FromUTF8((fresh_test_folder("parts") + "/parts.xml").c_str());

        // The Exit command closes through the same handler as the frame's close box.
        wxCommandEvent exit_command(wxEVT_MENU, wxID_EXIT);
        window->ProcessWindowEvent(exit_command);
        pump_events();

        ASSERT_EQ(messages.messages().size(), c.asked ? 1u : 0u);
        if (c.asked)
        {
            EXPECT_EQ(messages.messages()[0].text, "Do you want to save the parts?");
            EXPECT_EQ(messages.messages()[0].caption, "info");
            EXPECT_EQ(messages.messages()[0].style, wxYES_NO | wxCANCEL);
        }
        EXPECT_EQ(g_main_window == nullptr, c.closes);
        if (!c.closes)
        {
            EXPECT_FALSE(window->closing);
            EXPECT_NE(g_layout_editor, nullptr) << "nothing of the close has happened";
            window->parts_grid->modified = 0;
            window->Close();
            pump_events();
            EXPECT_EQ(g_main_window, nullptr);
        }
        else
        {
            EXPECT_EQ(g_layout_editor, nullptr) << "the close deletes the layout editor";
        }
    }
}

TEST_F(MainWindowTest, ACloseTheSystemForcesGoesOnAfterCancel)
{
    t_main_zarn_window* window = make_window();
    window->parts_grid = new t_parts_grid(window, g_interface_store, grid_parameters);
    window->parts_grid->modified = 1;
    t_message_script messages({wxCANCEL});
    window->Close(true);
    pump_events();
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(g_main_window, nullptr);
}

// The worker of a long run still going when the window closes: the close
// returns only once the worker has gone, and the finished event it queued on
// its way out finds a closing window and does nothing.
TEST_F(MainWindowTest, CloseDuringARunReturnsOnlyAfterTheWorkerHasGone)
{
    t_main_zarn_window* window = make_window();
    // The true-shape sample at a high level runs far longer than the test.
    g_optimizer->load_sample_true_shape_project();
    for (int32_t i = 0; i < g_optimizer->parts->count; ++i)
        g_optimizer->parts->items[i].row_index = i;
    for (int32_t i = 0; i < g_optimizer->stock->count; ++i)
        g_optimizer->stock->items[i].row_index = i;
    g_optimizer->parameters->true_shape.optimization_level = 1000;
    t_nesting_thread* worker = new t_nesting_thread();
    worker->owner = window;
    {
        wxCriticalSectionLocker locker(window->thread_lock);
        window->worker_thread = worker;
    }
    ASSERT_EQ(worker->Run(), wxTHREAD_NO_ERROR);
    // On a busy machine the worker may wait seconds for a processor.
    for (int i = 0; i < 6000 && !g_optimizer->is_running(); ++i)
        wxMilliSleep(10);
    ASSERT_TRUE(g_optimizer->is_running());
    t_message_script messages({});

    window->Close();

    {
        wxCriticalSectionLocker locker(window->thread_lock);
        EXPECT_EQ(window->worker_thread, nullptr);
    }
    EXPECT_FALSE(g_optimizer->is_running());
    EXPECT_TRUE(window->closing);
    pump_events();
    EXPECT_EQ(g_main_window, nullptr);
}

// A stand-in for a maximised frame, whose size events the test sends itself.
class t_maximised_window : public t_main_zarn_window
{
  public:
    t_maximised_window() : t_main_zarn_window("Zarnline", wxPoint(50, 50), wxSize(900, 700)) {}
    bool IsMaximized() const override { return true; }
};

wxSplitterWindow* make_split(wxWindow* parent, bool vertical)
{
    wxSplitterWindow* splitter = new wxSplitterWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
    wxPanel* first = new wxPanel(splitter);
    wxPanel* second = new wxPanel(splitter);
    if (vertical)
        splitter->SplitVertically(first, second, 50);
    else
        splitter->SplitHorizontally(first, second, 50);
    return splitter;
}

TEST_F(MainWindowTest, StoredSashesAreAppliedOnceTheMaximisedFrameHasBeenShown)
{
    struct Case
    {
        const char* why;
        uint8_t two_panels;
    };
    const std::vector<Case> cases = {
        {"side by side: both sashes", 0},
        {"tabbed: the data side's width is left alone", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_sashes_applied = 0;
        g_interface_layout->two_panels = c.two_panels;
        g_interface_layout->BasicDataWidth = 420;
        g_interface_layout->PartsPanelHeight = 310;
        t_maximised_window* window = new t_maximised_window();
        g_main_window = window;
        window->main_splitter = make_split(window, true);
        window->data_splitter = make_split(window, false);

        // Before the first show has given the controls their captions, a
        // size applies nothing: a width raised to what the controls need
        // would be raised for the wrong captions.
        wxSizeEvent before_show(wxSize(900, 700));
        before_show.SetEventObject(window);
        window->ProcessWindowEvent(before_show);
        EXPECT_EQ(window->data_splitter->GetSashPosition(), 50);
        EXPECT_EQ(g_sashes_applied, 0);

        wxShowEvent shown(window->GetId(), true);
        shown.SetEventObject(window);
        window->ProcessWindowEvent(shown);
        wxSizeEvent first_size(wxSize(900, 700));
        first_size.SetEventObject(window);
        window->ProcessWindowEvent(first_size);
        EXPECT_EQ(window->data_splitter->GetSashPosition(), 310);
        if (c.two_panels == 0)
            EXPECT_EQ(window->main_splitter->GetSashPosition(), 420);
        else
            EXPECT_FALSE(window->main_splitter->IsSplit()) << "the panels are in tabs";
        EXPECT_EQ(g_interface_layout->BasicDataWidth, 420);
        EXPECT_EQ(g_sashes_applied, 1);

        // What the user drags afterwards stays.
        window->data_splitter->SetSashPosition(200);
        wxSizeEvent later_size(wxSize(900, 700));
        later_size.SetEventObject(window);
        window->ProcessWindowEvent(later_size);
        EXPECT_EQ(window->data_splitter->GetSashPosition(), 200);

        window->Destroy();
        pump_events();
        EXPECT_EQ(g_main_window, nullptr);
        // Only a close deletes the layout editor the next window replaces.
        delete g_layout_editor;
        g_layout_editor = nullptr;
    }
}

TEST_F(MainWindowTest, CloseStoresTheSashPositionsInTheLayout)
{
    t_main_zarn_window* window = make_window();
    window->main_splitter = make_split(window, true);
    window->data_splitter = make_split(window, false);
    window->main_splitter->SetSashPosition(333);
    window->data_splitter->SetSashPosition(222);
    t_message_script messages({});
    window->Close();
    EXPECT_EQ(g_interface_layout->BasicDataWidth, 333);
    EXPECT_EQ(g_interface_layout->PartsPanelHeight, 222);
    pump_events();
}

} // namespace
