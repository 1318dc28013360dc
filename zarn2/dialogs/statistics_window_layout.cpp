/*
 * Builds the statistics dialog once, in the constructor: two command buttons, a notebook with
 * seven grids, the OK and Cancel row and the popup menu of the cuts table. add_page_grid sets up
 * each grid in the same way; build_layout then gives some columns their renderers and adds the
 * grid as a page. Six of the grids start without rows, and the tabs start without titles.
 * page_grid maps a page index back to its grid, so its cases and the order of the AddPage calls
 * must agree.
 */
#include "zarn2/dialogs/statistics_zarn_window.h"

#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace
{

constexpr int k_picture_size = 16;
constexpr int k_copy_menu_id = 2001;
constexpr int k_default_column_width = 65;
constexpr int k_row_label_width = 35;
constexpr int k_minimal_column_width = 30;
constexpr int k_minimal_row_height = 20;
constexpr int k_notebook_width = 800;
constexpr int k_notebook_height = 600;
constexpr int k_notebook_top_border = 10;
constexpr int k_button_sizer_border = 10;

// The window's own 16 x 16 pictures: a sheet with a table for the window,
// and a coloured mark for Save, Print and Copy.
wxBitmap make_picture(const wxColour& mark)
{
    wxBitmap picture(k_picture_size, k_picture_size, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(mark));
    dc.DrawRectangle(2, 2, k_picture_size - 4, k_picture_size - 4);
    // DrawLine leaves out its end point: from 2 to 14 it paints 2 to 13, the same span as the
    // rectangle, which starts at 2 and is 12 wide.
    dc.DrawLine(2, 7, k_picture_size - 2, 7);
    dc.DrawLine(7, 2, 7, k_picture_size - 2);
    // The bitmap is released from the DC before it is handed out, since a bitmap still selected
    // into a memory DC must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

} // namespace

t_statistics_zarn_window::t_statistics_zarn_window(wxWindow* parent, const wxString& title,
                                                   const wxPoint& position, const wxSize& size,
                                                   const t_optimizer& optimizer,
                                                   t_interface_settings& settings, t_interface_layout& layout)
    : optimizer(optimizer), settings(settings), layout(layout), save_button(nullptr), print_button(nullptr),
      popup_menu(nullptr), copy_item(nullptr), utilized_parts_grid(nullptr), utilized_sheets_grid(nullptr),
      cuts_grid(nullptr), reused_waste_grid(nullptr), disposed_scrap_grid(nullptr), materials_grid(nullptr),
      other_statistics_grid(nullptr), notebook(nullptr)
{
    // The base was default-constructed, so the native window exists only from here on; the child
    // controls need it as their parent.
    wxDialog::Create(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, "dialog");
    wxIcon icon;
    icon.CopyFromBitmap(make_picture(wxColour(0x40, 0x80, 0xC0)));
    SetIcon(icon);
    build_layout();
    // Bound after build_layout, so that size events handled while the controls are being made do
    // not reach on_size.
    Bind(wxEVT_SHOW, &t_statistics_zarn_window::on_show, this);
    Bind(wxEVT_SIZE, &t_statistics_zarn_window::on_size, this);
}

t_statistics_zarn_window::~t_statistics_zarn_window()
{
    // Takes copy_item with it, since Append made the menu the owner of the item.
    delete popup_menu;
}

// Needs notebook to exist, as it becomes the parent of the grid; adding the page is left to the
// caller. Columns come first here, while CreateGrid takes rows first.
wxGrid* t_statistics_zarn_window::add_page_grid(int columns, int rows)
{
    wxGrid* grid =
        new wxGrid(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED, wxString("grid"));
    // Stops editing by the user only; SetCellValue still writes to the cells.
    grid->EnableEditing(false);
    grid->SetDefaultColSize(k_default_column_width, false);
    grid->CreateGrid(rows, columns, wxGrid::wxGridSelectCells);
    grid->EnableDragColMove(false);
    grid->SetRowLabelSize(k_row_label_width);
    grid->SetColMinimalAcceptableWidth(k_minimal_column_width);
    grid->SetRowMinimalAcceptableHeight(k_minimal_row_height);
    return grid;
}

void t_statistics_zarn_window::build_layout()
{
    save_button = new wxButton(this, wxID_ANY, "Save", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    save_button->SetBitmap(make_picture(wxColour(0x30, 0xA0, 0x30)));
    save_button->SetBitmapPosition(wxLEFT);
    print_button = new wxButton(this, wxID_ANY, "Print", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    print_button->SetBitmap(make_picture(wxColour(0x90, 0x90, 0x90)));
    print_button->SetBitmapPosition(wxLEFT);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save_button, 0, 0, 0);
    buttons->Add(print_button, 0, 0, 0);

    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(k_notebook_width, k_notebook_height),
                              0, "notebook");

    utilized_parts_grid = add_page_grid(k_parts_table_columns, 0);
    utilized_parts_grid->SetWindowVariant(wxWINDOW_VARIANT_LARGE);
    // SetColAttr takes over the attribute, and the attribute its editor and renderer, so nothing
    // is released here.
    wxGridCellAttr* mirroring = new wxGridCellAttr();
    mirroring->SetEditor(new wxGridCellBoolEditor());
    mirroring->SetRenderer(new wxGridCellBoolRenderer());
    utilized_parts_grid->SetColAttr(k_parts_mirroring, mirroring);
    // The grid has no rows yet; the Shape renderers of its first rows are
    // put by the refill, one per written row.
    utilized_parts_grid->AutoSize();
    notebook->AddPage(utilized_parts_grid, wxString(), true);

    utilized_sheets_grid = add_page_grid(k_sheets_table_columns, 0);
    utilized_sheets_grid->AutoSizeRows(false);
    utilized_sheets_grid->AutoSize();
    notebook->AddPage(utilized_sheets_grid, wxString());

    cuts_grid = add_page_grid(k_cuts_table_columns, 0);
    // Long texts wrap inside the column, so the height a row needs depends on the column's width;
    // a resized column is therefore handled below.
    wxGridCellAttr* wrapped = new wxGridCellAttr();
    wrapped->SetRenderer(new wxGridCellAutoWrapStringRenderer());
    cuts_grid->SetColAttr(k_cuts_cuts, wrapped);
    // Bound on this grid and not on the dialog: grid events travel up to the parents, and there
    // the other grids would reach these handlers too.
    cuts_grid->Bind(wxEVT_GRID_COL_SIZE, &t_statistics_zarn_window::on_cuts_col_size, this);
    cuts_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &t_statistics_zarn_window::on_cuts_cell_right_click, this);
    notebook->AddPage(cuts_grid, wxString());

    reused_waste_grid = add_page_grid(k_waste_table_columns, 0);
    reused_waste_grid->AutoSizeRows(true);
    reused_waste_grid->AutoSize();
    notebook->AddPage(reused_waste_grid, wxString());

    disposed_scrap_grid = add_page_grid(k_waste_table_columns, 0);
    disposed_scrap_grid->AutoSizeRows(true);
    disposed_scrap_grid->AutoSize();
    notebook->AddPage(disposed_scrap_grid, wxString());

    materials_grid = add_page_grid(k_materials_table_columns, 0);
    wxGridCellAttr* wrapped_waste = new wxGridCellAttr();
    wrapped_waste->SetRenderer(new wxGridCellAutoWrapStringRenderer());
    materials_grid->SetColAttr(k_materials_reused_waste, wrapped_waste);
    materials_grid->AutoSize();
    notebook->AddPage(materials_grid, wxString());

    other_statistics_grid = add_page_grid(k_other_table_columns, k_other_table_rows);
    notebook->AddPage(other_statistics_grid, wxString());

    wxSizer* ok_cancel = CreateButtonSizer(wxOK | wxCANCEL);

    popup_menu = new wxMenu();
    // A fixed English text: the menu is not translated.
    copy_item = new wxMenuItem(popup_menu, k_copy_menu_id, "Copy", wxEmptyString);
    copy_item->SetBitmap(make_picture(wxColour(0xE0, 0xC0, 0x40)));
    popup_menu->Append(copy_item);
    // The menu command travels from the window the menu was popped over up to the dialog, where
    // the id ties it to the Copy item.
    Bind(wxEVT_MENU, &t_statistics_zarn_window::on_copy, this, k_copy_menu_id);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buttons, 0, wxEXPAND, 0);
    // Proportion 1 gives the notebook all the spare height; the button rows, with 0, keep their
    // own.
    column->Add(notebook, 1, wxEXPAND | wxTOP, k_notebook_top_border);
    // CreateButtonSizer can return null on platforms without such buttons.
    if (ok_cancel != nullptr)
        column->Add(ok_cancel, 0, wxEXPAND, k_button_sizer_border);
    SetSizer(column);
    fit_dialog(*this);

    // Clicks travel up from the buttons to the dialog. The ids keep Save and Print apart and leave
    // OK and Cancel to the handling of wxDialog.
    Bind(wxEVT_BUTTON, &t_statistics_zarn_window::on_save_clicked, this, save_button->GetId());
    Bind(wxEVT_BUTTON, &t_statistics_zarn_window::OnPrintClicked, this, print_button->GetId());
}

// The grid stays owned by the notebook, so the caller must not delete it. An index without a case,
// such as wxNOT_FOUND, gives null, which callers have to check.
wxGrid* t_statistics_zarn_window::page_grid(int page) const
{
    switch (page)
    {
    case k_statistics_parts_page:
        return utilized_parts_grid;
    case k_statistics_sheets_page:
        return utilized_sheets_grid;
    case k_statistics_cuts_page:
        return cuts_grid;
    case k_statistics_reused_waste_page:
        return reused_waste_grid;
    case k_statistics_disposed_scrap_page:
        return disposed_scrap_grid;
    case k_statistics_materials_page:
        return materials_grid;
    case k_statistics_other_page:
        return other_statistics_grid;
    default:
        return nullptr;
    }
}
