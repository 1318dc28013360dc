/*
 * Holds back X events of one chosen type for one window, by a GDK filter registered for all
 * windows. The filter compares type and window, keeps a copy of a match and has the toolkit drop
 * it. release() stops the holding and puts the copies back on the X queue; the destructor does the
 * same before it takes the filter off.
 */
#include "frame_events_held.h"

#include <wx/utils.h>

#include <X11/Xlib.h>

#include <cstring>
#include <utility>

// The toolkit's own calls, whose headers are no part of the build.
extern "C"
{
    typedef int (*t_gdk_filter_function)(void* x_event, void* event, void* data);
    void gdk_window_add_filter(void* window, t_gdk_filter_function function, void* data);
    void gdk_window_remove_filter(void* window, t_gdk_filter_function function, void* data);
    void* gtk_widget_get_window(GtkWidget* widget);
    Window gdk_x11_window_get_xid(void* window);
}

// The header spells these numbers out itself; the build stops here if one of them differs from
// Xlib's.
static_assert(t_frame_events_held::k_map_notify == MapNotify, "MapNotify");
static_assert(t_frame_events_held::k_configure_notify == ConfigureNotify, "ConfigureNotify");
static_assert(sizeof(XEvent) <= sizeof(long[24]), "an X event fits the copy kept of it");

namespace
{
// The window an event of a held kind tells of.
Window about(const XEvent& event)
{
    // For map and configure events xany.window is the window the event was reported to, which can
    // be the parent. The window that was mapped or resized is in the type's own field.
    switch (event.type)
    {
    case MapNotify:
        return event.xmap.window;
    case ConfigureNotify:
        return event.xconfigure.window;
    default:
        return event.xany.window;
    }
}
} // namespace

t_frame_events_held::t_frame_events_held(std::function<wxWindow*()> window, int x_event_type)
    : frame(std::move(window)), type(x_event_type)
{
    gdk_window_add_filter(nullptr, &t_frame_events_held::filter, this);
}

t_frame_events_held::~t_frame_events_held()
{
    release();
    gdk_window_remove_filter(nullptr, &t_frame_events_held::filter, this);
}

void t_frame_events_held::release()
{
    if (!holding)
        return;
    // Goes down first, since the events put back run through the filter again and would be caught
    // once more.
    holding = false;
    // On a display other than X11 the pointer is no Xlib Display, and nothing can be put back
    // through it.
    const wxDisplayInfo info = wxGetDisplayInfo();
    Display* display = info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
    if (display == nullptr)
        return;
    // Each goes back before the events still queued, so the last first.
    for (auto kept = held.rbegin(); kept != held.rend(); ++kept)
    {
        // Kept A then B: B is put back first and A in front of it, so the toolkit reads A, B.
        XEvent event;
        std::memcpy(&event, kept->words, sizeof event);
        XPutBackEvent(display, &event);
    }
    held.clear();
}

int t_frame_events_held::filter(void* x_event, void*, void* data)
{
    constexpr int k_continue = 0;
    constexpr int k_remove = 2;
    t_frame_events_held& self = *static_cast<t_frame_events_held*>(data);
    const XEvent& event = *static_cast<const XEvent*>(x_event);
    if (!self.holding || event.type != self.type)
        return k_continue;
    wxWindow* window = self.frame();
    // A widget that is not realized has no native window yet, so it has no X id to compare and the
    // event passes.
    void* native = window != nullptr && window->GetHandle() != nullptr
                       ? gtk_widget_get_window(window->GetHandle())
                       : nullptr;
    if (native == nullptr || about(event) != gdk_x11_window_get_xid(native))
        return k_continue;
    t_event kept{};
    std::memcpy(kept.words, &event, sizeof event);
    self.held.push_back(kept);
    return k_remove;
}
