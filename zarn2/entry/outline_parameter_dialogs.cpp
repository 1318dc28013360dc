/*
 * Builds five small dialogs for the numbers of an outline from one shared body and a table of
 * fields for each kind. The body makes a label and a text control for every table entry, and the
 * position in the table is the index used everywhere after: by the checks, by read_real,
 * read_whole and write_real, and by the get_values and set_values of each window. The texts in the
 * controls are the only store of the numbers. OK checks them and ends the dialog; get_values then
 * parses them again with the same trimming and the same parsers. Each window also clears its
 * global pointer when it is destroyed.
 */
#include "zarn2/entry/outline_parameter_dialogs.h"

#include "geometry/number_text.h"
#include "geometry/xml_text.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/entry/shape_pictures.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

namespace
{

constexpr int k_border = 10;
// Lies past the last index of every table below, so the layout loop never meets it.
constexpr size_t k_no_unbordered_field = 100;
// The refusal text ">=3" in validate spells this number out and has to change with it.
constexpr long k_min_vertices = 3;

wxString text_of(const char* buffer)
{
    return wxString::FromUTF8(buffer);
}

// The label sources are functions because the tables are static: a string stored there would keep
// the language of the program's start, while a call reads the buffers as they are now.
wxString centre_x_label()
{
    return text_of(g_txt_center) + " X";
}
wxString centre_y_label()
{
    return text_of(g_txt_center) + " Y";
}
wxString radius_label()
{
    return text_of(g_txt_radius);
}
wxString x_label()
{
    return "X";
}
wxString y_label()
{
    return "Y";
}
wxString length_label()
{
    return text_of(g_txt_length);
}
wxString width_label()
{
    return text_of(g_txt_width);
}
wxString interior_length_label()
{
    return text_of(g_txt_length) + " (" + text_of(g_txt_interior) + ")";
}
wxString interior_width_label()
{
    return text_of(g_txt_width) + " (" + text_of(g_txt_interior) + ")";
}
wxString vertices_label()
{
    return text_of(g_txt_number_vertices);
}
wxString start_angle_label()
{
    return text_of(g_txt_starting_angle);
}

// get_values and set_values address these entries as 0, 1 and 2, so a new order here must be
// followed there. The defaults pass their own rules, so OK can be pressed at once.
const t_outline_field k_circle_fields[] = {{centre_x_label, "0", t_outline_field_rule::real},
                                           {centre_y_label, "0", t_outline_field_rule::real},
                                           {radius_label, "10", t_outline_field_rule::positive_real}};
// Length and width have the rule real, not positive_real, so 0 and negative sizes pass OK and
// reach the caller of get_values.
const t_outline_field k_rectangle_fields[] = {{x_label, "0", t_outline_field_rule::real},
                                              {y_label, "0", t_outline_field_rule::real},
                                              {length_label, "10", t_outline_field_rule::real},
                                              {width_label, "10", t_outline_field_rule::real}};
// Used by both the L and the J. The defaults satisfy the interior rule too: 40 < 60 and 80 < 100.
const t_outline_field k_l_fields[] = {{length_label, "60", t_outline_field_rule::positive_real},
                                      {width_label, "100", t_outline_field_rule::positive_real},
                                      {interior_length_label, "40", t_outline_field_rule::positive_real},
                                      {interior_width_label, "80", t_outline_field_rule::positive_real}};
// The count is read with read_whole, the other two with read_real. The default 3 is the smallest
// count validate accepts.
const t_outline_field k_regular_polygon_fields[] = {{vertices_label, "3", t_outline_field_rule::vertex_count},
                                                    {radius_label, "10", t_outline_field_rule::positive_real},
                                                    {start_angle_label, "0", t_outline_field_rule::real}};

// The field positions of the L and J.
constexpr size_t k_length = 0;
constexpr size_t k_width = 1;
constexpr size_t k_interior_length = 2;
constexpr size_t k_interior_width = 3;

// Strips trailing blanks only; leading ones reach the parser. The result owns its bytes, so the
// c_str() of the temporary holds until the parser has returned.
std::string trimmed_utf8(const wxTextCtrl* text)
{
    wxString value = text->GetValue();
    value.Trim(true);
    return std::string(value.utf8_str());
}

} // namespace

t_manual_circle_window* g_circle_window = nullptr;
t_manual_rectangle_window* g_rectangle_window = nullptr;
t_manual_L_window* g_l_window = nullptr;
t_manual_J_window* g_j_window = nullptr;
t_manual_regular_polygon_window* g_regular_polygon_window = nullptr;

// Keeps the pointer to the table, not a copy of it. labels[i], texts[i] and fields[i] belong
// together throughout.
t_outline_parameter_dialog::t_outline_parameter_dialog(wxWindow* parent, const wxString& title,
                                                       const wxPoint& position, const wxSize& size,
                                                       const t_outline_field* field_table, size_t count,
                                                       size_t unbordered_field, bool interior_rule)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog"),
      fields(field_table), field_count(count), check_interior(interior_rule)
{
    for (size_t i = 0; i < field_count; ++i)
        labels.push_back(new wxStaticText(this, wxID_ANY, fields[i].label(), wxDefaultPosition, wxDefaultSize,
                                          0, "staticText"));
    // Made in table order one after the other, and before the buttons, so the Tab key walks the
    // fields from top to bottom and then reaches OK and Cancel.
    for (size_t i = 0; i < field_count; ++i)
        texts.push_back(new wxTextCtrl(this, wxID_ANY, fields[i].default_text, wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "text"));

    wxBoxSizer* field_sizer = new wxBoxSizer(wxVERTICAL);
    for (size_t i = 0; i < field_count; ++i)
    {
        field_sizer->Add(labels[i], 0, wxLEFT | wxRIGHT | wxTOP, k_border);
        if (i == unbordered_field)
            field_sizer->Add(texts[i], 0, 0, 0);
        else
            field_sizer->Add(texts[i], 0, wxLEFT | wxRIGHT, k_border);
    }
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(field_sizer, 1, wxEXPAND, 0);
    outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxTOP, k_border);
    SetSizer(outer);
    fit_dialog(*this);

    Bind(wxEVT_SHOW, &t_outline_parameter_dialog::on_show, this);
    // on_ok does not skip the event, which keeps wxDialog's own OK handling from closing the
    // dialog without validate.
    Bind(wxEVT_BUTTON, &t_outline_parameter_dialog::on_ok, this, wxID_OK);
}

t_outline_parameter_dialog::~t_outline_parameter_dialog() {}

// A text the parser refuses gives 0. After an OK that cannot happen, since validate has put the
// same trimmed text through the same parser.
double t_outline_parameter_dialog::read_real(size_t field) const
{
    double value = 0.0;
    if (!parse_double_strict(trimmed_utf8(texts[field]).c_str(), &value))
        return 0.0;
    return value;
}

// The 0 of a refused text lies below the least vertex count of 3, so it cannot be taken for an
// accepted one.
long t_outline_parameter_dialog::read_whole(size_t field) const
{
    long value = 0;
    if (!parse_long_strict(trimmed_utf8(texts[field]).c_str(), &value))
        return 0;
    return value;
}

// Replaces the text without a text event and without a check; a value that breaks the field's rule
// is refused only at the next OK.
void t_outline_parameter_dialog::write_real(size_t field, double v)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    texts[field]->ChangeValue(text);
}

// Hiding sends this event too and needs no work. Only the labels are renewed, the typed numbers
// stay; the dialog is fitted again because the labels of another language differ in width.
void t_outline_parameter_dialog::on_show(wxShowEvent& event)
{
    if (!event.IsShown())
        return;
    for (size_t i = 0; i < field_count; ++i)
        labels[i]->SetLabel(fields[i].label());
    fit_dialog(*this);
}

// EndModal requires that the dialog was started with ShowModal. On a failure validate has already
// shown the message, so nothing is left to do here.
void t_outline_parameter_dialog::on_ok(wxCommandEvent&)
{
    if (validate())
        EndModal(wxID_OK);
}

// Always returns false, so a check can report and leave in one statement. The focus is set after
// the message box, which would otherwise take it from the field.
bool t_outline_parameter_dialog::refuse(size_t field, const wxString& message)
{
    show_message_box(message, "Message", wxOK | wxCENTRE, this);
    texts[field]->SetFocus();
    return false;
}

// Three passes, each relying on the one before: no field empty, then each text parsed and held to
// its rule, then the interior sizes compared. The first failure ends it, so the user sees one
// message per OK.
bool t_outline_parameter_dialog::validate()
{
    const wxString invalid = text_of(g_txt_invalid_number) + ": ";
    // every field is looked at for emptiness before any is read, so an empty
    // field is named before an unreadable one above it
    for (size_t i = 0; i < field_count; ++i)
        if (texts[i]->GetValue().empty())
            return refuse(i, invalid);

    for (size_t i = 0; i < field_count; ++i)
    {
        const std::string text = trimmed_utf8(texts[i]);
        const wxString shown = wxString::FromUTF8(text.c_str());
        if (fields[i].rule == t_outline_field_rule::vertex_count)
        {
            // 10001 is reported as an invalid number, just like an unreadable text, while 2 gets
            // ">=3"; 3 and 10000 both pass.
            long count = 0;
            if (!parse_long_strict(text.c_str(), &count) || count > k_max_regular_polygon_vertices)
                return refuse(i, invalid + shown);
            if (count < k_min_vertices)
                return refuse(i, ">=3");
            // A count is finished here; the real-number parser below is for the other rules.
            continue;
        }
        double value = 0.0;
        if (!parse_double_strict(text.c_str(), &value))
            return refuse(i, invalid + shown);
        // Written as a negation so that a NaN, which compares false with everything, would be
        // refused as well.
        if (fields[i].rule == t_outline_field_rule::positive_real && !(value > 0.0))
            return refuse(i, text_of(g_txt_value_must_greater_than) + ": " + shown);
    }

    // Comes after the loop because read_real turns an unreadable text into 0, which would make the
    // comparison meaningless. Equal sizes are refused: with length 60 an interior length of 60
    // fails and 59 passes. The focus goes to the interior field, and the width is compared only
    // once the length is right.
    if (check_interior)
    {
        if (!(read_real(k_interior_length) < read_real(k_length)))
            return refuse(k_interior_length, length_label() + " > " + interior_length_label());
        if (!(read_real(k_interior_width) < read_real(k_width)))
            return refuse(k_interior_width, width_label() + " > " + interior_width_label());
    }
    return true;
}

t_manual_circle_window::t_manual_circle_window(wxWindow* parent, const wxString& title,
                                               const wxPoint& position, const wxSize& size)
    : t_outline_parameter_dialog(parent, title, position, size, k_circle_fields, WXSIZEOF(k_circle_fields),
                                 k_no_unbordered_field, false)
{
    SetIcon(shape_picture_icon(t_shape_picture::circle));
}

// The comparison keeps the destruction of another instance from clearing the pointer to the one in
// use.
t_manual_circle_window::~t_manual_circle_window()
{
    if (g_circle_window == this)
        g_circle_window = nullptr;
}

void t_manual_circle_window::get_values(double* centre_x, double* centre_y, double* radius) const
{
    *centre_x = read_real(0);
    *centre_y = read_real(1);
    *radius = read_real(2);
}

// Takes the numbers as they come: a radius of 0 is shown in the field and refused at the next OK.
void t_manual_circle_window::set_values(double centre_x, double centre_y, double radius)
{
    write_real(0, centre_x);
    write_real(1, centre_y);
    write_real(2, radius);
}

t_manual_rectangle_window::t_manual_rectangle_window(wxWindow* parent, const wxString& title,
                                                     const wxPoint& position, const wxSize& size)
    : t_outline_parameter_dialog(parent, title, position, size, k_rectangle_fields,
                                 WXSIZEOF(k_rectangle_fields), k_no_unbordered_field, false)
{
    SetIcon(shape_picture_icon(t_shape_picture::rectangle));
}

t_manual_rectangle_window::~t_manual_rectangle_window()
{
    if (g_rectangle_window == this)
        g_rectangle_window = nullptr;
}

void t_manual_rectangle_window::get_values(double* x, double* y, double* length, double* width) const
{
    *x = read_real(0);
    *y = read_real(1);
    *length = read_real(2);
    *width = read_real(3);
}

void t_manual_rectangle_window::set_values(double x, double y, double length, double width)
{
    write_real(0, x);
    write_real(1, y);
    write_real(2, length);
    write_real(3, width);
}

// The final true turns on the interior rule, which reads fields 0 to 3 and so needs a table in the
// order of k_l_fields.
t_manual_L_window::t_manual_L_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                     const wxSize& size)
    : t_outline_parameter_dialog(parent, title, position, size, k_l_fields, WXSIZEOF(k_l_fields),
                                 k_no_unbordered_field, true)
{
    SetIcon(shape_picture_icon(t_shape_picture::l_shape));
}

t_manual_L_window::~t_manual_L_window()
{
    if (g_l_window == this)
        g_l_window = nullptr;
}

// After an OK each interior size is above 0 and below its outer size, so the caller gets a notch
// that leaves material on both sides.
void t_manual_L_window::get_values(double* length, double* width, double* interior_length,
                                   double* interior_width) const
{
    *length = read_real(k_length);
    *width = read_real(k_width);
    *interior_length = read_real(k_interior_length);
    *interior_width = read_real(k_interior_width);
}

// Shares the L's table, so a change to its labels, defaults or order shows in both dialogs.
t_manual_J_window::t_manual_J_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                     const wxSize& size)
    // kept: the J's interior-width field sits without side borders
    : t_outline_parameter_dialog(parent, title, position, size, k_l_fields, WXSIZEOF(k_l_fields),
                                 k_interior_width, true)
{
    SetIcon(shape_picture_icon(t_shape_picture::j_shape));
}

t_manual_J_window::~t_manual_J_window()
{
    if (g_j_window == this)
        g_j_window = nullptr;
}

void t_manual_J_window::get_values(double* length, double* width, double* interior_length,
                                   double* interior_width) const
{
    *length = read_real(k_length);
    *width = read_real(k_width);
    *interior_length = read_real(k_interior_length);
    *interior_width = read_real(k_interior_width);
}

t_manual_regular_polygon_window::t_manual_regular_polygon_window(wxWindow* parent, const wxString& title,
                                                                 const wxPoint& position, const wxSize& size)
    : t_outline_parameter_dialog(parent, title, position, size, k_regular_polygon_fields,
                                 WXSIZEOF(k_regular_polygon_fields), k_no_unbordered_field, false)
{
    SetIcon(shape_picture_icon(t_shape_picture::polygon));
}

t_manual_regular_polygon_window::~t_manual_regular_polygon_window()
{
    if (g_regular_polygon_window == this)
        g_regular_polygon_window = nullptr;
}

// After an OK vertices is from 3 to 10000 and radius is above 0; start_angle has no range check
// and may be negative or more than a full turn.
void t_manual_regular_polygon_window::get_values(long* vertices, double* radius, double* start_angle) const
{
    *vertices = read_whole(0);
    *radius = read_real(1);
    *start_angle = read_real(2);
}
