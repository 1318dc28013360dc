#ifndef ZARN_GEOMETRY_TEXT_BUFFER_H
#define ZARN_GEOMETRY_TEXT_BUFFER_H

#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cwctype>
#include <string>

// Operations on owned NUL-terminated buffers of char or wchar_t, shared by
// t_string and t_wide_string. Every function that returns a buffer returns a
// new one of exactly the needed length plus the terminator; the caller owns it
// (delete[]). A null source reads as the empty text.
namespace text_buffer
{

template <class C> size_t length_of(const C* s)
{
    return s == nullptr ? 0 : std::char_traits<C>::length(s);
}

inline bool is_space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline bool is_space(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// The first n characters of s (fewer when s is shorter).
template <class C> C* new_copy_n(const C* s, size_t n)
{
    size_t available = 0;
    while (available < n && s != nullptr && s[available] != C(0))
        ++available;
    C* out = new C[available + 1];
    for (size_t i = 0; i < available; ++i)
        out[i] = s[i];
    out[available] = C(0);
    return out;
}

template <class C> C* new_copy(const C* s)
{
    return new_copy_n(s, length_of(s));
}

// The concatenation of the pieces; null pieces are skipped.
template <class C> C* new_concat(const C* a, const C* b, const C* c = nullptr, const C* d = nullptr)
{
    const C* pieces[] = {a, b, c, d};
    size_t total = 0;
    for (const C* p : pieces)
        total += length_of(p);
    C* out = new C[total + 1];
    size_t at = 0;
    for (const C* p : pieces)
        for (size_t i = 0, n = length_of(p); i < n; ++i)
            out[at++] = p[i];
    out[at] = C(0);
    return out;
}

// Position of the first c, -1 when there is none.
template <class C> int64_t find_char(const C* s, C c)
{
    for (size_t i = 0, n = length_of(s); i < n; ++i)
        if (s[i] == c)
            return static_cast<int64_t>(i);
    return -1;
}

// s without its count characters from position on.
template <class C> C* new_erased(const C* s, size_t position, size_t count)
{
    const size_t n = length_of(s);
    if (position >= n || count == 0)
        return new_copy(s);
    const size_t cut = count > n - position ? n - position : count;
    C* out = new C[n - cut + 1];
    size_t at = 0;
    for (size_t i = 0; i < n; ++i)
        if (i < position || i >= position + cut)
            out[at++] = s[i];
    out[at] = C(0);
    return out;
}

// s without leading and trailing white space.
template <class C> C* new_trimmed(const C* s)
{
    size_t begin = 0;
    size_t end = length_of(s);
    while (begin < end && is_space(s[begin]))
        ++begin;
    while (end > begin && is_space(s[end - 1]))
        --end;
    return new_copy_n(s + begin, end - begin);
}

// 0 for an empty text, else 1 + the number of line feeds.
template <class C> int32_t line_count(const C* s)
{
    const size_t n = length_of(s);
    if (n == 0)
        return 0;
    int32_t lines = 1;
    for (size_t i = 0; i < n; ++i)
        if (s[i] == C('\n'))
            ++lines;
    return lines;
}

// Writes the line_count(s) lines of s, without their line feeds, as new
// buffers into lines[first], lines[first + 1], ...
template <class C> void split_lines_into(const C* s, C** lines, int32_t first)
{
    const int32_t count = line_count(s);
    size_t start = 0;
    for (int32_t line = 0; line < count; ++line)
    {
        size_t end = start;
        while (s[end] != C(0) && s[end] != C('\n'))
            ++end;
        lines[first + line] = new_copy_n(s + start, end - start);
        start = end + 1;
    }
}

// *lines := a new array of the lines (null for an empty text); returns the count.
template <class C> int32_t split_lines(const C* s, C*** lines)
{
    const int32_t count = line_count(s);
    if (count == 0)
    {
        *lines = nullptr;
        return 0;
    }
    *lines = new C*[count];
    split_lines_into(s, *lines, 0);
    return count;
}

// s in double quotes with every double quote doubled.
template <class C> C* new_csv_quoted(const C* s)
{
    const size_t n = length_of(s);
    C* out = new C[2 * n + 3];
    size_t at = 0;
    out[at++] = C('"');
    for (size_t i = 0; i < n; ++i)
    {
        if (s[i] == C('"'))
            out[at++] = C('"');
        out[at++] = s[i];
    }
    out[at++] = C('"');
    out[at] = C(0);
    return out;
}

// A CSV cell needs quotes when it holds a line feed, a carriage return, the
// separator or a double quote; an empty cell and one starting with '0' stay.
template <class C> bool csv_needs_quotes(const C* s, C separator)
{
    if (s == nullptr || s[0] == C(0) || s[0] == C('0'))
        return false;
    for (const C* p = s; *p != C(0); ++p)
        if (*p == C('\n') || *p == C('\r') || *p == separator || *p == C('"'))
            return true;
    return false;
}

} // namespace text_buffer

#endif
