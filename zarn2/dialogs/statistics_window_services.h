#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_WINDOW_SERVICES_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_WINDOW_SERVICES_H

class wxMenu;
class wxWindow;

// The popup menu of the statistics window's cuts table. The default calls
// the GUI library; tests install their own, since GTK's popup menus do not
// answer a modal-dialog hook. Main thread only.

// Pops menu up over window at the mouse position and returns when it closed.
typedef void (*t_statistics_popup)(wxWindow* window, wxMenu* menu);
// Installs popup; null restores the default. Returns the one it replaced.
t_statistics_popup set_statistics_popup(t_statistics_popup popup);
void popup_statistics_menu(wxWindow* window, wxMenu* menu);

#endif
