#ifndef ZARN_TESTS_SUPPORT_GUI_SCREEN_GRAB_H
#define ZARN_TESTS_SUPPORT_GUI_SCREEN_GRAB_H

#include <wx/gdicmn.h>
#include <wx/image.h>

// What the X server shows in that screen rectangle now, clipped to the
// screen; an invalid image when nothing could be read. It reads the server
// on a connection of its own: a wxScreenDC hands back the picture of its
// first read over and over, so a second capture in one process would show
// the window as it was before it repainted.
wxImage grab_screen_area(const wxRect& wanted);

#endif
