/*
 * Routes file dialogs through one replaceable function pointer, which starts as the real modal
 * dialog.
 */
#include "zarn2/app/app_file_dialogs.h"

#include <wx/filedlg.h>

namespace
{

bool show_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
{
    if (!proposed_name.empty())
        dialog.SetFilename(proposed_name);
    // Any answer but OK leaves before the assignment, so the caller's path stays untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetPath();
    return true;
}

t_app_file_dialog_runner current_runner = show_file_dialog;

} // namespace

t_app_file_dialog_runner set_app_file_dialog_runner(t_app_file_dialog_runner runner)
{
    const t_app_file_dialog_runner previous = current_runner;
    // Null maps to the default, so current_runner can always be called.
    current_runner = runner != nullptr ? runner : show_file_dialog;
    return previous;
}

bool run_app_file_dialog(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
{
    return current_runner(dialog, proposed_name, path);
}
