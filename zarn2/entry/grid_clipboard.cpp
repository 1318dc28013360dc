/*
 * Turns grid cells into tab and newline separated text for the clipboard and writes such text back
 * from the cursor cell on. A copy walks the rows once, gathering text and row numbers together. A
 * paste has t_clipboard_cells split the text, sends each cell through the bounds test and the
 * optional check, and logs in one t_grid_paste what was replaced, refused and reached. The last
 * two functions compare that log with the grid as it stands, so they must run while its row and
 * column numbers still point at the same cells.
 */
#include "zarn2/entry/grid_clipboard.h"

#include "drawing/clipboard_cells.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include <algorithm>
#include <string>
#include <utility>

namespace
{

wxString table_text(wxGrid* grid, int row, int column)
{
    wxGridTableBase* table = grid->GetTable();
    return table != nullptr ? table->GetValue(row, column) : wxString();
}

bool inside_grid(wxGrid* grid, int row, int column)
{
    return row >= 0 && row < grid->GetNumberRows() && column >= 0 && column < grid->GetNumberCols();
}

// A pasted cell: stored unless the check refuses its text, which is then
// noted in refused. Cells outside the grid are neither checked nor stored.
void store_checked_cell(wxGrid* grid, int row, int column, const wxString& text,
                        const t_pasted_cell_check& check, t_grid_paste& paste)
{
    if (!inside_grid(grid, row, column))
        return;
    if (check)
    {
        // The check sees the text without trailing white space, but an accepted text is stored
        // below as it was pasted, blanks included.
        wxString stripped = text;
        stripped.Trim(true);
        if (!check(column, stripped))
        {
            paste.refused.push_back({row, column, std::move(stripped)});
            return;
        }
    }
    store_pasted_cell(*grid, row, column, text, paste);
}

} // namespace

void store_pasted_cell(wxGrid& grid, int row, int column, const wxString& text, t_grid_paste& paste)
{
    if (!inside_grid(&grid, row, column))
        return;
    // The old text has to be read before the write. An equal text returns early, so replaced holds
    // real changes only.
    wxString before = grid.GetCellValue(row, column);
    if (before == text)
        return;
    grid.SetCellValue(row, column, text);
    paste.replaced.push_back({row, column, std::move(before)});
}

t_grid_copy copy_grid_selection(wxGrid* grid)
{
    t_grid_copy copy;
    std::wstring text;
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    // Stays true only while each row that gave cells has no shown column left out. With column 2
    // of 0 to 3 hidden, selecting 0, 1 and 3 still counts as whole.
    bool whole = columns > 0;
    for (int row = 0; row < rows; ++row)
    {
        bool row_started = false;
        bool every_shown = true;
        for (int column = 0; column < columns; ++column)
        {
            if (!grid->IsInSelection(row, column))
            {
                every_shown = every_shown && !grid->IsColShown(column);
                continue;
            }
            // A tab goes between cells of one row, a newline before a later row's first cell. As
            // the newline waits for text to exist, one selected column holding "", "A", "B" gives
            // A, newline, B.
            if (row_started)
                text += '\t';
            else if (!text.empty())
                text += '\n';
            row_started = true;
            const wxString cell = table_text(grid, row, column);
            append_clipboard_cell(text, cell.wc_str(), cell.length());
        }
        if (row_started)
        {
            copy.rows.push_back(row);
            whole = whole && every_shown;
        }
    }
    // A click selects no cell: what the user copies then is the cell the
    // cursor stands on, as in a spreadsheet.
    const int cursor_row = grid->GetGridCursorRow();
    const int cursor_column = grid->GetGridCursorCol();
    if (copy.rows.empty() && inside_grid(grid, cursor_row, cursor_column))
    {
        const wxString cell = table_text(grid, cursor_row, cursor_column);
        append_clipboard_cell(text, cell.wc_str(), cell.length());
        copy.rows.push_back(cursor_row);
        whole = false;
    }
    copy.whole_rows = whole && !copy.rows.empty();
    copy.text = wxString(text);
    // An empty text would only take away what the clipboard held: its paste
    // writes nothing.
    if (copy.text.empty() || !wxTheClipboard->Open())
        return t_grid_copy();
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(copy.text)); // the clipboard owns it
    wxTheClipboard->Close();
    copy.on_clipboard = true;
    return copy;
}

bool pastes_as_copied(const wxString& pasted, const wxString& copied)
{
    // With "a" copied, "a" followed by one newline matches, while "a" followed by two newlines or
    // by "b" does not.
    if (!pasted.StartsWith(copied))
        return false;
    const wxString after = pasted.Mid(copied.length());
    return after.empty() || after == "\n" || after == "\r\n";
}

bool read_clipboard_text(wxString* text)
{
    if (!wxTheClipboard->Open())
        return false;
    // Cleared only once the clipboard is open, so a failed open leaves the caller's text alone,
    // while contents that are not text give an empty one and true.
    text->clear();
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))
    {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            *text = data.GetText();
    }
    wxTheClipboard->Close();
    return true;
}

t_grid_paste paste_into_grid(wxGrid* grid, bool append_rows, int32_t mark_column)
{
    wxString text;
    if (!read_clipboard_text(&text))
        return t_grid_paste();
    // The empty check function tests false in store_checked_cell, so every pasted text is
    // accepted.
    return paste_text_into_grid(grid, text, append_rows, mark_column, t_pasted_cell_check());
}

t_grid_paste paste_text_into_grid(wxGrid* grid, const wxString& text, bool append_rows, int32_t mark_column,
                                  const t_pasted_cell_check& check)
{
    t_grid_paste paste;
    int row = grid->GetGridCursorRow();
    const int first_column = grid->GetGridCursorCol();
    const std::wstring wide = text.ToStdWstring();
    t_clipboard_cells lines(wide);
    std::wstring cell;
    while (lines.next_line())
    {
        // Both sizes are taken before a row is appended, so the mark written into a new row
        // belongs to this line's share of replaced.
        const size_t first_replaced = paste.replaced.size();
        const size_t first_refused = paste.refused.size();
        // Rows are added one at a time as lines arrive: with 10 rows and the cursor on row 9,
        // three lines fill row 9 and append rows 10 and 11. Without append_rows the later two fail
        // the bounds test.
        if (append_rows && row == grid->GetNumberRows())
        {
            grid->AppendRows(1);
            ++paste.rows_appended;
            // The mark skips the check and is written before the line's cells, so a pasted cell
            // that falls in mark_column replaces it.
            if (mark_column >= 0)
                store_pasted_cell(*grid, row, mark_column, "1", paste);
        }
        int column = first_column;
        while (lines.next_cell(&cell))
        {
            store_checked_cell(grid, row, column, wxString(cell), check, paste);
            // Noted even when the cell was refused or lies outside the grid, since its line ends
            // were taken from the text all the same.
            if (lines.cell_last_line() > lines.cell_first_line())
                paste.spanning.push_back({row, column, lines.cell_first_line(), lines.cell_last_line()});
            ++column;
        }
        // Clamps the reached columns to the grid, the end being exclusive. Three cells from column
        // 4 of a 6-column grid leave column at 7, so the line covers 4 up to 6. An empty range
        // records no line.
        const int first_written = std::max(first_column, 0);
        const int end_written = std::min(column, grid->GetNumberCols());
        if (row >= 0 && row < grid->GetNumberRows() && first_written < end_written)
            paste.lines.push_back({row, first_written, end_written, first_replaced, first_refused});
        ++row;
    }
    return paste;
}

bool paste_changed_grid(const wxGrid& grid, const t_grid_paste& paste)
{
    if (paste.rows_appended > 0 || paste.unshown_changed)
        return true;
    // Compares with the text the cell holds now, so a caller whose checks rewrite cells has to run
    // them first.
    for (const t_grid_paste::t_replaced_cell& cell : paste.replaced)
        if (grid.GetCellValue(cell.row, cell.column) != cell.before)
            return true;
    return false;
}

std::vector<int> rows_pasted_over(wxGrid& grid, const t_grid_paste& paste, int first_column,
                                  int second_column)
{
    std::vector<int> rows;
    for (size_t i = 0; i < paste.lines.size(); ++i)
    {
        const t_grid_paste::t_written_line& line = paste.lines[i];
        const bool last = i + 1 == paste.lines.size();
        // A line's share of replaced ends where the next line's begins, and the last line's at the
        // end of the vector.
        const size_t end_replaced = last ? paste.replaced.size() : paste.lines[i + 1].first_replaced;
        // A cell the line reached holds its text from before when the paste
        // left it as it was, a refused text among them.
        const auto held_text_before = [&grid, &paste, &line, end_replaced](int column)
        {
            // A column the line did not reach counts as holding nothing, which keeps the row out
            // of the result.
            if (column < line.first_column || column >= line.end_column)
                return false;
            wxString before = grid.GetCellValue(line.row, column);
            // Matching the column is enough, as this share of replaced belongs to one row. If "15"
            // was pasted over "12", the grid reads "15" and the entry brings back "12"; over an
            // empty cell it brings back the empty text.
            for (size_t k = line.first_replaced; k < end_replaced; ++k)
                if (paste.replaced[k].column == column)
                    before = paste.replaced[k].before;
            return !before.Trim(true).empty();
        };
        if (held_text_before(first_column) && held_text_before(second_column))
            rows.push_back(line.row);
    }
    return rows;
}
