#ifndef ZARN_ZARN2_PROMPTS_MESSAGE_BOX_H
#define ZARN_ZARN2_PROMPTS_MESSAGE_BOX_H

#include <wx/string.h>

class wxWindow;

// Where the windows and dialogs send their message boxes. The default shows
// the GUI library's modal message box with message under caption, of that
// style (wxOK, wxYES_NO, wxICON_..., wxCENTRE), over parent (null: without
// parent), and returns the button pressed (wxOK, wxYES, ...). Tests install
// their own. Main thread only.
typedef int (*t_message_box_function)(const wxString& message, const wxString& caption, long style,
                                      wxWindow* parent);

// Installs function; null restores the default. Returns the one it replaced.
t_message_box_function set_message_box_function(t_message_box_function function);
int show_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent);

#endif
