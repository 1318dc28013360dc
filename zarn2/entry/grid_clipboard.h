#ifndef ZARN_ZARN2_ENTRY_GRID_CLIPBOARD_H
#define ZARN_ZARN2_ENTRY_GRID_CLIPBOARD_H

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class wxGrid;

// Grid cells on the clipboard as plain text: the cells of a row separated by
// a tab, rows by a newline, nothing after the last cell; a cell holding a
// tab, a line end or a double quote in double quotes, as spreadsheets write
// it (drawing/clipboard_cells.h). A clipboard that cannot be opened makes
// both do nothing, silently. Main thread only.

// What a copy put on the clipboard.
struct t_grid_copy
{
    // false: nothing was copied, and the clipboard holds what it held (there
    // was nothing to copy, or it did not open)
    bool on_clipboard = false;
    wxString text;         // the text put there, exactly
    std::vector<int> rows; // the rows that gave its lines, from the first
    // Whether every shown column of each of those rows was selected (and
    // there was such a row): the user copied these rows whole, as the grid
    // shows them. Hidden columns (a switch column by default) may be in the
    // text or not.
    bool whole_rows = false;
};

// Puts the texts of the selected cells on the clipboard, row by row; rows
// without a selected cell give no line, and empty selected cells at the start
// of the selection no leading empty lines. With no cell selected (a click
// selects none) it copies the cursor cell, as spreadsheets do. A copy whose
// text is empty (an empty cell, no cursor) has nothing to copy: a paste of
// it would write nothing, and the clipboard keeps what it held. Returns what
// it put there.
t_grid_copy copy_grid_selection(wxGrid* grid);

// Whether pasted is the text copied put on the clipboard: a line end after
// it adds no line, and is taken as the text.
bool pastes_as_copied(const wxString& pasted, const wxString& copied);

// The clipboard's text into *text (empty when it holds none); false, *text
// untouched, when the clipboard does not open.
bool read_clipboard_text(wxString* text);

// Writes the clipboard's text into grid from the cursor cell: one grid row per
// line that holds a character, one cell per cell of the line, as
// t_clipboard_cells reads them (lines at newlines, a carriage return right
// before a newline going with it, or at carriage returns when the text has
// no newline; cells at tabs, a trailing tab adding none; a cell in double
// quotes holding tabs and line ends; a byte-order mark that starts the text
// no part of its first cell). Empty lines are skipped without moving down.
// Cells right of the last column are
// dropped; so are lines below the last row, unless append_rows is set: then a
// line at the row after the last appends a row, with "1" in mark_column when
// that is a column (the parts and stock grids' "Use it"). Returns what it
// changed and which cells it wrote.
struct t_grid_paste
{
    struct t_replaced_cell
    {
        int row;
        int column;
        wxString before; // the cell's text before the paste
    };
    // A pasted text the cell's check refused; the cell kept its text.
    struct t_refused_cell
    {
        int row;
        int column;
        wxString text; // without trailing white space, as it was checked
    };
    // A quoted cell of the text that took line ends, and so the lines after
    // its first up to its last, whole or in part (a quote that opened a
    // label and an inch mark that closed a later one): where it went, the
    // column perhaps past the grid's last, and the lines of the text it
    // took, from 1 as an editor numbers them.
    struct t_spanning_cell
    {
        int row;
        int column;
        size_t first_line;
        size_t last_line;
    };
    // A line written into a row of the grid: its cells from first_column up
    // to end_column (past the last, the grid's last column at most), whether
    // or not a cell's text changed, refused ones among them. The cells of the
    // row it replaced are replaced[first_replaced] on, and those it refused
    // refused[first_refused] on, each up to the next line's.
    struct t_written_line
    {
        int row;
        int first_column;
        int end_column;
        size_t first_replaced;
        size_t first_refused;
    };
    int32_t rows_appended = 0;
    // The cells whose text the paste replaced with another, in paste order.
    std::vector<t_replaced_cell> replaced;
    // The cells whose pasted text the check refused, in paste order.
    std::vector<t_refused_cell> refused;
    // The lines stored in the grid, in paste order.
    std::vector<t_written_line> lines;
    // The quoted cells that took line ends, in paste order.
    std::vector<t_spanning_cell> spanning;
    // Set by the grid that took the paste: a row took or lost something no
    // cell text shows (the record it was filled from, its shape, its colour).
    bool unshown_changed = false;
    // Set by the grid that took the paste: the text held characters that no
    // data file may hold (control characters), which it left out.
    bool cleaned = false;
};
t_grid_paste paste_into_grid(wxGrid* grid, bool append_rows, int32_t mark_column);

// Gives a cell of grid text as a paste does: a cell outside the grid is not
// stored, and one whose text changes is noted in paste.replaced with its
// text before.
void store_pasted_cell(wxGrid& grid, int row, int column, const wxString& text, t_grid_paste& paste);

// The check of one pasted cell, given its column and its text without
// trailing white space (as the grids check typed text); false refuses it.
typedef std::function<bool(int column, const wxString& text)> t_pasted_cell_check;

// As paste_into_grid, with text in place of the clipboard's. A cell check,
// when one is given, sees every pasted cell the grid holds: a text it
// refuses is not stored (the cell keeps its text) and is noted in refused,
// and the line's other cells go in.
t_grid_paste paste_text_into_grid(wxGrid* grid, const wxString& text, bool append_rows, int32_t mark_column,
                                  const t_pasted_cell_check& check);

// Whether grid differs from what it held before paste: a row appended, a row
// that took or lost what no text shows, or a replaced cell whose text is now
// another than before. A check that wrote a pasted text back as it stood
// (1.50 pasted over 1.5 and checked) leaves the cell unchanged.
bool paste_changed_grid(const wxGrid& grid, const t_grid_paste& paste);

// The rows that held a text in both columns before paste and whose cells in
// both a line of the paste reached, whatever the check made of its texts:
// rows a paste filled anew over what they held, in paste order. Texts of
// white space alone count as none; a refused cell counts as reached, with
// the text it kept.
std::vector<int> rows_pasted_over(wxGrid& grid, const t_grid_paste& paste, int first_column,
                                  int second_column);

#endif
