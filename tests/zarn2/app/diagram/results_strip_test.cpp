/*
 * Checks the strip of toggle buttons that the main window builds from the optimizer's results, and
 * the layout view that follows the pressed button. A test adds results first and makes the window
 * afterwards, because the first show is what fills the strip. It then presses entries or calls the
 * window directly, and compares the buttons, the boxes beside the diagram and the sheet pointers
 * in the global layout view. The optimizer, the view and the window are globals shared with the
 * fixture, so a test that makes several windows has to reset them between rounds.
 */
#include "zarn2/app/result_sheets_fixture.h"
#include "zarn2/app/shown_window.h"
#include "tests/support/gui/input_waits.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace
{

// The alias gives these tests their own suite name while the fixture's setup stays as it is.
typedef ShownWindowTest ResultsStripTest;

// Reads the buttons in sizer order, which is the order on screen. The cast is unchecked, so it
// holds only while the sizer contains nothing but toggle buttons. The pointers stay owned by the
// window, and the vector is a snapshot that misses entries added later.
std::vector<wxToggleButton*> entries_of(const t_main_zarn_window* window)
{
    std::vector<wxToggleButton*> entries;
    for (size_t i = 0; i < window->results_sizer->GetItemCount(); ++i)
        entries.push_back(static_cast<wxToggleButton*>(window->results_sizer->GetItem(i)->GetWindow()));
    return entries;
}

// A press of an entry as the user makes it: the button flips, then its event.
void press(wxToggleButton* entry)
{
    // SetValue() sends no event in wxWidgets, so the flip has to be followed by an event made by
    // hand.
    entry->SetValue(!entry->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, entry->GetId());
    event.SetEventObject(entry);
    event.SetInt(entry->GetValue() ? 1 : 0);
    // ProcessEvent() runs the handlers before it returns, so callers can check the outcome at once
    // without pumping events.
    entry->GetEventHandler()->ProcessEvent(event);
}

// Returns the state of the whole strip, so one comparison shows both that the right entry is down
// and that the others are up.
std::vector<bool> pressed_of(const std::vector<wxToggleButton*>& entries)
{
    std::vector<bool> pressed;
    for (const wxToggleButton* entry : entries)
        pressed.push_back(entry->GetValue());
    return pressed;
}

// The first show of the window fills the strip from the controller's results.
TEST_F(ResultsStripTest, TrueShapeLayoutsComeFirstEachLabelledWithItsQuantity)
{
    add_nest_result(3);
    add_nest_result(1);
    add_rectangular_result(5);
    t_main_zarn_window* w = make_window();

    const std::vector<wxToggleButton*> entries = entries_of(w);
    // Fatal on a mismatch, because the code below indexes the entries.
    ASSERT_EQ(entries.size(), 3u);
    struct Case
    {
        const char* why;
        const char* label;
        const char* tip;
    };
    // Numbering runs on across both kinds: the rectangular layout is the first of its own list but
    // third in the strip, hence "# 3".
    const std::vector<Case> cases = {
        {"first true-shape layout", "# 1 (3x)", "Quantity:3"},
        {"second true-shape layout", "# 2 (1x)", "Quantity:1"},
        {"the rectangular layout follows them", "# 3 (5x)", "Quantity:5"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].why);
        EXPECT_EQ(entries[i]->GetLabel(), cases[i].label);
        EXPECT_EQ(entries[i]->GetToolTipText(), cases[i].tip);
        // The id is the position counted from 0, while the label counts from 1.
        EXPECT_EQ(entries[i]->GetId(), static_cast<int>(i));
        EXPECT_EQ(entries[i]->GetName(), "check");
        EXPECT_EQ(entries[i]->GetParent(), w->results_panel);
    }
    EXPECT_EQ(pressed_of(entries), std::vector<bool>({true, false, false}));
    EXPECT_EQ(w->current_result_button, entries[0]);
    EXPECT_EQ(g_layout_view.current_nest_sheet, g_optimizer->results_nest->item_at(0));
    // The view points at a sheet of one kind at a time; the pointer for the other kind is null.
    EXPECT_EQ(g_layout_view.current_sheet, nullptr);
    EXPECT_FALSE(w->piece_size_box->IsShown()) << "the rectangular view boxes are hidden";
    EXPECT_FALSE(w->waste_size_box->IsShown());
    EXPECT_FALSE(w->piece_label_box->IsShown());
    EXPECT_TRUE(w->color_box->IsShown());
    pump_events();
    EXPECT_TRUE(capture_window(w, "main_window_true_shape_sheet"));
    EXPECT_GT(colours_of(captured("main_window_true_shape_sheet")), 2u);
}

TEST_F(ResultsStripTest, PressingAnEntryShowsItsLayoutAndOneEntryStaysPressed)
{
    add_nest_result(3);
    add_nest_result(1);
    add_rectangular_result(5);
    t_main_zarn_window* w = make_window();
    const std::vector<wxToggleButton*> entries = entries_of(w);
    ASSERT_EQ(entries.size(), 3u);

    // Strip index 2 less the two true-shape layouts gives index 0 in the rectangular results.
    press(entries[2]);
    EXPECT_EQ(pressed_of(entries), std::vector<bool>({false, false, true}));
    EXPECT_EQ(w->current_result_button, entries[2]);
    EXPECT_EQ(g_layout_view.current_sheet, g_optimizer->results_2d->item_at(0));
    EXPECT_EQ(g_layout_view.current_nest_sheet, nullptr);
    EXPECT_TRUE(w->piece_size_box->IsShown()) << "the rectangular boxes come back";
    EXPECT_TRUE(w->waste_size_box->IsShown());
    EXPECT_TRUE(w->piece_label_box->IsShown());
    pump_events();
    EXPECT_TRUE(capture_window(w, "main_window_rectangular_sheet"));
    EXPECT_GT(colours_of(captured("main_window_rectangular_sheet")), 2u);

    // Releasing the pressed entry presses it again and shows its layout
    // fitted once more.
    g_layout_view.zoom_step = 37;
    // Both zoom values are moved away from the fitted ones, so that the checks below can tell a
    // new fit from no change.
    g_layout_view.zoom = 5.0;
    // press() first flips the button to false, so the true expected below has to come from the
    // handler.
    press(entries[2]);
    EXPECT_EQ(pressed_of(entries), std::vector<bool>({false, false, true}));
    EXPECT_EQ(g_layout_view.zoom_step, g_layout_view.zoom_base);
    EXPECT_DOUBLE_EQ(g_layout_view.zoom, g_layout_view.fit_scale);

    press(entries[1]);
    EXPECT_EQ(pressed_of(entries), std::vector<bool>({false, true, false}));
    EXPECT_EQ(g_layout_view.current_nest_sheet, g_optimizer->results_nest->item_at(1));
    EXPECT_FALSE(w->piece_size_box->IsShown());
}

TEST_F(ResultsStripTest, AClickOfTheMouseOnAnEntryShowsItsLayout)
{
    add_nest_result(2);
    add_rectangular_result(1);
    t_main_zarn_window* w = make_window();
    const std::vector<wxToggleButton*> entries = entries_of(w);
    ASSERT_EQ(entries.size(), 2u);
    // Lets pending layout and show events run before a screen position is read from the entry.
    pump_events();

    wxUIActionSimulator mouse;
    // Aims 5 pixels inside the entry's top left corner, so that the click lands on the button and
    // not on its edge.
    ASSERT_TRUE(move_pointer(mouse, entries[1]->GetScreenRect().GetPosition() + wxPoint(5, 5)));
    mouse.MouseClick();
    // The click comes back from the X server some events later.
    run_events_until([&]() { return entries[1]->GetValue(); });

    EXPECT_EQ(pressed_of(entries), std::vector<bool>({false, true}));
    EXPECT_EQ(g_layout_view.current_sheet, g_optimizer->results_2d->item_at(0));
}

TEST_F(ResultsStripTest, WhatIsListedForEachKindOfResults)
{
    struct Case
    {
        const char* why;
        int nest;
        int rectangular;
        int bars;
        size_t entries;
        bool sheet_shown;
    };
    // In the third row two rectangular results and one bar give 2 entries, so bars add nothing
    // even beside listed results.
    const std::vector<Case> cases = {
        {"bar results are not listed", 0, 0, 2, 0, false},
        {"no results build nothing", 0, 0, 0, 0, false},
        {"rectangular results alone: the first is shown", 0, 2, 1, 2, true},
        {"true-shape results alone", 1, 0, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < c.nest; ++i)
            add_nest_result(1);
        for (int i = 0; i < c.rectangular; ++i)
            add_rectangular_result(1);
        for (int i = 0; i < c.bars; ++i)
            add_bar_result();
        t_main_zarn_window* w = make_window();
        EXPECT_EQ(w->results_sizer->GetItemCount(), c.entries);
        EXPECT_EQ(w->current_result_button != nullptr, c.entries > 0);
        // Either pointer counts, since the kind of the first result decides which one is set.
        EXPECT_EQ(g_layout_view.current_sheet != nullptr || g_layout_view.current_nest_sheet != nullptr,
                  c.sheet_shown);
        if (c.rectangular > 0 && c.nest == 0)
        {
            EXPECT_EQ(g_layout_view.current_sheet, g_optimizer->results_2d->item_at(0));
        }
        // Destroying a top-level window only queues its deletion, so events are pumped before the
        // globals are cleared. Without this round of cleaning the next row would also count the
        // results of the previous one.
        w->Destroy();
        pump_events();
        g_main_window = nullptr;
        g_optimizer->clear_results();
        reset_view();
        delete g_layout_editor;
        // Cleared so that no dangling pointer is left for the next window or the fixture.
        g_layout_editor = nullptr;
    }
}

TEST_F(ResultsStripTest, AFillWhileEntriesExistAppendsAfterThem)
{
    add_nest_result(4);
    t_main_zarn_window* w = make_window(); // the first show fills the strip once
    // The second fill keeps the old button and restarts its numbering, so the new entry at index 1
    // is labelled "# 1" again.
    w->fill_results_list();
    const std::vector<wxToggleButton*> entries = entries_of(w);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]->GetLabel(), "# 1 (4x)");
    EXPECT_EQ(w->current_result_button, entries[0]) << "the first item of the sizer";
}

TEST_F(ResultsStripTest, AnIndexPastTheEndShowsNothingAndLeavesTheBoxesAlone)
{
    add_nest_result(1);
    t_main_zarn_window* w = make_window();
    ASSERT_FALSE(w->piece_size_box->IsShown());

    // With one layout only index 0 is valid. The sheet selected by the first show has to be
    // dropped, not kept.
    w->show_result(5);
    EXPECT_EQ(g_layout_view.current_sheet, nullptr);
    EXPECT_EQ(g_layout_view.current_nest_sheet, nullptr);
    EXPECT_FALSE(w->piece_size_box->IsShown());
    EXPECT_EQ(g_layout_view.zoom_step, g_layout_view.zoom_base);
    const wxImage diagram = painted_diagram(w);
    // A single colour means that nothing was drawn, so the one pixel read below speaks for the
    // whole picture.
    EXPECT_EQ(colours_of(diagram), 1u);
    EXPECT_EQ(diagram.GetRed(10, 10), 255);
    EXPECT_EQ(diagram.GetGreen(10, 10), 255);
}

TEST_F(ResultsStripTest, ManyLayoutsMakeTheStripScrollSideways)
{
    for (int i = 0; i < 40; ++i)
        add_rectangular_result(i + 1);
    t_main_zarn_window* w = make_window();
    pump_events();
    // A scrolled window can scroll sideways only when its virtual width exceeds the visible one.
    EXPECT_GT(w->results_panel->GetVirtualSize().GetWidth(), w->results_panel->GetClientSize().GetWidth());
}

} // namespace
