// The reader of grid cells on the clipboard on any text: it ends, and rows
// written as the clipboard holds them read back as they were. The input's
// bytes are the text's characters; its first half is read as a clipboard
// text, and the whole is split into rows (at byte 1) of cells (at byte 2)
// that are written and read back.
#include "fuzz/fuzz_input.h"

#include "drawing/clipboard_cells.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

const char* const k_target = "clipboard_cells";

typedef std::vector<std::vector<std::wstring>> t_lines;

t_lines read_lines(const std::wstring& text)
{
    t_lines lines;
    t_clipboard_cells reader(text);
    while (reader.next_line())
    {
        lines.emplace_back();
        std::wstring cell;
        while (reader.next_cell(&cell))
            lines.back().push_back(cell);
        if (lines.back().empty())
            fuzz_fault(k_target, "a line that holds a character gave no cell");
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
    read_lines(wide_text(data, size / 2));

    t_lines rows(1);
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
    t_lines expected;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        if (r > 0)
            text += L'\n';
        for (size_t k = 0; k < rows[r].size(); ++k)
        {
            if (k > 0)
                text += L'\t';
            append_clipboard_cell(text, rows[r][k].data(), rows[r][k].length());
        }
        // A trailing tab adds no cell, so an empty last cell is no cell, and
        // a row of one empty cell no line.
        std::vector<std::wstring> row = rows[r];
        if (row.back().empty())
            row.pop_back();
        if (!row.empty())
            expected.push_back(row);
    }
    if (read_lines(text) != expected)
        fuzz_fault(k_target, "written rows did not read back as they were");
    return 0;
}
