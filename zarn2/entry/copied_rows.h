#ifndef ZARN_ZARN2_ENTRY_COPIED_ROWS_H
#define ZARN_ZARN2_ENTRY_COPIED_ROWS_H

#include "project/job/shape_ref.h"
#include "zarn2/entry/grid_clipboard.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <utility>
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
// every shown column selected), with what the clipboard's text does not
// hold: the texts of the columns left out of the copy (a hidden switch
// column), the record each row was filled from (T: t_part or t_stock_item;
// none for a typed row), its shape and its colour. The clipboard stays
// plain text, which spreadsheets read; a paste of exactly that text where a
// row starts gives the rows back whole, so that rows copied in the window
// and pasted over rows, onto themselves too, are the rows they were. Any
// other text, rows copied in part among them, is a spreadsheet's: its rows
// hold what they show (t_kept_record_table::settle_pasted_text). Owned by
// its grid; main thread only. Made for t_part and t_stock_item
// (copied_rows.cpp).
template <typename T> class t_copied_rows
{
  public:
    // Remembers what copy put on the clipboard from grid (whose table is
    // table) when it holds whole rows; else remembers nothing. A copy that
    // put nothing there keeps what it remembered: the clipboard holds what
    // it held.
    void remember(wxGrid& grid, const t_kept_record_table<T>& table, const t_grid_copy& copy,
                  const t_unshown_columns& columns);
    void forget();
    // Whether a paste of pasted with the cursor in column lays these rows
    // back: it is the text they were copied as, and no shown column of grid
    // lies left of the cursor (the paste starts where a row starts, as the
    // grid shows it). A line end after the text adds no line, and is taken
    // as the text.
    bool matches(wxGrid& grid, const wxString& pasted, int column) const;
    // Lays these rows, which matched pasted, into grid from first_row down,
    // rows below the last appended: each row takes every cell's text, the
    // record, the shape and the colour its copied row held, unchecked.
    // Returns what the paste changed, unshown_changed set.
    t_grid_paste lay_back(wxGrid& grid, t_kept_record_table<T>& table, const wxString& pasted, int first_row,
                          const t_unshown_columns& columns) const;

  private:
    struct t_row
    {
        // The columns the copy left out of this row's line, with their texts.
        std::vector<std::pair<int, wxString>> left_out;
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
// whole, as they stood, unchecked; any other text loses the characters no
// data file may hold (noted as cleaned), goes through check, cell by cell (a
// refused cell keeps its text and is noted), and its rows hold what they
// show. Returns the paste, unshown_changed set.
template <typename T>
t_grid_paste paste_grid_rows(wxGrid& grid, t_kept_record_table<T>& table, const t_copied_rows<T>& copied,
                             const t_unshown_columns& columns, int mark_column,
                             const t_pasted_cell_check& check);

#endif
