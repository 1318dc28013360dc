#ifndef ZARN_ZARN2_APP_BUSY_CURSOR_H
#define ZARN_ZARN2_APP_BUSY_CURSOR_H

// The busy cursor over every top-level window of the program while it
// lives, as wxBusyCursor shows it, and on the screen at once: for a long step
// that runs on the main thread without handling events, such as a list read
// and its grid filled after a file choice. Scopes nest. Main thread only.
//
// wxBusyCursor alone leaves the arrow there when a dialog closed under the
// pointer (its button clicked, a file double-clicked, Return typed over it).
// The toolkit gives the X server a window's cursor only for the window it
// holds to be under the pointer, and it learns that from the pointer's
// crossings it has handled: the crossing into the window below the closed
// dialog waits unhandled until the step ends, so the toolkit still places the
// pointer in the dialog and sends the busy cursor nowhere. This object sets
// the busy cursor on the top-level windows on the server itself, for each
// pointer as the toolkit sets cursors (a cursor the toolkit left there
// earlier would otherwise win), and takes it off before the toolkit restores
// its own. At the end each pointer over a window of the program gets that
// window's cursor (the diagram's crosshair) at once: the toolkit would send
// it only once it had handled the pointer's crossing into the window, and
// the arrow would show meanwhile. On a display that is not X11 it is a
// wxBusyCursor.
class t_busy_cursor
{
  public:
    t_busy_cursor();
    ~t_busy_cursor();
    t_busy_cursor(const t_busy_cursor&) = delete;
    t_busy_cursor& operator=(const t_busy_cursor&) = delete;
};

// Takes the busy cursor of the open scopes off while it lives, for a box
// that waits for the user inside a longer wait (a failure told before the
// step goes on), and puts it back after: the box and the window under it
// show their own cursors, and wxIsBusy is false meanwhile. Does nothing
// outside a busy scope. Main thread only.
class t_busy_cursor_pause
{
  public:
    t_busy_cursor_pause();
    ~t_busy_cursor_pause();
    t_busy_cursor_pause(const t_busy_cursor_pause&) = delete;
    t_busy_cursor_pause& operator=(const t_busy_cursor_pause&) = delete;

  private:
    // The busy scopes open when the pause began.
    int paused_scopes;
};

#endif
