/*
 * Edits the position and angle of one part as text in a grid. set_piece formats the part's numbers
 * into cells, on_ok checks the text of the three editable ones, and get_values converts that text
 * again once the dialog has closed. Nothing but the cells carries the values between these steps,
 * and the part itself is never written. Row labels are set at each showing, before the dialog is
 * fitted to them.
 */
#include "zarn2/dialogs/piece_properties_window.h"

#include "geometry/xml_text.h"
#include "project/results/nest_part.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/icon.h>
#include <wx/sizer.h>

#include <cmath>

namespace
{

// The values are the grid's row numbers, and k_row_count, being last, is the number of rows
// created. A new row goes before it and also needs a label in apply_texts, a value in set_piece
// and a place in either the read-only list there or k_editable_rows.
enum t_property_row
{
    k_row_type = 0,
    k_row_min_x = 1,
    k_row_min_y = 2,
    k_row_length = 3,
    k_row_width = 4,
    k_row_rotation_step = 5,
    k_row_rotation_angle = 6,
    k_row_count = 7
};

// The editable rows, in the order OK checks them.
constexpr int k_editable_rows[] = {k_row_min_x, k_row_min_y, k_row_rotation_angle};

constexpr int k_grid_height = 300;
constexpr int k_column_width = 150;
constexpr int k_row_label_width = 200;
constexpr int k_min_column_width = 30;
constexpr int k_min_row_height = 20;
constexpr int k_button_border = 10;

wxString short_number(double v)
{
    // The text is built in a local buffer whose size goes along with it; FromUTF8 copies it before
    // the buffer disappears.
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    return wxString::FromUTF8(text);
}

// The cell's text without white space at its end.
wxString trimmed_cell(const wxGrid& grid, int row)
{
    wxString text = grid.GetCellValue(row, 0);
    text.Trim(true);
    return text;
}

// The whole text is one finite number. Infinities and not-a-number would
// leave the part without a usable position or angle.
bool read_finite_number(const wxString& text, double& value)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* end = nullptr;
    double v = 0.0;
    // The parser reports where the number stopped, and anything but the end of the text there is a
    // refusal: "12.5" passes, while "12.5mm" leaves end on the first "m" and fails.
    if (!text_to_real_prefix(utf8.data(), &v, &end) || end == nullptr || *end != '\0' || !std::isfinite(v))
        return false;
    // Written on success only, so a refused text leaves the caller's value as it was.
    value = v;
    return true;
}

// The offending text is appended to the message; for an empty cell the message simply ends after
// the colon.
void show_invalid_number(const wxString& text)
{
    show_message_box(wxString::FromUTF8(g_txt_invalid_number) + ": " + text, "Message", wxOK | wxCENTRE,
                     nullptr);
}

} // namespace

t_piece_properties_window::t_piece_properties_window(wxWindow* parent, const wxString& title,
                                                     const wxPoint& position, const wxSize& size,
                                                     const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    if (icon.IsOk())
        SetIcon(icon);
    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(-1, k_grid_height), wxBORDER_RAISED, "grid");
    grid->SetDefaultColSize(k_column_width, false);
    grid->SetRowLabelSize(k_row_label_width);
    // This creates the table behind the cells, so it has to come before any label or cell value is
    // set.
    grid->CreateGrid(k_row_count, 1, wxGrid::wxGridSelectCells);
    // These two limits stop the user from dragging the column or a row down to nothing.
    grid->SetColMinimalAcceptableWidth(k_min_column_width);
    grid->SetRowMinimalAcceptableHeight(k_min_row_height);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND);
    // kept: the button row's border names no side, so it has none.
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND, k_button_border);
    // Takes the place of wxDialog's own OK handling: on_ok does not skip the event, so a refused
    // value keeps the dialog open. Cancel keeps the default handling.
    Bind(wxEVT_BUTTON, &t_piece_properties_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_piece_properties_window::on_show, this);
    SetSizer(sizer, true);
    fit_dialog(*this);
}

void t_piece_properties_window::apply_texts()
{
    grid->SetColLabelValue(0, wxString::FromUTF8(g_txt_value));
    grid->SetRowLabelValue(k_row_type, wxString::FromUTF8(g_txt_type));
    grid->SetRowLabelValue(k_row_min_x, "Min X");
    grid->SetRowLabelValue(k_row_min_y, "Min Y");
    grid->SetRowLabelValue(k_row_length, wxString::FromUTF8(g_txt_length));
    grid->SetRowLabelValue(k_row_width, wxString::FromUTF8(g_txt_width));
    grid->SetRowLabelValue(k_row_rotation_step, wxString::FromUTF8(g_txt_rotation_step));
    grid->SetRowLabelValue(k_row_rotation_angle, wxString::FromUTF8(g_txt_rotation_angle));
    // Measures the labels just set, so it must stay last; it replaces the fixed width of 200 given
    // in the constructor.
    grid->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void t_piece_properties_window::on_show(wxShowEvent& event)
{
    if (!event.IsShown())
        return;
    apply_texts();
    // The label column may have changed its width with the language.
    fit_dialog(*this);
}

void t_piece_properties_window::set_piece(const t_nest_part& part)
{
    const t_shape& shape = part.main_shape;
    // Stays empty for a shape with neither a polygon nor a circle; a polygon is looked for first.
    wxString type;
    if (shape.polygon != nullptr)
        type = wxString::FromUTF8(g_txt_polygon);
    else if (shape.circle != nullptr)
        type = wxString::FromUTF8(g_txt_circle);
    grid->SetCellValue(k_row_type, 0, type);
    grid->SetCellValue(k_row_min_x, 0, short_number(shape.box.min.x));
    grid->SetCellValue(k_row_min_y, 0, short_number(shape.box.min.y));
    grid->SetCellValue(k_row_length, 0, short_number(shape.box.L));
    grid->SetCellValue(k_row_width, 0, short_number(shape.box.W));
    grid->SetCellValue(k_row_rotation_step, 0, short_number(part.rotation_step));
    grid->SetCellValue(k_row_rotation_angle, 0, short_number(part.rotated_angle));
    // The other three rows are left editable; they are the ones listed in k_editable_rows.
    for (int row : {k_row_type, k_row_length, k_row_width, k_row_rotation_step})
        grid->SetReadOnly(row, 0, true);
}

void t_piece_properties_window::get_values(double& min_x, double& min_y, double& rotation_angle) const
{
    // The temporary string and its UTF-8 buffer live until the end of the full statement, so the
    // pointer stays valid during the conversion. Nothing is checked here: the conversion relies on
    // on_ok having accepted the same trimmed text.
    min_x = text_to_real(trimmed_cell(*grid, k_row_min_x).utf8_str().data());
    min_y = text_to_real(trimmed_cell(*grid, k_row_min_y).utf8_str().data());
    rotation_angle = text_to_real(trimmed_cell(*grid, k_row_rotation_angle).utf8_str().data());
}

void t_piece_properties_window::on_ok(wxCommandEvent&)
{
    // A cell still being edited has not reached the table yet.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    // Every empty cell is reported before any text that is not a number.
    for (int row : k_editable_rows)
    {
        // With "abc" in Min X and an empty angle, this pass reports the empty angle first, though
        // Min X comes earlier in the list.
        const wxString text = trimmed_cell(*grid, row);
        if (text.empty())
        {
            show_invalid_number(text);
            return;
        }
    }
    for (int row : k_editable_rows)
    {
        const wxString text = trimmed_cell(*grid, row);
        double value = 0.0;
        // The number is dropped here; only its validity counts, and get_values converts the text
        // again later.
        if (!read_finite_number(text, value))
        {
            show_invalid_number(text);
            return;
        }
    }
    EndModal(wxID_OK);
}
