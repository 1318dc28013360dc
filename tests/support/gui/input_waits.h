#ifndef ZARN_TESTS_SUPPORT_GUI_INPUT_WAITS_H
#define ZARN_TESTS_SUPPORT_GUI_INPUT_WAITS_H

#include "tests/support/gui/painted_window.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cctype>

// Simulated input goes out to the X server and comes back as events some
// rounds later, after the window manager's share of it; these run events
// until it has arrived instead of for a fixed time. Each fails the current
// test with a message, and returns false, when the input does not arrive
// within k_settle_rounds.

// Moves the pointer to where (screen coordinates) and waits until the server
// has it there, so that a press or a move that follows comes after it.
inline bool move_pointer(wxUIActionSimulator& mouse, const wxPoint& where)
{
    mouse.MouseMove(where);
    const bool arrived = run_events_until([&]() { return wxGetMousePosition() == where; });
    EXPECT_TRUE(arrived) << "the pointer did not reach (" << where.x << ", " << where.y << "); it is at ("
                         << wxGetMousePosition().x << ", " << wxGetMousePosition().y << ")";
    return arrived;
}

// Waits until the keyboard focus is in window (on it or a window inside it):
// the window manager hands the focus to a top-level window some events
// after it is shown.
inline bool wait_for_focus_in(wxWindow* window)
{
    const auto inside = [window]()
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == window || window->IsDescendant(focus));
    };
    const bool arrived = run_events_until(inside);
    EXPECT_TRUE(arrived) << "the keyboard focus did not come to " << window_description(window)
                         << "; it is on " << window_description(wxWindow::FindFocus());
    return arrived;
}

// Types key (a character or a WXK_ code) with modifiers and waits until its
// release has reached a window: by then its press has been handled.
inline bool type_key(wxUIActionSimulator& keys, int key, int modifiers = wxMOD_NONE)
{
    // Counts the releases of the key, whichever window has the focus.
    class t_release_watch : public wxEventFilter
    {
      public:
        explicit t_release_watch(int code) : wanted(code) { wxEvtHandler::AddFilter(this); }
        ~t_release_watch() override { wxEvtHandler::RemoveFilter(this); }
        t_release_watch(const t_release_watch&) = delete;
        t_release_watch& operator=(const t_release_watch&) = delete;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_KEY_UP &&
                static_cast<wxKeyEvent&>(event).GetKeyCode() == wanted)
                ++released;
            return Event_Skip;
        }
        int released = 0;

      private:
        int wanted;
    };
    // The release names a letter by its capital.
    t_release_watch watch(key < 128 && std::islower(key) ? std::toupper(key) : key);
    keys.Char(key, modifiers);
    const bool arrived = run_events_until([&]() { return watch.released > 0; });
    EXPECT_TRUE(arrived) << "the key " << key << " typed did not come back from the X server";
    return arrived;
}

#endif
