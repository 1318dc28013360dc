#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_WINDOW_SERVICES_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_WINDOW_SERVICES_H

#include <wx/string.h>

class wxMenu;
class wxWindow;

// What the statistics window hands to the system: its message box, the
// choice of the file to save and the popup menu of the cuts table. The
// defaults call the GUI library; tests install their own, since GTK's file
// chooser and popup menus do not answer a modal-dialog hook. Main thread only.

// Shows message under caption with an OK button and no parent.
typedef void (*t_statistics_message_box)(const wxString& message, const wxString& caption);
// Installs box; null restores the default. Returns the one it replaced.
t_statistics_message_box set_statistics_message_box(t_statistics_message_box box);
void show_statistics_message_box(const wxString& message, const wxString& caption);

// Asks for the file to save over parent with message and wildcard, starting
// with default_name and asking before an existing file is replaced; the
// chosen path, or the empty text when the user cancelled.
typedef wxString (*t_statistics_file_chooser)(wxWindow* parent, const wxString& message,
                                              const wxString& wildcard, const wxString& default_name);
// Installs chooser; null restores the default. Returns the one it replaced.
t_statistics_file_chooser set_statistics_file_chooser(t_statistics_file_chooser chooser);
wxString choose_statistics_file(wxWindow* parent, const wxString& message, const wxString& wildcard,
                                const wxString& default_name);

// Pops menu up over window at the mouse position and returns when it closed.
typedef void (*t_statistics_popup)(wxWindow* window, wxMenu* menu);
// Installs popup; null restores the default. Returns the one it replaced.
t_statistics_popup set_statistics_popup(t_statistics_popup popup);
void popup_statistics_menu(wxWindow* window, wxMenu* menu);

#endif
