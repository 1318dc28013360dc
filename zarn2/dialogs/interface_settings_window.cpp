/*
 * Lets the user pick a language and three fonts in one dialog, with the widgets themselves as the
 * storage. A font goes from its settings record into a button through give_font, may be swapped
 * there by choose_button_font, and goes back into a record in get_settings. Loading changes the
 * buttons' fonts but not their labels; on_show renews the labels and captions and then fits the
 * dialog to them. So the order is set_settings, show, and get_settings after OK.
 */
#include "zarn2/dialogs/interface_settings_window.h"

#include "geometry/wx/data_text.h"
#include "project/settings/interface_settings.h"
#include "texts/language_picker_names.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/render/gui_font.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/fontdata.h>
#include <wx/combobox.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{

// Pixels on each side, used both around a button inside its box and around the box itself, so the
// two borders add up to 20 between button and dialog edge, besides the box's own frame.
constexpr int k_margin = 10;

// Returns the button and hands the static box out through box, because apply_texts has to retitle
// the box later. The button is made a child of the box, not of parent, so it belongs to the box it
// is drawn in. Once added, the new sizer belongs to column.
wxButton* add_font_box(wxWindow* parent, wxSizer* column, const wxString& caption, wxStaticBox** box)
{
    wxStaticBoxSizer* sizer = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
    *box = sizer->GetStaticBox();
    wxButton* button = new wxButton(*box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
    sizer->Add(button, 0, wxEXPAND | wxALL, k_margin);
    column->Add(sizer, 0, wxEXPAND | wxALL, k_margin);
    return button;
}

// Works on a copy of the button's present font, which apply_font_record changes from the record;
// the button itself changes at SetFont. The label is left alone, so a caller that needs it current
// must set it afterwards.
void give_font(wxButton* button, const t_drawing_font& record)
{
    wxFont font = button->GetFont();
    apply_font_record(font, record);
    button->SetFont(font);
}

} // namespace

wxString font_button_label(const wxFont& font)
{
    // GetPointSize is a whole number: face "Sans" at 10 points gives "Sans, 10".
    return font.GetFaceName() + ", " + wxString::Format("%i", font.GetPointSize());
}

t_interface_settings_window::t_interface_settings_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& pos, const wxSize& size,
                                                         const wxIcon& icon,
                                                         const t_interface_settings& settings)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    if (icon.IsOk())
        SetIcon(icon);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxArrayString names;
    for (int i = 0; i < k_language_picker_count; ++i)
        names.Add(wxString::FromUTF8(g_language_picker_names[i]));
    language_combo = new wxComboBox(this, wxID_ANY, "English", wxDefaultPosition, wxDefaultSize, names,
                                    wxCB_READONLY, wxDefaultValidator, "comboBox");
    // The list is filled in table order and has no sort style, so a position in the combo equals
    // an index into g_language_picker_names. Sorting the combo would make
    // k_language_picker_english select the wrong entry, here and in set_settings.
    language_combo->SetSelection(k_language_picker_english);
    column->Add(language_combo, 0, wxEXPAND | wxALL, k_margin);

    drawing_button = add_font_box(this, column, "Drawing", &drawing_box);
    printing_button = add_font_box(this, column, "Printing", &printing_box);
    tables_button = add_font_box(this, column, "Tables", &tables_box);
    give_font(drawing_button, settings.font);
    give_font(printing_button, settings.font_print);
    give_font(tables_button, settings.font_grid);
    // Labels come after the fonts they describe and before fit_dialog below, which then measures
    // the real texts.
    for (wxButton* button : {drawing_button, printing_button, tables_button})
        button->SetLabel(font_button_label(button->GetFont()));
    drawing_button->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_drawing_font, this);
    printing_button->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_printing_font, this);
    tables_button->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_grid_font, this);

    // No handler is bound for OK or Cancel: wxDialog's own handling ends the modal loop with the
    // matching id.
    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND | wxALL, k_margin);
    Bind(wxEVT_SHOW, &t_interface_settings_window::on_show, this);
    SetSizer(column);
    fit_dialog(*this);
}

t_interface_settings_window::~t_interface_settings_window() = default;

void t_interface_settings_window::set_settings(const t_interface_settings& settings)
{
    const wxString language = data_text(settings.language.text);
    // Stays in force when the loop finds no match, so an unknown language name shows as English.
    int selected = k_language_picker_english;
    for (unsigned int i = 0; i < language_combo->GetCount(); ++i)
    {
        if (language_combo->GetString(i).IsSameAs(language, false))
        {
            selected = static_cast<int>(i);
            break;
        }
    }
    language_combo->SetSelection(selected);
    give_font(drawing_button, settings.font);
    give_font(printing_button, settings.font_print);
    give_font(tables_button, settings.font_grid);
}

void t_interface_settings_window::get_settings(t_interface_settings& settings) const
{
    const int selected = language_combo->GetSelection();
    // GetSelection gives -1 when nothing is selected; the sign is tested before the cast, which
    // would turn -1 into a huge index.
    const wxString name = selected >= 0 ? language_combo->GetString(static_cast<unsigned int>(selected)) : "";
    // A named buffer keeps the converted bytes alive for the statement below; a pointer taken from
    // a temporary would dangle.
    const wxScopedCharBuffer utf8 = name.utf8_str();
    settings.language = utf8.data() != nullptr ? utf8.data() : "";
    font_record_from_font(drawing_button->GetFont(), settings.font);
    font_record_from_font(printing_button->GetFont(), settings.font_print);
    font_record_from_font(tables_button->GetFont(), settings.font_grid);
}

// Changes captions only. The font labels and the dialog's width are renewed by on_show after this
// call.
void t_interface_settings_window::apply_texts()
{
    SetTitle(wxString::FromUTF8(g_txt_interface_settings));
    drawing_box->SetLabel(wxString::FromUTF8(g_txt_drawing));
    printing_box->SetLabel(wxString::FromUTF8(g_txt_printing));
    tables_box->SetLabel(wxString::FromUTF8(g_txt_tables));
}

void t_interface_settings_window::choose_button_font(wxButton* button)
{
    wxFontData data;
    data.SetInitialFont(button->GetFont());
    // The button draws its label in the chosen font, and a symbol font would make it unreadable.
    // Effects are off because get_settings reads back a wxFont, which carries no colour.
    data.SetAllowSymbols(false);
    data.EnableEffects(false);
    wxFont chosen;
    if (!choose_font(this, data, &chosen))
        return;
    button->SetFont(chosen);
    button->SetLabel(font_button_label(chosen));
}

void t_interface_settings_window::on_drawing_font(wxCommandEvent& /*event*/)
{
    choose_button_font(drawing_button);
}

void t_interface_settings_window::on_printing_font(wxCommandEvent& /*event*/)
{
    choose_button_font(printing_button);
}

void t_interface_settings_window::on_grid_font(wxCommandEvent& /*event*/)
{
    choose_button_font(tables_button);
}

void t_interface_settings_window::on_show(wxShowEvent& event)
{
    // The event arrives for hiding as well, when there is nothing to renew.
    if (event.IsShown())
    {
        apply_texts();
        // set_settings may have changed the fonts since the labels were last written.
        for (wxButton* button : {drawing_button, printing_button, tables_button})
            button->SetLabel(font_button_label(button->GetFont()));
        // The labels and the title can change the dialog's width.
        fit_dialog(*this);
    }
    event.Skip();
}
