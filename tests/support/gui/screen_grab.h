#ifndef ZARN_TESTS_SUPPORT_GUI_SCREEN_GRAB_H
#define ZARN_TESTS_SUPPORT_GUI_SCREEN_GRAB_H

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

class wxWindow;

// What the X server shows in that screen rectangle now, clipped to the
// screen; an invalid image when nothing could be read. It reads the server
// on a connection of its own: a wxScreenDC hands back the picture of its
// first read over and over, so a second capture in one process would show
// the window as it was before it repainted.
wxImage grab_screen_area(const wxRect& wanted);

// Whether the X server shows window's top-level window now: it and the
// frame the window manager put around it mapped. What the toolkit draws
// into a window before that is lost; the server asks for it again once it
// shows the window. Asks the server on the GUI library's own connection.
bool shown_by_server(const wxWindow* window);

// The X window of a top-level window, 0 while it has none.
unsigned long x_window_of(const wxWindow* top_level);

// What the X server does with window's top-level window, for a failure
// message: whether it maps it and shows it, and whether the window manager
// has put it into a frame of its own.
std::string server_state(const wxWindow* window);

// Where the X server shows the client area of window's top-level window:
// its place on the screen and its size, the frame a window manager put
// around it left out; an empty rectangle when the server does not show it.
// Asks the server on the GUI library's own connection.
wxRect client_rect_by_server(const wxWindow* window);

#endif
