#ifndef ZARN_TESTS_SUPPORT_GUI_WINDOW_MANAGER_SYNC_H
#define ZARN_TESTS_SUPPORT_GUI_WINDOW_MANAGER_SYNC_H

// The window manager works through what the program sends the X server in
// its own time, some way behind it on a busy machine. A top-level window
// hidden and shown again before the manager has taken up its first show can
// be lost for good: the manager maps the window for the first show only
// after the program has hidden it again (an unmapping that found nothing to
// unmap), so the program's second show finds the window mapped and asks for
// nothing; then the manager comes to the notice of the hide and unmaps the
// window. It stays unmapped while the toolkit takes it for shown, and
// nothing of it is ever drawn. A test that ends a modal dialog in its first
// events and then shows it again does just that.

// Waits until the window manager has handled every request the GUI library
// has sent the X server so far: asks it, on a connection of its own, for the
// frame extents of a window of its own, which it answers after what came
// before. True then, or at once when the manager offers no such answer;
// false when no answer came within the bound of the waits (k_settle_rounds
// rounds of at most 10 ms). Main thread only.
bool wait_for_window_manager();

// From the call on, every hide of a top-level window waits as above before
// the program goes on (a wait that ends without an answer fails the current
// test, naming the window), so that a show that follows finds the manager
// done with the hide. The GUI tests' main installs it before the first case;
// a second call does nothing.
void wait_for_window_manager_after_hides();

#endif
