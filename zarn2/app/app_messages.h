#ifndef ZARN_ZARN2_APP_APP_MESSAGES_H
#define ZARN_ZARN2_APP_APP_MESSAGES_H

#include <wx/string.h>

// Where the shell sends its message boxes and questions (start-up, shutdown,
// the save question at closing). The default shows a modal wxMessageBox of
// that style without parent and returns its answer (wxYES, wxNO, wxCANCEL,
// wxOK); tests install their own. Main thread only.
typedef int (*t_app_message_box)(const wxString& message, const wxString& caption, long style);

// Installs box; null restores the default. Returns the function it replaced.
t_app_message_box set_app_message_box(t_app_message_box box);
int show_app_message(const wxString& message, const wxString& caption, long style);

#endif
