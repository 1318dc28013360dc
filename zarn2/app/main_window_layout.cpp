/*
 * Builds the main window's widgets once: a tool row on top and, below it, a splitter with a data
 * side and a results side, or a notebook holding the same two panels as tabs. build_layout drives
 * the other build methods, and their order matters because later steps measure or fill panels made
 * by earlier ones. Handlers are bound as the widgets are made, mostly on the widget itself, while
 * popup menu commands are bound on the frame by id. Later, arrange_panels moves the two side
 * panels between splitter and notebook, and the width of the data side is kept in the shared
 * g_interface_layout record.
 */
#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/classic_scrollbars.h"
#include "zarn2/app/command_icons.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/render/least_width.h"
#include "zarn2/render/window_relayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <utility>

namespace
{

// The ids of the popup menus' items, bound on the frame.
constexpr int k_delete_piece_id = 1000;
constexpr int k_insert_piece_id = 1001;
constexpr int k_piece_properties_id = 1002;
constexpr int k_delete_cut_id = 1003;
constexpr int k_change_direction_id = 1004;
// Parts and stock have separate copy and paste ids because both menus' commands are bound on the
// same frame, where the id alone selects the handler. A new item needs an id that no other menu
// here uses.
constexpr int k_copy_parts_id = 1013;
constexpr int k_paste_parts_id = 1014;
constexpr int k_copy_stock_id = 1015;
constexpr int k_paste_stock_id = 1016;
constexpr int k_delete_parts_row_id = 1100;
constexpr int k_delete_stock_row_id = 1101;

// Shared by both splitters. A minimum above zero also means that dragging the sash cannot close a
// pane, so the splitters stay split unless code unsplits them.
constexpr int k_minimum_pane = 100;
// Used when the window layout record is missing.
constexpr int k_default_data_width = 500;
constexpr int k_default_parts_height = 400;

constexpr int k_small_icon = 16;
constexpr int k_large_icon = 32;
constexpr int k_tab_image_count = 2;

// This height and the next are floors, not fixed sizes: build_results_side hands them to the
// panels' sizers, and a row that wraps may grow past them.
constexpr int k_result_tools_height = 45;
constexpr int k_view_options_height = 26;
constexpr int k_results_strip_height = 41;
constexpr int k_results_strip_gap = 10;
constexpr int k_results_virtual_width = 100;
constexpr int k_results_virtual_height = 50;
constexpr int k_results_scroll_step = 5;
constexpr int k_notebook_gap = 1;
constexpr int k_check_gap = 10;
constexpr int k_caption_gap = 15;

const long k_panel_style = wxTAB_TRAVERSAL | wxNO_BORDER;

const char* const k_xml_filter = "XML files (.xml)|*.xml";
const char* const k_parts_filter = "XML files (.xml)|*.xml|CSV files (.csv)|*.csv";
// The order of the entries matters: save_image_filter_index from the settings is a zero-based
// index into this list, so 0 selects PNG, 1 JPEG and 2 BMP. Reordering the entries would change
// what a stored index selects.
const char* const k_picture_filter = "PNG (.png)|*.png|JPEG (.jpeg)|*.jpeg|BMP (.bmp)|*.bmp";
const char* const k_dxf_filter = "DXF (.dxf)|*.dxf";
const long k_open_style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
// The overwrite prompt is part of the dialog, so the user is asked about an existing file before
// the dialog returns a path.
const long k_save_style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

// The builder captions of the buttons whose texts the interface texts set.
const char* const k_blank_caption = " ";
// The nine blanks of the position text before the pointer has moved.
const char* const k_blank_position = "         ";

// The parent window owns the panel and deletes it with itself, so callers keep the pointer only
// for access. The same holds for the other child windows built here.
wxPanel* make_panel(wxWindow* parent, const wxSize& size = wxDefaultSize)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, size, k_panel_style, "panel");
}

// Directory and file name start empty. The dialog is only created here; nothing appears until it
// is shown.
wxFileDialog* make_file_dialog(wxWindow* parent, const char* caption, const char* filter, long style)
{
    return new wxFileDialog(parent, caption, wxEmptyString, wxEmptyString, filter, style);
}

// A button with its picture left of the caption (or above it).
wxButton* make_button(wxWindow* parent, const char* caption, t_command_icon icon, int icon_size,
                      wxDirection icon_side)
{
    wxButton* button = new wxButton(parent, wxID_ANY, caption);
    button->SetBitmap(command_icon(icon, icon_size), icon_side);
    return button;
}

// The menu takes ownership of the item. The returned pointer is valid as long as the item stays in
// the menu.
wxMenuItem* append_item(wxMenu* menu, int id, const char* caption)
{
    return menu->Append(new wxMenuItem(menu, id, caption, wxEmptyString, wxITEM_NORMAL));
}

// The picture is set before Append because wxWidgets wants an item's bitmap in place before the
// item joins a menu; set later, it may not show on some platforms.
void append_item_with_icon(wxMenu* menu, int id, const char* caption, t_command_icon icon)
{
    wxMenuItem* item = new wxMenuItem(menu, id, caption, wxEmptyString, wxITEM_NORMAL);
    item->SetBitmap(command_icon(icon, k_small_icon));
    menu->Append(item);
}

// Works on a copy of the font. wxFont copies its shared data on change, so the window's own font,
// and that of its other children, stays at normal weight.
wxFont bold_of(const wxWindow* window)
{
    wxFont font = window->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

} // namespace

// Call once, on a frame that has no layout yet. Both sides are built before the main splitter is
// split, because the split position is measured from the finished data side.
void t_main_zarn_window::build_layout(const wxIcon& icon)
{
    SetIcon(icon);

    // The splitter is made first because the two side panels are its children and the build
    // methods put their content into those panels.
    main_splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    main_splitter->SetSplitMode(wxSPLIT_VERTICAL);
    main_splitter->SetMinimumPaneSize(k_minimum_pane);
    data_side_panel = make_panel(main_splitter);
    results_side_panel = make_panel(main_splitter);

    build_data_side();
    build_results_side();

    main_tools_panel = make_panel(this);
    build_main_tools(main_tools_panel);

    wxBoxSizer* frame_sizer = new wxBoxSizer(wxVERTICAL);
    // The order of the two Add calls fixes the image numbers: the data picture becomes 0 and the
    // results picture 1, and arrange_panels passes these numbers to AddPage. SetImageList leaves
    // ownership with the caller, so the list must outlive its use by the notebook.
    tab_images = new wxImageList(k_small_icon, k_small_icon, true, k_tab_image_count);
    tab_images->Add(command_icon(t_command_icon::data_tab, k_small_icon));
    tab_images->Add(command_icon(t_command_icon::results_tab, k_small_icon));
    // stored_data_width measures the heads of the parts and stock panels, so build_data_side must
    // have set their sizers by now. A stored width of 350 with a least width of 420 splits at 420.
    main_splitter->SplitVertically(data_side_panel, results_side_panel, stored_data_width());
    view_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    view_notebook->SetImageList(tab_images);
    // Notebook and splitter both sit in the frame sizer with proportion 1. A sizer gives hidden
    // windows no room, so the visible one gets the whole area below the tools; showing both would
    // halve it.
    view_notebook->Hide();
    view_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &t_main_zarn_window::on_notebook_page_changed, this);
    frame_sizer->Add(main_tools_panel, 0, wxEXPAND, 0);
    frame_sizer->Add(view_notebook, 1, wxEXPAND | wxTOP, k_notebook_gap);
    frame_sizer->Add(main_splitter, 1, wxEXPAND, 0);
    SetAutoLayout(true);
    SetSizer(frame_sizer);

    // Image handlers are registered for the whole process, so the check keeps a second PNG handler
    // from being added when one is already present. wxImage owns the handler from then on.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler());

    // The state is reset before the two updates run. They come after build_results_side because
    // the result buttons must exist, and Accept has no picture until update_accept_button has run.
    g_layout_view.result_state = 0;
    update_accept_button();
    update_result_controls();

    open_files_dialog = make_file_dialog(this, "Open files", k_xml_filter, k_open_style);
    save_files_dialog = make_file_dialog(this, "Save files", k_xml_filter, k_save_style);
}

// Builds the parts panel above the stock panel, each as a column with a wrapping head and a grid
// that takes the remaining height. It needs data_side_panel, and its sizers must be complete
// before least_data_width can give a useful answer.
void t_main_zarn_window::build_data_side()
{
    data_splitter = new wxSplitterWindow(data_side_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                                         "splitter");
    data_splitter->SetSplitMode(wxSPLIT_HORIZONTAL);
    data_splitter->SetMinimumPaneSize(k_minimum_pane);
    wxPanel* parts_panel = make_panel(data_splitter);
    wxPanel* stock_panel = make_panel(data_splitter);

    // The parts panel.
    new_parts_button = make_button(parts_panel, "New", t_command_icon::new_list, k_small_icon, wxLEFT);
    new_parts_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_new_parts, this);
    load_parts_button = make_button(parts_panel, "Load", t_command_icon::open_list, k_small_icon, wxLEFT);
    load_parts_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_load_parts, this);
    save_parts_button = make_button(parts_panel, "Save", t_command_icon::save_list, k_small_icon, wxLEFT);
    save_parts_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_save_parts, this);
    save_parts_as_button =
        make_button(parts_panel, "Save as", t_command_icon::save_list, k_small_icon, wxLEFT);
    save_parts_as_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_save_parts_as, this);
    print_parts_button = make_button(parts_panel, "Print", t_command_icon::print, k_small_icon, wxLEFT);
    print_parts_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_print_parts, this);

    parts_caption = new wxStaticText(parts_panel, wxID_ANY, "Parts");
    parts_caption->SetFont(bold_of(parts_panel));
    parts_caption->SetToolTip(wxEmptyString);

    parts_shape_check = new wxCheckBox(parts_panel, wxID_ANY, "Shape");
    parts_shape_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_shape_column_toggled, this);
    parts_sizes_check = new wxCheckBox(parts_panel, wxID_ANY, "Size");
    parts_sizes_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_size_columns_toggled, this);
    parts_mirror_check = new wxCheckBox(parts_panel, wxID_ANY, "Mirror");
    parts_mirror_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_mirror_column_toggled, this);
    parts_customer_check = new wxCheckBox(parts_panel, wxID_ANY, "Customer");
    parts_customer_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_customer_column_toggled, this);
    parts_color_check = new wxCheckBox(parts_panel, wxID_ANY, "Color");
    parts_color_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_color_column_toggled, this);
    parts_use_it_check = new wxCheckBox(parts_panel, wxID_ANY, "Use it");
    parts_use_it_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_parts_use_it_column_toggled, this);

    parts_file_label = new wxStaticText(parts_panel, wxID_ANY, k_blank_caption);

    // The rows of the panel heads wrap: in some languages their captions are
    // wider than the pane the user keeps, and a row cut at the pane's edge
    // would hide buttons.
    wxWrapSizer* parts_buttons = new wxWrapSizer(wxHORIZONTAL);
    parts_buttons->Add(new_parts_button, 0, wxALL, 0);
    parts_buttons->Add(load_parts_button, 0, wxALL, 0);
    parts_buttons->Add(save_parts_button, 0, wxALL, 0);
    parts_buttons->Add(save_parts_as_button, 0, wxALL, 0);
    parts_buttons->Add(print_parts_button, 0, wxALL, 0);
    wxWrapSizer* parts_checks = new wxWrapSizer(wxHORIZONTAL);
    parts_checks->Add(parts_shape_check, 0, wxALL, 0);
    parts_checks->Add(parts_sizes_check, 0, wxALL, 0);
    parts_checks->Add(parts_mirror_check, 0, wxALL, 0);
    parts_checks->Add(parts_customer_check, 0, wxALL, 0);
    parts_checks->Add(parts_color_check, 0, wxALL, 0);
    parts_checks->Add(parts_use_it_check, 0, wxALL, 0);
    // The two wrapping rows are added with wxEXPAND so that they get the full width of the column
    // and break only where that width ends. The file label between them stays at its own size.
    wxBoxSizer* parts_commands = new wxBoxSizer(wxVERTICAL);
    parts_commands->Add(parts_buttons, 0, wxEXPAND, 0);
    parts_commands->Add(parts_file_label, 0, wxALL, 0);
    parts_commands->Add(parts_checks, 0, wxEXPAND | wxTOP | wxBOTTOM, k_check_gap);
    wxBoxSizer* parts_head = new wxBoxSizer(wxHORIZONTAL);
    // The caption has proportion 0 and the commands 1, so the caption keeps its width and the
    // buttons and checks wrap inside what is left. With a pane of 400 and a caption of 40, the 15
    // gap leaves 345 for them.
    parts_head->Add(parts_caption, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, k_caption_gap);
    parts_head->Add(parts_commands, 1, wxALL, 0);

    wxBoxSizer* parts_column = new wxBoxSizer(wxVERTICAL);
    parts_column->Add(parts_head, 0, wxEXPAND, 0);
    // The grid needs the optimizer's parameters, which are dereferenced here, so they must be set
    // whenever g_optimizer is. Without an optimizer the panel has only its head, and no grid is
    // created.
    if (g_optimizer != nullptr)
    {
        parts_grid = new t_parts_grid(parts_panel, g_interface_store, *g_optimizer->parameters);
        parts_grid->SetName("grid");
        parts_grid->SetWindowStyleFlag(parts_grid->GetWindowStyleFlag() | wxRAISED_BORDER);
        parts_grid->set_up_columns();
        use_classic_scrollbars(parts_grid);
        // The handlers are bound after set_up_columns, so events raised while the columns are
        // being made do not reach the window's methods.
        parts_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &t_main_zarn_window::on_parts_cell_left_click, this);
        parts_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &t_main_zarn_window::on_parts_grid_right_click, this);
        parts_grid->Bind(wxEVT_GRID_CELL_CHANGING, &t_main_zarn_window::on_parts_cell_changing, this);
        parts_grid->Bind(wxEVT_KEY_DOWN, &t_main_zarn_window::on_parts_grid_key_down, this);
        // The stock grid binds the same handler for its labels, so a change to
        // on_grid_label_left_click affects both grids.
        parts_grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &t_main_zarn_window::on_grid_label_left_click, this);
        parts_column->Add(parts_grid, 1, wxEXPAND, 0);
    }

    // The stock panel.
    stock_caption = new wxStaticText(stock_panel, wxID_ANY, "Stock");
    stock_caption->SetFont(bold_of(stock_panel));
    clear_stock_button = make_button(stock_panel, "Clear", t_command_icon::new_list, k_small_icon, wxLEFT);
    clear_stock_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_clear_stock, this);
    print_stock_button = make_button(stock_panel, "Print", t_command_icon::print, k_small_icon, wxLEFT);
    print_stock_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_print_stock, this);
    import_stock_button = make_button(stock_panel, "Import", t_command_icon::open_list, k_small_icon, wxLEFT);
    import_stock_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_import_stock, this);

    stock_shape_check = new wxCheckBox(stock_panel, wxID_ANY, "Shape");
    stock_shape_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_stock_shape_column_toggled, this);
    stock_sizes_check = new wxCheckBox(stock_panel, wxID_ANY, "Size");
    stock_sizes_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_stock_size_columns_toggled, this);
    stock_priority_check = new wxCheckBox(stock_panel, wxID_ANY, "Priority");
    stock_priority_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_stock_priority_column_toggled, this);
    stock_use_it_check = new wxCheckBox(stock_panel, wxID_ANY, "Use It");
    stock_use_it_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_stock_use_it_column_toggled, this);

    wxWrapSizer* stock_buttons = new wxWrapSizer(wxHORIZONTAL);
    stock_buttons->Add(clear_stock_button, 0, wxALL, 0);
    stock_buttons->Add(print_stock_button, 0, wxALL, 0);
    stock_buttons->Add(import_stock_button, 0, wxALL, 0);
    wxWrapSizer* stock_checks = new wxWrapSizer(wxHORIZONTAL);
    stock_checks->Add(stock_shape_check, 0, wxALL, 0);
    stock_checks->Add(stock_sizes_check, 0, wxALL, 0);
    stock_checks->Add(stock_priority_check, 0, wxALL, 0);
    stock_checks->Add(stock_use_it_check, 0, wxALL, 0);
    wxBoxSizer* stock_commands = new wxBoxSizer(wxVERTICAL);
    stock_commands->Add(stock_buttons, 0, wxEXPAND, 0);
    stock_commands->Add(stock_checks, 0, wxEXPAND | wxTOP | wxBOTTOM, k_check_gap);
    wxBoxSizer* stock_head = new wxBoxSizer(wxHORIZONTAL);
    stock_head->Add(stock_caption, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, k_caption_gap);
    stock_head->Add(stock_commands, 1, wxALL, 0);

    wxBoxSizer* stock_column = new wxBoxSizer(wxVERTICAL);
    stock_column->Add(stock_head, 0, wxEXPAND, 0);
    // Same condition as for the parts grid, so the two grids are either both created or both left
    // out.
    if (g_optimizer != nullptr)
    {
        stock_grid = new t_stock_grid(stock_panel, g_interface_store, *g_optimizer->parameters);
        stock_grid->SetName("grid");
        stock_grid->SetWindowStyleFlag(stock_grid->GetWindowStyleFlag() | wxRAISED_BORDER);
        stock_grid->set_up_columns();
        use_classic_scrollbars(stock_grid);
        stock_grid->Bind(wxEVT_GRID_CELL_CHANGING, &t_main_zarn_window::on_stock_cell_changing, this);
        stock_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &t_main_zarn_window::on_stock_cell_left_click, this);
        stock_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &t_main_zarn_window::on_stock_cell_right_click, this);
        stock_grid->Bind(wxEVT_KEY_DOWN, &t_main_zarn_window::on_stock_grid_key_down, this);
        stock_grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &t_main_zarn_window::on_grid_label_left_click, this);
        stock_column->Add(stock_grid, 1, wxEXPAND, 0);
    }

    parts_panel->SetSizer(parts_column);
    stock_panel->SetSizer(stock_column);
    // The height of a wrapping row follows from the width it was given, so one layout at a new
    // width can still place things by the old height. Both panels have such heads and get the same
    // treatment.
    lay_out_twice_on_size(parts_panel);
    lay_out_twice_on_size(stock_panel);
    // A positive position is the height of the upper pane, here the parts. wxWidgets reads 0 as
    // the middle and a negative value as the height of the lower pane, so a stored 0 does not mean
    // an empty parts pane. Without a layout record the split is at 400.
    const int parts_height =
        g_interface_layout != nullptr ? g_interface_layout->PartsPanelHeight : k_default_parts_height;
    data_splitter->SplitHorizontally(parts_panel, stock_panel, parts_height);
    wxBoxSizer* data_column = new wxBoxSizer(wxVERTICAL);
    data_column->Add(data_splitter, 1, wxEXPAND, 0);
    data_side_panel->SetSizer(data_column);

    // The menus are only filled here. Their commands are bound on the frame, to which menu events
    // travel up from the window that pops the menu up, so the grids need no menu handlers of their
    // own.
    parts_grid_menu = new wxMenu(0);
    append_item(parts_grid_menu, k_delete_parts_row_id, "Delete row");
    append_item(parts_grid_menu, k_copy_parts_id, "Copy");
    append_item(parts_grid_menu, k_paste_parts_id, "Paste");
    stock_grid_menu = new wxMenu(0);
    append_item(stock_grid_menu, k_delete_stock_row_id, "Delete row");
    append_item(stock_grid_menu, k_copy_stock_id, "Copy");
    append_item(stock_grid_menu, k_paste_stock_id, "Paste");
    Bind(wxEVT_MENU, &t_main_zarn_window::on_delete_parts_row, this, k_delete_parts_row_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_copy_parts_cells, this, k_copy_parts_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_paste_parts_cells, this, k_paste_parts_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_delete_stock_row, this, k_delete_stock_row_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_copy_stock_cells, this, k_copy_stock_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_paste_stock_cells, this, k_paste_stock_id);

    load_parts_dialog = make_file_dialog(this, "Load parts", k_parts_filter, k_open_style);
    import_stock_dialog = make_file_dialog(this, "Import stock", k_xml_filter, k_open_style);
    save_parts_dialog = make_file_dialog(this, "Save parts", k_xml_filter, k_save_style);
}

// Creates the rows of the results side, puts them in a column, then fills the two tool rows and
// sets their least heights. The filling must come before the least heights, since those are set on
// the sizers that build_result_tools and build_view_options install.
void t_main_zarn_window::build_results_side()
{
    result_tools_panel = make_panel(results_side_panel, wxSize(-1, k_result_tools_height));
    view_options_panel = make_panel(results_side_panel, wxSize(-1, k_view_options_height));
    results_panel = new wxScrolledWindow(results_side_panel, wxID_ANY, wxDefaultPosition,
                                         wxSize(-1, k_results_strip_height), wxHSCROLL | wxVSCROLL);
    results_panel->SetVirtualSize(k_results_virtual_width, k_results_virtual_height);
    // Only the horizontal bar may appear, so the strip scrolls sideways. The virtual height of 50
    // exceeds the strip's 41, which would otherwise call for a vertical bar.
    results_panel->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
    results_panel->SetScrollRate(k_results_scroll_step, k_results_scroll_step);

    diagram_panel = new wxPanel(results_side_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel");
    // Double buffering draws each frame off screen first, so repeated repaints do not flicker.
    diagram_panel->SetDoubleBuffered(true);
    diagram_panel->SetCursor(wxCursor(wxCURSOR_CROSS));
    diagram_panel->Bind(wxEVT_PAINT, &t_main_zarn_window::on_diagram_paint, this);
    diagram_panel->Bind(wxEVT_MOTION, &t_main_zarn_window::on_diagram_motion, this);
    diagram_panel->Bind(wxEVT_MOUSEWHEEL, &t_main_zarn_window::on_diagram_wheel, this);
    diagram_panel->Bind(wxEVT_LEFT_DOWN, &t_main_zarn_window::on_diagram_left_down, this);
    diagram_panel->Bind(wxEVT_LEFT_UP, &t_main_zarn_window::on_diagram_left_up, this);
    diagram_panel->Bind(wxEVT_RIGHT_UP, &t_main_zarn_window::on_diagram_right_up, this);
    // wxWidgets requires a window that captures the mouse to handle this event, as the system can
    // take the capture away in the middle of a drag, and then no button-up arrives.
    diagram_panel->Bind(wxEVT_MOUSE_CAPTURE_LOST, &t_main_zarn_window::on_diagram_capture_lost, this);
    // With this style the system does not erase the background before painting, so
    // on_diagram_paint has to cover the whole panel itself; areas it skips would keep old content.
    diagram_panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    diagram_panel->Bind(wxEVT_SIZE, &t_main_zarn_window::on_diagram_size, this);

    status_panel = make_panel(results_side_panel);
    position_label = new wxStaticText(status_panel, wxID_ANY, k_blank_position);
    wxBoxSizer* status_row = new wxBoxSizer(wxHORIZONTAL);
    status_row->Add(position_label, 0, wxALL, 0);
    status_panel->SetSizer(status_row);

    wxBoxSizer* results_column = new wxBoxSizer(wxVERTICAL);
    results_column->Add(result_tools_panel, 0, wxEXPAND, 0);
    results_column->Add(results_panel, 0, wxEXPAND | wxTOP, k_results_strip_gap);
    results_column->Add(view_options_panel, 0, wxEXPAND, 0);
    // The diagram is the only item with proportion 1, so it gets the height the other rows leave.
    // When a tool row wraps and grows by 30, the diagram becomes 30 lower.
    results_column->Add(diagram_panel, 1, wxEXPAND, 0);
    results_column->Add(status_panel, 0, wxEXPAND, 0);
    results_side_panel->SetSizer(results_column);

    build_result_tools(result_tools_panel);
    build_view_options(view_options_panel);
    // The built heights are least heights: a row wrapped onto more lines, or
    // a caption of two lines in a taller script, makes its panel higher at
    // whatever width the pane has.
    const std::pair<wxPanel*, int> tool_panels[] = {{result_tools_panel, k_result_tools_height},
                                                    {view_options_panel, k_view_options_height}};
    // GetSizer is dereferenced without a check, so each panel in the list must already have its
    // sizer from the build calls above.
    for (const auto& panel : tool_panels)
    {
        // Clearing the panel's own minimum makes its least size come from its sizer, which can
        // grow with its content. An explicit height on the panel would take precedence and cut off
        // wrapped lines.
        panel.first->SetMinSize(wxDefaultSize);
        // The sizer reports the larger of this minimum and what its content needs. For a floor of
        // 45, one line of 38 gives 45, while two lines give 76. The width of 0 adds no least
        // width.
        panel.first->GetSizer()->SetMinSize(wxSize(0, panel.second));
    }

    // The strip's sizer starts empty and is kept in a member so that content can be added to it
    // later.
    results_sizer = new wxBoxSizer(wxHORIZONTAL);
    results_panel->SetSizer(results_sizer);
    results_panel->SetAutoLayout(true);

    // Four separate menus, so that each popup offers just its own commands. movable_cut_menu has
    // only the change of direction; deleting a cut is in cut_menu alone.
    piece_menu = new wxMenu(0);
    append_item_with_icon(piece_menu, k_delete_piece_id, "Delete piece", t_command_icon::delete_item);
    append_item_with_icon(piece_menu, k_piece_properties_id, "Piece properties", t_command_icon::properties);
    area_menu = new wxMenu(0);
    append_item_with_icon(area_menu, k_insert_piece_id, "Insert piece", t_command_icon::insert_piece);
    cut_menu = new wxMenu(0);
    append_item_with_icon(cut_menu, k_delete_cut_id, "Delete cut", t_command_icon::delete_item);
    movable_cut_menu = new wxMenu(0);
    append_item_with_icon(movable_cut_menu, k_change_direction_id, "Change direction",
                          t_command_icon::change_direction);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_delete_piece, this, k_delete_piece_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_insert_piece, this, k_insert_piece_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_piece_properties, this, k_piece_properties_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_delete_cut, this, k_delete_cut_id);
    Bind(wxEVT_MENU, &t_main_zarn_window::on_change_cut_direction, this, k_change_direction_id);

    save_picture_dialog = make_file_dialog(this, "Save picture", k_picture_filter, k_save_style);
    // Preselects the file type from the settings, as an index into k_picture_filter.
    save_picture_dialog->SetFilterIndex(g_interface_store.settings.save_image_filter_index);
    save_dxf_dialog = make_file_dialog(this, "Save DXF", k_dxf_filter, k_save_style);
}

// Makes the buttons and gives the panel a wrapping sizer. build_results_side relies on that sizer
// being set when this returns. The captions are blank here, so the row's real width is known only
// after the texts are set.
void t_main_zarn_window::build_result_tools(wxPanel* panel)
{
    // Accept gets its picture from update_accept_button.
    accept_button = new wxButton(panel, wxID_ANY, k_blank_caption);
    accept_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_accept, this);
    save_picture_button =
        make_button(panel, k_blank_caption, t_command_icon::save_picture, k_large_icon, wxLEFT);
    save_picture_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_save_picture_clicked, this);
    export_dxf_button = make_button(panel, k_blank_caption, t_command_icon::export_dxf, k_large_icon, wxLEFT);
    export_dxf_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_export_dxf_clicked, this);
    print_image_button = make_button(panel, k_blank_caption, t_command_icon::print, k_large_icon, wxLEFT);
    print_image_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::OnPrintImageClicked, this);
    preview_image_button = make_button(panel, k_blank_caption, t_command_icon::print, k_large_icon, wxLEFT);
    preview_image_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_print_preview_image_clicked, this);
    statistics_button = make_button(panel, k_blank_caption, t_command_icon::statistics, k_large_icon, wxLEFT);
    statistics_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_statistics, this);

    // The row wraps when its captions are wider than the pane (a long
    // language on a laptop's screen): a button cut at the edge of the pane
    // could not be reached.
    wxWrapSizer* row = new wxWrapSizer(wxHORIZONTAL);
    row->Add(accept_button, 0, wxALL, 0);
    row->Add(save_picture_button, 0, wxALL, 0);
    row->Add(export_dxf_button, 0, wxALL, 0);
    row->Add(print_image_button, 0, wxALL, 0);
    row->Add(preview_image_button, 0, wxALL, 0);
    row->Add(statistics_button, 0, wxALL, 0);
    panel->SetSizer(row);
}

// Like build_result_tools, this must leave a sizer on the panel. The check boxes start without
// text, and view_options_sizer is kept in a member so that the row can be reached after the build.
void t_main_zarn_window::build_view_options(wxPanel* panel)
{
    piece_size_box = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    piece_size_box->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_show_piece_size, this);
    waste_size_box = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    waste_size_box->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_show_waste_size, this);
    piece_label_box = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    piece_label_box->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_show_piece_label, this);
    color_box = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    color_box->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_show_color, this);
    reset_view_button =
        make_button(panel, k_blank_caption, t_command_icon::original_view, k_small_icon, wxLEFT);
    reset_view_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_reset_view, this);
    move_piece_box = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    move_piece_box->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_move_pieces_toggled, this);

    // Wraps like the result tools: Move piece, last in the row, is what hand
    // editing needs.
    view_options_sizer = new wxWrapSizer(wxHORIZONTAL);
    view_options_sizer->Add(piece_size_box, 0, wxALIGN_CENTER_VERTICAL, 0);
    view_options_sizer->Add(waste_size_box, 0, wxALIGN_CENTER_VERTICAL, 0);
    view_options_sizer->Add(piece_label_box, 0, wxALIGN_CENTER_VERTICAL, 0);
    view_options_sizer->Add(color_box, 0, wxALIGN_CENTER_VERTICAL, 0);
    view_options_sizer->Add(reset_view_button, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The left gap of 10 sets this box apart from the reset button; the other items follow each
    // other without a gap.
    view_options_sizer->Add(move_piece_box, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, k_check_gap);
    panel->SetSizer(view_options_sizer);
}

// The pictures stand above the captions, unlike the other buttons here. The row is a plain box
// sizer and stays on one line at any width, so each added button widens what the frame needs.
void t_main_zarn_window::build_main_tools(wxPanel* panel)
{
    start_button = make_button(panel, "Start", t_command_icon::start, k_large_icon, wxTOP);
    start_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_start, this);
    project_button = make_button(panel, k_blank_caption, t_command_icon::project, k_large_icon, wxTOP);
    project_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_project, this);
    settings_button = make_button(panel, k_blank_caption, t_command_icon::settings, k_large_icon, wxTOP);
    settings_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_settings, this);
    interface_button = make_button(panel, k_blank_caption, t_command_icon::interface, k_large_icon, wxTOP);
    interface_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_interface, this);
    about_button = make_button(panel, k_blank_caption, t_command_icon::about, k_large_icon, wxTOP);
    about_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_about, this);
    updates_button = make_button(panel, k_blank_caption, t_command_icon::updates, k_large_icon, wxTOP);
    updates_button->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_updates, this);
    two_panels_check = new wxCheckBox(panel, wxID_ANY, "2 Panels");
    two_panels_check->Bind(wxEVT_CHECKBOX, &t_main_zarn_window::on_two_panels_toggled, this);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(start_button, 0, wxALL, 0);
    row->Add(project_button, 0, wxALL, 0);
    row->Add(settings_button, 0, wxALL, 0);
    row->Add(interface_button, 0, wxALL, 0);
    row->Add(about_button, 0, wxALL, 0);
    row->Add(updates_button, 0, wxALL, 0);
    row->Add(two_panels_check, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, k_check_gap);
    panel->SetSizer(row);
}

// To be used when captions or the width of the results side change, since either can change the
// number of lines in a wrapped row. The outer layout must run first: it sets the panel sizes that
// the inner layouts then work in. Before the results side exists it does nothing.
void t_main_zarn_window::lay_out_result_rows()
{
    if (results_side_panel == nullptr)
        return;
    // The side gives each row's panel the height its lines now take; the
    // rows are then placed again also in a panel that kept its size.
    results_side_panel->Layout();
    for (wxPanel* panel : {result_tools_panel, view_options_panel})
        if (panel != nullptr)
            panel->Layout();
}

// Finds the narrowest width at which the heads of both data panes still fit: the larger of the two
// least widths, plus the splitter's border on both sides. With 320 and 280 and a border of 2 it
// gives 324. It returns 0 before the panes have sizers.
int t_main_zarn_window::least_data_width() const
{
    int width = 0;
    if (data_splitter != nullptr)
        for (wxWindow* panel : {data_splitter->GetWindow1(), data_splitter->GetWindow2()})
            if (panel != nullptr && panel->GetSizer() != nullptr)
                width = std::max(width, least_width(*panel->GetSizer()));
    // A width above 0 can only come from the loop, which runs only with a data_splitter, so the
    // pointer is valid where it is used. The 0 result places no limit on callers that take a
    // maximum with it.
    return width > 0 ? width + 2 * data_splitter->GetBorderSize() : 0;
}

// Gives the width for the data side, never below what its heads need. With a layout record it also
// writes the raised value back, so a call can change the record: a stored 350 with a least width
// of 420 leaves 420 in it. Without a record, the default of 500 is used in the same way and
// nothing is stored.
int t_main_zarn_window::stored_data_width()
{
    if (g_interface_layout == nullptr)
        return std::max(k_default_data_width, least_data_width());
    // Bound as a reference so that the assignment below reaches the record itself. The cast there
    // is needed because std::max takes two arguments of the same type.
    int32_t& width = g_interface_layout->BasicDataWidth;
    width = std::max(width, static_cast<int32_t>(least_data_width()));
    return width;
}

// Moves the same two panels between notebook and splitter; nothing is rebuilt, so grids, entries
// and bindings survive the switch. When going to tabs, the sash position must be read before
// Unsplit, as an unsplit window has no meaningful one. It does nothing until both containers
// exist.
void t_main_zarn_window::arrange_panels(bool in_tabs)
{
    if (main_splitter == nullptr || view_notebook == nullptr)
        return;
    if (in_tabs)
    {
        // Once the stored width has been shown, what the user last had side
        // by side is the width to store: the hidden splitter holds none.
        if (main_splitter->IsSplit() && g_sashes_applied != 0 && g_interface_layout != nullptr)
            g_interface_layout->BasicDataWidth = main_splitter->GetSashPosition();
        // The splitter lets go of both panels, so that it can split them
        // again when the arrangement goes back.
        if (main_splitter->IsSplit())
            main_splitter->Unsplit();
        // A notebook page must be a child of the notebook, so the panels change parent before
        // AddPage.
        data_side_panel->Reparent(view_notebook);
        results_side_panel->Reparent(view_notebook);
        main_splitter->Hide();
        view_notebook->Show();
        // Unsplit hides the pane it removes, so the panels are shown again explicitly after the
        // move.
        data_side_panel->Show();
        results_side_panel->Show();
        // The last argument is the image number in tab_images. Data is added as the selected page,
        // so the tabbed view opens on it.
        view_notebook->AddPage(data_side_panel, "Data", true, 0);
        view_notebook->AddPage(results_side_panel, "Results", false, 1);
        results_side_panel->Layout();
        lay_out_frame(false);
        show_result(0);
        return;
    }
    // An empty notebook means the panels are already side by side, so there is nothing to move
    // back.
    if (view_notebook->GetPageCount() == 0)
        return;
    // Removing detaches: the panels live on.
    view_notebook->RemovePage(0);
    // The index is 0 again because removing the first page moves the second into its place.
    view_notebook->RemovePage(0);
    data_side_panel->Reparent(main_splitter);
    results_side_panel->Reparent(main_splitter);
    view_notebook->Hide();
    main_splitter->Show();
    // A notebook keeps its unselected pages hidden, so whichever side was not in front has to be
    // shown before it goes back into the splitter.
    data_side_panel->Show();
    results_side_panel->Show();
    // SplitVertically refuses to act on a window that is already split, so any split is undone
    // first.
    if (main_splitter->IsSplit())
        main_splitter->Unsplit();
    // No position is given, so wxWidgets starts the sash in the middle; BasicDataWidth is not read
    // on this path within this method.
    main_splitter->SplitVertically(data_side_panel, results_side_panel);
    lay_out_frame(false);
}

// Checked means tabs and unchecked means side by side, so the value passes straight through as
// in_tabs.
void t_main_zarn_window::on_two_panels_toggled(wxCommandEvent& event)
{
    arrange_panels(event.IsChecked());
}

// Page changes trigger no work: arrange_panels does its layout and shows result 0 itself after
// adding the pages.
void t_main_zarn_window::on_notebook_page_changed(wxBookCtrlEvent&) {}
