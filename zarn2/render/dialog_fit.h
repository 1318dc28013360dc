#ifndef ZARN_ZARN2_RENDER_DIALOG_FIT_H
#define ZARN_ZARN2_RENDER_DIALOG_FIT_H

class wxTopLevelWindow;
class wxWindow;

// The room a dialog's title needs under a window manager, which draws it in a
// title bar of its own beside the frame's buttons and cuts what does not fit
// ("Interfac…settings"). The title bar's font cannot be asked for; it is taken
// as the GUI font in bold, scaled 1.2. Main thread only.

// The least outer width at which the window's current title shows whole: its
// extent in that font plus 120 pixels for the frame's buttons.
int title_bar_width(const wxTopLevelWindow& window);

// Widens the window to title_bar_width when it is narrower, its least size
// too, so that a later layout keeps the width. Called after each change of
// title of a window that is not fitted again (fit_dialog calls it).
void widen_to_title(wxTopLevelWindow& window);

// Whether the window's client area holds what its sizer needs (a window
// without a sizer has its room).
bool has_room_for_its_sizer(const wxWindow& window);

// Fits a dialog to its captions as they are now: every window in it forgets
// its best size, the dialog's least size becomes what its sizer needs and so
// does its size (a dialog the user can resize only grows to it, and a
// maximised one keeps its size); nothing of this without a sizer. Then
// widen_to_title, and the dialog and every panel and page in it that has its
// room are laid out again at once. A dialog fitted while it is shown keeps
// its centre, so a dialog centred by its opener stays centred. From then on
// a size event that leaves the dialog, or a panel or page in it, less room
// than its sizer needs is held back (no layout, no handler of its own).
// Called where a dialog is fitted: at its construction and, for a dialog
// whose captions follow the language, each time they are set.
void fit_dialog(wxTopLevelWindow& dialog);

#endif
