#include "zarn2/dialogs/project_selector_window.h"

#include "texts/ui_text_table.h"
#include "zarn2/dialogs/dialog_pictures.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/sizer.h>

t_project_selector_window* g_project_selector_window = nullptr;

namespace
{

constexpr int k_margin = 10;
constexpr int k_key_escape = 27;
constexpr int k_key_w = 87;

// The parent owns the button and deletes it, so callers keep plain pointers. The picture is XPM
// data, placed left of the caption.
wxButton* make_button(wxWindow* parent, const wxString& label, const char* const* picture)
{
    wxButton* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
    button->SetBitmap(wxBitmap(picture), wxLEFT);
    return button;
}

} // namespace

t_project_selector_window::t_project_selector_window(wxWindow* parent, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size,
                                                     const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog"), load_button(nullptr),
      save_button(nullptr), save_everything_button(nullptr)
{
    // Without a valid icon the window keeps its default one.
    if (icon.IsOk())
        SetIcon(icon);
    load_button = make_button(this, "Load", g_open_folder_xpm);
    save_button = make_button(this, "Save", g_diskette_xpm);
    save_everything_button = make_button(this, "Save everything", g_diskette_xpm);
    load_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_load, this);
    save_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save, this);
    save_everything_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save_everything, this);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // The order here is the order from top to bottom. Proportion 0 keeps each button at its own
    // height, while wxEXPAND gives all three the width of the widest.
    for (wxButton* button : {load_button, save_button, save_everything_button})
        column->Add(button, 0, wxEXPAND | wxALL, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    Bind(wxEVT_CHAR_HOOK, &t_project_selector_window::on_char_hook, this);
    Bind(wxEVT_SHOW, &t_project_selector_window::on_show, this);
}

t_project_selector_window::~t_project_selector_window() = default;

void t_project_selector_window::on_load(wxCommandEvent& /*event*/)
{
    EndModal(k_project_choice_load);
}

void t_project_selector_window::on_save(wxCommandEvent& /*event*/)
{
    EndModal(k_project_choice_save);
}

void t_project_selector_window::on_save_everything(wxCommandEvent& /*event*/)
{
    EndModal(k_project_choice_save_everything);
}

void t_project_selector_window::on_char_hook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Control is the platform's command modifier on GTK and Windows.
    if (key == k_key_escape || (key == k_key_w && event.ControlDown()))
    {
        // Returning without Skip ends the key's handling here, so a closing key is not also passed
        // on to the focused button.
        EndModal(k_project_choice_none);
        return;
    }
    // All other keys must go on, or Tab, Enter and Space would no longer work the buttons.
    event.Skip();
}

void t_project_selector_window::on_show(wxShowEvent& event)
{
    // The event also comes when the dialog is hidden, when new captions would serve nothing.
    if (event.IsShown())
    {
        SetTitle(wxString::FromUTF8(g_txt_project));
        load_button->SetLabel(wxString::FromUTF8(g_txt_open));
        save_button->SetLabel(wxString::FromUTF8(g_txt_save));
        save_everything_button->SetLabel(wxString::FromUTF8(g_txt_save_everything));
        fit_dialog(*this);
    }
    event.Skip();
}
