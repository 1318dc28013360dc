/*
 * Routes message boxes and file choices through two replaceable function pointers. The show and
 * choose functions forward their arguments to whatever is installed, and the setters swap it. Both
 * pointers start at the defaults and a setter turns null into the default, so they are never null
 * and the calls need no check.
 */
#include "zarn2/entry/entry_prompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{

int default_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

wxString default_file_chooser(wxWindow* parent, const wxString& title, const wxString& wildcard,
                              const wxString& default_name, bool save)
{
    const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, title, wxEmptyString, default_name, wildcard, style);
    // Any answer but OK counts as cancelled and gives the empty text, which callers must tell from
    // a path.
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

t_entry_message_box_function g_entry_message_box = default_message_box;
t_entry_file_chooser g_entry_file_chooser = default_file_chooser;

} // namespace

t_entry_message_box_function set_entry_message_box(t_entry_message_box_function function)
{
    // Handed back so that a caller can install it again when done.
    const t_entry_message_box_function old = g_entry_message_box;
    g_entry_message_box = function != nullptr ? function : default_message_box;
    return old;
}

int show_entry_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return g_entry_message_box(message, caption, style, parent);
}

t_entry_file_chooser set_entry_file_chooser(t_entry_file_chooser chooser)
{
    const t_entry_file_chooser old = g_entry_file_chooser;
    g_entry_file_chooser = chooser != nullptr ? chooser : default_file_chooser;
    return old;
}

wxString choose_entry_file(wxWindow* parent, const wxString& title, const wxString& wildcard,
                           const wxString& default_name, bool save)
{
    return g_entry_file_chooser(parent, title, wildcard, default_name, save);
}
