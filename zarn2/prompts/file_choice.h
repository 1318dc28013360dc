#ifndef ZARN_ZARN2_PROMPTS_FILE_CHOICE_H
#define ZARN_ZARN2_PROMPTS_FILE_CHOICE_H

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// How the windows ask for files: every choice runs its file dialog through
// the installed runner. The default gives the dialog proposed_name as its
// file name (when not empty), shows it modally and on OK returns true with
// *path set to the chosen full path; on Cancel it returns false and leaves
// *path alone. Tests install their own, since the system's file chooser does
// not answer a modal-dialog hook. Main thread only.
typedef bool (*t_file_dialog_runner)(wxFileDialog& dialog, const wxString& proposed_name, wxString* path);

// Installs runner; null restores the default. Returns the one it replaced.
t_file_dialog_runner set_file_dialog_runner(t_file_dialog_runner runner);
// Runs a dialog its owner keeps between choices.
bool run_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path);

// A choice on a dialog made for it over parent, titled title, offering
// wildcard and proposing default_name: the chosen full path, or the empty
// text when the user cancelled. A file to save asks before an existing one is
// replaced; a file to open must exist.
wxString choose_file_to_save(wxWindow* parent, const wxString& title, const wxString& wildcard,
                             const wxString& default_name);
wxString choose_file_to_open(wxWindow* parent, const wxString& title, const wxString& wildcard,
                             const wxString& default_name);

#endif
