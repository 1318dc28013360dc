#ifndef ZARN_ZARN2_APP_WINDOW_REDRAW_H
#define ZARN_ZARN2_APP_WINDOW_REDRAW_H

class wxDialog;
class wxWindow;

// For a step that keeps the main thread for seconds without handling events
// (a file read, the stock library written): the screen then keeps whatever
// it last showed, so the window is drawn first as it now is. Main thread
// only.

// Draws window and every window inside it again at once, without handling
// other events: a grid just filled shows its rows, and the place of a dialog
// that closed over it shows the window.
void redraw_now(wxWindow& window);

// The same once dialog, the file chooser or question that came before the
// step, is off the screen: it is hidden first when it still shows.
void redraw_without_dialog(wxWindow& window, wxDialog& dialog);

#endif
