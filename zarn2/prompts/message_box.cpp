/*
 * Sends message boxes through one replaceable function pointer, which starts as the library's own
 * box and can be swapped and later put back.
 */
#include "zarn2/prompts/message_box.h"

#include <wx/msgdlg.h>

namespace
{

int default_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

t_message_box_function g_message_box = default_message_box;

} // namespace

t_message_box_function set_message_box_function(t_message_box_function function)
{
    const t_message_box_function old = g_message_box;
    // Null becomes the default here, which lets show_message_box call the pointer without a check.
    g_message_box = function != nullptr ? function : default_message_box;
    return old;
}

int show_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return g_message_box(message, caption, style, parent);
}
