/*
 * Builds a small modal form and lets it end with OK only when the height text passes the checks in
 * on_ok. The constructor lays out the controls and binds the events; each show then rewrites the
 * labels through apply_texts, while the typed height and the chosen button stay as they were. The
 * caller reads the answer afterwards with get_height and get_save_all, which look straight at the
 * controls, so the dialog must still exist then.
 */
#include "zarn2/render/image_size_window.h"

#include "geometry/number_text.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

namespace
{

constexpr int k_border = 10;
constexpr long k_min_height = 1;
constexpr long k_max_height = 4096;
// The field's text before the stored height replaces it.
const char* const k_initial_height_text = "720";

} // namespace

// The constructor does not touch this pointer, so the code that makes the shared dialog must store
// it here.
t_image_size_window* g_image_size_dialog = nullptr;

t_image_size_window::t_image_size_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                         const wxSize& size, const wxIcon& icon, int32_t image_size_to_file)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    if (icon.IsOk())
        SetIcon(icon);
    // wxRB_GROUP starts a new group and the second button, made without it, joins that group.
    // Selecting one therefore clears the other, and the order of creation matters.
    current =
        new wxRadioButton(this, wxID_ANY, wxString::FromUTF8(g_txt_save_current_image), wxDefaultPosition,
                          wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "radioButton");
    current->SetValue(true);
    all = new wxRadioButton(this, wxID_ANY, wxString::FromUTF8(g_txt_save_all_images), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "radioButton");
    caption = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(g_txt_height), wxDefaultPosition,
                               wxDefaultSize, 0, "staticText");
    height = new wxTextCtrl(this, wxID_ANY, k_initial_height_text, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "text");
    height->SetValue(wxString::Format("%d", static_cast<int>(image_size_to_file)));

    wxBoxSizer* fields = new wxBoxSizer(wxVERTICAL);
    fields->Add(current, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(all, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(caption, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(height, 0, wxLEFT | wxRIGHT | wxBOTTOM, k_border);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(fields, 1, wxEXPAND, 0);
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, k_border);
    SetSizer(outer);
    fit_dialog(*this);

    Bind(wxEVT_SHOW, &t_image_size_window::on_show, this);
    // on_ok does not call Skip, so wxDialog's own handling of OK, which would close the dialog,
    // does not run. That is what keeps it open on a bad height.
    Bind(wxEVT_BUTTON, &t_image_size_window::on_ok, this, wxID_OK);
}

t_image_size_window::~t_image_size_window()
{
    // destroyed with its parent: the next use makes a new one
    if (g_image_size_dialog == this)
        g_image_size_dialog = nullptr;
}

int32_t t_image_size_window::get_height() const
{
    wxString text = height->GetValue();
    text.Trim(true);
    long value = 0;
    parse_long_strict(text.utf8_str(), &value);
    // Where long has 64 bits a plain cast could change the value: 3000000000 is returned as
    // 2147483647 instead of wrapping to a negative number.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool t_image_size_window::get_save_all() const
{
    return all->GetValue();
}

void t_image_size_window::apply_texts()
{
    SetTitle(wxString::FromUTF8(g_txt_save));
    caption->SetLabel(wxString::FromUTF8(g_txt_height) + " (pixels) [1..4096]");
    current->SetLabel(wxString::FromUTF8(g_txt_save_current_image));
    all->SetLabel(wxString::FromUTF8(g_txt_save_all_images));
    // Label lengths differ between languages, so the fit comes after every label has its new text.
    fit_dialog(*this);
}

void t_image_size_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
        apply_texts();
    // Skip passes the event on, so that other handlers of the show event still run.
    event.Skip();
}

void t_image_size_window::on_ok(wxCommandEvent&)
{
    const wxString typed = height->GetValue();
    if (typed.empty())
    {
        report(g_txt_invalid_number, typed);
        return;
    }
    wxString text = typed;
    // Trailing blanks are dropped only for the parser, so "720 " is accepted as 720; the message
    // quotes the text as typed.
    text.Trim(true);
    long value = 0;
    // The parse result is tested before the range, since value means a height only after success.
    // "0" is then reported as too small and "5000" as too big, while 1 and 4096 both pass.
    if (!parse_long_strict(text.utf8_str(), &value))
        report(g_txt_invalid_number, typed);
    else if (value < k_min_height)
        report(g_txt_value_must_greater_than, typed);
    else if (value > k_max_height)
        report(g_txt_number_too_big, typed);
    else
        EndDialog(wxID_OK);
}

void t_image_size_window::report(const char* message, const wxString& typed)
{
    show_message_box(wxString::FromUTF8(message) + ": " + typed, "Message", wxOK | wxCENTRE, this);
    height->SetFocus();
}
