#ifndef ZARN_ZARN2_ENTRY_ENTRY_PROMPTS_H
#define ZARN_ZARN2_ENTRY_ENTRY_PROMPTS_H

#include <wx/string.h>

class wxWindow;

// How the shape editor and its dialogs show a message box and ask for files.
// The defaults show the GUI library's modal dialogs; tests install their own.
// Main thread only.

// Shows message under caption with the wxOK / wxICON_... style; returns the
// button pressed.
typedef int (*t_entry_message_box_function)(const wxString& message, const wxString& caption, long style,
                                            wxWindow* parent);
// Installs function; null restores the default. Returns the one it replaced.
t_entry_message_box_function set_entry_message_box(t_entry_message_box_function function);
int show_entry_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent);

// Asks for a file under title with wildcard, starting at default_name; save
// choices prompt before overwriting, open choices need an existing file.
// Returns the chosen full path, or the empty text when the user cancels.
typedef wxString (*t_entry_file_chooser)(wxWindow* parent, const wxString& title, const wxString& wildcard,
                                         const wxString& default_name, bool save);
// Installs chooser; null restores the default. Returns the one it replaced.
t_entry_file_chooser set_entry_file_chooser(t_entry_file_chooser chooser);
wxString choose_entry_file(wxWindow* parent, const wxString& title, const wxString& wildcard,
                           const wxString& default_name, bool save);

#endif
