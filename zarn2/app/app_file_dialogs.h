#ifndef ZARN_ZARN2_APP_APP_FILE_DIALOGS_H
#define ZARN_ZARN2_APP_APP_FILE_DIALOGS_H

#include <wx/string.h>

class wxFileDialog;

// How the main window's commands run their file dialogs. The default gives
// the dialog proposed_name as its file name (when not empty), shows it
// modally and on OK returns true with *path set to the chosen full path; on
// Cancel it returns false and leaves *path alone. Tests install their own,
// since the system's file chooser cannot be answered from a test. Main
// thread only.
typedef bool (*t_app_file_dialog_runner)(wxFileDialog& dialog, const wxString& proposed_name, wxString* path);

// Installs runner; null restores the default. Returns the one it replaced.
t_app_file_dialog_runner set_app_file_dialog_runner(t_app_file_dialog_runner runner);
bool run_app_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path);

#endif
