#include "zarn2/entry/sort_options_dialog.h"

#include "texts/ui_text_table.h"
#include "zarn2/entry/entry_icons.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int k_border = 10;
// The key-closing result: neither direction.
constexpr int k_no_direction = 0;
// Blanks keep the message line, and the padded button labels keep the
// buttons, wider than their words when the dialog is fitted.
const char k_blank_message[] = "                      ";
} // namespace

t_sort_options_dialog::t_sort_options_dialog(wxWindow* parent, const wxString& title, const wxPoint& position,
                                             const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetIcon(icon);
    message_text =
        new wxStaticText(this, wxID_ANY, k_blank_message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    ascending_button = new wxButton(this, wxID_ANY, "Ascending          ", wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "button");
    ascending_button->SetBitmap(sort_arrow_bitmap(true), wxLEFT);
    descending_button = new wxButton(this, wxID_ANY, "Descending          ", wxDefaultPosition, wxDefaultSize,
                                     0, wxDefaultValidator, "button");
    descending_button->SetBitmap(sort_arrow_bitmap(false), wxLEFT);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL); // owned by the dialog
    sizer->Add(message_text, 0, wxEXPAND | wxALL, k_border);
    sizer->Add(ascending_button, 0, wxEXPAND | wxALL, k_border);
    sizer->Add(descending_button, 0, wxEXPAND | wxALL, k_border);
    SetSizer(sizer);
    fit_dialog(*this);
    // The shorter labels set on show must not shrink the fitted dialog.
    SetMinSize(GetSize());

    ascending_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(k_sort_ascending); });
    descending_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(k_sort_descending); });
    Bind(wxEVT_CHAR_HOOK, &t_sort_options_dialog::on_char_hook, this);
    Bind(wxEVT_SHOW, &t_sort_options_dialog::on_show, this);
}

void t_sort_options_dialog::set_message(const wxString& text)
{
    message_text->SetLabel(text);
}

void t_sort_options_dialog::on_char_hook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || (key == 'W' && event.ControlDown()))
    {
        EndDialog(k_no_direction);
        return;
    }
    event.Skip();
}

void t_sort_options_dialog::on_show(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    // The labels change without a new fit: the widths stay those of the padded labels.
    SetTitle(wxString::FromUTF8(g_txt_sort));
    ascending_button->SetLabel(wxString::FromUTF8(g_txt_ascending));
    descending_button->SetLabel(wxString::FromUTF8(g_txt_descending));
    widen_to_title(*this);
}
