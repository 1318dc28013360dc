#include "zarn2/app/busy_cursor.h"

#include <wx/cursor.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <vector>

// The toolkit's own X11 calls. The build has the GUI library's headers but
// not the toolkit's, whose declarations these repeat; the libraries are the
// ones the GUI library runs on.
extern "C"
{
    typedef struct _GdkDevice GdkDevice;
    typedef struct _GdkDeviceManager GdkDeviceManager;
    typedef struct _GdkDisplay GdkDisplay;

    GdkWindow* gtk_widget_get_window(GtkWidget* widget);
    Window gdk_x11_window_get_xid(GdkWindow* window);
    Cursor gdk_x11_cursor_get_xcursor(GdkCursor* cursor);
    GdkDisplay* gdk_display_get_default();
    GdkDeviceManager* gdk_display_get_device_manager(GdkDisplay* display);
    GdkDevice* gdk_x11_device_manager_lookup(GdkDeviceManager* manager, int device_id);
    GdkWindow* gdk_device_get_window_at_position(GdkDevice* device, int* x, int* y);
    GdkWindow* gdk_window_get_toplevel(GdkWindow* window);
    GdkWindow* gdk_window_get_parent(GdkWindow* window);
    GdkCursor* gdk_window_get_cursor(GdkWindow* window);
    GdkCursor* gdk_window_get_device_cursor(GdkWindow* window, GdkDevice* device);
}

namespace
{

// Busy scopes open: only the outermost sets and takes off the cursor.
int g_busy_scopes = 0;

// The toolkit's connection to the X server, or null on another display.
Display* x11_display()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
}

// The pointers of the X server (one for each seat), by their ids.
std::vector<int> master_pointers(Display* display)
{
    std::vector<int> pointers;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllMasterDevices, &count);
    if (devices == nullptr)
        return pointers;
    for (int i = 0; i < count; ++i)
        if (devices[i].use == XIMasterPointer)
            pointers.push_back(devices[i].deviceid);
    XIFreeDeviceInfo(devices);
    return pointers;
}

// Gives the native window of every top-level window cursor for every
// pointer, or takes the cursor off with None.
void set_top_level_cursors(Display* display, const std::vector<int>& pointers, Cursor cursor)
{
    for (wxWindow* top : wxTopLevelWindows)
    {
        // A window not yet realised has no native window and shows nothing.
        GdkWindow* native = top->GetHandle() != nullptr ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        if (native == nullptr)
            continue;
        const Window window = gdk_x11_window_get_xid(native);
        for (const int pointer : pointers)
        {
            if (cursor != None)
                XIDefineCursor(display, pointer, window, cursor);
            else
                XIUndefineCursor(display, pointer, window);
        }
    }
}

// Gives each pointer over a window of the program the cursor of the window
// it is over now, as the toolkit itself does once it has handled the
// pointer's crossing into that window: the window's own, else the nearest
// one set on a window around it, on the native top-level window. The
// toolkit's notion of where the pointer is may be older than the wait (a
// dialog closed under the pointer, a pointer moved meanwhile); it sets only
// that window's cursor, and the window the pointer is over would show the
// arrow until the pointer crossed an edge again.
void show_cursors_under_pointers(Display* display, const std::vector<int>& pointers)
{
    GdkDisplay* toolkit_display = gdk_display_get_default();
    GdkDeviceManager* manager =
        toolkit_display != nullptr ? gdk_display_get_device_manager(toolkit_display) : nullptr;
    if (manager == nullptr)
        return;
    for (const int pointer : pointers)
    {
        GdkDevice* device = gdk_x11_device_manager_lookup(manager, pointer);
        // Asks the X server where the pointer is now; null over another
        // program's window.
        GdkWindow* under =
            device != nullptr ? gdk_device_get_window_at_position(device, nullptr, nullptr) : nullptr;
        if (under == nullptr)
            continue;
        GdkWindow* top = gdk_window_get_toplevel(under);
        GdkCursor* cursor = nullptr;
        for (GdkWindow* window = under; window != nullptr && cursor == nullptr;
             window = window != top ? gdk_window_get_parent(window) : nullptr)
        {
            cursor = gdk_window_get_device_cursor(window, device);
            if (cursor == nullptr)
                cursor = gdk_window_get_cursor(window);
        }
        if (cursor != nullptr)
            XIDefineCursor(display, pointer, gdk_x11_window_get_xid(top), gdk_x11_cursor_get_xcursor(cursor));
    }
}

// Shows the busy cursor over every top-level window, on the X server itself
// where there is one.
void put_busy_cursor_on()
{
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    Display* display = x11_display();
    if (display == nullptr)
        return;
    set_top_level_cursors(display, master_pointers(display),
                          gdk_x11_cursor_get_xcursor(wxHOURGLASS_CURSOR->GetCursor()));
    XFlush(display);
}

// Takes the busy cursor off again: off before the toolkit restores the
// windows' own cursors, which it sends to the X server only for the window
// where it holds the pointer to be; then each pointer gets the cursor of the
// window it is over.
void take_busy_cursor_off()
{
    Display* display = x11_display();
    if (display == nullptr)
    {
        wxEndBusyCursor();
        return;
    }
    const std::vector<int> pointers = master_pointers(display);
    set_top_level_cursors(display, pointers, None);
    wxEndBusyCursor();
    show_cursors_under_pointers(display, pointers);
    XFlush(display);
}

} // namespace

t_busy_cursor::t_busy_cursor()
{
    if (g_busy_scopes++ > 0)
        wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    else
        put_busy_cursor_on();
}

t_busy_cursor::~t_busy_cursor()
{
    if (--g_busy_scopes > 0)
        wxEndBusyCursor();
    else
        take_busy_cursor_off();
}

t_busy_cursor_pause::t_busy_cursor_pause() : paused_scopes(g_busy_scopes)
{
    if (paused_scopes == 0)
        return;
    // Each scope counts once with the GUI library: all are ended, so that
    // the box is not busy; the last takes the cursor off.
    for (int scope = 1; scope < paused_scopes; ++scope)
        wxEndBusyCursor();
    g_busy_scopes = 0;
    take_busy_cursor_off();
}

t_busy_cursor_pause::~t_busy_cursor_pause()
{
    if (paused_scopes == 0)
        return;
    // A scope opened and closed meanwhile has left none open.
    put_busy_cursor_on();
    for (int scope = 1; scope < paused_scopes; ++scope)
        wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    g_busy_scopes = paused_scopes;
}
