/*
 * Fills the statistics window anew at each showing, from the optimizer's results, the settings and
 * the stored layout. The steps build on one another: captions and fonts come first, then the
 * tables are emptied and filled, and only then are widths fitted to the labels and columns hidden.
 * Parts and sheets list the true-shape results before the rectangular ones, while cuts and waste
 * come from the rectangular results alone. The totals are summed in the same pass that fills the
 * materials table. Column widths go both ways between grids and layout record, with a per-page
 * record of what was fitted.
 */
#include "zarn2/dialogs/statistics_zarn_window.h"

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "geometry/measure.h"
#include "geometry/number_text.h"
#include "geometry/wx/data_text.h"
#include "geometry/xml_text.h"
#include "project/results/cut.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_settings.h"
#include "project/settings/interface_store.h"
#include "project/results/material_statistics.h"
#include "project/results/sheet_result.h"
#include "project/results/waste_summary.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/grid_widths.h"
#include "zarn2/render/dialog_fit.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/render/gui_font.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>

#include <memory>

namespace
{

// Widths below this are raised, in the layout record too, before they are applied.
constexpr int32_t k_least_column_width = 25;
// The colour record gives only red, green and blue; the cell is painted without transparency.
constexpr uint8_t k_alpha_opaque = 255;

// The interface texts are UTF-8, so FromUTF8 keeps accented letters whatever the system's locale.
wxString ui(const char* text)
{
    return wxString::FromUTF8(text);
}

wxString measure_text(const t_measure& m)
{
    // to_text hands over a new array, which the unique_ptr frees once wxString has copied it.
    const std::unique_ptr<char[]> text(m.to_text());
    return wxString::FromAscii(text.get());
}

wxString wide_measure_text(const t_measure& m)
{
    // Owned and freed like the narrow text above, but it needs no conversion, as wxString takes
    // wide characters directly.
    const std::unique_ptr<wchar_t[]> text(m.to_wide_text());
    return wxString(text.get());
}

wxString number_text(double v)
{
    // The buffer size constant belongs to format_number, which is given no size, so the two must
    // stay together.
    char text[k_number_text_size];
    format_number(text, v);
    return wxString::FromAscii(text);
}

// Prices and the running time in the short "%g" form, locale-free.
wxString short_real_text(double v)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    return wxString::FromAscii(text);
}

wxString int_text(int64_t v)
{
    // Takes 64 bits, so that the summed part count passes through as unshortened as a single
    // quantity.
    char text[k_int_text_size];
    format_int(text, sizeof text, v);
    return wxString::FromAscii(text);
}

wxString page_text_rectangular(const char* name)
{
    // Marks the pages whose tables take rectangular results only, giving the name followed by the
    // word in brackets.
    return ui(name) + " (" + ui(g_txt_rectangular) + ")";
}

// The cut groups "(tx#ty#bx#by)" of a sheet, one after the other.
wxString make_cuts_text(const t_sheet_result& sheet)
{
    // A sheet without cuts gives an empty text. Two cuts give two bracketed groups with nothing
    // between them, so the brackets alone part them.
    wxString text;
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        const t_cut& cut = sheet.cuts[i];
        text << "(" << measure_text(cut.top_x) << "#" << measure_text(cut.top_y) << "#"
             << measure_text(cut.bottom_x) << "#" << measure_text(cut.bottom_y) << ")";
    }
    return text;
}

void delete_all_rows(wxGrid* grid)
{
    // The count is tested first, so that an already empty grid is not asked to delete rows.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
}

// The cell reads as empty once its trailing blanks are gone.
bool cell_is_blank(const wxGrid* grid, int row, int col)
{
    // This is a copy, so trimming it leaves the cell itself unchanged.
    wxString text = grid->GetCellValue(row, col);
    return text.Trim(true).empty();
}

// The stored widths; then the row labels and every column still at its
// default width take the room their labels need, and the column labels' row
// the height: the tables are filled anew at each show, in the language of
// the moment.
template <int N>
void apply_widths(wxGrid* grid, t_column_widths<N>& list, const t_column_widths<N>& defaults,
                  t_fitted_widths& fitted)
{
    // Entry 0 is the row-label width, so column c takes entry c + 1 below.
    if (list.count > 0)
        grid->SetRowLabelSize(list.widths[0]);
    // Stops at the shorter of the two: a list of 11 entries serves columns 0 to 9, and with a
    // shorter list the remaining columns keep the width they have.
    for (int c = 0; c + 1 < list.count && c < grid->GetNumberCols(); ++c)
    {
        // Written back into the record, so a stored width of 10 becomes 25 there as well as on the
        // screen.
        if (list.widths[c + 1] < k_least_column_width)
            list.widths[c + 1] = k_least_column_width;
        grid->SetColSize(c, list.widths[c + 1]);
    }
    // Starts empty, so that nothing fitted at an earlier showing, perhaps in another language,
    // counts as fitted now.
    fitted = t_fitted_widths();
    const wxFont font = grid->GetLabelFont();
    // Measured with the label font and the present labels, so both must be set before this
    // function runs. The defaults are passed along to tell untouched widths from those the user
    // chose.
    fit_default_row_labels(*grid, list.widths, defaults.widths, list.count, font, fitted);
    fit_default_columns(*grid, list.widths, defaults.widths, list.count, font, fitted);
    // Comes last, after the columns have reached their final widths.
    fit_column_label_height(*grid, font);
}

// Hiding also takes the column out of the CSV file, since its width then reads as 0.
void show_column(wxGrid* grid, int col, uint8_t shown)
{
    if (shown != 0)
        grid->ShowCol(col);
    else
        grid->HideCol(col);
}

} // namespace

void t_statistics_zarn_window::on_show(wxShowEvent& event)
{
    // Hiding the window sends the same event; the tables then stay as they are until the next
    // showing.
    if (!event.IsShown())
        return;
    // Before the widths, because those are fitted to these labels.
    apply_texts();
    // Also before the widths, which are measured in the label font set here.
    apply_grid_font();
    // Before the fills: they append rows, so rows of an earlier showing would remain and be listed
    // again.
    clear_tables();
    fill_stock_table();
    fill_parts_table();
    fill_cuts_table();
    fill_waste_tables();
    fill_materials_and_totals();
    // Passes the window's own layout record, in which widths that are too small are raised.
    apply_column_widths(layout);
    // After the widths, because giving a hidden column a width above 0 shows it again.
    apply_parts_column_visibility();
    apply_stock_column_visibility();
    // The buttons' captions and the tables' labels are those of the language
    // of the moment.
    fit_dialog(*this);
}

void t_statistics_zarn_window::apply_texts()
{
    // The captions are set at each showing rather than once, since the language may have changed
    // while the window was hidden.
    save_button->SetLabel(ui(g_txt_save));
    print_button->SetLabel(ui(g_txt_print));
    notebook->SetPageText(k_statistics_parts_page, ui(g_txt_utilized_parts));
    notebook->SetPageText(k_statistics_sheets_page, ui(g_txt_utilized_sheets));
    notebook->SetPageText(k_statistics_cuts_page, page_text_rectangular(g_txt_cuts));
    notebook->SetPageText(k_statistics_reused_waste_page, page_text_rectangular(g_txt_reused_waste));
    notebook->SetPageText(k_statistics_disposed_scrap_page, page_text_rectangular(g_txt_disposed_scrap));
    notebook->SetPageText(k_statistics_materials_page, ui(g_txt_statistics_for_each_type));
    notebook->SetPageText(k_statistics_other_page, ui(g_txt_other_statistics));

    wxGrid* g = utilized_parts_grid;
    g->SetColLabelValue(k_parts_shape, ui(g_txt_shape));
    g->SetColLabelValue(k_parts_length, ui(g_txt_length));
    g->SetColLabelValue(k_parts_width, ui(g_txt_width));
    g->SetColLabelValue(k_parts_quantity, ui(g_txt_quantity));
    g->SetColLabelValue(k_parts_material, ui(g_txt_material));
    g->SetColLabelValue(k_parts_rotation, ui(g_txt_rotation));
    g->SetColLabelValue(k_parts_mirroring, ui(g_txt_mirroring));
    g->SetColLabelValue(k_parts_label, ui(g_txt_label));
    g->SetColLabelValue(k_parts_customer, ui(g_txt_customer));
    g->SetColLabelValue(k_parts_color, ui(g_txt_color));

    g = utilized_sheets_grid;
    g->SetColLabelValue(k_sheets_shape, ui(g_txt_shape));
    g->SetColLabelValue(k_sheets_length, ui(g_txt_length));
    g->SetColLabelValue(k_sheets_width, ui(g_txt_width));
    g->SetColLabelValue(k_sheets_quantity, ui(g_txt_quantity));
    g->SetColLabelValue(k_sheets_material, ui(g_txt_material));
    g->SetColLabelValue(k_sheets_label, ui(g_txt_label));
    g->SetColLabelValue(k_sheets_price, ui(g_txt_price));
    g->SetColLabelValue(k_sheets_priority, ui(g_txt_priority));

    g = cuts_grid;
    g->SetColLabelValue(k_cuts_length, ui(g_txt_length));
    g->SetColLabelValue(k_cuts_width, ui(g_txt_width));
    g->SetColLabelValue(k_cuts_quantity, ui(g_txt_quantity));
    g->SetColLabelValue(k_cuts_material, ui(g_txt_material));
    g->SetColLabelValue(k_cuts_label, ui(g_txt_label));
    g->SetColLabelValue(k_cuts_cuts, ui(g_txt_cuts));

    // Both waste tables have the same columns, so one set of labels serves them.
    for (wxGrid* waste : {reused_waste_grid, disposed_scrap_grid})
    {
        waste->SetColLabelValue(k_waste_length, ui(g_txt_length));
        waste->SetColLabelValue(k_waste_width, ui(g_txt_width));
        waste->SetColLabelValue(k_waste_quantity, ui(g_txt_quantity));
        waste->SetColLabelValue(k_waste_material, ui(g_txt_material));
    }

    g = materials_grid;
    g->SetColLabelValue(k_materials_material, ui(g_txt_material));
    g->SetColLabelValue(k_materials_used_area, ui(g_txt_total_used_area));
    g->SetColLabelValue(k_materials_reused_waste, ui(g_txt_reused_waste));
    g->SetColLabelValue(k_materials_disposed_scrap, ui(g_txt_disposed_scrap));
    g->SetColLabelValue(k_materials_sheets_area, ui(g_txt_area_utilized_sheets));
    g->SetColLabelValue(k_materials_cut_length, ui(g_txt_length_cut));
    g->SetColLabelValue(k_materials_price, ui(g_txt_price));
    g->SetColLabelValue(k_materials_part_count, ui(g_txt_number_utilized_parts));

    g = other_statistics_grid;
    // This table has fixed rows, so its names stand in the row labels and its one column holds the
    // values.
    g->SetColLabelValue(0, ui(g_txt_value));
    g->SetRowLabelValue(k_other_used_area, ui(g_txt_total_used_area));
    g->SetRowLabelValue(k_other_all_reused_waste, ui(g_txt_all_reused_waste));
    g->SetRowLabelValue(k_other_all_discarded_scrap, ui(g_txt_all_discarded_scrap));
    g->SetRowLabelValue(k_other_sheets_area, ui(g_txt_area_utilized_sheets));
    g->SetRowLabelValue(k_other_cut_length, ui(g_txt_length_cut));
    g->SetRowLabelValue(k_other_price, ui(g_txt_price));
    g->SetRowLabelValue(k_other_part_count, ui(g_txt_number_utilized_parts));
    g->SetRowLabelValue(k_other_running_time, ui(g_txt_running_time));
}

void t_statistics_zarn_window::apply_grid_font()
{
    // A copy: the font record from the settings is applied to it, and the grids change only when
    // it is set on them below.
    wxFont font = cuts_grid->GetFont();
    apply_font_record(font, settings.font_grid);
    for (int page = 0; page < k_statistics_page_count; ++page)
    {
        wxGrid* grid = page_grid(page);
        grid->SetLabelFont(font);
        grid->SetDefaultCellFont(font);
        // With false the heights are fitted without becoming the rows' minimum, so a smaller font
        // can shrink them again later.
        grid->AutoSizeRows(false);
    }
}

void t_statistics_zarn_window::clear_tables()
{
    // Other statistics is missing here on purpose: its named rows must stay, and only their values
    // are blanked below.
    for (wxGrid* grid : {utilized_sheets_grid, utilized_parts_grid, cuts_grid, reused_waste_grid,
                         disposed_scrap_grid, materials_grid})
        delete_all_rows(grid);
    for (int row : {k_other_used_area, k_other_sheets_area, k_other_cut_length, k_other_price,
                    k_other_part_count, k_other_running_time})
        other_statistics_grid->SetCellValue(row, 0, wxString());
}

// Writes every cell of an existing row; the caller must have appended it. Overwriting a used row
// leaves no old text behind, since even the mirroring cell is set to empty when mirroring is off.
void t_statistics_zarn_window::put_part_row(int row, const t_part& part)
{
    wxGrid* g = utilized_parts_grid;
    // A fresh renderer per row, holding its own copy of the shape.
    put_shape_renderer(*g, row, k_parts_shape, &part.shape);
    g->SetCellValue(row, k_parts_length, wide_measure_text(part.length));
    g->SetCellValue(row, k_parts_width, wide_measure_text(part.width));
    g->SetCellValue(row, k_parts_quantity, int_text(part.quantity));
    g->SetCellValue(row, k_parts_material, data_text(part.material.text));
    g->SetCellValue(row, k_parts_rotation, number_text(part.rotation_step));
    g->SetCellValue(row, k_parts_mirroring, part.allow_mirror != 0 ? wxString("1") : wxString());
    g->SetCellValue(row, k_parts_label, data_text(part.label.text));
    g->SetCellValue(row, k_parts_customer, data_text(part.customer.text));
    // The colour is kept as 0x00BBGGRR: red in the low byte.
    const uint32_t color = static_cast<uint32_t>(part.color);
    // The colour cell has no text, only its background. For 0x000080FF the shifts give red 255,
    // green 128 and blue 0, an orange; the highest byte is ignored.
    g->SetCellBackgroundColour(
        row, k_parts_color,
        wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, k_alpha_opaque));
}

// Like put_part_row, this needs the row to exist and replaces all its cells.
void t_statistics_zarn_window::put_stock_row(int row, const t_stock_item& item)
{
    wxGrid* g = utilized_sheets_grid;
    put_shape_renderer(*g, row, k_sheets_shape, &item.shape);
    g->SetCellValue(row, k_sheets_length, wide_measure_text(item.length));
    g->SetCellValue(row, k_sheets_width, wide_measure_text(item.width));
    g->SetCellValue(row, k_sheets_quantity, int_text(item.quantity));
    g->SetCellValue(row, k_sheets_material, data_text(item.material.text));
    g->SetCellValue(row, k_sheets_label, data_text(item.label.text));
    g->SetCellValue(row, k_sheets_price, number_text(item.price));
    g->SetCellValue(row, k_sheets_priority, int_text(item.priority));
}

// Puts the part into the first row whose length and width are both blank, else into a new one at
// the end, and returns that row's index. One filled size cell is enough to keep a row from being
// taken.
int t_statistics_zarn_window::add_part_row(const t_part& part)
{
    wxGrid* g = utilized_parts_grid;
    const int rows = g->GetNumberRows();
    for (int row = 0; row < rows; ++row)
        if (cell_is_blank(g, row, k_parts_length) && cell_is_blank(g, row, k_parts_width))
        {
            put_part_row(row, part);
            return row;
        }
    // The count was taken before appending, so it is the new row's index: with 3 rows, 0 to 2, the
    // part goes to row 3.
    g->AppendRows(1);
    put_part_row(rows, part);
    return rows;
}

// Finds its row by the same rule as add_part_row, looking at the sheet's length and width.
int t_statistics_zarn_window::add_stock_row(const t_stock_item& item)
{
    wxGrid* g = utilized_sheets_grid;
    // Holds back repainting until the method returns, on the early return as well.
    const wxGridUpdateLocker batch(g);
    const int rows = g->GetNumberRows();
    for (int row = 0; row < rows; ++row)
        if (cell_is_blank(g, row, k_sheets_length) && cell_is_blank(g, row, k_sheets_width))
        {
            put_stock_row(row, item);
            return row;
        }
    g->AppendRows(1);
    put_stock_row(rows, item);
    return rows;
}

void t_statistics_zarn_window::fill_stock_table()
{
    wxGrid* g = utilized_sheets_grid;
    // A reference into the optimizer, not a copy, so the results must not change while the table
    // is being filled.
    const t_stock_list& nest = optimizer.used_stock_nest;
    {
        // The inner block ends the repaint lock before the rectangular sheets are added, each of
        // which takes a lock of its own.
        const wxGridUpdateLocker batch(g);
        // Appends only the missing rows: after clear_tables there are none, so 5 sheets add 5
        // rows, and sheet i goes to row i.
        if (nest.count > g->GetNumberRows())
            g->AppendRows(nest.count - g->GetNumberRows());
        for (int32_t i = 0; i < nest.count; ++i)
            put_stock_row(i, nest.items[i]);
        wxFont font = cuts_grid->GetFont();
        apply_font_record(font, settings.font_grid);
        g->SetDefaultCellFont(font);
        g->AutoSizeRows(false);
    }
    // These go through add_stock_row because their place depends on the rows already there: after
    // 5 true-shape sheets, the first one normally lands in row 5.
    const t_stock_list& rectangular = optimizer.used_stock_2d;
    for (int32_t i = 0; i < rectangular.count; ++i)
        add_stock_row(rectangular.items[i]);
    // Runs once more because the rectangular rows came after the first sizing. With true the
    // heights also become the rows' minimum.
    g->AutoSizeRows(true);
}

// Works as fill_stock_table does: the true-shape parts go to rows 0 onwards by index, then the
// rectangular ones go wherever add_part_row finds room.
void t_statistics_zarn_window::fill_parts_table()
{
    wxGrid* g = utilized_parts_grid;
    const t_parts_list& nest = optimizer.produced_parts_nest;
    {
        const wxGridUpdateLocker batch(g);
        if (nest.count > g->GetNumberRows())
            g->AppendRows(nest.count - g->GetNumberRows());
        for (int32_t i = 0; i < nest.count; ++i)
            put_part_row(i, nest.items[i]);
        wxFont font = cuts_grid->GetFont();
        apply_font_record(font, settings.font_grid);
        g->SetDefaultCellFont(font);
        g->AutoSizeRows(false);
    }
    const t_parts_list& rectangular = optimizer.produced_parts_2d;
    for (int32_t i = 0; i < rectangular.count; ++i)
        add_part_row(rectangular.items[i]);
    g->AutoSizeRows(true);
}

void t_statistics_zarn_window::fill_cuts_table()
{
    wxGrid* g = cuts_grid;
    const t_list* results = optimizer.results_2d;
    // The result list may be null, as before any rectangular run; it then counts as empty and the
    // table stays without rows.
    const int32_t sheets = results != nullptr ? results->count : 0;
    if (sheets > 0)
        g->AppendRows(sheets);
    int row = 0;
    // Bounded by both the chain and the count: surplus nodes are never written past the last row,
    // and a chain that is too short leaves blank rows.
    for (const t_list_node* node = results != nullptr ? results->head : nullptr;
         node != nullptr && row < sheets; node = node->next, ++row)
    {
        // The list holds untyped pointers, so the cast relies on results_2d containing nothing but
        // t_sheet_result.
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        g->SetCellValue(row, k_cuts_length, measure_text(sheet.sheet.length));
        g->SetCellValue(row, k_cuts_width, measure_text(sheet.sheet.width));
        g->SetCellValue(row, k_cuts_material, data_text(sheet.sheet.material.text));
        g->SetCellValue(row, k_cuts_quantity, int_text(sheet.quantity));
        g->SetCellValue(row, k_cuts_label, data_text(sheet.sheet.label.text));
        g->SetCellValue(row, k_cuts_cuts, make_cuts_text(sheet));
    }
    // After the texts, as the heights depend on how the cuts wrap in their column.
    g->AutoSizeRows(true);
}

void t_statistics_zarn_window::fill_waste_tables()
{
    // Pairs a grid with its entries, so that one loop fills both tables. The entries are borrowed
    // from the optimizer.
    struct t_waste_table
    {
        wxGrid* grid;
        const t_list& entries;
    };
    const t_waste_table tables[] = {{reused_waste_grid, optimizer.reused_waste_2d.entries},
                                    {disposed_scrap_grid, optimizer.garbage_waste_2d.entries}};
    for (const t_waste_table& table : tables)
    {
        if (table.entries.count > 0)
            table.grid->AppendRows(table.entries.count);
        int row = 0;
        // Keeps to the rows just appended, even if the chain and its count disagree.
        for (const t_list_node* node = table.entries.head; node != nullptr && row < table.entries.count;
             node = node->next, ++row)
        {
            const t_waste_summary& waste = *static_cast<const t_waste_summary*>(node->item);
            table.grid->SetCellValue(row, k_waste_length, measure_text(waste.length));
            table.grid->SetCellValue(row, k_waste_width, measure_text(waste.width));
            table.grid->SetCellValue(row, k_waste_quantity, int_text(waste.count));
            table.grid->SetCellValue(row, k_waste_material, data_text(waste.material.text));
        }
        table.grid->AutoSizeRows(true);
    }
}

void t_statistics_zarn_window::fill_materials_and_totals()
{
    // The totals start at zero at each call, so repeated showings do not add up.
    t_measure used_area(0);
    t_measure sheets_area(0);
    t_measure cut_length(0);
    double price = 0.0;
    int64_t part_count = 0;
    wxGrid* g = materials_grid;
    // Rectangular materials come first here, unlike the parts and sheets tables.
    for (const t_list* list :
         {&optimizer.material_statistics_2d.entries, &optimizer.material_statistics_nest.entries})
    {
        // Starts behind the rows of the list before: with 2 rectangular and 3 true-shape
        // materials, the first list fills rows 0 and 1 and the second rows 2 to 4. A material
        // found in both lists gets two rows.
        int row = g->GetNumberRows();
        if (list->count > 0)
            g->AppendRows(list->count);
        const int end = row + list->count;
        for (const t_list_node* node = list->head; node != nullptr && row < end; node = node->next, ++row)
        {
            const t_material_statistics& m = *static_cast<const t_material_statistics*>(node->item);
            g->SetCellValue(row, k_materials_material, data_text(m.material.text));
            g->SetCellValue(row, k_materials_used_area, measure_text(m.used_size));
            g->SetCellValue(row, k_materials_reused_waste, measure_text(m.reused_waste));
            g->SetCellValue(row, k_materials_disposed_scrap, measure_text(m.garbage_waste));
            g->SetCellValue(row, k_materials_sheets_area, measure_text(m.stock_size));
            g->SetCellValue(row, k_materials_cut_length, measure_text(m.cut_length));
            g->SetCellValue(row, k_materials_price, short_real_text(m.price));
            g->SetCellValue(row, k_materials_part_count, int_text(m.part_count));
            // Sums the values themselves, not the cell texts, so the rounding of displayed prices
            // does not enter the total. Prices of 10.5 and 4.5 give 15.
            used_area += m.used_size;
            sheets_area += m.stock_size;
            cut_length += m.cut_length;
            price += m.price;
            part_count += m.part_count;
        }
    }
    g->AutoSizeRows(true);

    wxGrid* other = other_statistics_grid;
    // Written even when both lists are empty, so the totals then show zero rather than a blank.
    other->SetCellValue(k_other_used_area, 0, measure_text(used_area));
    other->SetCellValue(k_other_sheets_area, 0, measure_text(sheets_area));
    other->SetCellValue(k_other_cut_length, 0, measure_text(cut_length));
    other->SetCellValue(k_other_price, 0, short_real_text(price));
    other->SetCellValue(k_other_part_count, 0, int_text(part_count));
    // The bar phase is not counted: bar results appear nowhere in this window.
    other->SetCellValue(k_other_running_time, 0,
                        short_real_text(optimizer.seconds_rectangular + optimizer.seconds_true_shape) + "s");
}

void t_statistics_zarn_window::apply_column_widths(t_interface_layout& widths)
{
    // The widths a fresh start gives, which tell a default width from one the
    // user stored.
    t_interface_store fresh;
    // Must run first, since the layout defaults below are made from these columns.
    init_grid_columns(fresh);
    t_interface_layout d;
    init_interface_layout_defaults(d, fresh.columns);
    // Each call has to name the same table four times: grid, stored widths, default widths and
    // fitted record. A mismatch would compile wherever two tables have equal column counts, as the
    // two waste tables do.
    apply_widths(utilized_parts_grid, widths.DemandUtilizationColsWidth2D, d.DemandUtilizationColsWidth2D,
                 fitted_widths[k_statistics_parts_page]);
    apply_widths(utilized_sheets_grid, widths.InventoryUtilizationColsWidth2D,
                 d.InventoryUtilizationColsWidth2D, fitted_widths[k_statistics_sheets_page]);
    apply_widths(reused_waste_grid, widths.ReusedWasteColsWidth2D, d.ReusedWasteColsWidth2D,
                 fitted_widths[k_statistics_reused_waste_page]);
    apply_widths(disposed_scrap_grid, widths.GarbageWasteColsWidth2D, d.GarbageWasteColsWidth2D,
                 fitted_widths[k_statistics_disposed_scrap_page]);
    apply_widths(cuts_grid, widths.CutsColsWidth2D, d.CutsColsWidth2D, fitted_widths[k_statistics_cuts_page]);
    apply_widths(materials_grid, widths.MaterialStatisticsColsWidth2D, d.MaterialStatisticsColsWidth2D,
                 fitted_widths[k_statistics_materials_page]);
    apply_widths(other_statistics_grid, widths.MiscelColsWidth2D, d.MiscelColsWidth2D,
                 fitted_widths[k_statistics_other_page]);
}

// The way back from grids to layout record. It passes along what apply_column_widths recorded as
// fitted for each page, so it belongs after a showing.
void t_statistics_zarn_window::store_column_widths(t_interface_layout& widths) const
{
    // The list parameter is auto because each table's width list is a type of its own size. It is
    // taken by reference, so the caller's record is changed.
    const auto store = [this](int page, auto& list)
    { store_width_list(*page_grid(page), list.widths, list.count, fitted_widths[page]); };
    store(k_statistics_parts_page, widths.DemandUtilizationColsWidth2D);
    store(k_statistics_sheets_page, widths.InventoryUtilizationColsWidth2D);
    store(k_statistics_reused_waste_page, widths.ReusedWasteColsWidth2D);
    store(k_statistics_disposed_scrap_page, widths.GarbageWasteColsWidth2D);
    store(k_statistics_cuts_page, widths.CutsColsWidth2D);
    store(k_statistics_materials_page, widths.MaterialStatisticsColsWidth2D);
    store(k_statistics_other_page, widths.MiscelColsWidth2D);
}

void t_statistics_zarn_window::apply_parts_column_visibility()
{
    show_column(utilized_parts_grid, k_parts_shape, layout.show_parts_shape_column);
    show_column(utilized_parts_grid, k_parts_color, layout.show_parts_color_column);
    show_column(utilized_parts_grid, k_parts_customer, layout.show_parts_customer_column);
    show_column(utilized_parts_grid, k_parts_mirroring, layout.show_parts_mirror_column);
    // Length and width share one flag, so they are shown or hidden together.
    show_column(utilized_parts_grid, k_parts_length, layout.show_parts_size_columns);
    show_column(utilized_parts_grid, k_parts_width, layout.show_parts_size_columns);
}

void t_statistics_zarn_window::apply_stock_column_visibility()
{
    // The stock table follows flags of its own, so hiding a column among the parts leaves the
    // sheets as they are.
    show_column(utilized_sheets_grid, k_sheets_shape, layout.show_stock_shape_column);
    show_column(utilized_sheets_grid, k_sheets_length, layout.show_stock_size_columns);
    show_column(utilized_sheets_grid, k_sheets_width, layout.show_stock_size_columns);
    show_column(utilized_sheets_grid, k_sheets_priority, layout.show_stock_priority_column);
}

const t_statistics_print_options& t_statistics_zarn_window::save_options() const
{
    // A reference to the live settings, the same record on_save_clicked has just updated, so the
    // export sees the ticks confirmed a moment before.
    return settings.print_statistics_options_2d;
}
