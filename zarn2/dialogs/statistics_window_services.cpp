#include "zarn2/dialogs/statistics_window_services.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace
{

void default_message_box(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK);
}

wxString default_file_chooser(wxWindow* parent, const wxString& message, const wxString& wildcard,
                              const wxString& default_name)
{
    wxFileDialog dialog(parent, message, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilename(default_name);
    if (dialog.ShowModal() == wxID_CANCEL)
        return wxString();
    return dialog.GetPath();
}

void default_popup(wxWindow* window, wxMenu* menu)
{
    window->PopupMenu(menu);
}

t_statistics_message_box g_message_box = default_message_box;
t_statistics_file_chooser g_file_chooser = default_file_chooser;
t_statistics_popup g_popup = default_popup;

} // namespace

t_statistics_message_box set_statistics_message_box(t_statistics_message_box box)
{
    const t_statistics_message_box previous = g_message_box;
    g_message_box = box != nullptr ? box : default_message_box;
    return previous;
}

void show_statistics_message_box(const wxString& message, const wxString& caption)
{
    g_message_box(message, caption);
}

t_statistics_file_chooser set_statistics_file_chooser(t_statistics_file_chooser chooser)
{
    const t_statistics_file_chooser previous = g_file_chooser;
    g_file_chooser = chooser != nullptr ? chooser : default_file_chooser;
    return previous;
}

wxString choose_statistics_file(wxWindow* parent, const wxString& message, const wxString& wildcard,
                                const wxString& default_name)
{
    return g_file_chooser(parent, message, wildcard, default_name);
}

t_statistics_popup set_statistics_popup(t_statistics_popup popup)
{
    const t_statistics_popup previous = g_popup;
    g_popup = popup != nullptr ? popup : default_popup;
    return previous;
}

void popup_statistics_menu(wxWindow* window, wxMenu* menu)
{
    g_popup(window, menu);
}
