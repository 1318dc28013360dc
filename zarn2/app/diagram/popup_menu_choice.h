#ifndef ZARN_ZARN2_APP_DIAGRAM_POPUP_MENU_CHOICE_H
#define ZARN_ZARN2_APP_DIAGRAM_POPUP_MENU_CHOICE_H

class wxMenu;
class wxWindow;

// How the main window opens its popup menus: the function shows menu over
// window at the pointer, modally, and returns the id of the chosen item, or
// wxID_NONE when the menu was dismissed. The caller runs the chosen command.
// The default shows the GUI library's popup; tests install their own. Main
// thread only.
typedef int (*t_popup_menu_function)(wxWindow* window, wxMenu& menu);

// Installs function; null restores the default. Returns the one it replaced.
t_popup_menu_function set_popup_menu_function(t_popup_menu_function function);
int choose_from_popup_menu(wxWindow* window, wxMenu& menu);

#endif
