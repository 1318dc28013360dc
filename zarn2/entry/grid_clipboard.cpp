#include "zarn2/entry/grid_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include <utility>

namespace
{

wxString table_text(wxGrid* grid, int row, int column)
{
    wxGridTableBase* table = grid->GetTable();
    return table != nullptr ? table->GetValue(row, column) : wxString();
}

// Cells outside the grid are not stored. A cell given another text is
// noted in replaced with its text before.
void store_cell(wxGrid* grid, int row, int column, const wxString& text,
                std::vector<t_grid_paste::t_replaced_cell>& replaced)
{
    if (row < 0 || row >= grid->GetNumberRows() || column < 0 || column >= grid->GetNumberCols())
        return;
    wxString before = grid->GetCellValue(row, column);
    if (before == text)
        return;
    grid->SetCellValue(row, column, text);
    replaced.push_back({row, column, std::move(before)});
}

} // namespace

void copy_grid_selection(wxGrid* grid)
{
    wxString text;
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    for (int row = 0; row < rows; ++row)
    {
        bool row_started = false;
        for (int column = 0; column < columns; ++column)
        {
            if (!grid->IsInSelection(row, column))
                continue;
            if (row_started)
                text += '\t';
            else if (!text.empty())
                text += '\n';
            row_started = true;
            text += table_text(grid, row, column);
        }
    }
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(text)); // the clipboard owns it
    wxTheClipboard->Close();
}

t_grid_paste paste_into_grid(wxGrid* grid, bool append_rows, int32_t mark_column)
{
    t_grid_paste paste;
    if (!wxTheClipboard->Open())
        return paste;
    wxString text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))
    {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
    }
    wxTheClipboard->Close();

    int row = grid->GetGridCursorRow();
    const int first_column = grid->GetGridCursorCol();
    const wxUniChar separator = text.find('\n') != wxString::npos ? '\n' : '\r';
    // The text is walked in place: taking the rest of it after each line
    // cost a copy of the rest, and so a time in the square of its length.
    size_t start = 0;
    while (start < text.length())
    {
        const size_t end = text.find(separator, start);
        wxString line = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        start = end == wxString::npos ? text.length() : end + 1;
        // Text copied from Windows programs and spreadsheets ends its lines
        // in a carriage return and a newline: the pair ends the line, and no
        // cell keeps the carriage return. Only a newline is such an end, so
        // a carriage return elsewhere stays in its cell.
        if (separator == '\n' && end != wxString::npos && !line.empty() && line.Last() == '\r')
            line.RemoveLast();
        if (line.empty())
            continue;
        if (append_rows && row == grid->GetNumberRows())
        {
            grid->AppendRows(1);
            ++paste.rows_appended;
            if (mark_column >= 0)
                store_cell(grid, row, mark_column, "1", paste.replaced);
        }
        int column = first_column;
        while (!line.empty())
        {
            const size_t tab = line.find('\t');
            store_cell(grid, row, column, line.substr(0, tab), paste.replaced);
            line = tab == wxString::npos ? wxString() : line.substr(tab + 1);
            ++column;
        }
        ++row;
    }
    return paste;
}

bool paste_changed_grid(const wxGrid& grid, const t_grid_paste& paste)
{
    if (paste.rows_appended > 0)
        return true;
    for (const t_grid_paste::t_replaced_cell& cell : paste.replaced)
        if (grid.GetCellValue(cell.row, cell.column) != cell.before)
            return true;
    return false;
}
