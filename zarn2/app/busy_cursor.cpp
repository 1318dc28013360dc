#include "zarn2/app/busy_cursor.h"

#include <wx/cursor.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

// The toolkit's own X11 calls. The build has the GUI library's headers but
// not the toolkit's, whose declarations these repeat; the libraries are the
// ones the GUI library runs on.
extern "C"
{
    GdkWindow* gtk_widget_get_window(GtkWidget* widget);
    Window gdk_x11_window_get_xid(GdkWindow* window);
    Cursor gdk_x11_cursor_get_xcursor(GdkCursor* cursor);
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

// Gives the native window of every top-level window cursor for every
// pointer, or takes the cursor off with None, and sends the requests at once.
void set_top_level_cursors(Display* display, Cursor cursor)
{
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllMasterDevices, &count);
    if (devices == nullptr)
        return;
    for (wxWindow* top : wxTopLevelWindows)
    {
        // A window not yet realised has no native window and shows nothing.
        GdkWindow* native = top->GetHandle() != nullptr ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        if (native == nullptr)
            continue;
        const Window window = gdk_x11_window_get_xid(native);
        for (int i = 0; i < count; ++i)
        {
            if (devices[i].use != XIMasterPointer)
                continue;
            if (cursor != None)
                XIDefineCursor(display, devices[i].deviceid, window, cursor);
            else
                XIUndefineCursor(display, devices[i].deviceid, window);
        }
    }
    XIFreeDeviceInfo(devices);
    XFlush(display);
}

} // namespace

t_busy_cursor::t_busy_cursor()
{
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    if (g_busy_scopes++ > 0)
        return;
    Display* display = x11_display();
    if (display != nullptr)
        set_top_level_cursors(display, gdk_x11_cursor_get_xcursor(wxHOURGLASS_CURSOR->GetCursor()));
}

t_busy_cursor::~t_busy_cursor()
{
    // Off before the toolkit restores the cursors: where it knows the pointer
    // to be it sets the right one again; elsewhere the window shows its
    // parent's until the pointer's next crossing reaches the toolkit.
    if (--g_busy_scopes == 0)
    {
        Display* display = x11_display();
        if (display != nullptr)
            set_top_level_cursors(display, None);
    }
    wxEndBusyCursor();
}
