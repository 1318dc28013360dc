/*
 * Lets the user describe one rectangular piece and hands the answer to the caller as fields of a
 * t_part. The controls themselves hold the state: the size texts, the label, the tick box and the
 * swatch's background keep what was entered until reset_fields clears them. OK runs both sizes
 * through the measurement check, puts the rounded texts back into the fields and ends the dialog
 * when both pass; get_piece then parses those same texts. The order of a use is therefore
 * reset_fields, show, and get_piece after an OK.
 */
#include "zarn2/entry/insert_piece_window.h"

#include "geometry/measure.h"
#include "geometry/wx/measurement_checks.h"
#include "project/job/part.h"
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/entry_icons.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int k_border = 10;
constexpr double k_quarter_turn = 90.0;
const wxSize k_swatch_size(40, 30);

// Trim changes the string it is called on, so a copy is trimmed. Blanks at the left stay.
wxString trimmed_right(const wxString& text)
{
    wxString copy = text;
    copy.Trim(true);
    return copy;
}

// 0x00BBGGRR, red in the low byte.
int32_t colour_code(const wxColour& colour)
{
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023 (0x000080FF). Alpha is not carried.
    return static_cast<int32_t>(colour.Red()) + static_cast<int32_t>(colour.Green()) * 256 +
           static_cast<int32_t>(colour.Blue()) * 65536;
}
} // namespace

t_insert_piece_rectangular_window::t_insert_piece_rectangular_window(
    wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
    const t_technical_parameters& parameters_)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog"),
      parameters(parameters_)
{
    SetIcon(entry_dialog_icon());
    length_label =
        new wxStaticText(this, wxID_ANY, "Length", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    width_label =
        new wxStaticText(this, wxID_ANY, "Width", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    label_label =
        new wxStaticText(this, wxID_ANY, "Label", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    color_label =
        new wxStaticText(this, wxID_ANY, "Color", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    length_text =
        new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    width_text =
        new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    label_text =
        new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    rotation_check =
        new wxCheckBox(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    color_swatch = new wxPanel(this, wxID_ANY, wxDefaultPosition, k_swatch_size, wxTAB_TRAVERSAL, "panel");

    wxBoxSizer* fields = new wxBoxSizer(wxVERTICAL); // owned by the dialog's sizer
    fields->Add(length_label, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(length_text, 0, wxLEFT | wxRIGHT, k_border);
    fields->Add(width_label, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(width_text, 0, wxLEFT | wxRIGHT, k_border);
    fields->Add(label_label, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(label_text, 0, wxLEFT | wxRIGHT, k_border);
    fields->Add(rotation_check, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(color_label, 0, wxLEFT | wxRIGHT | wxTOP, k_border);
    fields->Add(color_swatch, 0, wxLEFT | wxRIGHT | wxBOTTOM, k_border);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL); // owned by the dialog
    outer->Add(fields, 1, wxEXPAND);
    outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    SetSizer(outer);
    fit_dialog(*this);

    // Bound on the panel itself: mouse events do not travel up to the parent as command events do.
    color_swatch->Bind(wxEVT_LEFT_UP, &t_insert_piece_rectangular_window::on_swatch_left_up, this);
    Bind(wxEVT_CLOSE_WINDOW, &t_insert_piece_rectangular_window::on_close, this);
    // on_ok does not skip the event, so wxDialog's own OK handling, which knows nothing of the
    // size checks, does not run. Cancel has no handler here and keeps the default one.
    Bind(wxEVT_BUTTON, &t_insert_piece_rectangular_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_insert_piece_rectangular_window::on_show, this);
}

// The constructor does not call this and leaves the box unticked, so it has to run before a show
// that should start fresh. ChangeValue sets the texts without sending a text event.
void t_insert_piece_rectangular_window::reset_fields()
{
    color_swatch->SetBackgroundColour(wxColour(255, 255, 255));
    color_swatch->Refresh();
    length_text->ChangeValue("");
    width_text->ChangeValue("");
    label_text->ChangeValue("");
    rotation_check->SetValue(true);
}

// The check returns 0 for an accepted text. The parsed value is dropped; only the rounded text is
// kept, in the field, where get_piece parses it again.
bool t_insert_piece_rectangular_window::validate_size_field(wxTextCtrl* field)
{
    t_measure value;
    wxString rounded;
    if (validate_measurement_text_positive(trimmed_right(field->GetValue()),
                                           parameters.round_to_fractional_index, &value, &rounded) != 0)
    {
        // on_ok checks the length first, so when both sizes fail the focus ends in the width
        // field.
        field->SetFocus();
        return false;
    }
    field->ChangeValue(rounded);
    return true;
}

void t_insert_piece_rectangular_window::on_ok(wxCommandEvent&)
{
    // Both fields are checked, so a good length is rewritten even when the width fails.
    const bool length_ok = validate_size_field(length_text);
    const bool width_ok = validate_size_field(width_text);
    // One bad size keeps the dialog open with the texts as they are. Ending the dialog does not
    // destroy its controls, so get_piece can still read them.
    if (length_ok && width_ok)
        EndDialog(wxID_OK);
}

void t_insert_piece_rectangular_window::on_close(wxCloseEvent&)
{
    EndDialog(wxID_CANCEL);
}

// Also called when the dialog is hidden, where only the skip is wanted. The constructor's English
// labels and the title given to it are replaced here, so the texts follow the language at each
// show.
void t_insert_piece_rectangular_window::on_show(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    SetTitle(wxString::FromUTF8(g_txt_insert_piece));
    length_label->SetLabel(wxString::FromUTF8(g_txt_length));
    width_label->SetLabel(wxString::FromUTF8(g_txt_width));
    label_label->SetLabel(wxString::FromUTF8(g_txt_label));
    color_label->SetLabel(wxString::FromUTF8(g_txt_color));
    rotation_check->SetLabel(wxString::FromUTF8(g_txt_allow_rotation));
    // The new labels can be wider than those the dialog was last fitted to.
    fit_dialog(*this);
}

// The swatch's background is the only place the chosen colour is kept: it seeds the chooser, takes
// its result and is what get_piece reads. Cancelling leaves it alone.
void t_insert_piece_rectangular_window::on_swatch_left_up(wxMouseEvent&)
{
    wxColourData data;
    data.SetColour(color_swatch->GetBackgroundColour());
    wxColourDialog chooser(this, &data);
    if (chooser.ShowModal() == wxID_CANCEL)
        return;
    color_swatch->SetBackgroundColour(chooser.GetColourData().GetColour());
    color_swatch->Refresh();
}

// Does not check the sizes again, so it relies on an OK before it. A size of blanks alone counts
// as empty, and the test comes before the first write, so part is never half filled.
void t_insert_piece_rectangular_window::get_piece(t_part& part)
{
    const wxString length = trimmed_right(length_text->GetValue());
    const wxString width = trimmed_right(width_text->GetValue());
    if (length.empty() || width.empty())
        return;
    // The texts are those the check rewrote: the values are the rounded ones.
    part.length.parse(length.utf8_str().data());
    part.width.parse(width.utf8_str().data());
    part.label = trimmed_right(label_text->GetValue()).utf8_str().data();
    part.color = colour_code(color_swatch->GetBackgroundColour());
    // rotation_step is written only for a piece that may turn; otherwise part keeps the step it
    // came with.
    if (rotation_check->GetValue())
    {
        part.allow_rotation = 1;
        part.rotation_step = k_quarter_turn;
    }
    else
        part.allow_rotation = 0;
}
