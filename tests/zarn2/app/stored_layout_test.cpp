#include "controller/optimizer.h"
#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"

#include "app_test_support.h"
#include "frame_configure_held.h"
#include "stored_interface.h"
#include "standard_error_complaints.h"
#include "tests/support/gui/captured_stderr.h"
#include "tests/support/gui/input_waits.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// A sash dragged by the mouse lands within this many pixels of the pointer's
// end point (the grab point inside the sash).
constexpr int k_drag_tolerance = 4;

// An "interface.xml" of a program that has started before, with the sizes
// of its two panes, in tabs or side by side.
void write_stored_sashes(int data_width, int parts_height, uint8_t two_panels = 0)
{
    t_interface_layout layout;
    init_interface_layout_defaults(layout, g_interface_store.columns);
    layout.BasicDataWidth = data_width;
    layout.PartsPanelHeight = parts_height;
    layout.two_panels = two_panels;
    ASSERT_TRUE(write_stored_interface(layout));
}

// The two pane sizes that "interface.xml" holds.
void read_stored_sashes(int& data_width, int& parts_height)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((settings_folder() + "/interface.xml").c_str()));
    const pugi::xml_node layout = doc.child("data").child("interface_layout");
    data_width = layout.child("BasicDataWidth").text().as_int(-1);
    parts_height = layout.child("PartsPanelHeight").text().as_int(-1);
}

// One start of the program in this process as a new process would make it.
t_main_zarn_window* start_program()
{
    g_sashes_applied = 0;
    start_common();
    start_interactive(nullptr);
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    return g_main_window;
}

// As start_program(), with the X server's news of the frame's size kept
// from the toolkit until the frame has been shown and a few rounds of events
// more, as when that news comes in late on a busy machine: the first frame
// of a process, which waits for the window manager before it is shown, then
// has its size events at the size asked for, maximised, before its first
// show event, which gives its controls their captions. Later frames of a
// process are shown at once.
t_main_zarn_window* start_program_size_told_late()
{
    g_sashes_applied = 0;
    t_frame_configure_held configure_held([]() -> wxWindow* { return g_main_window; });
    bool shown = false;
    start_common();
    start_interactive(nullptr);
    if (g_main_window == nullptr)
        return nullptr;
    g_main_window->Bind(wxEVT_SHOW,
                        [&shown](wxShowEvent& event)
                        {
                            event.Skip();
                            shown = shown || event.IsShown();
                        });
    EXPECT_TRUE(run_events_until([&shown]() { return shown; })) << "the frame is shown";
    constexpr int k_rounds = 20;
    for (int round = 0; round < k_rounds; ++round)
        run_events_once();
    EXPECT_GT(configure_held.held_count(), 0u) << "the news of the frame's size was held back";
    configure_held.release();
    wait_until_maximised(g_main_window);
    return g_main_window;
}

void close_program()
{
    t_message_script messages({wxNO});
    g_main_window->Close();
    pump_events();
    shut_down(false);
}

// The pane sizes as the user sees them: the width of the data side and the
// height of the parts panel.
int shown_data_width(const t_main_zarn_window* w)
{
    return w->data_side_panel->GetSize().GetWidth();
}
int shown_parts_height(const t_main_zarn_window* w)
{
    return w->data_splitter->GetWindow1()->GetSize().GetHeight();
}

// Drags the sash of the splitter with the mouse by that many pixels.
void drag_sash(wxSplitterWindow* splitter, int by)
{
    const int sash = splitter->GetSashPosition() + splitter->GetSashSize() / 2;
    const wxSize size = splitter->GetClientSize();
    const bool vertical = splitter->GetSplitMode() == wxSPLIT_VERTICAL;
    const wxPoint from = splitter->ClientToScreen(vertical ? wxPoint(sash, size.GetHeight() / 2)
                                                           : wxPoint(size.GetWidth() / 2, sash));
    const wxPoint to = vertical ? wxPoint(from.x + by, from.y) : wxPoint(from.x, from.y + by);
    wxUIActionSimulator mouse;
    if (!move_pointer(mouse, from))
        return;
    mouse.MouseDown();
    for (int step = 1; step <= 5; ++step)
        if (!move_pointer(mouse, from + (to - from) * step / 5))
            break;
    mouse.MouseUp();
    // The release comes back from the X server some events later; the
    // splitter moves its sash then.
    const int wanted = splitter->GetSashPosition() + by;
    run_events_until([&]() { return std::abs(splitter->GetSashPosition() - wanted) <= k_drag_tolerance; });
    pump_events();
}

// The "2 Panels" check box clicked by the user into the state on.
void click_two_panels(t_main_zarn_window* w, bool on)
{
    w->two_panels_check->SetValue(on);
    wxCommandEvent clicked(wxEVT_CHECKBOX, w->two_panels_check->GetId());
    clicked.SetEventObject(w->two_panels_check);
    clicked.SetInt(on ? 1 : 0);
    w->two_panels_check->GetEventHandler()->ProcessEvent(clicked);
    pump_events();
}

// The sizes of the two panes the user stored, on screen at the start under
// a window manager; what the user drags is what the next start shows.
TEST(StoredLayout, TheStoredPaneSizesAreShownAndTheDraggedOnesComeBack)
{
    use_fresh_home("sashes");
    init_grid_columns(g_interface_store);
    write_stored_sashes(500, 400);

    t_main_zarn_window* w = start_program();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsMaximized());
    EXPECT_EQ(w->main_splitter->GetSashPosition(), 500);
    EXPECT_EQ(w->data_splitter->GetSashPosition(), 400);
    EXPECT_EQ(shown_data_width(w), 500);
    EXPECT_EQ(shown_parts_height(w), 400);
    capture_window(w, "stored_sashes_start");

    drag_sash(w->main_splitter, 180);
    drag_sash(w->data_splitter, -120);
    const int dragged_width = w->main_splitter->GetSashPosition();
    const int dragged_height = w->data_splitter->GetSashPosition();
    EXPECT_NEAR(dragged_width, 680, k_drag_tolerance);
    EXPECT_NEAR(dragged_height, 280, k_drag_tolerance);
    close_program();

    int stored_width = 0;
    int stored_height = 0;
    read_stored_sashes(stored_width, stored_height);
    EXPECT_EQ(stored_width, dragged_width) << "what the user saw is written";
    EXPECT_EQ(stored_height, dragged_height);

    w = start_program();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown_data_width(w), dragged_width);
    EXPECT_EQ(shown_parts_height(w), dragged_height);
    capture_window(w, "stored_sashes_again");
    close_program();
}

// Closed in tabs, where the splitter of the two sides is hidden and holds
// no pane width, the width stored is the one the window had: from its
// settings, or from the last time the user had the two sides side by side
// (once stored as the hidden splitter's 100). Unticking "2 Panels" puts the
// sash in the middle; the width comes back at the next side-by-side start.
TEST(StoredLayout, ClosedInTabsTheDataWidthOfTheSettingsOrOfTheLastSideBySideIsStored)
{
    struct Case
    {
        const char* why;
        uint8_t start_in_tabs;
        // The side-by-side sash the user sets before ticking "2 Panels"; 0:
        // untick and tick again without moving it; -1: stay in tabs.
        int side_by_side_width;
    };
    const std::vector<Case> cases = {
        {"started and closed in tabs: the stored width", 1, -1},
        {"a side-by-side width, then tabs", 0, 620},
        {"tabs, side by side in the middle, tabs again", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        use_fresh_home("tabs_width");
        init_grid_columns(g_interface_store);
        write_stored_sashes(430, 400, c.start_in_tabs);
        t_main_zarn_window* w = start_program();
        ASSERT_NE(w, nullptr);
        int expected = 430;
        if (c.side_by_side_width >= 0)
        {
            if (c.start_in_tabs != 0)
                click_two_panels(w, false);
            ASSERT_TRUE(w->main_splitter->IsSplit());
            if (c.side_by_side_width > 0)
            {
                w->main_splitter->SetSashPosition(c.side_by_side_width, true);
                pump_events();
            }
            else
            {
                EXPECT_NEAR(w->main_splitter->GetSashPosition(),
                            w->main_splitter->GetClientSize().GetWidth() / 2, w->main_splitter->GetSashSize())
                    << "unticked, the sash stands in the middle";
            }
            expected = w->main_splitter->GetSashPosition();
            click_two_panels(w, true);
        }
        ASSERT_FALSE(w->main_splitter->IsSplit()) << "in tabs";
        close_program();

        int stored_width = 0;
        int stored_height = 0;
        read_stored_sashes(stored_width, stored_height);
        EXPECT_EQ(stored_width, expected);

        // Side by side at the next start, the stored width is shown.
        write_stored_sashes(stored_width, stored_height, 0);
        w = start_program();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown_data_width(w), expected);
        close_program();
    }
}

// A stored width of the data side, and whether the start must raise it.
struct t_narrow_width
{
    const char* name;
    const char* why;
    uint8_t two_panels;
    int stored_width;
    bool raised;
};

// Starts the program with that width stored, checks the width it shows
// and keeps, with nothing written on standard error, and closes it; the
// capture is named after the case, with capture_suffix.
void check_narrow_width(const t_narrow_width& c, t_main_zarn_window* (*start)(),
                        const std::string& capture_suffix)
{
    SCOPED_TRACE(c.why);
    use_fresh_home("narrow_width");
    init_grid_columns(g_interface_store);
    write_stored_sashes(c.stored_width, 400, c.two_panels);
    std::vector<std::string> complaints;
    int least = 0;
    {
        t_captured_stderr captured(fresh_test_folder("stderr") + "/stderr.txt");
        t_main_zarn_window* w = start();
        ASSERT_NE(w, nullptr);
        least = w->least_data_width();
        EXPECT_GT(least, 100) << "the captions and buttons of the panels need more than the splitter's least";
        EXPECT_LT(least, 500);
        const int expected = c.raised ? least : c.stored_width;
        EXPECT_EQ(g_interface_layout->BasicDataWidth, expected);
        if (c.two_panels == 0)
        {
            EXPECT_EQ(shown_data_width(w), expected);
        }
        else
        {
            EXPECT_FALSE(w->main_splitter->IsSplit());
        }
        // A capture of its own for each case: the cases run side by side.
        capture_window(w, ("narrow_width_" + std::string(c.name) + capture_suffix).c_str());
        close_program();
        complaints = complaints_in(captured.text());
    }
    EXPECT_TRUE(complaints.empty()) << "standard error:" << listed_complaints(complaints);
    int stored_width = 0;
    int stored_height = 0;
    read_stored_sashes(stored_width, stored_height);
    EXPECT_EQ(stored_width, c.raised ? least : c.stored_width);
}

// A width stored below the least the data side's controls need (the 100 an
// earlier close in tabs wrote, 0, a negative one) is raised to that least
// when read, in either arrangement, and the start writes nothing on
// standard error (at 100 the check boxes were squeezed below their size,
// ten toolkit criticals); a width above it is kept. Each start is a test of
// its own: it takes seconds under the sanitizers, many more on a busy
// machine.
const t_narrow_width k_narrow_widths[] = {
    {"TabsEarlierClose", "tabs, the 100 of an earlier close in tabs", 1, 100, true},
    {"TabsZero", "tabs, 0", 1, 0, true},
    {"TabsNegative", "tabs, negative", 1, -5, true},
    {"TabsOrdinary", "tabs, an ordinary width", 1, 500, false},
    {"SideBySide100", "side by side, 100", 0, 100, true},
    {"SideBySideZero", "side by side, 0", 0, 0, true},
    {"SideBySideNegative", "side by side, negative", 0, -5, true},
    {"SideBySideOrdinary", "side by side, an ordinary width", 0, 500, false},
};

void PrintTo(const t_narrow_width& c, std::ostream* out)
{
    *out << c.name;
}

class StoredNarrowWidth : public ::testing::TestWithParam<t_narrow_width>
{
};

TEST_P(StoredNarrowWidth, ADataWidthTooNarrowForThePanelsIsRaisedToTheirLeastAndStartsQuietly)
{
    check_narrow_width(GetParam(), &start_program, "");
}

INSTANTIATE_TEST_SUITE_P(EachWidth, StoredNarrowWidth, ::testing::ValuesIn(k_narrow_widths),
                         [](const ::testing::TestParamInfo<t_narrow_width>& info)
                         { return std::string(info.param.name); });

// The width was raised to the least of the panels' controls with the
// captions the builder gave them, when the first frame of a process had its
// size events at its maximised size before its first show: tabs stored it
// too narrow for the captions shown, side by side squeezed them. Each case
// is the first frame of its process.
TEST(StoredLayout, ADataWidthTooNarrowIsRaisedForTheShownCaptionsInTabsWhenTheFrameIsSizedBeforeItIsShown)
{
    check_narrow_width({"Tabs100", "tabs, 100", 1, 100, true}, &start_program_size_told_late,
                       "_size_told_late");
}

TEST(StoredLayout, ADataWidthTooNarrowIsRaisedForTheShownCaptionsSideBySideWhenTheFrameIsSizedBeforeItIsShown)
{
    check_narrow_width({"SideBySide100", "side by side, 100", 0, 100, true}, &start_program_size_told_late,
                       "_size_told_late");
}

} // namespace
