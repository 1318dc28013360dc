/*
 * Moves values between the settings records and the dialog's controls, in one pair of functions
 * per record. The set functions limit or replace values that a control cannot show; the get
 * functions write the controls back into a record that the caller has already filled, because a
 * number that cannot be read leaves its field as it was. The optimization level and the thread
 * count are loaded from the nesting record alone but stored into both engines' records, so after
 * storing both the two agree.
 */
#include "zarn2/dialogs/technical_settings_window.h"

#include "geometry/xml_text.h"
#include "nesting/nesting_parameters.h"
#include "project/settings/dxf_import_parameters.h"
#include "project/settings/parameters_2d.h"
#include "project/settings/technical_parameters.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

namespace
{

// The combo's entry for sixteenths, shown for a stored index it does not list.
constexpr int k_fraction_sixteenths = 3;

// The text from to_text is an array the caller must free, which the unique_ptr does once the field
// has its own copy.
void show_measure(wxTextCtrl* field, const t_measure& value)
{
    std::unique_ptr<char[]> text(value.to_text());
    field->SetValue(wxString::FromUTF8(text.get()));
}

// Plain numbers show six significant digits: 1e-06, 0.01.
void show_number(wxTextCtrl* field, double value)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, value);
    field->SetValue(wxString::FromUTF8(text));
}

// A code outside the box's items (a settings or project file can hold
// anything) shows the first item.
void select_code(wxRadioBox* radio, int code)
{
    // With two items the codes 0 and 1 are selected as they are, while 2 and -1 both select 0. The
    // sign is tested first, so the cast to unsigned only ever sees a non-negative code.
    radio->SetSelection(code >= 0 && static_cast<unsigned int>(code) < radio->GetCount() ? code : 0);
}

// Unlike a radio code, a value out of range goes to the nearest limit and not to a fixed default:
// for a range of 2 to 10, 0 shows 2 and 15 shows 10.
void show_in_range(wxSpinCtrl* spin, int value)
{
    spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
}

// Works on a copy, so the field keeps its text as typed. Trim(true) cuts the right end only;
// leading blanks are left to the parser.
wxString trailing_blanks_removed(const wxTextCtrl* field)
{
    wxString text = field->GetValue();
    text.Trim(true);
    return text;
}

// OK has left every dimension in its normalised form; a text that still does
// not read leaves what the parser got so far, as the parser does.
void read_measure(const wxTextCtrl* field, t_measure& value)
{
    // the UTF-8 buffer may belong to the string: both must outlive the parse
    const wxString text = trailing_blanks_removed(field);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The parser always gets a valid string, an empty one if the conversion gives no buffer.
    value.parse(utf8.data() != nullptr ? utf8.data() : "");
}

// The number at the start of the text, whatever follows it ("0.5mm" gives
// 0.5); no number, or one outside the range of a double, keeps the value.
void read_number(const wxTextCtrl* field, double& value)
{
    const wxString text = trailing_blanks_removed(field);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Read into a local first, so that a failed read cannot disturb the caller's value.
    double read = 0.0;
    if (utf8.data() != nullptr && text_to_real_prefix_in_range(utf8.data(), &read, nullptr))
        value = read;
}

} // namespace

// Does not load the slider or the threads, although get_rectangular_page stores them: they show
// what set_polygons_page loaded. Without that call the rectangular record would receive whatever
// the two controls last held.
void t_technical_settings_zarn_window::set_rectangular_page(const t_parameters_2d& parameters)
{
    show_measure(cut_thickness_text, parameters.cutter_thickness);
    // The field shows the break width alone. A different break length in the record is not visible
    // here, and get_rectangular_page replaces it with the width's text.
    show_measure(minimal_break_text, parameters.minimal_break_width);
    show_measure(maximal_cut_text, parameters.maximal_cut_length);
    show_measure(minimal_useful_text, parameters.minimal_useful_size);
    show_measure(tolerance_text, parameters.size_tolerance);
    select_code(first_direction_radio, parameters.first_direction_multi_stages);
    show_in_range(stages_spin, parameters.number_of_stages);
    same_height_check->SetValue(parameters.only_pieces_of_the_same_size_in_a_strip != 0);
    one_piece_strips_check->SetValue(parameters.single_piece_strips != 0);
    select_code(optimization_type_radio, parameters.which_optimization_engine);
}

void t_technical_settings_zarn_window::set_polygons_page(const TNestingParameters& parameters)
{
    show_number(nest_cut_text, parameters.cutter_diameter);
    show_number(resolution_text, parameters.resolution);
    show_number(precision_text, parameters.precision);
    select_code(overlap_cuts_radio, parameters.cutter_type);
    select_code(starting_corner_radio, parameters.starting_corner);
    select_code(starting_direction_radio, parameters.starting_direction);
    part_in_part_check->SetValue(parameters.allow_part_in_part != 0);
    // The level is converted to int so that std::clamp gets three arguments of one type, as its
    // template requires.
    level_slider->SetValue(std::clamp(static_cast<int>(parameters.optimization_level), level_slider->GetMin(),
                                      level_slider->GetMax()));
    show_in_range(threads_spin, parameters.num_threads);
}

void t_technical_settings_zarn_window::set_dxf_page(const t_dxf_import_parameters& parameters)
{
    show_number(linking_text, parameters.linking_distance);
    mix_layers_check->SetValue(parameters.allow_mix_layers != 0);
}

void t_technical_settings_zarn_window::set_fraction_rounding(const t_technical_parameters& parameters)
{
    const int index = parameters.round_to_fractional_index;
    // The list has five entries, so 4 selects 1/32, while 5 or -1 falls back to index 3, which is
    // 1/16.
    const bool listed = index >= 0 && static_cast<unsigned int>(index) < rounding_combo->GetCount();
    rounding_combo->SetSelection(listed ? index : k_fraction_sixteenths);
}

void t_technical_settings_zarn_window::get_fraction_rounding(t_technical_parameters& parameters) const
{
    parameters.round_to_fractional_index = rounding_combo->GetSelection();
}

// Overwrites just the members named here; the rest of the record passes through unchanged, so the
// caller should hand in the current record and not a blank one.
void t_technical_settings_zarn_window::get_rectangular_page(t_parameters_2d& parameters) const
{
    read_measure(cut_thickness_text, parameters.cutter_thickness);
    read_measure(minimal_break_text, parameters.minimal_break_width);
    // The same field is read a second time on purpose: one minimal break size on the page serves
    // for both width and length.
    read_measure(minimal_break_text, parameters.minimal_break_length_2d);
    read_measure(maximal_cut_text, parameters.maximal_cut_length);
    read_measure(minimal_useful_text, parameters.minimal_useful_size);
    read_measure(tolerance_text, parameters.size_tolerance);
    // The selection is a small item index, 0 or 1 here, so narrowing it to int8_t loses nothing.
    parameters.first_direction_multi_stages = static_cast<int8_t>(first_direction_radio->GetSelection());
    parameters.number_of_stages = stages_spin->GetValue();
    parameters.only_pieces_of_the_same_size_in_a_strip = same_height_check->GetValue() ? 1 : 0;
    parameters.single_piece_strips = one_piece_strips_check->GetValue() ? 1 : 0;
    parameters.which_optimization_engine = optimization_type_radio->GetSelection();
    // The same two controls are stored again by get_polygons_page, which keeps both engines on one
    // level and one thread count.
    parameters.optimization_level = level_slider->GetValue();
    parameters.num_threads = threads_spin->GetValue();
}

void t_technical_settings_zarn_window::get_polygons_page(TNestingParameters& parameters) const
{
    read_number(nest_cut_text, parameters.cutter_diameter);
    read_number(resolution_text, parameters.resolution);
    read_number(precision_text, parameters.precision);
    parameters.cutter_type = static_cast<int8_t>(overlap_cuts_radio->GetSelection());
    parameters.starting_corner = static_cast<int8_t>(starting_corner_radio->GetSelection());
    parameters.starting_direction = static_cast<int8_t>(starting_direction_radio->GetSelection());
    parameters.allow_part_in_part = part_in_part_check->GetValue() ? 1 : 0;
    parameters.optimization_level = level_slider->GetValue();
    parameters.num_threads = threads_spin->GetValue();
}

// An empty or unreadable distance keeps the one already in the record; "0.05" replaces it.
void t_technical_settings_zarn_window::get_dxf_page(t_dxf_import_parameters& parameters) const
{
    read_number(linking_text, parameters.linking_distance);
    parameters.allow_mix_layers = mix_layers_check->GetValue() ? 1 : 0;
}
