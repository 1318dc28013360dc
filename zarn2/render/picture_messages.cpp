/*
 * Sends every message through one function pointer, which is never null because
 * set_picture_message_box puts the default in place of null.
 */
#include "zarn2/render/picture_messages.h"

#include <wx/msgdlg.h>
#include <wx/string.h>

namespace
{

void show_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    wxMessageBox(message, caption, style, parent);
}

t_picture_message_box g_picture_message_box = show_message_box;

} // namespace

t_picture_message_box set_picture_message_box(t_picture_message_box box)
{
    // The old function is kept before the change so that the caller can install it again later.
    const t_picture_message_box old = g_picture_message_box;
    g_picture_message_box = box != nullptr ? box : show_message_box;
    return old;
}

void show_picture_message(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    g_picture_message_box(message, caption, style, parent);
}
