#include "tests/support/gui/painted_window.h"

#include "tests/support/gui/screen_grab.h"
#include "tests/support/gui/window_area.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace
{

// Rounds of events over which a window's place and size must stay the same
// before it counts as placed by the window manager.
constexpr int k_steady_rounds = 3;
constexpr unsigned long k_round_sleep_ms = 10;
// How many of the windows that did not paint a failure names.
constexpr size_t k_named_windows = 8;

// What the watch last saw of one window, as serial numbers of the events it
// noted (0: never).
struct t_window_marks
{
    unsigned long shown = 0;   // shown or hidden
    unsigned long resized = 0; // a size event with another size than before
    unsigned long painted = 0;
    wxSize size;
};

// Sees every event that the GUI library hands to a window, before any
// handler; keeps the marks of the windows alive.
class t_paint_watch : public wxEventFilter
{
  public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_NOTEBOOK_PAGE_CHANGED)
        {
            // The page the notebook turned to is shown by the toolkit alone,
            // with no show event of the library: it paints again from here.
            const wxBookCtrlBase* book = dynamic_cast<const wxBookCtrlBase*>(event.GetEventObject());
            const int page = static_cast<const wxBookCtrlEvent&>(event).GetSelection();
            if (book != nullptr && page >= 0 && static_cast<size_t>(page) < book->GetPageCount())
                marks[book->GetPage(page)].shown = ++serial;
            return Event_Skip;
        }
        if (type != wxEVT_PAINT && type != wxEVT_SHOW && type != wxEVT_SIZE && type != wxEVT_DESTROY)
            return Event_Skip;
        const wxObject* object = event.GetEventObject();
        if (object == nullptr)
            return Event_Skip;
        if (type == wxEVT_DESTROY)
        {
            // Another window may be made at the same address later.
            marks.erase(object);
            return Event_Skip;
        }
        t_window_marks& seen = marks[object];
        if (type == wxEVT_PAINT)
        {
            // What is drawn while the server does not show the window yet
            // is lost: only a paint onto the screen counts.
            if (shown_by_server(dynamic_cast<const wxWindow*>(object)))
                seen.painted = ++serial;
        }
        else if (type == wxEVT_SHOW)
        {
            seen.shown = ++serial;
        }
        else
        {
            // The library sends size events again at the same size (a
            // sizer's layout, SendSizeEvent); the toolkit repaints nothing
            // for those.
            const wxSize size = static_cast<wxSizeEvent&>(event).GetSize();
            if (size != seen.size)
            {
                seen.size = size;
                seen.resized = ++serial;
            }
        }
        return Event_Skip;
    }

    t_window_marks marks_of(const wxWindow* window) const
    {
        const std::map<const wxObject*, t_window_marks>::const_iterator found = marks.find(window);
        return found != marks.end() ? found->second : t_window_marks();
    }

    // The last paint of window or of any window inside it, dialogs and other
    // top-level windows it owns left out.
    unsigned long last_paint_inside(const wxWindow* window) const
    {
        unsigned long latest = marks_of(window).painted;
        for (const wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                latest = std::max(latest, last_paint_inside(child));
        return latest;
    }

    // The last paint that drew window: its own or one inside it, or, for a
    // control the toolkit draws without paint events of the library, the
    // last one of the nearest window around it that has them.
    unsigned long last_paint_over(const wxWindow* window) const
    {
        for (const wxWindow* w = window; w != nullptr; w = w->GetParent())
        {
            const unsigned long painted = last_paint_inside(w);
            if (painted > 0 || w->IsTopLevel())
                return painted;
        }
        return 0;
    }

    // The last change after which window must paint again: its own change
    // of size, the last show or hide of it or of any window it lies in up to
    // its top-level window (mapping exposes all of it).
    unsigned long last_change(const wxWindow* window) const
    {
        unsigned long latest = marks_of(window).resized;
        for (const wxWindow* w = window; w != nullptr; w = w->GetParent())
        {
            latest = std::max(latest, marks_of(w).shown);
            if (w->IsTopLevel())
                break;
        }
        return latest;
    }

    // The windows that draw content through paint events of their own,
    // window and those inside it (top-level windows it owns left out), with
    // some area of their own on the screen, that have not painted since
    // their last change and after the paint numbered after.
    void find_unpainted(const wxWindow* window, unsigned long after,
                        std::vector<const wxWindow*>* unpainted) const
    {
        if (draws_through_paint_events(window) && shows_area_of_its_own(window))
        {
            const unsigned long painted = marks_of(window).painted;
            if (painted <= last_change(window) || painted <= after)
                unpainted->push_back(window);
        }
        for (const wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel() && child->IsShownOnScreen())
                find_unpainted(child, after, unpainted);
    }

  private:
    std::map<const wxObject*, t_window_marks> marks;
    unsigned long serial = 0;
};

t_paint_watch*& the_watch()
{
    static t_paint_watch* watch = nullptr;
    return watch;
}

bool same_pixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

const char* yes_no(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

void watch_window_paints()
{
    if (the_watch() != nullptr)
        return;
    // Lives as long as the process: events reach it until the library ends.
    the_watch() = new t_paint_watch();
    wxEvtHandler::AddFilter(the_watch());
}

void run_events_once()
{
    wxYield();
    // The toolkit's drawing requests handled by the server before the next
    // read of the screen, which goes over a connection of its own.
    Display* display = static_cast<Display*>(wxGetDisplay());
    if (display != nullptr)
        XSync(display, False);
    wxMilliSleep(k_round_sleep_ms);
}

bool run_events_until(const std::function<bool()>& done)
{
    for (int round = 0; round < k_settle_rounds; ++round)
    {
        if (done())
            return true;
        run_events_once();
    }
    return done();
}

std::string window_description(const wxWindow* window)
{
    if (window == nullptr)
        return "no window";
    const wxWindow& shown = *window;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(shown).name(), nullptr, nullptr, &status), std::free);
    std::ostringstream text;
    text << (status == 0 && demangled != nullptr ? demangled.get() : typeid(shown).name());
    const wxTopLevelWindow* top = dynamic_cast<const wxTopLevelWindow*>(window);
    const wxString caption = top != nullptr ? top->GetTitle() : window->GetLabel();
    if (!caption.empty())
        text << " \"" << caption.utf8_string() << "\"";
    text << " (window name \"" << window->GetName().utf8_string() << "\")";
    return text.str();
}

namespace
{

// How far a wait got.
struct t_settling
{
    bool shown = false;
    bool steady = false;
    bool painted = false;
    bool alike = false;
};

// Runs rounds of events until window is shown, steady and painted after
// the paint numbered after (and, with read, until two reads in a row of its
// screen area, rows_above rows above it included, agree, the picture then
// in picture). Fails the current test when the bound passes first.
t_settling settle(wxWindow* window, unsigned long after, bool read, wxImage* picture, int rows_above = 0)
{
    t_settling reached;
    if (window == nullptr)
    {
        ADD_FAILURE() << "no window to wait for";
        return reached;
    }
    watch_window_paints();
    const t_paint_watch& watch = *the_watch();
    wxRect last_rect;
    int steady_rounds = 0;
    wxImage previous;
    std::vector<const wxWindow*> unpainted;
    for (int round = 0; round < k_settle_rounds; ++round)
    {
        run_events_once();
        reached.shown = window->IsShownOnScreen();
        const wxRect rect = window->GetScreenRect();
        steady_rounds = reached.shown && !rect.IsEmpty() && rect == last_rect ? steady_rounds + 1 : 0;
        last_rect = rect;
        reached.steady = steady_rounds >= k_steady_rounds;
        const unsigned long painted = watch.last_paint_over(window);
        unpainted.clear();
        watch.find_unpainted(window, after, &unpainted);
        reached.painted = painted > watch.last_change(window) && painted > after && unpainted.empty();
        if (!reached.steady || !reached.painted)
        {
            previous = wxImage();
            continue;
        }
        if (!read)
            return reached;
        const wxImage now =
            grab_screen_area(wxRect(rect.x, rect.y - rows_above, rect.width, rect.height + rows_above));
        reached.alike = same_pixels(now, previous);
        if (reached.alike)
        {
            *picture = now;
            return reached;
        }
        previous = now;
    }
    const wxRect rect = window->GetScreenRect();
    std::ostringstream why;
    why << "waited " << k_settle_rounds << " rounds of events for " << window_description(window)
        << ": shown on screen " << yes_no(reached.shown) << ", place and size steady "
        << yes_no(reached.steady) << " (" << rect.width << " x " << rect.height << " at " << rect.x << ", "
        << rect.y << "), painted "
        << (after > 0 ? "since asked to paint again" : "since last shown or resized") << " "
        << yes_no(reached.painted);
    for (size_t i = 0; i < unpainted.size() && i < k_named_windows; ++i)
        why << (i == 0 ? " (not painted: " : "; ") << window_description(unpainted[i]);
    if (unpainted.size() > k_named_windows)
        why << "; " << unpainted.size() - k_named_windows << " more";
    if (!unpainted.empty())
        why << ")";
    if (read)
        why << ", two reads of the screen in a row alike " << yes_no(reached.alike);
    // Tells a window the window manager never put on the screen from one
    // the toolkit did not draw.
    why << "; " << server_state(window);
    ADD_FAILURE() << why.str();
    return reached;
}

} // namespace

bool wait_until_painted(wxWindow* window)
{
    return settle(window, 0, false, nullptr).painted;
}

bool show_painted(wxWindow* window)
{
    if (window != nullptr)
        window->Show();
    return wait_until_painted(window);
}

wxImage grab_painted_window(wxWindow* window)
{
    wxImage picture;
    settle(window, 0, true, &picture);
    return picture;
}

wxImage grab_repainted_window(wxWindow* window, int rows_above)
{
    wxImage picture;
    if (window == nullptr)
    {
        ADD_FAILURE() << "no window to capture";
        return picture;
    }
    watch_window_paints();
    const unsigned long before = the_watch()->last_paint_over(window);
    window->Refresh();
    // A serial above every paint so far: only a later paint counts.
    settle(window, std::max<unsigned long>(before, 1), true, &picture, rows_above);
    return picture;
}
