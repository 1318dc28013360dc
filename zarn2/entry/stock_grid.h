#ifndef ZARN_ZARN2_ENTRY_STOCK_GRID_H
#define ZARN_ZARN2_ENTRY_STOCK_GRID_H

#include "zarn2/entry/grid_widths.h"

#include <wx/grid.h>

#include <cstdint>
#include <memory>

struct t_grid_columns;
struct t_grid_copy;
struct t_grid_paste;
struct t_interface_store;
struct t_stock_item;
struct t_stock_list;
struct t_technical_parameters;
template <typename T> class t_kept_record_table;
template <typename T> class t_copied_rows;

// The stock (inventory) grid of the main window: one row per kind of sheet,
// built like the parts grid (columns from the stock map of store.columns,
// widths, visibility and font from store.layout and store.settings; a row's
// shape in the renderer of its Shape cell), with Price and Priority and
// without colours, mirroring, rotation, customers or unplaced marking. The
// store and the parameters are the caller's and outlive the grid. A child of
// its parent window, destroyed with it. Main thread only.
class t_stock_grid : public wxGrid
{
  public:
    t_stock_grid(wxWindow* parent, t_interface_store& store, const t_technical_parameters& parameters);
    ~t_stock_grid() override;

    uint8_t modified; // 1 after an edit that is not saved

    void set_up_columns();
    void apply_column_labels();
    // As the parts grid's; an empty Quantity, Price or Priority gets its
    // default ("1", "0", "0") and the row's other cells are still checked.
    bool validate_rows();
    // Replaces the list's records by one item per row with both sizes and
    // marks the list changed (saved 0). A row filled from a record gives that
    // record with what the columns show set from the row; a typed row gives
    // a new item with what the columns show.
    void transfer_to_project(t_stock_list& list);
    // Writes the item into the row, which keeps a copy of it (the fields no
    // column shows, for transfer_to_project).
    void fill_row(const t_stock_item& item, int row);
    // As the parts grid's, the texts checked by is_valid_stock_cell.
    t_grid_copy copy_cells();
    void forget_copied_rows();
    t_grid_paste paste_cells();
    bool accepts_cell_text(int column, const wxString& stripped) const;
    // Writes record i into row i, adding rows as needed; the caller clears first.
    void load_list(const t_stock_list& list);
    // As the parts grid's add_part_row: the row keeps no record.
    int add_stock_row(const t_stock_item& item);
    void add_stock_rows(const t_stock_list& list);
    // Empties every row.
    void clear_rows();
    void apply_column_visibility(const t_grid_columns& stock_columns);
    // As the parts grid's.
    void apply_column_widths();
    // Every row's height fitted to its cells and label as
    // wxGrid::AutoSizeRows(false) fits it, in time proportional to the rows
    // (fit_row_heights), and the row labels widened for the largest row
    // number (fit_row_labels_to_row_numbers). After the rows, their texts or
    // the grid's fonts changed.
    void fit_rows();
    // At the first fill, and after a change of language or of the label
    // font: the columns still at their default width, and not dragged since,
    // take their labels' width in label_font (fit_default_columns), and the
    // row of labels their height (fit_column_label_height).
    void fit_labels(const wxFont& label_font);
    // Writes the current column widths back into the window layout; a width
    // still as fitted stays the default there.
    void store_column_widths();

  private:
    // Writes the item's shown fields into the row's cells and its shape into
    // the Shape cell's renderer.
    void show_item(const t_stock_item& item, int row);

    t_interface_store& store;
    const t_technical_parameters& parameters;
    // The grid's table, which keeps the record each row was filled from
    // (kept_record_table.h); made by set_up_columns, owned by the grid.
    t_kept_record_table<t_stock_item>* kept_records;
    // The rows copy_cells last copied whole.
    std::unique_ptr<t_copied_rows<t_stock_item>> copied_rows;
    // The widths fit_default_columns gave, since the layout's were applied.
    t_fitted_widths fitted_widths;
};

// The check of one edited stock cell: sizes as in the parts grid, a quantity
// a whole number of at least 1, a price a number not below 0, a priority a
// whole number of at least 0; empty texts and other columns pass.
bool is_valid_stock_cell(const char* text, int column, const t_grid_columns& stock_columns, double minimum);

#endif
