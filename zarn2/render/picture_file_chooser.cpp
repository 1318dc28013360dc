/*
 * Keeps one wxFileDialog for the chooser's whole life and shows it modally for each question.
 */
#include "zarn2/render/picture_file_chooser.h"

#include <wx/filedlg.h>

t_picture_file_dialog::t_picture_file_dialog(wxWindow* parent)
    : dialog(new wxFileDialog(parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                              "PNG (.png)|*.png|JPEG (.jpeg)|*.jpeg|BMP (.bmp)|*.bmp",
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg"))
{
}

bool t_picture_file_dialog::choose(const wxString& default_name, wxString* path)
{
    // The dialog still holds the name from its last use, so the offered name is set before every
    // show.
    dialog->SetFilename(default_name);
    if (dialog->ShowModal() != wxID_OK)
        return false;
    *path = dialog->GetPath();
    return true;
}
