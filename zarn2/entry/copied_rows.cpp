#include "zarn2/entry/copied_rows.h"

#include "project/job/part.h"
#include "project/job/stock_item.h"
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

// Whether a paste splits the copy's text into its rows, a line each, and
// gives every cell its text: a line break inside a cell's text (a label
// read from a file) would split its row.
bool splits_into_its_rows(const t_grid_copy& copy)
{
    size_t newlines = 0;
    for (const wxUniChar c : copy.text)
    {
        if (c == '\r')
            return false;
        if (c == '\n')
            ++newlines;
    }
    return newlines + 1 == copy.rows.size();
}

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

} // namespace

template <typename T>
void t_copied_rows<T>::remember(wxGrid& grid, const t_kept_record_table<T>& table, const t_grid_copy& copy,
                                const t_unshown_columns& columns)
{
    forget();
    if (!copy.on_clipboard || !copy.whole_rows || !splits_into_its_rows(copy))
        return;
    rows.reserve(copy.rows.size());
    for (const int row : copy.rows)
    {
        t_row held;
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
    text = copy.text;
}

template <typename T> void t_copied_rows<T>::forget()
{
    text.clear();
    rows.clear();
}

template <typename T> bool t_copied_rows<T>::matches(const wxString& pasted, int first_column) const
{
    if (rows.empty() || first_column != 0 || !pasted.StartsWith(text))
        return false;
    const wxString after = pasted.Mid(text.length());
    return after.empty() || after == "\n" || after == "\r\n";
}

template <typename T>
bool t_copied_rows<T>::give_back(wxGrid& grid, t_kept_record_table<T>& table, const t_grid_paste& paste,
                                 const t_unshown_columns& columns, bool* changed) const
{
    if (paste.lines.size() != rows.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const t_grid_paste::t_written_line& line = paste.lines[i];
        if (line.first_column != 0)
            return false;
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int row = paste.lines[i].row;
        const t_row& held = rows[i];
        // A row copied whole gave every cell; a trailing tab adds none,
        // so an empty last cell (a Use it switched off) was left out.
        for (int column = paste.lines[i].end_column; column < grid.GetNumberCols(); ++column)
            if (!grid.GetCellValue(row, column).empty())
            {
                grid.SetCellValue(row, column, wxString());
                *changed = true;
            }
        if (!same_record(table.kept_record(row), held.record.get()))
        {
            if (held.record)
                table.keep_record(row, *held.record);
            else
                table.forget_record(row);
            *changed = true;
        }
        if (is_column(grid, columns.shape) && !holds_shape(grid, row, columns.shape, held.shape.get()))
        {
            put_shape_renderer(grid, row, columns.shape, held.shape.get());
            *changed = true;
        }
        if (is_column(grid, columns.colour) &&
            grid.GetCellBackgroundColour(row, columns.colour) != held.colour)
        {
            // The look-up above left the cell's attribute in the grid's
            // cache, where a new colour would be set on a copy.
            grid.RefreshAttr(row, columns.colour);
            grid.SetCellBackgroundColour(row, columns.colour, held.colour);
            *changed = true;
        }
    }
    return true;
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
    const bool own = copied.matches(text, grid.GetGridCursorCol());
    t_grid_paste paste =
        paste_text_into_grid(&grid, text, true, mark_column, own ? t_pasted_cell_check() : check);
    bool changed = false;
    if (own && copied.give_back(grid, table, paste, columns, &changed))
        paste.unshown_changed = changed;
    else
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
