#include "drawing/clipboard_cells.h"

#include <algorithm>

namespace
{

constexpr wchar_t k_tab = L'\t';
constexpr wchar_t k_carriage_return = L'\r';
constexpr wchar_t k_line_feed = L'\n';
constexpr wchar_t k_quote = L'"';
constexpr wchar_t k_byte_order_mark = 0xFEFF;

} // namespace

bool clipboard_cell_needs_quotes(const wchar_t* cell, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = cell[i];
        if (c == k_tab || c == k_carriage_return || c == k_line_feed || c == k_quote)
            return true;
    }
    return false;
}

void append_clipboard_cell(std::wstring& text, const wchar_t* cell, size_t length)
{
    if (!clipboard_cell_needs_quotes(cell, length))
    {
        text.append(cell, length);
        return;
    }
    text += k_quote;
    for (size_t i = 0; i < length; ++i)
    {
        if (cell[i] == k_quote)
            text += k_quote;
        text += cell[i];
    }
    text += k_quote;
}

t_clipboard_cells::t_clipboard_cells(const std::wstring& text_)
    : text(text_), line_end(text_.find(k_line_feed) != std::wstring::npos ? k_line_feed : k_carriage_return),
      pos(!text_.empty() && text_[0] == k_byte_order_mark ? 1 : 0), in_line(false), line(1), first_line(0),
      last_line(0)
{
}

bool t_clipboard_cells::at_line_end(size_t at) const
{
    if (at >= text.length() || text[at] == line_end)
        return true;
    // Windows programs and spreadsheets end their lines in a carriage
    // return and a line feed; a carriage return elsewhere is a character.
    return line_end == k_line_feed && text[at] == k_carriage_return && at + 1 < text.length() &&
           text[at + 1] == k_line_feed;
}

void t_clipboard_cells::pass_line_end()
{
    if (pos >= text.length())
        return;
    if (text[pos] == k_carriage_return && line_end == k_line_feed)
        ++pos;
    ++pos;
    ++line;
}

bool t_clipboard_cells::read_quoted(std::wstring* cell, size_t* end) const
{
    for (size_t at = pos + 1; at < text.length(); ++at)
    {
        if (text[at] != k_quote)
        {
            *cell += text[at];
            continue;
        }
        if (at + 1 < text.length() && text[at + 1] == k_quote)
        {
            *cell += k_quote;
            ++at;
            continue;
        }
        // The closing quote: a cell ends right after it, or the quotes
        // were a plain cell's own ("Top" shelf).
        *end = at + 1;
        return *end >= text.length() || text[*end] == k_tab || at_line_end(*end);
    }
    return false;
}

bool t_clipboard_cells::next_line()
{
    std::wstring rest;
    while (in_line)
        next_cell(&rest);
    while (pos < text.length())
    {
        if (!at_line_end(pos))
        {
            in_line = true;
            return true;
        }
        pass_line_end();
    }
    return false;
}

bool t_clipboard_cells::next_cell(std::wstring* cell)
{
    if (!in_line)
        return false;
    std::wstring quoted;
    size_t end = pos;
    first_line = line;
    if (text[pos] == k_quote && read_quoted(&quoted, &end))
    {
        cell->swap(quoted);
        // Only the text's own line ends count: with line feeds in the text,
        // a carriage return alone is a character, as in at_line_end.
        line += static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                               text.begin() + static_cast<std::ptrdiff_t>(end), line_end));
        pos = end;
    }
    else
    {
        end = pos;
        while (end < text.length() && text[end] != k_tab && !at_line_end(end))
            ++end;
        cell->assign(text, pos, end - pos);
        pos = end;
    }
    last_line = line;
    if (pos < text.length() && text[pos] == k_tab)
    {
        ++pos;
        // A tab at the end of a line adds no cell.
        if (!at_line_end(pos))
            return true;
    }
    pass_line_end();
    in_line = false;
    return true;
}
