#ifndef ZARN_ZARN2_ENTRY_COPIED_ROWS_H
#define ZARN_ZARN2_ENTRY_COPIED_ROWS_H

#include "project/job/shape_ref.h"
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/kept_record_table.h"
#include "zarn2/entry/shape_cell_renderer.h"

#include <pugixml.hpp>

#include <wx/colour.h>
#include <wx/grid.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
// main thread only.
template <typename T> class t_copied_rows
{
  public:
    // Remembers what copy put on the clipboard from grid (whose table is
    // table) when it holds whole rows; else remembers nothing.
    void remember(wxGrid& grid, const t_kept_record_table<T>& table, const t_grid_copy& copy,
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
    void forget()
    {
        text.clear();
        rows.clear();
    }
    // Whether a paste of text with the cursor in first_column lays these
    // rows whole over rows of their grid. The clipboard may hand the text
    // back with a line end after it (the X clipboard does), which a paste
    // skips as an empty line.
    bool matches(const wxString& pasted, int first_column) const
    {
        if (rows.empty() || first_column != 0 || !pasted.StartsWith(text))
            return false;
        const wxString after = pasted.Mid(text.length());
        return after.empty() || after == "\n" || after == "\r\n";
    }
    // After paste, of the text these rows matched: each row a line went to
    // takes what its copied row held, as the text gave it its cells.
    // Returns false, changing nothing, when the lines are not these rows
    // (nothing then was copied whole); else true, with *changed telling
    // whether a row took something other than it held.
    bool give_back(wxGrid& grid, t_kept_record_table<T>& table, const t_grid_paste& paste,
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

  private:
    struct t_row
    {
        std::unique_ptr<T> record;          // null: the row kept none
        std::unique_ptr<t_shape_ref> shape; // null: the row had none
        wxColour colour;                    // not Ok: the grid has no colour column
    };

    // Whether a paste splits the copy's text into its rows, a line each, and
    // gives every cell its text: a line break inside a cell's text (a label
    // read from a file) would split its row.
    static bool splits_into_its_rows(const t_grid_copy& copy)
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
    static bool is_column(wxGrid& grid, int column) { return column >= 0 && column < grid.GetNumberCols(); }
    // The record as a file holds it, so that two compare in every field a
    // file keeps.
    static std::string file_text(const T& record)
    {
        pugi::xml_document document;
        record.write_xml(document.append_child("row"));
        std::ostringstream text;
        document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return text.str();
    }
    static bool same_record(const T* a, const T* b)
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return a->kind == b->kind && file_text(*a) == file_text(*b);
    }
    // Whether the cell holds shape (null: none), its file name too.
    static bool holds_shape(wxGrid& grid, int row, int column, const t_shape_ref* shape)
    {
        t_shape_ref now;
        if (!copy_cell_shape(grid, row, column, now))
            return shape == nullptr;
        return shape != nullptr && now.equals(*shape) &&
               std::strcmp(now.filename.text, shape->filename.text) == 0;
    }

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

#endif
