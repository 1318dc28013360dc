#include "tests/support/gui/screen_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage grab_screen_area(const wxRect& wanted)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxImage();
    const int screen = DefaultScreen(display);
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
            if (mask == 0)
                return static_cast<unsigned char>(0);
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
