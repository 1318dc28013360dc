/*
 * Routes message boxes and save-file questions through two replaceable function pointers. Each
 * setter returns the previous function, so a caller can put it back afterwards. The pointers are
 * shared by the whole program and have no lock.
 */
#include "zarn2/view/view_prompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{

// A wrapper is needed because wxMessageBox takes further position parameters and so does not match
// the pointer type.
int default_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

wxString default_save_file_chooser(wxWindow* parent, const wxString& message, const wxString& wildcard,
                                   const wxString& default_name)
{
    // The dialog itself asks before replacing a file, so the returned path may name an existing
    // one.
    wxFileDialog dialog(parent, message, wxEmptyString, default_name, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

t_view_message_box_function g_view_message_box = default_message_box;
t_save_file_chooser g_save_file_chooser = default_save_file_chooser;

} // namespace

t_view_message_box_function set_view_message_box(t_view_message_box_function function)
{
    const t_view_message_box_function old = g_view_message_box;
    // Mapping null to the default keeps the pointer callable, which is why show_view_message_box
    // calls it unchecked.
    g_view_message_box = function != nullptr ? function : default_message_box;
    return old;
}

int show_view_message_box(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return g_view_message_box(message, caption, style, parent);
}

t_save_file_chooser set_save_file_chooser(t_save_file_chooser chooser)
{
    const t_save_file_chooser old = g_save_file_chooser;
    // Same rule as for the message box: choose_file_to_save depends on this pointer not being
    // null.
    g_save_file_chooser = chooser != nullptr ? chooser : default_save_file_chooser;
    return old;
}

wxString choose_file_to_save(wxWindow* parent, const wxString& message, const wxString& wildcard,
                             const wxString& default_name)
{
    return g_save_file_chooser(parent, message, wildcard, default_name);
}
