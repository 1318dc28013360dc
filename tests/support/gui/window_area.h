#ifndef ZARN_TESTS_SUPPORT_GUI_WINDOW_AREA_H
#define ZARN_TESTS_SUPPORT_GUI_WINDOW_AREA_H

class wxWindow;

// Whether the GUI library draws window through paint events of its own: a
// window of the library's own making (a panel, a dialog's client area, a
// grid and the windows it paints through, a drawing area), as opposed to a
// control the toolkit draws alone (a button, a text field, a static box, a notebook's
// tabs), which gets no paint event and is drawn by the paint of the window
// around it.
bool draws_through_paint_events(const wxWindow* window);

// Whether the screen shows some of window's client area that no window
// inside it covers: window shown, on the current page of every notebook it
// lies in, and within the client areas of the windows around it up to its
// top-level window. A window whose own area is all covered by the windows
// inside it, or that lies outside what its parents show (scrolled away),
// is given nothing to paint by the toolkit.
bool shows_area_of_its_own(const wxWindow* window);

#endif
