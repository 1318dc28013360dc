#ifndef ZARN_TESTS_SUPPORT_GUI_PAINTED_WINDOW_H
#define ZARN_TESTS_SUPPORT_GUI_PAINTED_WINDOW_H

#include <wx/image.h>

#include <functional>
#include <string>

class wxWindow;

// Notes, for the whole process, when each window is shown or hidden, changes
// its size and paints: what the waits below need to tell a window that has
// painted since its last change from one the X server still shows blank.
// The GUI tests' main installs it before the first case; a second call does
// nothing. Main thread only.
void watch_window_paints();

// How many rounds the waits below run the events before they give up: each
// round lets the GUI library, the toolkit and the X server work and then
// sleeps 10 ms, so the bound is at least 15 seconds, more on a busy machine.
constexpr int k_settle_rounds = 1500;

// One round of the waits: the queued events and idle work, the toolkit's
// events, its drawing sent to the X server and handled there, a short sleep.
// It may be called from inside a modal loop.
void run_events_once();

// Runs rounds of events until done() holds, at most k_settle_rounds of them;
// returns done(). For a condition that the window manager, the X server or
// another thread makes true some events later.
bool run_events_until(const std::function<bool()>& done);

// Waits until window is shown on the screen, its place and size have stayed
// the same over a few rounds of events, and it (or a window inside it; for a
// control drawn by the toolkit alone, the window around it) has painted since
// it or its top-level window was last shown and since its last change of
// size; and so has every window inside it that draws its content through
// paint events (a grid's cells and labels, a drawing, a panel) and shows
// some area of its own, so that a dialog whose frame has painted while its
// grids have not does not pass as painted. A paint counts only once the X
// server shows the top-level window: what is drawn before is lost. True
// then; when that does not come about within k_settle_rounds, the current
// test fails with a message that names the window, what it did not reach
// and the windows inside it that did not paint, and the result is false.
bool wait_until_painted(wxWindow* window);

// Shows window and waits as wait_until_painted. A top-level window's show
// event (which applies the texts in many of the program's windows) may come
// only once the window manager has framed it, some events after Show().
bool show_painted(wxWindow* window);

// Waits as wait_until_painted, then reads window's screen area until two
// reads in a row agree and returns that picture, as the X server shows it.
// An invalid image, the current test failed with a message naming the
// window, when that does not come about within k_settle_rounds.
wxImage grab_painted_window(wxWindow* window);

// The same after a change the window has not painted yet (new captions, a
// drawing made on the screen): asks window to paint itself again and waits
// for that paint before reading. With rows_above, that many rows of the
// screen above the window are read with it (the title bar a window manager
// draws over a top-level window, which the toolkit may take for lower than
// it is); the reads repeat until they agree there too.
wxImage grab_repainted_window(wxWindow* window, int rows_above = 0);

// The window as a failure message names it: its class, title or label, and
// its window name.
std::string window_description(const wxWindow* window);

#endif
