#ifndef ZARN_DRAWING_CLIPBOARD_CELLS_H
#define ZARN_DRAWING_CLIPBOARD_CELLS_H

#include <cstddef>
#include <string>

// Grid cells as the clipboard's plain text: the cells of a row separated by
// a tab, the rows by a line end. A cell holding a tab, a carriage return, a
// line feed or a double quote is written in double quotes with its quotes
// doubled, as spreadsheets write such a cell, so that both this program and
// a spreadsheet read it back as one cell. Every other cell is written as it
// stands, so that the text of plain cells is what it always was.
//
// Texts are wide strings (the GUI's own), read unit by unit: the characters
// that matter here are all ASCII, so a text in UTF-16 reads as well as one in
// UTF-32. Plain functions and a reader of their arguments; any thread.

// Whether cell (length units) needs the quotes to read back as one cell.
bool clipboard_cell_needs_quotes(const wchar_t* cell, size_t length);

// Appends cell (length units) to text as the clipboard holds it.
void append_clipboard_cell(std::wstring& text, const wchar_t* cell, size_t length);

// Reads the cells of a clipboard text, line by line:
// - a byte-order mark that starts the text is no part of its first cell;
// - lines end at each line feed (a carriage return right before it goes with
//   it) when the text holds one, else at each carriage return; a line
//   without a character is skipped;
// - a cell that starts with a double quote whose closing quote (one not
//   doubled) is followed by a tab, a line end or the end of the text is a
//   quoted cell: its text is what stands between the quotes, doubled quotes
//   read as one, tabs and line ends kept;
// - any other cell is its text up to the next tab or line end, quotes and
//   all: a spreadsheet writes a plain cell such as 12" pipe or "Top" shelf
//   so, and a quote left open reads as it stands;
// - a tab ends a cell; a tab at the end of a line adds no cell, two tabs in
//   a row give an empty one.
// It also tells the lines of the text each cell took, numbered as an editor
// numbers them: a quoted cell may take line ends and the lines between.
// The text is read in place and must outlive the reader; no line or cell is
// copied but the one handed out.
class t_clipboard_cells
{
  public:
    explicit t_clipboard_cells(const std::wstring& text);

    // Moves to the next line that holds a character, past what is left of
    // the current one; false when no line is left.
    bool next_line();
    // The next cell of the current line into *cell; false, *cell untouched,
    // when the line has no more.
    bool next_cell(std::wstring* cell);
    // The lines of the text on which the cell next_cell handed out last
    // begins and ends, from 1, every line end counted (empty lines too);
    // they differ only for a quoted cell holding line ends. 0 before the
    // first cell.
    size_t cell_first_line() const { return first_line; }
    size_t cell_last_line() const { return last_line; }

  private:
    bool at_line_end(size_t at) const;
    // Moves past the line end at pos (one or two units, none at the end).
    void pass_line_end();
    // The quoted cell starting at pos into *cell; *end is where it stops.
    // False, *cell holding part of it, when the quote at pos opens none.
    bool read_quoted(std::wstring* cell, size_t* end) const;

    const std::wstring& text;
    wchar_t line_end; // '\n', or '\r' for a text without a line feed
    size_t pos;
    bool in_line;      // a line is open and has a cell left
    size_t line;       // the line of the text pos is on, from 1
    size_t first_line; // of the last cell handed out
    size_t last_line;  // of the last cell handed out
};

#endif
