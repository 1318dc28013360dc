#ifndef ZARN_ZARN2_ENTRY_COPIED_ROWS_H
#define ZARN_ZARN2_ENTRY_COPIED_ROWS_H

#include "project/job/shape_ref.h"
#include "zarn2/entry/grid_clipboard.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxGrid;
template <typename T> class t_kept_record_table;

// The columns of a parts or stock grid that hold what a row's texts do not:
// the Shape column, whose renderer holds the row's shape, and the Color
// column, whose background is the part's colour (-1: none, the stock grid).
struct t_unshown_columns
{
    int shape;
    int colour;
};

// The rows a parts or stock grid last put on the clipboard whole (each with
// every column selected), with what their texts do not show: the record
// each was filled from (T: t_part or t_stock_item; none for a typed row),
// its shape and its colour. The clipboard stays plain text, which
// spreadsheets read; a paste of exactly that text from the first column
// gives the rows back whole, so that rows copied in the window and pasted
// over rows, onto themselves too, are the rows they were. Any other text,
// rows copied in part among them, is a spreadsheet's: its rows hold what
// they show (t_kept_record_table::settle_pasted_text). Owned by its grid;
// main thread only. Made for t_part and t_stock_item (copied_rows.cpp).
template <typename T> class t_copied_rows
{
  public:
    // Remembers what copy put on the clipboard from grid (whose table is
    // table) when it holds whole rows; else remembers nothing.
    void remember(wxGrid& grid, const t_kept_record_table<T>& table, const t_grid_copy& copy,
                  const t_unshown_columns& columns);
    void forget();
    // Whether a paste of text with the cursor in first_column lays these
    // rows whole over rows of their grid. The clipboard may hand the text
    // back with a line end after it (the X clipboard does), which a paste
    // skips as an empty line.
    bool matches(const wxString& pasted, int first_column) const;
    // After paste, of the text these rows matched: each row a line went to
    // takes what its copied row held, as the text gave it its cells.
    // Returns false, changing nothing, when the lines are not these rows
    // (nothing then was copied whole); else true, with *changed telling
    // whether a row took something other than it held.
    bool give_back(wxGrid& grid, t_kept_record_table<T>& table, const t_grid_paste& paste,
                   const t_unshown_columns& columns, bool* changed) const;

  private:
    struct t_row
    {
        std::unique_ptr<T> record;          // null: the row kept none
        std::unique_ptr<t_shape_ref> shape; // null: the row had none
        wxColour colour;                    // not Ok: the grid has no colour column
    };

    wxString text; // exactly what the copy put on the clipboard
    std::vector<t_row> rows;
};

// The window's Paste into a parts or stock grid (its table and what it last
// copied): the clipboard's text from the cursor cell, rows appended below
// the last with "1" in mark_column. Rows the grid copied whole come back
// whole, as they stood, unchecked; any other text goes through check, cell
// by cell (a refused cell keeps its text and is noted), and its rows hold
// what they show. Returns the paste, unshown_changed set.
template <typename T>
t_grid_paste paste_grid_rows(wxGrid& grid, t_kept_record_table<T>& table, const t_copied_rows<T>& copied,
                             const t_unshown_columns& columns, int mark_column,
                             const t_pasted_cell_check& check);

#endif
