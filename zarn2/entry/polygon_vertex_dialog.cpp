#include "zarn2/entry/polygon_vertex_dialog.h"

#include "geometry/number_text.h"
#include "geometry/polygon.h"
#include "geometry/time_stamp.h"
#include "geometry/xml_text.h"
#include "project/settings/interface_layout.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/entry/shape_pictures.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int k_grid_width = 600;
constexpr int k_grid_height = 400;
constexpr int k_default_column_width = 65;
constexpr int k_initial_row_label_width = 35;
constexpr int k_min_column_width = 30;
constexpr int k_min_row_height = 20;
constexpr int32_t k_smallest_stored_width = 25;
constexpr double k_arc_angle_tolerance = 1e-6;

wxString trimmed(const wxString& text)
{
    wxString value = text;
    value.Trim(true);
    return value;
}

// A switch cell is on unless it is empty or "0".
bool switched_on(const wxString& text)
{
    const wxString value = trimmed(text);
    return !value.empty() && value != "0";
}

wxString number_text(double v)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    return text;
}

// As far as the text forms a number; 0 when it forms none.
double leading_number(const wxString& text)
{
    return text_to_real(text.utf8_str());
}

} // namespace

t_manual_polygon_window* g_polygon_window = nullptr;

t_manual_polygon_window::t_manual_polygon_window(wxWindow* parent, const wxString& title,
                                                 const wxPoint& position, const wxSize& size,
                                                 t_interface_layout* widths)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog"), layout(widths)
{
    SetIcon(shape_picture_icon(t_shape_picture::polygon));
    add_button = new wxButton(this, wxID_ANY, "Add");
    add_button->SetBitmap(shape_picture(t_shape_picture::add_row), wxLEFT);
    delete_button = new wxButton(this, wxID_ANY, "Delete");
    delete_button->SetBitmap(shape_picture(t_shape_picture::remove), wxLEFT);
    insert_button = new wxButton(this, wxID_ANY, "Insert");
    insert_button->SetBitmap(shape_picture(t_shape_picture::insert_row), wxLEFT);
    clear_button = new wxButton(this, wxID_ANY, "Clear");
    clear_button->SetBitmap(shape_picture(t_shape_picture::clear), wxLEFT);
    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(k_grid_width, k_grid_height), wxRAISED_BORDER,
                      "grid");
    grid->SetWindowVariant(wxWINDOW_VARIANT_LARGE);
    grid->SetDefaultColSize(k_default_column_width);
    grid->CreateGrid(1, k_vertex_column_count, wxGrid::wxGridSelectCells);
    for (int column : {k_is_arc_column, k_clockwise_column})
    {
        wxGridCellAttr* switches = new wxGridCellAttr();
        switches->SetRenderer(new wxGridCellBoolRenderer());
        switches->SetEditor(new wxGridCellBoolEditor());
        switches->SetReadOnly(true);
        grid->SetColAttr(column, switches);
    }
    grid->SetRowLabelSize(k_initial_row_label_width);
    grid->SetColMinimalAcceptableWidth(k_min_column_width);
    grid->SetRowMinimalAcceptableHeight(k_min_row_height);
    // rows keep their fitted heights; only column borders are dragged
    grid->DisableDragRowSize();
    grid->AutoSizeRows(false);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {add_button, insert_button, delete_button, clear_button})
        buttons->Add(button, 0, wxEXPAND, 0);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(buttons, 0, wxEXPAND, 0);
    outer->Add(grid, 1, wxEXPAND, 0);
    outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND, 0);
    SetSizer(outer);
    fit_dialog(*this);

    add_button->Bind(wxEVT_BUTTON, &t_manual_polygon_window::on_add, this);
    insert_button->Bind(wxEVT_BUTTON, &t_manual_polygon_window::on_insert, this);
    delete_button->Bind(wxEVT_BUTTON, &t_manual_polygon_window::on_delete, this);
    clear_button->Bind(wxEVT_BUTTON, &t_manual_polygon_window::on_clear, this);
    grid->Bind(wxEVT_KEY_DOWN, &t_manual_polygon_window::on_grid_key_down, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &t_manual_polygon_window::on_cell_left_click, this);
    Bind(wxEVT_SHOW, &t_manual_polygon_window::on_show, this);
    Bind(wxEVT_BUTTON, &t_manual_polygon_window::on_ok, this, wxID_OK);
}

t_manual_polygon_window::~t_manual_polygon_window()
{
    if (g_polygon_window == this)
        g_polygon_window = nullptr;
}

void t_manual_polygon_window::append_row()
{
    grid->AppendRows(1);
    grid->AutoSizeRows(false);
}

void t_manual_polygon_window::reset_grid()
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    append_row();
}

int t_manual_polygon_window::load_polygon(const t_polygon* polygon)
{
    if (polygon == nullptr || polygon->count <= 0)
    {
        reset_grid();
        return 1;
    }
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(polygon->count);
    for (int32_t i = 0; i < polygon->count; ++i)
    {
        const t_arc& edge = polygon->arcs[i];
        grid->SetCellValue(i, k_vertex_x_column, number_text(polygon->vertices[i].x));
        grid->SetCellValue(i, k_vertex_y_column, number_text(polygon->vertices[i].y));
        grid->SetCellValue(i, k_is_arc_column, edge.is_arc != 0 ? "1" : "0");
        if (edge.is_arc == 0)
            continue;
        grid->SetCellValue(i, k_clockwise_column, edge.direction != 0 ? "1" : "");
        grid->SetCellValue(i, k_centre_x_column, number_text(edge.centre.x));
        grid->SetCellValue(i, k_centre_y_column, number_text(edge.centre.y));
    }
    grid->AutoSizeRows(false);
    return 1;
}

bool t_manual_polygon_window::get_polygon(t_polygon& polygon) const
{
    std::vector<int> used;
    const int rows = grid->GetNumberRows();
    // a single row never makes an outline
    if (rows > 1)
        for (int row = 0; row < rows; ++row)
            // kept: only X loses its trailing blanks here, so a Y of blanks
            // counts as typed and reads as 0, like a blank outline field
            if (!trimmed(grid->GetCellValue(row, k_vertex_x_column)).empty() &&
                !grid->GetCellValue(row, k_vertex_y_column).empty())
                used.push_back(row);

    polygon = t_polygon(static_cast<int32_t>(used.size()));
    const int32_t count = polygon.count;
    for (int32_t k = 0; k < count; ++k)
    {
        const int row = used[static_cast<size_t>(k)];
        polygon.vertices[k].x = leading_number(grid->GetCellValue(row, k_vertex_x_column));
        polygon.vertices[k].y = leading_number(grid->GetCellValue(row, k_vertex_y_column));
        t_arc& edge = polygon.arcs[k];
        edge.is_arc = switched_on(grid->GetCellValue(row, k_is_arc_column)) ? 1 : 0;
        if (edge.is_arc == 0)
            continue;
        edge.direction = switched_on(grid->GetCellValue(row, k_clockwise_column)) ? 1 : 0;
        edge.centre.x = leading_number(grid->GetCellValue(row, k_centre_x_column));
        edge.centre.y = leading_number(grid->GetCellValue(row, k_centre_y_column));
        edge.radius =
            std::hypot(polygon.vertices[k].x - edge.centre.x, polygon.vertices[k].y - edge.centre.y);
    }
    for (int32_t k = 0; k < count; ++k)
    {
        t_arc& edge = polygon.arcs[k];
        if (edge.is_arc == 0)
            continue;
        const t_vertex& from = polygon.vertices[k];
        const t_vertex& to = polygon.vertices[(k + 1) % count];
        edge.start.x = from.x;
        edge.start.y = from.y;
        edge.end.x = to.x;
        edge.end.y = to.y;
        edge.update_angles(k_arc_angle_tolerance);
    }
    return count > 1;
}

void t_manual_polygon_window::store_column_widths(t_interface_layout& target) const
{
    t_column_widths<7>& widths = target.ManualPolygonColsWidth;
    if (widths.count < 1)
        return;
    widths.widths[0] = grid->GetRowLabelSize();
    for (int32_t i = 1; i < widths.count && i <= k_vertex_column_count; ++i)
        widths.widths[i] = grid->GetColSize(i - 1);
}

void t_manual_polygon_window::apply_column_widths(t_interface_layout& source)
{
    t_column_widths<7>& widths = source.ManualPolygonColsWidth;
    for (int32_t i = 0; i < widths.count; ++i)
        if (widths.widths[i] < k_smallest_stored_width)
            widths.widths[i] = k_smallest_stored_width;
    if (widths.count < 1)
        return;
    grid->SetRowLabelSize(widths.widths[0]);
    for (int32_t i = 0; i + 1 < widths.count && i < k_vertex_column_count; ++i)
        grid->SetColSize(i, widths.widths[i + 1]);
}

void t_manual_polygon_window::on_add(wxCommandEvent&)
{
    append_row();
}

void t_manual_polygon_window::on_insert(wxCommandEvent&)
{
    // the button is there, inserting is not offered
}

void t_manual_polygon_window::on_delete(wxCommandEvent&)
{
    const wxGridBlocks blocks = grid->GetSelectedBlocks();
    const auto first = blocks.begin();
    // nothing selected, nothing deleted
    if (first == blocks.end())
        return;
    const int top = first->GetTopRow();
    const int bottom = first->GetBottomRow();
    grid->DeleteRows(top, bottom - top + 1);
}

void t_manual_polygon_window::on_clear(wxCommandEvent&)
{
    reset_grid();
}

void t_manual_polygon_window::on_grid_key_down(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DOWN && grid->GetGridCursorRow() == grid->GetNumberRows() - 1)
        append_row();
    event.Skip();
}

void t_manual_polygon_window::on_cell_left_click(wxGridEvent& event)
{
    const int column = event.GetCol();
    const int row = event.GetRow();
    if ((column == k_is_arc_column || column == k_clockwise_column) && row >= 0 &&
        row < grid->GetNumberRows())
    {
        const wxString text = trimmed(grid->GetCellValue(row, column));
        grid->SetCellValue(row, column, text.empty() || text == "0" ? "1" : "");
    }
    event.Skip();
}

void t_manual_polygon_window::on_show(wxShowEvent& event)
{
    if (!event.IsShown())
        return;
    add_button->SetLabel(wxString::FromUTF8(g_txt_append));
    insert_button->SetLabel(wxString::FromUTF8(g_txt_insert));
    delete_button->SetLabel(wxString::FromUTF8(g_txt_delete));
    clear_button->SetLabel(wxString::FromUTF8(g_txt_clear));
    const wxString centre = wxString::FromUTF8(g_txt_center);
    grid->SetColLabelValue(k_vertex_x_column, "X");
    grid->SetColLabelValue(k_vertex_y_column, "Y");
    grid->SetColLabelValue(k_is_arc_column, wxString::FromUTF8(g_txt_arc));
    grid->SetColLabelValue(k_clockwise_column, wxString::FromUTF8(g_txt_clockwise) + "?");
    grid->SetColLabelValue(k_centre_x_column, centre + " X");
    grid->SetColLabelValue(k_centre_y_column, centre + " Y");
    if (layout != nullptr)
        apply_column_widths(*layout);
    fit_dialog(*this);
}

bool t_manual_polygon_window::validate()
{
    const wxString invalid = wxString::FromUTF8(g_txt_invalid_number) + ": ";
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        std::vector<int> columns = {k_vertex_x_column, k_vertex_y_column};
        // the centre counts only for a ticked arc
        if (grid->GetCellValue(row, k_is_arc_column) == "1")
        {
            columns.push_back(k_centre_x_column);
            columns.push_back(k_centre_y_column);
        }
        for (int column : columns)
        {
            const wxString text = trimmed(grid->GetCellValue(row, column));
            double value = 0.0;
            if (text.empty() || parse_double_strict(text.utf8_str(), &value))
                continue;
            show_message_box(invalid + text, "Message", wxOK | wxCENTRE, this);
            return false;
        }
    }
    return true;
}

void t_manual_polygon_window::on_ok(wxCommandEvent&)
{
    if (validate())
        EndModal(wxID_OK);
}

t_string make_unique_name(const char* prefix)
{
    const std::unique_ptr<char[]> stamp(format_time_stamp());
    char number[k_real_text_size];
    format_int(number, sizeof number, std::rand());
    return t_string(prefix, "_", stamp.get(), "_") + number;
}
