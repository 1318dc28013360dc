#ifndef ZARN_ZARN2_ENTRY_GRID_CLIPBOARD_H
#define ZARN_ZARN2_ENTRY_GRID_CLIPBOARD_H

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxGrid;

// Grid cells on the clipboard as plain text: the cells of a row separated by
// a tab, rows by a newline, nothing after the last cell. A clipboard that
// cannot be opened makes both do nothing, silently. Main thread only.

// Puts the texts of the selected cells on the clipboard, row by row; rows
// without a selected cell give no line, and empty selected cells at the start
// of the selection no leading empty lines.
void copy_grid_selection(wxGrid* grid);

// Writes the clipboard's text into grid from the cursor cell: one grid row per
// non-empty line (lines split at newlines, a carriage return right before a
// newline dropped with it, or at carriage returns when the text has no
// newline; another carriage return in text with newlines stays in its cell),
// one cell per tab-separated part. Empty lines are skipped without
// moving down; a trailing tab adds no cell. Cells right of the last column are
// dropped; so are lines below the last row, unless append_rows is set: then a
// line at the row after the last appends a row, with "1" in mark_column when
// that is a column (the parts and stock grids' "Use it"). Returns what it
// changed.
struct t_grid_paste
{
    struct t_replaced_cell
    {
        int row;
        int column;
        wxString before; // the cell's text before the paste
    };
    int32_t rows_appended = 0;
    // The cells whose text the paste replaced with another, in paste order.
    std::vector<t_replaced_cell> replaced;
};
t_grid_paste paste_into_grid(wxGrid* grid, bool append_rows, int32_t mark_column);

// Whether grid differs from what it held before paste: a row appended, or a
// replaced cell whose text is now another than before. A check that wrote a
// pasted text back as it stood (1.50 pasted over 1.5 and checked) leaves
// the cell unchanged.
bool paste_changed_grid(const wxGrid& grid, const t_grid_paste& paste);

#endif
