#ifndef ZARN_ZARN2_ENTRY_KEPT_RECORD_TABLE_H
#define ZARN_ZARN2_ENTRY_KEPT_RECORD_TABLE_H

#include "project/job/shape_ref.h"
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/print/row_look_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// The table of the parts and stock grids: their texts and row colours
// (t_row_look_table) and, for each row filled from a record of a list, a
// copy of that record (T: t_part or t_stock_item). A file holds fields that
// no column shows (a part's grain, edge bands, grinding, rotation table, end
// angles and id; a sheet's trims, grain and id); the grid's transfer starts
// from the kept record and sets only what its columns show, so that the
// lists the window builds hold what the file held. The copy keeps no shape:
// the row's shape is the one its Shape cell's renderer holds.
//
// A kept record moves with its row when rows are inserted or deleted and
// goes with it. A row whose Length or Width is emptied, by typing, a paste,
// the row check before a run or clearing, is no longer that part and forgets
// it: a part typed there later is a new one. So does a row whose Length and
// Width a pasted line reached (settle_pasted_text), whatever the check made
// of their texts: the text of a spreadsheet pasted over yesterday's job is
// today's parts, not yesterday's with new sizes, also where a size it gives
// is refused and typed again. Typing into a row, or a paste of its other
// cells, keeps its record. Rows typed into the grid keep nothing; rows
// copied whole in the grid and pasted carry theirs (copied_rows.h). Owned by
// its grid (wxGrid::SetTable with ownership); main thread only.
template <typename T> class t_kept_record_table : public t_row_look_table
{
  public:
    t_kept_record_table(int rows, int columns, int length_column_, int width_column_)
        : t_row_look_table(rows, columns), length_column(length_column_), width_column(width_column_)
    {
    }

    // The record row was filled from; null for a row that keeps none.
    const T* kept_record(int row) const
    {
        return row >= 0 && static_cast<size_t>(row) < records.size() ? records[static_cast<size_t>(row)].get()
                                                                     : nullptr;
    }
    // Row keeps a copy of record, without its shape; a row outside the table
    // keeps nothing.
    void keep_record(int row, const T& record)
    {
        if (row < 0 || row >= GetNumberRows())
            return;
        std::unique_ptr<T> copy(new T(record));
        // The renderer holds the row's shape; a second copy of a large
        // outline per row would only cost memory.
        t_shape_ref none;
        copy->shape.swap(none);
        if (static_cast<size_t>(row) >= records.size())
            records.resize(static_cast<size_t>(row) + 1);
        records[static_cast<size_t>(row)] = std::move(copy);
    }
    // Whether row kept a record, which it forgets.
    bool forget_record(int row)
    {
        if (row < 0 || static_cast<size_t>(row) >= records.size() || !records[static_cast<size_t>(row)])
            return false;
        records[static_cast<size_t>(row)].reset();
        return true;
    }
    // After a paste of text into grid (this table's) that is not rows the
    // grid copied whole: the rows whose Length and Width a line reached over
    // both sizes (refused texts too) become new rows, as rows pasted into
    // empty ones: they forget their record, and their shape in shape_column
    // goes too (no text carries one). A row one of whose sizes it changed loses its shape, as
    // a size typed over another does: the drawn outline would otherwise be
    // cut at its own size, not the one the row shows. Returns whether a row
    // lost either, a change of the rows that no cell's text shows.
    bool settle_pasted_text(wxGrid& grid, const t_grid_paste& paste, int shape_column)
    {
        bool lost = false;
        for (const int row : rows_pasted_over(grid, paste, length_column, width_column))
        {
            lost = forget_record(row) || lost;
            lost = take_cell_shape_away(grid, row, shape_column) || lost;
        }
        for (const t_grid_paste::t_replaced_cell& cell : paste.replaced)
            if ((cell.column == length_column || cell.column == width_column) && !is_blank(cell.before))
                lost = take_cell_shape_away(grid, cell.row, shape_column) || lost;
        return lost;
    }
    // Row was just filled from record: it keeps a copy, or none when its
    // cells give the record back whole (the grid's own test, given as
    // cells_give_it_back).
    void note_filled_row(int row, const T& record, bool cells_give_it_back)
    {
        if (cells_give_it_back)
            forget_record(row);
        else
            keep_record(row, record);
    }

    void SetValue(int row, int col, const wxString& value) override
    {
        t_row_look_table::SetValue(row, col, value);
        if ((col == length_column || col == width_column) && is_blank(value))
            forget_record(row);
    }
    bool InsertRows(size_t pos, size_t count) override
    {
        if (!t_row_look_table::InsertRows(pos, count))
            return false;
        if (pos < records.size())
        {
            std::vector<std::unique_ptr<T>> none(count);
            records.insert(records.begin() + static_cast<std::ptrdiff_t>(pos),
                           std::make_move_iterator(none.begin()), std::make_move_iterator(none.end()));
        }
        return true;
    }
    bool DeleteRows(size_t pos, size_t count) override
    {
        if (!t_row_look_table::DeleteRows(pos, count))
            return false;
        if (pos < records.size())
        {
            const size_t end = std::min(records.size(), pos + count);
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(pos),
                          records.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return true;
    }

  private:
    // Nothing but white space, which the checks of a row strip as
    // wxString::Trim does; a size cell's text is looked at from its end, so
    // the fill of a long list copies none.
    static bool is_blank(const wxString& text)
    {
        for (wxString::const_reverse_iterator c = text.rbegin(); c != text.rend(); ++c)
            if (!(*c < 127 && wxIsspace(*c)))
                return false;
        return true;
    }

    int length_column;
    int width_column;
    // The kept record of each row from the first; null, or a row past the
    // end, for none.
    std::vector<std::unique_ptr<T>> records;
};

#endif
