/*
 * Edits a set of DXF export options in a dialog whose controls are the only state between
 * set_options and get_options. The calls belong in this order: set_options,
 * enable_for_diagram_count, the modal showing, and get_options after OK. Each showing relabels the
 * controls in the current language. on_ok closes the dialog only when the height is a finite
 * number above zero, and get_options relies on that. The single-file box depends on the export-all
 * box, a link that set_options and on_export_all_clicked both keep.
 */
#include "zarn2/dialogs/export_dxf_options_window.h"

#include "geometry/wx/data_text.h"
#include "geometry/xml_text.h"
#include "project/settings/dxf_export_options.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/render/dialog_fit.h"

#include <cmath>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The unit combo's items in the order of the $INSUNITS codes 0 .. 6.
const char* const k_unit_names[] = {"Unitless",    "Inches",      "Feet",  "Miles",
                                    "Millimeters", "Centimeters", "Meters"};
// Has to equal the number of names above, since set_options uses it as the upper bound of a valid
// selection.
constexpr int k_unit_count = 7;

// Space around and between the controls, in pixels.
constexpr int k_margin = 10;

wxString ui_text(const char* buffer)
{
    return wxString::FromUTF8(buffer);
}

// The height as the field shows it: its whole part.
wxString height_text(double height)
{
    char text[k_real_text_size];
    // trunc cuts toward zero, so 20.75 is shown as 20.
    const double whole = std::trunc(height);
    // The bound keeps the cast inside int64_t, which ends near 9.2e18. Larger heights, infinities
    // and NaN are written by format_real instead.
    if (std::isfinite(whole) && std::fabs(whole) < 1e18)
        format_int(text, sizeof text, static_cast<int64_t>(whole));
    else
        format_real(text, sizeof text, whole);
    return wxString::FromUTF8(text);
}

// A typed height: true with *value when the text is one finite number with
// nothing but blanks after it.
bool read_height(const wxString& text, double* value)
{
    // The buffer is kept in a variable because end points into it until the last test below.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* end = nullptr;
    if (!text_to_real_prefix(utf8.data(), value, &end) || !std::isfinite(*value))
        return false;
    // Only spaces and tabs may follow the number. "12 " is accepted; for "12 mm" the scan stops at
    // the "m" and the text is refused.
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

wxString trailing_blanks_removed(const wxString& text)
{
    // Trim(true) works on the right end only, so blanks in front of a text are kept.
    wxString trimmed = text;
    trimmed.Trim(true);
    return trimmed;
}

void read_layer_name(const wxTextCtrl* field, t_string& name)
{
    const wxString trimmed = trailing_blanks_removed(field->GetValue());
    // A field that is empty or holds only blanks gives layer "0", the layer every DXF drawing has.
    // The UTF-8 buffer is a temporary that lives until the end of this statement, so its pointer
    // must not be kept for later use.
    name = trimmed.IsEmpty() ? "0" : static_cast<const char*>(trimmed.utf8_str());
}

} // namespace

t_export_dxf_options_window::t_export_dxf_options_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    const int around = wxLEFT | wxRIGHT | wxTOP;

    export_all_box = new wxCheckBox(this, wxID_ANY, "Export all diagrams");
    column->Add(export_all_box, 0, around, k_margin);
    single_file_box = new wxCheckBox(this, wxID_ANY, ui_text(g_txt_export_all_single_file));
    column->Add(single_file_box, 0, around, k_margin);

    wxStaticBoxSizer* export_sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Export");
    // The controls of the group are made children of the static box rather than of the dialog, as
    // the library recommends for controls inside such a box.
    export_box = export_sizer->GetStaticBox();
    sheet_box = new wxCheckBox(export_box, wxID_ANY, "Sheet");
    quantity_box = new wxCheckBox(export_box, wxID_ANY, "Quantity");
    sheet_label_box = new wxCheckBox(export_box, wxID_ANY, "Label (Sheet)");
    sizes_box = new wxCheckBox(export_box, wxID_ANY, "Sizes");
    part_label_box = new wxCheckBox(export_box, wxID_ANY, "Label (Part)");
    customer_box = new wxCheckBox(export_box, wxID_ANY, "Customer");
    // This list sets the order on screen, which differs from the order of creation above: the
    // sizes box comes last.
    for (wxCheckBox* box :
         {sheet_box, quantity_box, sheet_label_box, part_label_box, customer_box, sizes_box})
        export_sizer->Add(box, 0, around, k_margin);
    column->Add(export_sizer, 0, around | wxEXPAND, k_margin);

    unit_label = new wxStaticText(this, wxID_ANY, "Measurement unit");
    column->Add(unit_label, 0, around, k_margin);
    wxArrayString units;
    for (const char* name : k_unit_names)
        units.Add(name);
    // A read-only combo accepts only its own items, so the initial text has to be one of
    // k_unit_names.
    unit_combo =
        new wxComboBox(this, wxID_ANY, "Millimeters", wxDefaultPosition, wxDefaultSize, units, wxCB_READONLY);
    column->Add(unit_combo, 0, wxLEFT | wxRIGHT | wxEXPAND, k_margin);

    font_label = new wxStaticText(this, wxID_ANY, "Font");
    column->Add(font_label, 0, around, k_margin);
    font_height_text = new wxTextCtrl(this, wxID_ANY, "20");
    column->Add(font_height_text, 0, wxLEFT | wxRIGHT | wxEXPAND, k_margin);

    wxStaticBoxSizer* layer_sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Layer Name");
    layer_box = layer_sizer->GetStaticBox();
    wxFlexGridSizer* rows = new wxFlexGridSizer(3, 2, k_margin / 2, k_margin);
    // The column of text fields takes the spare width; the labels keep theirs.
    rows->AddGrowableCol(1);
    text_layer_label = new wxStaticText(layer_box, wxID_ANY, "Text");
    text_layer_text = new wxTextCtrl(layer_box, wxID_ANY, "0");
    parts_layer_label = new wxStaticText(layer_box, wxID_ANY, "Pieces");
    parts_layer_text = new wxTextCtrl(layer_box, wxID_ANY, "0");
    sheet_layer_label = new wxStaticText(layer_box, wxID_ANY, "Sheet");
    sheet_layer_text = new wxTextCtrl(layer_box, wxID_ANY, "0");
    rows->Add(text_layer_label, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(text_layer_text, 1, wxEXPAND);
    rows->Add(parts_layer_label, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(parts_layer_text, 1, wxEXPAND);
    rows->Add(sheet_layer_label, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(sheet_layer_text, 1, wxEXPAND);
    layer_sizer->Add(rows, 1, wxALL | wxEXPAND, k_margin);
    column->Add(layer_sizer, 0, around | wxEXPAND, k_margin);

    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    export_all_box->Bind(wxEVT_CHECKBOX, &t_export_dxf_options_window::on_export_all_clicked, this);
    Bind(wxEVT_SHOW, &t_export_dxf_options_window::on_show, this);
    // on_ok does not skip the event, so the base class never gets to close the dialog on OK by
    // itself. Cancel keeps the library's own handling.
    Bind(wxEVT_BUTTON, &t_export_dxf_options_window::on_ok, this, wxID_OK);
}

void t_export_dxf_options_window::set_options(const t_dxf_export_options& options)
{
    export_all_box->SetValue(options.export_all_diagrams != 0);
    single_file_box->SetValue(options.export_all_diagrams_in_one_file != 0);
    // The single-file choice means something only with export-all on, so a stored 1 is shown
    // unticked when export-all is 0, and get_options then returns 0 for it. SetValue sends no
    // checkbox event, so on_export_all_clicked does not do this here.
    if (options.export_all_diagrams == 0)
    {
        single_file_box->SetValue(false);
        single_file_box->Enable(false);
    }
    else
        single_file_box->Enable(true);
    sheet_box->SetValue(options.export_sheet != 0);
    quantity_box->SetValue(options.export_sheet_quantity != 0);
    part_label_box->SetValue(options.export_parts_label != 0);
    sheet_label_box->SetValue(options.export_sheet_label != 0);
    customer_box->SetValue(options.export_customer_name != 0);
    sizes_box->SetValue(options.export_sheet_size != 0);
    const int32_t unit = options.measurement_unit;
    // The code is used directly as the item index. Values outside 0 to 6, such as -1 or 7, select
    // millimeters.
    unit_combo->SetSelection(unit >= 0 && unit < k_unit_count ? unit : k_dxf_unit_millimeters);
    font_height_text->SetValue(height_text(options.font_height));
    text_layer_text->SetValue(data_text(options.text_layer_name.text));
    parts_layer_text->SetValue(data_text(options.parts_layer_name.text));
    sheet_layer_text->SetValue(data_text(options.sheet_layer_name.text));
}

void t_export_dxf_options_window::get_options(t_dxf_export_options& options) const
{
    options.export_all_diagrams = export_all_box->GetValue() ? 1 : 0;
    options.export_all_diagrams_in_one_file = single_file_box->GetValue() ? 1 : 0;
    options.export_sheet = sheet_box->GetValue() ? 1 : 0;
    options.export_sheet_quantity = quantity_box->GetValue() ? 1 : 0;
    options.export_parts_label = part_label_box->GetValue() ? 1 : 0;
    options.export_sheet_label = sheet_label_box->GetValue() ? 1 : 0;
    options.export_customer_name = customer_box->GetValue() ? 1 : 0;
    options.export_sheet_size = sizes_box->GetValue() ? 1 : 0;
    // There is one box for both sizes. set_options fills it from export_sheet_size alone, so a
    // parts value that differed takes the sheet's value here.
    options.export_parts_size = options.export_sheet_size;
    const wxString unit = unit_combo->GetValue();
    // The item's index is the unit code: "Centimeters" is item 5 and is stored as 5. The
    // comparison ignores case, and when no item matches, the unit already in options stays.
    for (unsigned int i = 0; i < unit_combo->GetCount(); ++i)
        if (unit_combo->GetString(i).IsSameAs(unit, false))
            options.measurement_unit = static_cast<int32_t>(i);
    // Nothing is checked here; on_ok has already refused a height that is not finite and positive,
    // so this is meant to run after the dialog closed with OK.
    options.font_height = text_to_real(font_height_text->GetValue().utf8_str().data());
    read_layer_name(text_layer_text, options.text_layer_name);
    read_layer_name(parts_layer_text, options.parts_layer_name);
    read_layer_name(sheet_layer_text, options.sheet_layer_name);
}

// Call it after set_options, which enables the single-file box again whenever export-all is set.
// With one diagram or none both boxes are greyed but keep their ticks, and get_options still
// reports them.
void t_export_dxf_options_window::enable_for_diagram_count(int32_t n)
{
    export_all_box->Enable(n > 1);
    if (n <= 1)
        single_file_box->Enable(false);
}

void t_export_dxf_options_window::apply_texts()
{
    // The texts are read from the table at each call, which is how a change of language reaches a
    // dialog that is reused. The unit names are not relabelled.
    SetTitle("DXF " + ui_text(g_txt_options));
    export_all_box->SetLabel(ui_text(g_txt_export_all_diagrams));
    single_file_box->SetLabel(ui_text(g_txt_export_all_single_file));
    sheet_box->SetLabel(ui_text(g_txt_sheet));
    quantity_box->SetLabel(ui_text(g_txt_quantity));
    sheet_label_box->SetLabel(ui_text(g_txt_labels) + " (" + ui_text(g_txt_sheet) + ")");
    sizes_box->SetLabel(ui_text(g_txt_sizes) + " (" + ui_text(g_txt_rectangular) + ")");
    part_label_box->SetLabel(ui_text(g_txt_labels) + " (" + ui_text(g_txt_pieces) + ")");
    customer_box->SetLabel(ui_text(g_txt_customer) + " (" + ui_text(g_txt_rectangular) + ")");
    unit_label->SetLabel(ui_text(g_txt_measurement_unit));
    text_layer_label->SetLabel("Text");
    parts_layer_label->SetLabel(ui_text(g_txt_pieces_2));
    sheet_layer_label->SetLabel(ui_text(g_txt_sheet));
    layer_box->SetLabel(ui_text(g_txt_layer_s_name));
    export_box->SetLabel(ui_text(g_txt_export));
    // Translated labels may be longer than the English ones.
    fit_dialog(*this);
}

void t_export_dxf_options_window::on_export_all_clicked(wxCommandEvent& /*event*/)
{
    // Clearing export-all also clears the single-file tick, so a disabled box is not left ticked
    // by a click. Ticking export-all only enables the other box and leaves its value alone.
    if (!export_all_box->GetValue())
        single_file_box->SetValue(false);
    single_file_box->Enable(export_all_box->GetValue());
}

void t_export_dxf_options_window::on_show(wxShowEvent& event)
{
    // Hiding the dialog sends this event too, and then there is nothing to relabel.
    if (event.IsShown())
        apply_texts();
    event.Skip();
}

void t_export_dxf_options_window::on_ok(wxCommandEvent& /*event*/)
{
    const wxString text = font_height_text->GetValue();
    double height = 0.0;
    // Form is tested before range, so each mistake gets its own message: "abc" stops here, "0" or
    // "-5" at the next test. Either way the dialog stays open with the focus in the height field.
    if (!read_height(text, &height))
    {
        show_message_box(ui_text(g_txt_invalid_number) + ": " + trailing_blanks_removed(text), "Message",
                         wxOK, this);
        font_height_text->SetFocus();
        return;
    }
    if (!(height > 0.0))
    {
        show_message_box(ui_text(g_txt_value_must_greater_than), "Message", wxOK, this);
        font_height_text->SetFocus();
        return;
    }
    EndDialog(wxID_OK);
}
