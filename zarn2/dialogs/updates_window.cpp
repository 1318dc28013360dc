/*
 * Shows two version labels and a button that opens a web address. The constructor builds the
 * controls with placeholder texts; before each showing the caller fills in the labels and
 * download_address, and on_show then translates the button and fits the dialog to the new texts.
 */
#include "zarn2/dialogs/updates_window.h"

#include "texts/ui_text_table.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

t_updates_window* g_updates_window = nullptr;

namespace
{

constexpr int k_margin = 10;
// Blanks after the placeholders reserve width for the labels the caller sets.
constexpr int k_current_version_blanks = 31;
// Together with its placeholder each label comes to 46 characters: 15 + 31 for the current version
// and 11 + 35 for the new one.
constexpr int k_new_version_blanks = 35;

} // namespace

t_updates_window::t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog"),
      download_button(nullptr), current_version_text(nullptr), new_version_text(nullptr)
{
    if (icon.IsOk())
        SetIcon(icon);
    current_version_text =
        new wxStaticText(this, wxID_ANY, "Current version" + wxString(' ', k_current_version_blanks),
                         wxDefaultPosition, wxDefaultSize, 0, "staticText");
    new_version_text = new wxStaticText(this, wxID_ANY, "New version" + wxString(' ', k_new_version_blanks),
                                        wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Red sets the newer version apart from the installed one.
    new_version_text->SetForegroundColour(wxColour(255, 0, 0));
    download_button = new wxButton(this, wxID_ANY, "Download", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "button");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(current_version_text, 0, wxEXPAND | wxALL, k_margin);
    column->Add(new_version_text, 0, wxEXPAND | wxALL, k_margin);
    column->Add(download_button, 0, wxEXPAND | wxALL, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    download_button->Bind(wxEVT_BUTTON, &t_updates_window::on_download, this);
    Bind(wxEVT_SHOW, &t_updates_window::on_show, this);
}

t_updates_window::~t_updates_window() = default;

// Uses the address as it stands at the click. The dialog is not closed here, so it stays open
// behind the browser.
void t_updates_window::on_download(wxCommandEvent& /*event*/)
{
    launch_browser(download_address);
}

void t_updates_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
    {
        // The caption is set before the fitting, which has to allow for its width.
        download_button->SetLabel(wxString::FromUTF8(g_txt_download));
        fit_dialog(*this);
    }
    event.Skip();
}
