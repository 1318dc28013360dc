#ifndef ZARN_ZARN2_APP_TOOLKIT_ALLOCATION_H
#define ZARN_ZARN2_APP_TOOLKIT_ALLOCATION_H

#include <wx/gdicmn.h>
#include <wx/window.h>

// The size the toolkit has laid the window's widget out in: for a top-level
// window, the size the X server last told it the window has. The GUI
// library's own size of the frame is what it asked for, which it may report
// before the server (and so the window manager) has answered. An empty size
// for a window not yet realised.
wxSize toolkit_allocation(const wxWindow& window);

#endif
