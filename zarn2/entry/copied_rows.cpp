#include "zarn2/entry/copied_rows.h"

#include "project/job/part.h"
#include "project/job/stock_item.h"
#include "drawing/clipboard_cells.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/kept_record_table.h"
#include "zarn2/entry/shape_cell_renderer.h"

#include <pugixml.hpp>

#include <wx/grid.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>

namespace
{

bool is_column(wxGrid& grid, int column)
{
    return column >= 0 && column < grid.GetNumberCols();
}

// The record as a file holds it, so that two compare in every field a file
// keeps.
template <typename T> std::string file_text(const T& record)
{
    pugi::xml_document document;
    record.write_xml(document.append_child("row"));
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

template <typename T> bool same_record(const T* a, const T* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->kind == b->kind && file_text(*a) == file_text(*b);
}

// Whether the cell holds shape (null: none), its file name too.
bool holds_shape(wxGrid& grid, int row, int column, const t_shape_ref* shape)
{
    t_shape_ref now;
    if (!copy_cell_shape(grid, row, column, now))
        return shape == nullptr;
    return shape != nullptr && now.equals(*shape) &&
           std::strcmp(now.filename.text, shape->filename.text) == 0;
}

// Whether the copy's text reads back as its rows, a line each with no more
// cells than the row gave (an empty last cell gives none): a row of one
// empty cell gives no line, and such a copy is laid back as no row.
bool reads_back_as_its_rows(const t_grid_copy& copy, const std::vector<size_t>& cells_given)
{
    const std::wstring text = copy.text.ToStdWstring();
    t_clipboard_cells lines(text);
    std::wstring cell;
    for (const size_t given : cells_given)
    {
        if (!lines.next_line())
            return false;
        size_t read = 0;
        while (lines.next_cell(&cell))
            ++read;
        if (read > given)
            return false;
    }
    return !lines.next_line();
}

} // namespace

template <typename T>
void t_copied_rows<T>::remember(wxGrid& grid, const t_kept_record_table<T>& table, const t_grid_copy& copy,
                                const t_unshown_columns& columns)
{
    // A copy that put nothing there left the clipboard as it was, these
    // rows on it perhaps.
    if (!copy.on_clipboard)
        return;
    forget();
    if (!copy.whole_rows)
        return;
    std::vector<size_t> cells_given;
    cells_given.reserve(copy.rows.size());
    rows.reserve(copy.rows.size());
    for (const int row : copy.rows)
    {
        t_row held;
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            if (!grid.IsInSelection(row, column))
                held.left_out.push_back({column, grid.GetCellValue(row, column)});
        cells_given.push_back(static_cast<size_t>(grid.GetNumberCols()) - held.left_out.size());
        if (const T* kept = table.kept_record(row))
            held.record.reset(new T(*kept));
        t_shape_ref shape;
        if (is_column(grid, columns.shape) && copy_cell_shape(grid, row, columns.shape, shape))
        {
            held.shape.reset(new t_shape_ref());
            held.shape->swap(shape);
        }
        if (is_column(grid, columns.colour))
            held.colour = grid.GetCellBackgroundColour(row, columns.colour);
        rows.push_back(std::move(held));
    }
    if (!reads_back_as_its_rows(copy, cells_given))
    {
        forget();
        return;
    }
    text = copy.text;
}

template <typename T> void t_copied_rows<T>::forget()
{
    text.clear();
    rows.clear();
}

template <typename T> bool t_copied_rows<T>::matches(wxGrid& grid, const wxString& pasted, int column) const
{
    if (rows.empty() || column < 0 || !pastes_as_copied(pasted, text))
        return false;
    // A cursor in a hidden column left of the first shown one stands where
    // the user sees the row start.
    for (int left = 0; left < column; ++left)
        if (grid.IsColShown(left))
            return false;
    return true;
}

template <typename T>
t_grid_paste t_copied_rows<T>::lay_back(wxGrid& grid, t_kept_record_table<T>& table, const wxString& pasted,
                                        int first_row, const t_unshown_columns& columns) const
{
    t_grid_paste paste;
    const std::wstring wide = pasted.ToStdWstring();
    t_clipboard_cells lines(wide);
    std::wstring cell;
    int row = first_row;
    bool changed = false;
    for (const t_row& held : rows)
    {
        const bool has_line = lines.next_line();
        if (row == grid.GetNumberRows())
        {
            grid.AppendRows(1);
            ++paste.rows_appended;
        }
        const size_t first_replaced = paste.replaced.size();
        // The line gives the cells the copy took, from the left; a column it
        // left out takes the text the row held there, and a cell past the
        // line's last (an empty last cell gives none) is empty.
        size_t left_out = 0;
        for (int column = 0; column < grid.GetNumberCols(); ++column)
        {
            if (left_out < held.left_out.size() && held.left_out[left_out].first == column)
            {
                store_pasted_cell(grid, row, column, held.left_out[left_out].second, paste);
                ++left_out;
                continue;
            }
            if (!has_line || !lines.next_cell(&cell))
                cell.clear();
            store_pasted_cell(grid, row, column, wxString(cell), paste);
        }
        if (!same_record(table.kept_record(row), held.record.get()))
        {
            if (held.record)
                table.keep_record(row, *held.record);
            else
                table.forget_record(row);
            changed = true;
        }
        if (is_column(grid, columns.shape) && !holds_shape(grid, row, columns.shape, held.shape.get()))
        {
            put_shape_renderer(grid, row, columns.shape, held.shape.get());
            changed = true;
        }
        if (is_column(grid, columns.colour) &&
            grid.GetCellBackgroundColour(row, columns.colour) != held.colour)
        {
            // The look-up above left the cell's attribute in the grid's
            // cache, where a new colour would be set on a copy.
            grid.RefreshAttr(row, columns.colour);
            grid.SetCellBackgroundColour(row, columns.colour, held.colour);
            changed = true;
        }
        paste.lines.push_back({row, 0, grid.GetNumberCols(), first_replaced, paste.refused.size()});
        ++row;
    }
    paste.unshown_changed = changed;
    return paste;
}

template <typename T>
t_grid_paste paste_grid_rows(wxGrid& grid, t_kept_record_table<T>& table, const t_copied_rows<T>& copied,
                             const t_unshown_columns& columns, int mark_column,
                             const t_pasted_cell_check& check)
{
    wxString text;
    if (!read_clipboard_text(&text))
        return t_grid_paste();
    // Rows of this grid give back the texts they held, checked or not when
    // they came (a file's quantity of 0 among them): a row copied onto
    // itself stays as it was.
    if (copied.matches(grid, text, grid.GetGridCursorCol()))
        return copied.lay_back(grid, table, text, grid.GetGridCursorRow(), columns);
    bool cleaned = false;
    const wxString clean = text_files_may_hold(text, &cleaned);
    t_grid_paste paste = paste_text_into_grid(&grid, clean, true, mark_column, check);
    paste.cleaned = cleaned;
    paste.unshown_changed = table.settle_pasted_text(grid, paste, columns.shape);
    return paste;
}

// The two grids' records.
template class t_copied_rows<t_part>;
template class t_copied_rows<t_stock_item>;
template t_grid_paste paste_grid_rows(wxGrid&, t_kept_record_table<t_part>&, const t_copied_rows<t_part>&,
                                      const t_unshown_columns&, int, const t_pasted_cell_check&);
template t_grid_paste paste_grid_rows(wxGrid&, t_kept_record_table<t_stock_item>&,
                                      const t_copied_rows<t_stock_item>&, const t_unshown_columns&, int,
                                      const t_pasted_cell_check&);
