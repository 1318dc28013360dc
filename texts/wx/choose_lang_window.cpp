/*
 * Builds the language dialog from the shared name list; the choice is read from the radio box
 * afterwards by the caller.
 */
#include "texts/wx/choose_lang_window.h"

#include "texts/language_picker_names.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

t_choose_lang_window* g_choose_lang_window = nullptr;

t_choose_lang_window::t_choose_lang_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog"), radio_box(nullptr)
{
    // An invalid icon is skipped and the dialog keeps its default one.
    if (icon.IsOk())
    {
        SetIcon(icon);
    }

    // Filled in list order, so a radio index is also an index into g_language_picker_names.
    wxArrayString names;
    for (int i = 0; i < k_language_picker_count; ++i)
    {
        names.Add(wxString::FromUTF8(g_language_picker_names[i]));
    }
    // "Language" is the same in every language, so it is not a message buffer.
    radio_box = new wxRadioBox(this, wxID_ANY, "Language", wxDefaultPosition, wxDefaultSize, names, 3,
                               wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    // Must follow the creation of the box with all its names, as entry 8 has to exist.
    radio_box->SetSelection(k_language_picker_english);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(radio_box, 0, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND, 10);
    SetSizerAndFit(sizer, true);
}
