/*
 * Holds back the ConfigureNotify events of one window with a GDK filter, which sees an X event
 * before the toolkit handles it. The filter copies a matching event into a list and has the
 * toolkit drop it; release() puts the copies back on the X queue and ends the holding. The window
 * is asked for at each such event, so this object may be made before the window is.
 */
#include "frame_configure_held.h"

#include "tests/support/gui/screen_grab.h"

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
}

static_assert(sizeof(XEvent) <= sizeof(long[24]), "an X event fits the copy kept of it");

t_frame_configure_held::t_frame_configure_held(std::function<wxWindow*()> window) : frame(std::move(window))
{
    // A null window registers the filter for the events of all windows. The filter gets this
    // object's address, so it has to be removed before the object goes.
    gdk_window_add_filter(nullptr, &t_frame_configure_held::filter, this);
}

t_frame_configure_held::~t_frame_configure_held()
{
    release();
    gdk_window_remove_filter(nullptr, &t_frame_configure_held::filter, this);
}

void t_frame_configure_held::release()
{
    if (!holding)
        return;
    // Cleared before anything is put back: the returned events pass the filter again, and it would
    // keep them a second time.
    holding = false;
    Display* display = static_cast<Display*>(wxGetDisplay());
    if (display == nullptr)
        return;
    // Each goes back before the events still queued, so the last first.
    for (auto kept = held.rbegin(); kept != held.rend(); ++kept)
    {
        XEvent event;
        std::memcpy(&event, kept->words, sizeof event);
        XPutBackEvent(display, &event);
    }
    held.clear();
}

int t_frame_configure_held::filter(void* x_event, void*, void* data)
{
    constexpr int k_continue = 0;
    constexpr int k_remove = 2;
    t_frame_configure_held& self = *static_cast<t_frame_configure_held*>(data);
    const XEvent& event = *static_cast<const XEvent*>(x_event);
    if (!self.holding || event.type != ConfigureNotify)
        return k_continue;
    // Before the window is made there is nothing to compare with, and the event goes on to the
    // toolkit.
    const wxWindow* window = self.frame();
    if (window == nullptr || event.xconfigure.window != x_window_of(window))
        return k_continue;
    t_event kept{};
    std::memcpy(kept.words, &event, sizeof event);
    self.held.push_back(kept);
    return k_remove;
}
