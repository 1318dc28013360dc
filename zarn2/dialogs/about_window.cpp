/*
 * Builds the About box as one vertical column and keeps its title in the current language. The
 * constructor creates the controls and makes a first layout; each showing then passes through
 * on_show, which sets the title and fits the dialog again, so a version text set before the
 * showing is counted in the size. A click on the address button goes through launch_browser and so
 * reaches whichever launcher is installed.
 */
#include "zarn2/dialogs/about_window.h"

#include "texts/ui_text_table.h"
#include "zarn2/dialogs/dialog_pictures.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/dialogs/maker_addresses.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Neither the constructor nor the destructor touches this pointer, so the code that creates or
// destroys the dialog has to keep it in step.
t_about_window_zarn* g_about_window = nullptr;

namespace
{

constexpr int k_margin = 10;
// Room for the version text the caller sets.
constexpr int k_version_placeholder_blanks = 19;

} // namespace

t_about_window_zarn::t_about_window_zarn(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                         const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog"), title_text(nullptr),
      version_text(nullptr), web_site_button(nullptr), email_text(nullptr)
{
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(g_about_icon_xpm));
    SetIcon(icon);

    title_text = new wxStaticText(this, wxID_ANY, "Zarnline - beta test", wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
    title_text->SetFont(title_text->GetFont().Bold());
    version_text = new wxStaticText(this, wxID_ANY, wxString(' ', k_version_placeholder_blanks),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticText");
    web_site_button = new wxButton(this, wxID_ANY, k_maker_web_site, wxDefaultPosition, wxDefaultSize,
                                   wxBORDER_NONE, wxDefaultValidator, "button");
    email_text =
        new wxStaticText(this, wxID_ANY, k_maker_email, wxDefaultPosition, wxDefaultSize, 0, "staticText");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* item : {static_cast<wxWindow*>(title_text), static_cast<wxWindow*>(version_text),
                           static_cast<wxWindow*>(web_site_button), static_cast<wxWindow*>(email_text)})
        column->Add(item, 0, wxEXPAND | wxALL, k_margin);
    // CreateButtonSizer can return null where the platform shows no such buttons, hence the test
    // before it is added.
    wxSizer* buttons = CreateButtonSizer(wxOK);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND | wxALL, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    web_site_button->Bind(wxEVT_BUTTON, &t_about_window_zarn::on_web_site, this);
    Bind(wxEVT_SHOW, &t_about_window_zarn::on_show, this);
}

t_about_window_zarn::~t_about_window_zarn() = default;

void t_about_window_zarn::on_web_site(wxCommandEvent& /*event*/)
{
    launch_browser(k_maker_web_site);
}

void t_about_window_zarn::on_show(wxShowEvent& event)
{
    // The show event also comes when the dialog is hidden; only a showing needs the title and the
    // layout.
    if (event.IsShown())
    {
        SetTitle(wxString::FromUTF8(g_txt_about));
        fit_dialog(*this);
    }
    event.Skip();
}
