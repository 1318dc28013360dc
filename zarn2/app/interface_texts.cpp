/*
 * Brings the main window's controls in line with the current language, the stored view options and
 * the interface layout, and reads the view options back. Three of the methods go from globals to
 * controls: one sets captions, one sets the view checks and grid fonts, one sets columns and
 * panels. The fourth copies the view checks into g_interface_store. Texts have to be applied
 * before the layout, because column widths are fitted to the translated labels. The small helpers
 * skip controls, menus and items that are absent, so the methods can list them without testing
 * each one.
 */
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/render/gui_font.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

constexpr int32_t k_result_accepted = 2;

// Popup menu items by their ids.
constexpr int k_delete_piece_item = 1000;
constexpr int k_insert_piece_item = 1001;
constexpr int k_piece_properties_item = 1002;
constexpr int k_change_direction_item = 1004;
constexpr int k_delete_parts_row_item = 1100;
constexpr int k_delete_stock_row_item = 1101;

// The text buffers hold UTF-8. Building a wxString straight from the char pointer would read them
// in the current locale's encoding and could garble accented letters.
wxString text_of(const char* buffer)
{
    return wxString::FromUTF8(buffer);
}

// A caption of the tool buttons: the text over its icon's line.
wxString tool_caption(const char* buffer)
{
    return text_of(buffer) + "\n";
}

// A null control is passed over, so a window without it still gets its other captions.
void set_label(wxWindow* control, const wxString& label)
{
    if (control != nullptr)
        control->SetLabel(label);
}

// The item is looked up first because wxMenu::SetLabel asserts when the menu has no item with that
// id.
void set_item_label(wxMenu* menu, int id, const wxString& label)
{
    if (menu != nullptr && menu->FindItem(id) != nullptr)
        menu->SetLabel(id, label);
}

// Setting a value sends no click event: the flags already hold what is shown.
void set_check(wxCheckBox* box, uint8_t flag)
{
    if (box != nullptr)
        box->SetValue(flag != 0);
}

// The grids' label and cell font: the default font with the stored grid font
// applied.
wxFont grid_font()
{
    // Works on a copy, so the shared stock font of wxWidgets keeps its own settings.
    wxFont font = *wxNORMAL_FONT;
    apply_font_record(font, g_interface_store.settings.font_grid);
    return font;
}

// The counterpart of set_check. Without a box the flag keeps its value, so an absent control never
// clears a stored option; otherwise the flag becomes exactly 0 or 1.
void store_check(const wxCheckBox* box, uint8_t& flag)
{
    if (box != nullptr)
        flag = box->GetValue() ? 1 : 0;
}

} // namespace

// Sets every caption again from the current g_txt_ buffers, so it can be run after each change of
// language. It ends with a full layout pass, which relies on all labels being in place by then.
void t_main_zarn_window::apply_language_texts()
{
    if (parts_grid != nullptr)
        parts_grid->apply_column_labels();
    if (stock_grid != nullptr)
        stock_grid->apply_column_labels();
    set_label(parts_caption, text_of(g_txt_pieces));
    set_label(new_parts_button, text_of(g_txt_clear));
    set_label(load_parts_button, text_of(g_txt_open));
    set_label(save_parts_button, text_of(g_txt_save));
    set_label(save_parts_as_button, text_of(g_txt_save_as));
    set_label(print_parts_button, text_of(g_txt_print));
    // kept: the same word in every language
    set_label(start_button, "Start\n");
    // The tool buttons take their text through tool_caption, which adds the line break. The same
    // word without the break serves the parts panel's own Save button above, so the two calls are
    // not interchangeable.
    set_label(save_picture_button, tool_caption(g_txt_save));
    // kept: Export alone carries a blank before its line break
    set_label(export_dxf_button, text_of(g_txt_export) + " \n");
    set_label(print_image_button, tool_caption(g_txt_print));
    set_label(preview_image_button, tool_caption(g_txt_preview_2));
    set_label(about_button, tool_caption(g_txt_about));
    set_label(settings_button, tool_caption(g_txt_settings));
    set_label(updates_button, tool_caption(g_txt_updates));
    set_label(interface_button, tool_caption(g_txt_interface));
    set_label(statistics_button, tool_caption(g_txt_statistics));
    // The caption depends on the result state as well as the language: with result_state 2 the
    // button offers to undo the acceptance, with any other value to accept. The state is read once
    // here, so a later change does not alter the caption by itself.
    set_label(accept_button, tool_caption(g_layout_view.result_state == k_result_accepted ? g_txt_undo_accept
                                                                                          : g_txt_accept));
    set_label(project_button, tool_caption(g_txt_project));
    set_label(parts_shape_check, text_of(g_txt_shape));
    set_label(parts_color_check, text_of(g_txt_color));
    set_label(parts_customer_check, text_of(g_txt_customer));
    set_label(parts_mirror_check, text_of(g_txt_mirror));
    set_label(parts_use_it_check, text_of(g_txt_use_it));
    set_label(parts_sizes_check, text_of(g_txt_sizes));
    set_label(stock_priority_check, text_of(g_txt_priority));
    set_label(stock_shape_check, text_of(g_txt_shape));
    set_label(stock_use_it_check, text_of(g_txt_use_it));
    set_label(stock_sizes_check, text_of(g_txt_sizes));
    set_label(two_panels_check, text_of(g_txt_2_panels));
    set_label(stock_caption, text_of(g_txt_stock));
    set_label(clear_stock_button, text_of(g_txt_clear));
    set_label(print_stock_button, text_of(g_txt_print));
    set_label(piece_size_box, text_of(g_txt_piece_s_size));
    set_label(waste_size_box, text_of(g_txt_waste_s_size));
    set_label(piece_label_box, text_of(g_txt_piece_s_label));
    set_label(color_box, text_of(g_txt_color));
    // kept: the same word in every language
    set_label(reset_view_button, "Original");
    set_label(move_piece_box, text_of(g_txt_move_piece));
    // Menu items are found by id, and each id must be paired with the menu that holds it; with the
    // wrong menu set_item_label does nothing and the old text stays. The two row deletions share
    // one text but have separate ids.
    set_item_label(piece_menu, k_delete_piece_item, text_of(g_txt_delete_piece));
    set_item_label(piece_menu, k_piece_properties_item, text_of(g_txt_properties));
    set_item_label(area_menu, k_insert_piece_item, text_of(g_txt_insert_piece));
    set_item_label(parts_grid_menu, k_delete_parts_row_item, text_of(g_txt_delete_row));
    set_item_label(stock_grid_menu, k_delete_stock_row_item, text_of(g_txt_delete_row));
    set_item_label(movable_cut_menu, k_change_direction_item, text_of(g_txt_change_cut_direction));
    // Every caption may need another width in the new language, the main
    // tools and the panel titles too: the whole frame is laid out again, not
    // only the rows whose buttons changed.
    lay_out_frame(true);
}

// Shows the stored view options in their check boxes and gives both grids the stored font.
// store_view_options is the way back for the same five options; the font is not read back there.
void t_main_zarn_window::apply_view_options_and_grid_font()
{
    const t_interface_settings& settings = g_interface_store.settings;
    set_check(piece_size_box, settings.show_info_2d.show_part_size_2d);
    set_check(piece_label_box, settings.show_info_2d.show_part_label_2d);
    set_check(waste_size_box, settings.show_info_2d.show_waste_size_2d);
    set_check(color_box, settings.show_info_2d.show_color_pieces_2d);
    set_check(move_piece_box, settings.move_pieces);

    const wxFont font = grid_font();
    // The casts give both pointers the one type that the braced list needs.
    for (wxGrid* grid : {static_cast<wxGrid*>(parts_grid), static_cast<wxGrid*>(stock_grid)})
    {
        if (grid == nullptr)
            continue;
        grid->SetLabelFont(font);
        grid->SetDefaultCellFont(font);
    }
    // Row heights are fitted after the fonts are set, since they have to suit the new font.
    if (parts_grid != nullptr)
        parts_grid->fit_rows();
    if (stock_grid != nullptr)
        stock_grid->fit_rows();
}

// Applies the column widths, column visibility and panel arrangement. Without a loaded layout it
// returns at once and leaves grids, checks and panels as they are. Call it after
// apply_language_texts, or the columns are fitted to the labels of the previous language.
void t_main_zarn_window::apply_interface_layout()
{
    if (g_interface_layout == nullptr)
        return;
    const t_interface_layout& layout = *g_interface_layout;
    // The labels are in the language by now; a column too narrow for its
    // label is widened while every column is still shown.
    if (parts_grid != nullptr)
    {
        // The stored widths go in first and fit_labels then corrects them; in the reverse order a
        // stored narrow width would undo the widening. It measures with the same grid font that
        // apply_view_options_and_grid_font gives the labels.
        parts_grid->apply_column_widths();
        parts_grid->fit_labels(grid_font());
    }
    if (stock_grid != nullptr)
    {
        stock_grid->apply_column_widths();
        stock_grid->fit_labels(grid_font());
    }

    // The check boxes take their state from the layout, while the grid's visibility call below
    // takes g_interface_store.columns. A change to how columns are shown has to consider both
    // records.
    set_check(parts_shape_check, layout.show_parts_shape_column);
    set_check(parts_sizes_check, layout.show_parts_size_columns);
    set_check(parts_mirror_check, layout.show_parts_mirror_column);
    set_check(parts_customer_check, layout.show_parts_customer_column);
    set_check(parts_color_check, layout.show_parts_color_column);
    set_check(parts_use_it_check, layout.show_parts_use_it_column);
    if (parts_grid != nullptr)
        parts_grid->apply_column_visibility(g_interface_store.columns);

    // The stock grid follows the same order as the parts grid: widths and labels first, then the
    // checks, then the hiding of columns.
    set_check(stock_shape_check, layout.show_stock_shape_column);
    set_check(stock_sizes_check, layout.show_stock_size_columns);
    set_check(stock_priority_check, layout.show_stock_priority_column);
    set_check(stock_use_it_check, layout.show_stock_use_it_column);
    if (stock_grid != nullptr)
        stock_grid->apply_column_visibility(g_interface_store.columns);

    // The panels are arranged last, once both grids have their final columns.
    set_check(two_panels_check, layout.two_panels);
    arrange_panels(layout.two_panels != 0);
}

// Copies the five view checks into the settings in memory; nothing is written to disk here. Each
// line must name the same box and flag as its partner in apply_view_options_and_grid_font,
// otherwise an option would come back under another check.
void t_main_zarn_window::store_view_options()
{
    t_interface_settings& settings = g_interface_store.settings;
    store_check(piece_size_box, settings.show_info_2d.show_part_size_2d);
    store_check(piece_label_box, settings.show_info_2d.show_part_label_2d);
    store_check(waste_size_box, settings.show_info_2d.show_waste_size_2d);
    store_check(color_box, settings.show_info_2d.show_color_pieces_2d);
    store_check(move_piece_box, settings.move_pieces);
}
