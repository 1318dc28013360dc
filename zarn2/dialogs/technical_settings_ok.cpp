#include "zarn2/dialogs/technical_settings_window.h"

#include "geometry/measure.h"
#include "geometry/number_text.h"
#include "geometry/wx/measurement_checks.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <cmath>

namespace
{

wxString trailing_blanks_removed(const wxTextCtrl* field)
{
    wxString text = field->GetValue();
    text.Trim(true);
    return text;
}

// One typed dimension: an empty field becomes "0"; a valid one is replaced by
// its normalised text (fractions rounded up to 1/2^(k + 1)). An invalid one
// has had its message and takes the focus.
bool check_dimension(wxTextCtrl* field, int k)
{
    wxString text = trailing_blanks_removed(field);
    if (text.IsEmpty())
    {
        text = "0";
        field->SetValue(text);
    }
    t_measure value;
    wxString normalised;
    if (validate_measurement_text_nonnegative(text, k, &value, &normalised) != 0)
    {
        field->SetFocus();
        return false;
    }
    field->SetValue(normalised);
    return true;
}

// One typed plain number: the whole text one finite number of at least 0 (the
// empty text reads 0 and is accepted; storing then keeps the old value).
bool check_number(wxTextCtrl* field)
{
    const wxString text = trailing_blanks_removed(field);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    double value = 0.0;
    // "nan" and "inf" read as numbers but would reach the engine as such.
    if (!parse_double_strict(utf8.data() != nullptr ? utf8.data() : "", &value) || !std::isfinite(value) ||
        value < 0.0)
    {
        show_message_box(wxString::FromUTF8(g_txt_invalid_number) + ": " + text, "Message", wxOK | wxCENTRE,
                         nullptr);
        field->SetFocus();
        return false;
    }
    return true;
}

} // namespace

void t_technical_settings_zarn_window::on_ok(wxCommandEvent& /*event*/)
{
    // Rounding follows the choice on screen, also when it changed in this opening.
    const int k = rounding_combo->GetSelection();
    bool valid = true;
    for (wxTextCtrl* field :
         {cut_thickness_text, minimal_break_text, maximal_cut_text, minimal_useful_text, tolerance_text})
        valid = check_dimension(field, k) && valid;
    for (wxTextCtrl* field : {nest_cut_text, resolution_text, precision_text})
        valid = check_number(field) && valid;
    // Not skipped: the library's own OK handling would end the dialog anyway.
    if (valid)
        EndDialog(wxID_OK);
}
