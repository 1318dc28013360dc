#ifndef ZARN_ZARN2_APP_WINDOW_ICON_H
#define ZARN_ZARN2_APP_WINDOW_ICON_H

class wxIcon;

// The 16 x 16 icon of the main window and the language dialog, made from the
// program's XPM on first use (the GUI library cannot make pictures before it
// has started), kept until free_window_icon. Main thread only.
const wxIcon& window_icon();
// Frees the icon while the GUI library still runs; the next use makes it again.
void free_window_icon();

#endif
