#ifndef ZARN_ZARN2_ENTRY_PARTS_GRID_H
#define ZARN_ZARN2_ENTRY_PARTS_GRID_H

#include "zarn2/entry/grid_widths.h"

#include <wx/grid.h>

#include <cstdint>
#include <memory>

struct t_grid_columns;
struct t_grid_copy;
struct t_grid_paste;
struct t_interface_store;
struct t_list;
struct t_part;
struct t_parts_list;
struct t_technical_parameters;
template <typename T> class t_kept_record_table;
template <typename T> class t_copied_rows;

// The parts (demand) grid of the main window: one row per part, its columns
// placed by the parts map of store.columns, its widths, visibility and font
// from store.layout and store.settings (the layout must be set before
// set_up_columns). A row's true shape lives in the renderer of its Shape cell.
// Dimensions are texts in the user's units; nothing is converted. The store
// and the parameters are the caller's and outlive the grid. A child of its
// parent window, destroyed with it. Main thread only.
class t_parts_grid : public wxGrid
{
  public:
    t_parts_grid(wxWindow* parent, t_interface_store& store, const t_technical_parameters& parameters);
    ~t_parts_grid() override;

    uint8_t modified; // 1 after an edit that is not saved

    // Rows, columns, cell attributes and fonts, once after construction.
    void set_up_columns();
    // Column captions from the current message texts.
    void apply_column_labels();
    // Strips, blanks rows without both sizes and rewrites sizes and counts
    // canonically; stops at the first refused cell with a message, selecting
    // it, and returns false. Rows after it are left alone.
    bool validate_rows();
    // Replaces the list's records by one part per row with both sizes; the
    // list's saved flag is kept. A row filled from a record gives that
    // record with what the columns show set from the row (its Rotation cell
    // as the step it was filled with keeps the record's grain, flag and
    // table); a typed row gives a new part with what the columns show.
    void transfer_to_project(t_parts_list& list);
    // Writes the part into the row, which keeps a copy of it (the fields no
    // column shows, for transfer_to_project).
    void fill_row(const t_part& part, int row);
    // The window's Copy: the selected cells' texts, or the cursor cell's,
    // onto the clipboard (copy_grid_selection); rows copied whole are
    // remembered with what no column shows (copied_rows.h). Returns what it
    // put there.
    t_grid_copy copy_cells();
    // Forgets the rows copy_cells remembered: another grid copied since.
    void forget_copied_rows();
    // The window's Paste from the cursor cell, rows appended below the last
    // in use (paste_grid_rows): the rows copy_cells copied whole come back
    // as they stood; any other text loses the characters no data file may
    // hold and is checked cell by cell as typed text is (accepts_cell_text:
    // a refused text leaves its cell as it was, the paste notes it), and its
    // rows hold what they show: a row whose Length and Width a line reached
    // over both sizes is a new row, without record or shape, whatever the
    // check made of their texts, and a row one of whose sizes it changed
    // loses its shape, as typing there does. The caller tells what the paste
    // left out and checks the rows.
    t_grid_paste paste_cells();
    // Whether the cell check takes text, typed or pasted into column, its
    // trailing white space stripped: is_valid_parts_cell with this grid's
    // columns and the smallest size of its parameters.
    bool accepts_cell_text(int column, const wxString& stripped) const;
    // Writes record i into row i, adding rows as needed; the caller clears first.
    void load_list(const t_parts_list& list);
    // Writes the part into the first row without sizes (or a new last row);
    // returns that row. The row is as if typed: it keeps no record.
    int add_part_row(const t_part& part);
    void add_part_rows(const t_parts_list& list);
    // Empties every row.
    void clear_rows();
    // Greys the rows that are switched off.
    void update_row_colours();
    // After a run: paints red the rows whose parts still have copies that no
    // result sheet holds (true-shape sheets by part index, rectangular ones by
    // row index; both lists hold their results, t_nest_sheet and
    // t_sheet_result). Indexes outside the rows are skipped.
    void mark_unplaced_rows(const t_list& nest_results, const t_list& rectangular_results);
    void apply_column_visibility(const t_grid_columns& parts_columns);
    // Widths from the layout (entries below 25 raised there first); the
    // row labels then as wide as the largest row number needs.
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
    // Writes the part's shown fields into the row's cells and its shape into
    // the Shape cell's renderer.
    void show_part(const t_part& part, int row);

    t_interface_store& store;
    const t_technical_parameters& parameters;
    // The grid's table, which keeps the record each row was filled from
    // (kept_record_table.h); made by set_up_columns, owned by the grid.
    t_kept_record_table<t_part>* kept_records;
    // The rows copy_cells last copied whole.
    std::unique_ptr<t_copied_rows<t_part>> copied_rows;
    // The widths fit_default_columns gave, since the layout's were applied.
    t_fitted_widths fitted_widths;
};

// The check of one edited parts cell (UTF-8 text of the column's new value):
// sizes must read as dimensions not below minimum (within 1e-6), a quantity
// must be a whole number of at least 1; empty texts and other columns pass.
bool is_valid_parts_cell(const char* text, int column, const t_grid_columns& parts_columns, double minimum);

#endif
