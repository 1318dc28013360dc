/*
 * Reads back from the X server what is on the screen and what has become of a window, so that a
 * test need not rely on the toolkit's own view. The capture copies the pixels of the root window
 * into a wxImage. The window queries go from any window to its top-level parent, from there
 * through x_window_of to an X window id, and put that id to the server. Between calls just the two
 * looked-up toolkit functions are kept.
 */
#include "tests/support/gui/screen_grab.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <string>

wxImage grab_screen_area(const wxRect& wanted)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxImage();
    const int screen = DefaultScreen(display);
    // XGetImage answers a rectangle that reaches beyond the screen with a BadMatch error, which
    // Xlib's default handler turns into the end of the process.
    const wxRect area =
        wanted.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    wxImage image;
    XImage* shot = nullptr;
    if (area.width > 0 && area.height > 0)
        shot = XGetImage(display, RootWindow(display, screen), area.x, area.y, area.width, area.height,
                         AllPlanes, ZPixmap);
    if (shot != nullptr)
    {
        // The channels' places come from the visual's masks.
        const auto channel = [](unsigned long pixel, unsigned long mask)
        {
            // An empty mask has no lowest set bit, so the loop below would never end.
            if (mask == 0)
                return static_cast<unsigned char>(0);
            // Moves the channel down to bit 0, then scales it to 0..255: mask 0xf800 with pixel
            // 0x8000 becomes 0x1f and 0x10, and 16 * 255 / 31 gives 131.
            while ((mask & 1) == 0)
            {
                mask >>= 1;
                pixel >>= 1;
            }
            return static_cast<unsigned char>((pixel & mask) * 255 / mask);
        };
        image.Create(area.width, area.height);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
            {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                             channel(pixel, shot->blue_mask));
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

namespace
{

// The toolkit's two calls from a top-level window's widget to its X window,
// looked up in the loaded toolkit: the test programs are built without the
// toolkit's own headers.
typedef void* (*t_widget_window)(void*);
typedef unsigned long (*t_window_xid)(void*);

const char* map_state_text(int state)
{
    return state == IsViewable     ? "viewable"
           : state == IsUnviewable ? "mapped in an unmapped window"
                                   : "unmapped";
}

} // namespace

// The lookups run once, on the first call, and a failed one stays failed. top_level must not be
// null; the callers here check that first.
unsigned long x_window_of(const wxWindow* top_level)
{
    static const t_widget_window widget_window =
        reinterpret_cast<t_widget_window>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const t_window_xid window_xid =
        reinterpret_cast<t_window_xid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (widget_window == nullptr || window_xid == nullptr || top_level->GetHandle() == nullptr)
        return None;
    void* window = widget_window(top_level->GetHandle());
    // A widget has no window of its own until the toolkit has realized it.
    return window != nullptr ? window_xid(window) : None;
}

std::string server_state(const wxWindow* window)
{
    const wxWindow* top_level =
        window != nullptr ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    Display* display = static_cast<Display*>(wxGetDisplay());
    const Window x_window = top_level != nullptr && display != nullptr ? x_window_of(top_level) : None;
    XWindowAttributes attributes;
    if (x_window == None || XGetWindowAttributes(display, x_window, &attributes) == 0)
        return "no X window";
    std::string text = std::string("the X server has its window ") + map_state_text(attributes.map_state);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // Xlib allocates the list of children, so it is freed although just the parent matters here. A
    // window manager that frames a window makes the frame its parent in place of the root.
    if (XQueryTree(display, x_window, &root, &parent, &children, &count) != 0)
    {
        if (children != nullptr)
            XFree(children);
        text += parent == root ? ", not framed by the window manager" : ", in a frame of the window manager";
    }
    return text;
}

bool shown_by_server(const wxWindow* window)
{
    const wxWindow* top_level =
        window != nullptr ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    Display* display = static_cast<Display*>(wxGetDisplay());
    if (top_level == nullptr || display == nullptr)
        return false;
    const Window x_window = x_window_of(top_level);
    XWindowAttributes attributes;
    return x_window != None && XGetWindowAttributes(display, x_window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

wxRect client_rect_by_server(const wxWindow* window)
{
    // Past this check the window, its top-level parent and the display are known not to be null.
    if (!shown_by_server(window))
        return wxRect();
    const Window x_window = x_window_of(wxGetTopLevelParent(const_cast<wxWindow*>(window)));
    Display* display = static_cast<Display*>(wxGetDisplay());
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be the frame, so the
    // window's origin is translated to the root instead. The order matters: the first call fills
    // in attributes.root for the second.
    if (XGetWindowAttributes(display, x_window, &attributes) == 0 ||
        !XTranslateCoordinates(display, x_window, attributes.root, 0, 0, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
}
