#ifndef ZARN_TESTS_SUPPORT_DRAWING_CLIPBOARD_LINES_H
#define ZARN_TESTS_SUPPORT_DRAWING_CLIPBOARD_LINES_H

#include "drawing/clipboard_cells.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A clipboard text read whole by t_clipboard_cells, for the reader's tests
// and its fuzz target. Header only: whoever includes it links drawing.

// The text's lines, each the cells it reads as.
typedef std::vector<std::vector<std::wstring>> t_clipboard_lines;
// The lines of the text each of those cells took: its first and its last.
typedef std::vector<std::vector<std::pair<size_t, size_t>>> t_clipboard_line_spans;

// Reads text; spans, when given, receives the lines each cell took.
inline t_clipboard_lines read_clipboard_lines(const std::wstring& text,
                                              t_clipboard_line_spans* spans = nullptr)
{
    t_clipboard_lines lines;
    if (spans != nullptr)
        spans->clear();
    t_clipboard_cells reader(text);
    while (reader.next_line())
    {
        lines.emplace_back();
        if (spans != nullptr)
            spans->emplace_back();
        std::wstring cell;
        while (reader.next_cell(&cell))
        {
            lines.back().push_back(cell);
            if (spans != nullptr)
                spans->back().push_back({reader.cell_first_line(), reader.cell_last_line()});
        }
    }
    return lines;
}

#endif
