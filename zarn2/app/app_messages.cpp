/*
 * Sends message boxes through one replaceable function pointer, so callers need not know who
 * answers.
 */
#include "zarn2/app/app_messages.h"

#include <wx/msgdlg.h>

namespace
{
int show_message_box(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style, nullptr);
}

t_app_message_box current_box = show_message_box;
} // namespace

t_app_message_box set_app_message_box(t_app_message_box box)
{
    const t_app_message_box previous = current_box;
    // Never stores null, which lets show_app_message call the pointer without a check.
    current_box = box != nullptr ? box : show_message_box;
    return previous;
}

int show_app_message(const wxString& message, const wxString& caption, long style)
{
    return current_box(message, caption, style);
}
