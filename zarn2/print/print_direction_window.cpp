#include "zarn2/print/print_direction_window.h"

#include "texts/ui_text_table.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/icon.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace
{

constexpr int k_border = 10;
constexpr int k_one_column = 1;

} // namespace

t_print_direction_selector_window* g_print_direction_dialog = nullptr;

t_print_direction_selector_window::t_print_direction_selector_window(wxWindow* parent, const wxString& title,
                                                                     const wxPoint& position,
                                                                     const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    if (icon.IsOk())
        SetIcon(icon);
    const wxString items[] = {wxString::FromUTF8(g_txt_as_it), wxString::FromUTF8(g_txt_rotated),
                              wxString::FromUTF8(g_txt_automatic)};
    directions = new wxRadioBox(this, wxID_ANY, wxString::FromUTF8(g_txt_direction), wxDefaultPosition,
                                wxDefaultSize, WXSIZEOF(items), items, k_one_column, wxRA_SPECIFY_COLS,
                                wxDefaultValidator, "radioBox");
    directions->SetSelection(k_print_as_it_is);

    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(directions, 0, wxEXPAND, 0);
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, k_border);
    SetSizer(outer);
    fit_dialog(*this);
    // The texts of the language of the moment at each showing, as a dialog
    // made then would have them: a language chosen meanwhile shows too.
    Bind(wxEVT_SHOW,
         [this](wxShowEvent& event)
         {
             if (event.IsShown())
                 apply_texts();
             event.Skip();
         });
}

t_print_direction_selector_window::~t_print_direction_selector_window()
{
    // destroyed with its parent: the next use makes a new one
    if (g_print_direction_dialog == this)
        g_print_direction_dialog = nullptr;
}

int32_t t_print_direction_selector_window::get_direction() const
{
    return directions->GetSelection();
}

void t_print_direction_selector_window::apply_texts()
{
    SetTitle(wxString::FromUTF8(g_txt_print));
    directions->SetLabel(wxString::FromUTF8(g_txt_direction));
    directions->SetString(k_print_as_it_is, wxString::FromUTF8(g_txt_as_it));
    directions->SetString(k_print_rotated, wxString::FromUTF8(g_txt_rotated));
    directions->SetString(k_print_automatic, wxString::FromUTF8(g_txt_automatic));
    // sized for the texts it was made with: every item shows whole
    directions->SetInitialSize();
    fit_dialog(*this);
}
