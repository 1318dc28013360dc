#ifndef ZARN_ZARN2_VIEW_VIEW_PROMPTS_H
#define ZARN_ZARN2_VIEW_VIEW_PROMPTS_H

#include <wx/string.h>

class wxWindow;

// How the views' windows and commands show a message box and ask for a file
// to save. The defaults show the GUI library's modal dialogs; tests install
// their own. Main thread only.

// Shows message with caption and the wxOK / wxICON_... style; returns the
// button pressed (wxOK ...).
typedef int (*t_view_message_box_function)(const wxString& message, const wxString& caption, long style,
                                           wxWindow* parent);
// Installs function; null restores the default. Returns the one it replaced.
t_view_message_box_function set_view_message_box(t_view_message_box_function function);
int show_view_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent);

// Asks for a file to save under message, offering wildcard and starting at
// default_name, with an overwrite prompt; the chosen full path, or the empty
// text when the user cancels.
typedef wxString (*t_save_file_chooser)(wxWindow* parent, const wxString& message, const wxString& wildcard,
                                        const wxString& default_name);
// Installs chooser; null restores the default. Returns the one it replaced.
t_save_file_chooser set_save_file_chooser(t_save_file_chooser chooser);
wxString choose_file_to_save(wxWindow* parent, const wxString& message, const wxString& wildcard,
                             const wxString& default_name);

#endif
