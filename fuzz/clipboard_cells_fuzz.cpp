// The reader of grid cells on the clipboard on any text: it ends, numbers the
// lines each cell took in order, and rows written as the clipboard holds them
// read back as they were, each cell on the lines it was written on. The
// input's bytes are the text's characters; its first half is read as a
// clipboard text, and the whole is split into rows (at byte 1) of cells (at
// byte 2) that are written and read back.
#include "fuzz/fuzz_input.h"

#include "drawing/clipboard_cells.h"
#include "tests/support/drawing/clipboard_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{

const char* const k_target = "clipboard_cells";

// The line ends the reader counts in text[from, to): line feeds when the
// text holds one, else carriage returns.
size_t line_ends(const std::wstring& text, size_t from, size_t to)
{
    const wchar_t end = text.find(L'\n') != std::wstring::npos ? L'\n' : L'\r';
    return static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                          text.begin() + static_cast<std::ptrdiff_t>(to), end));
}

// Reads text, checking what holds for any text: every line read holds a
// cell, and each cell's lines follow the last cell's, within the text.
t_clipboard_lines read_checked(const std::wstring& text, t_clipboard_line_spans* spans)
{
    const t_clipboard_lines lines = read_clipboard_lines(text, spans);
    const size_t last_line = 1 + line_ends(text, 0, text.length());
    size_t before = 0;
    for (size_t r = 0; r < lines.size(); ++r)
    {
        if (lines[r].empty())
            fuzz_fault(k_target, "a line that holds a character gave no cell");
        for (size_t k = 0; k < (*spans)[r].size(); ++k)
        {
            const std::pair<size_t, size_t>& span = (*spans)[r][k];
            // A cell begins where the one before it on its line ended; a
            // line past the line end the last one ended at.
            const bool follows = k > 0 ? span.first == before : r == 0 || span.first > before;
            if (!follows || span.second < span.first || span.second > last_line)
                fuzz_fault(k_target, "a cell's lines do not follow the cell before it within the text");
            before = span.second;
        }
    }
    return lines;
}

std::wstring wide_text(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text += static_cast<wchar_t>(data[i]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    t_clipboard_line_spans spans;
    read_checked(wide_text(data, size / 2), &spans);

    t_clipboard_lines rows(1);
    rows.back().emplace_back();
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 1)
        {
            rows.emplace_back();
            rows.back().emplace_back();
        }
        else if (data[i] == 2)
            rows.back().emplace_back();
        else
            rows.back().back() += static_cast<wchar_t>(data[i]);
    }
    std::wstring text;
    // Where each cell stands in text: its first unit and the one past it.
    std::vector<std::vector<std::pair<size_t, size_t>>> written(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
    {
        if (r > 0)
            text += L'\n';
        for (size_t k = 0; k < rows[r].size(); ++k)
        {
            if (k > 0)
                text += L'\t';
            const size_t start = text.length();
            append_clipboard_cell(text, rows[r][k].data(), rows[r][k].length());
            written[r].push_back({start, text.length()});
        }
    }
    t_clipboard_lines expected;
    t_clipboard_line_spans expected_spans;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // A trailing tab adds no cell, so an empty last cell is no cell, and
        // a row of one empty cell no line.
        std::vector<std::wstring> row = rows[r];
        if (row.back().empty())
            row.pop_back();
        if (row.empty())
            continue;
        expected.push_back(row);
        expected_spans.emplace_back();
        for (size_t k = 0; k < row.size(); ++k)
        {
            const size_t first = 1 + line_ends(text, 0, written[r][k].first);
            expected_spans.back().push_back(
                {first, first + line_ends(text, written[r][k].first, written[r][k].second)});
        }
    }
    if (read_checked(text, &spans) != expected)
        fuzz_fault(k_target, "written rows did not read back as they were");
    if (spans != expected_spans)
        fuzz_fault(k_target, "a written cell read back on other lines than it was written on");
    return 0;
}
