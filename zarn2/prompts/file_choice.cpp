/*
 * Lets a user pick a file and hands back its path, with the dialog itself run through a
 * replaceable function pointer. Both public choosers differ only in style flags and share
 * choose_file, which builds a dialog, passes it to run_file_dialog and turns a refusal into an
 * empty string.
 */
#include "zarn2/prompts/file_choice.h"

#include <wx/filedlg.h>

namespace
{

bool show_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
{
    // An empty proposal leaves the name the dialog already has, which matters for a dialog kept
    // between choices.
    if (!proposed_name.empty())
        dialog.SetFilename(proposed_name);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetPath();
    return true;
}

t_file_dialog_runner g_file_dialog_runner = show_file_dialog;

wxString choose_file(wxWindow* parent, const wxString& title, const wxString& wildcard,
                     const wxString& default_name, long style)
{
    // No default name is given here; it goes to the runner instead, so an installed runner sees it
    // too.
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, style);
    wxString path;
    if (!run_file_dialog(dialog, default_name, &path))
        return wxString();
    return path;
}

} // namespace

t_file_dialog_runner set_file_dialog_runner(t_file_dialog_runner runner)
{
    const t_file_dialog_runner old = g_file_dialog_runner;
    // The pointer is never null, so run_file_dialog calls it unchecked.
    g_file_dialog_runner = runner != nullptr ? runner : show_file_dialog;
    return old;
}

bool run_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
{
    return g_file_dialog_runner(dialog, proposed_name, path);
}

wxString choose_file_to_save(wxWindow* parent, const wxString& title, const wxString& wildcard,
                             const wxString& default_name)
{
    return choose_file(parent, title, wildcard, default_name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxString choose_file_to_open(wxWindow* parent, const wxString& title, const wxString& wildcard,
                             const wxString& default_name)
{
    return choose_file(parent, title, wildcard, default_name, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}
