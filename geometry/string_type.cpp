/*
 * Builds, changes and examines an owned byte text. A change of length makes a complete new buffer,
 * mostly through text_buffer, and hands it to replace, which frees the old one. That order matters
 * because the new text is often made from the old. Wide text is narrowed first and then follows
 * the same path.
 */
#include "geometry/string_type.h"

#include "geometry/number_text.h"
#include "geometry/text_buffer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>

namespace
{

// The longest value, -9223372036854775808, takes 20 characters plus the terminator.
constexpr size_t k_integer_text_size = 24;

char* new_printed_int(long long value)
{
    char buffer[k_integer_text_size];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return text_buffer::new_copy(buffer);
}

char* new_printed_double(const char* format, double value)
{
    char buffer[k_number_text_size];
    std::snprintf(buffer, sizeof buffer, format, value);
    return text_buffer::new_copy(buffer);
}

// Two and three decimals have their own formats; any other count, 4 for example, prints six
// decimals, the default of "%lf".
const char* decimals_format(int decimals)
{
    if (decimals == 2)
        return "%.2lf";
    if (decimals == 3)
        return "%.3lf";
    return "%lf";
}

// UTF-8 (under the program's LC_CTYPE) of a wide text; "" when it does not convert.
char* new_narrowed(const wchar_t* source)
{
    if (source == nullptr)
        return text_buffer::new_copy<char>(nullptr);
    // A UTF-8 character takes at most 4 bytes, so three wide characters get 13 bytes with the
    // terminator.
    const size_t size = 4 * std::wcslen(source) + 1;
    char* out = new char[size];
    const size_t written = std::wcstombs(out, source, size);
    // On failure wcstombs may have written part of the text, so the buffer is emptied. A count
    // equal to size would mean there was no room for the terminator.
    if (written == static_cast<size_t>(-1) || written >= size)
        out[0] = '\0';
    return out;
}

const char* or_empty(const char* s)
{
    return s == nullptr ? "" : s;
}

} // namespace

t_string::t_string() : text(text_buffer::new_copy<char>(nullptr)) {}

t_string::t_string(int value) : text(new_printed_int(value)) {}

t_string::t_string(long long value) : text(new_printed_int(value)) {}

t_string::t_string(char c) : text(text_buffer::new_copy_n(&c, 1)) {}

t_string::t_string(double value) : text(new_printed_double("%lf", value)) {}

t_string::t_string(int decimals, double value) : text(new_printed_double(decimals_format(decimals), value)) {}

t_string::t_string(const t_string& other) : text(text_buffer::new_copy(other.text)) {}

t_string::t_string(const char* source) : text(text_buffer::new_copy(source)) {}

// A negative n is taken as 0, since the cast to size_t would turn it into a huge length.
t_string::t_string(const char* source, int64_t n)
    : text(text_buffer::new_copy_n(source, n < 0 ? 0 : static_cast<size_t>(n)))
{
}

t_string::t_string(const char* a, const char* b) : text(text_buffer::new_concat(a, b)) {}

t_string::t_string(const char* a, const char* b, const char* c) : text(text_buffer::new_concat(a, b, c)) {}

t_string::t_string(const char* a, const char* b, const char* c, const char* d)
    : text(text_buffer::new_concat(a, b, c, d))
{
}

t_string::t_string(const wchar_t* source) : text(new_narrowed(source)) {}

t_string::~t_string()
{
    delete[] text;
    text = nullptr;
}

t_string t_string::upper_case_copy(const char* source)
{
    t_string result(source);
    // Bytes of multi-byte characters can be negative as char, which toupper does not accept, hence
    // the cast to unsigned char. The length stays the same, so the copy is edited in place.
    for (char* p = result.text; *p != '\0'; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return result;
}

// Callers finish building fresh from the old text before this frees it. Passing text itself would
// leave a dangling pointer.
void t_string::replace(char* fresh)
{
    delete[] text;
    text = fresh;
}

t_string& t_string::operator=(const t_string& other)
{
    if (&other != this)
        assign(other.text);
    return *this;
}

t_string& t_string::operator=(const char* source)
{
    return assign(source);
}

t_string& t_string::assign(const char* source)
{
    const size_t n = text_buffer::length_of(source);
    // With equal lengths the terminator is already in place, so only the n bytes move: "abc" over
    // "xyz" keeps the buffer, "abcd" needs a new one. memmove allows for overlap.
    if (text != nullptr && text_buffer::length_of(text) == n)
    {
        // The buffer has the length already (source may lie in it).
        if (n > 0)
            std::memmove(text, source, n);
        return *this;
    }
    // The copy is made before the old buffer is freed, so source may point into this text, as in s
    // = s.text + 1.
    replace(text_buffer::new_copy_n(source, n));
    return *this;
}

t_string& t_string::operator=(const wchar_t* source)
{
    replace(new_narrowed(source));
    return *this;
}

t_string& t_string::operator=(int value)
{
    replace(new_printed_int(value));
    return *this;
}

t_string& t_string::operator=(long long value)
{
    replace(new_printed_int(value));
    return *this;
}

t_string& t_string::operator=(double value)
{
    replace(new_printed_double("%lf", value));
    return *this;
}

t_string& t_string::assign_digit(int digit)
{
    // Values outside 0 to 9 become '0': 7 gives '7', 12 gives '0'.
    const char c = static_cast<char>('0' + (digit < 0 || digit > 9 ? 0 : digit));
    replace(text_buffer::new_copy_n(&c, 1));
    return *this;
}

t_string& t_string::assign(int decimals, double value)
{
    replace(new_printed_double(decimals_format(decimals), value));
    return *this;
}

void t_string::clear()
{
    // Allocates an empty text rather than storing null, because users read text directly.
    replace(text_buffer::new_copy<char>(nullptr));
}

void t_string::swap(t_string& other)
{
    char* const mine = text;
    text = other.text;
    other.text = mine;
}

int64_t t_string::length() const
{
    return static_cast<int64_t>(text_buffer::length_of(text));
}

bool t_string::equals_nocase(const t_string& other) const
{
    return equals_nocase(other.text);
}

bool t_string::equals_nocase(const char* other) const
{
    const char* const a = or_empty(text);
    const char* const b = or_empty(other);
    // An empty text equals only an empty one: no comparison needed.
    if (a[0] == '\0' || b[0] == '\0')
        return a[0] == b[0];
    return strcasecmp(a, b) == 0;
}

int t_string::compare_nocase(const t_string& other) const
{
    return compare_nocase(other.text);
}

int t_string::compare_nocase(const char* other) const
{
    // strcasecmp must not get a null pointer, so null is replaced by "".
    return strcasecmp(or_empty(text), or_empty(other));
}

t_string t_string::operator+(const char* other) const
{
    t_string result(*this);
    result += other;
    return result;
}

t_string t_string::operator+(const t_string& other) const
{
    return *this + other.text;
}

t_string t_string::operator+(const wchar_t* other) const
{
    // The temporary lives until the end of the full expression, so its text stays valid while it
    // is appended.
    return *this + t_string(other).text;
}

t_string& t_string::operator+=(const t_string& other)
{
    return *this += other.text;
}

t_string& t_string::operator+=(const char* other)
{
    if (other != nullptr)
        replace(text_buffer::new_concat<char>(text, other));
    return *this;
}

t_string& t_string::operator+=(const wchar_t* other)
{
    if (other != nullptr)
        *this += t_string(other).text;
    return *this;
}

bool t_string::is_empty() const
{
    return text == nullptr || text[0] == '\0';
}

int t_string::char_at(int64_t i) const
{
    if (i < 0 || i >= length())
        return 0;
    // Bytes from 0x80 up come out negative whatever the sign of plain char: 0xC3 gives -61.
    return static_cast<signed char>(text[i]);
}

int64_t t_string::find_char(char c) const
{
    return text_buffer::find_char(text, c);
}

bool t_string::contains_char(char c) const
{
    return find_char(c) >= 0;
}

void t_string::drop_last(int64_t n)
{
    if (n <= 0)
        return;
    // Counts bytes, so a cut can fall inside a multi-byte character. From length 5, n = 2 keeps 3
    // and n = 9 keeps none.
    const int64_t keep = n >= length() ? 0 : length() - n;
    replace(text_buffer::new_copy_n(text, static_cast<size_t>(keep)));
}

void t_string::erase(int64_t position, int64_t count)
{
    if (position < 0 || count <= 0 || position >= length())
        return;
    // The test above leaves both numbers positive or zero, so the casts keep their values.
    replace(text_buffer::new_erased(text, static_cast<size_t>(position), static_cast<size_t>(count)));
}

void t_string::trim()
{
    replace(text_buffer::new_trimmed(text));
}

int32_t t_string::line_count() const
{
    return text_buffer::line_count(text);
}

int32_t t_string::split_lines(char*** lines) const
{
    return text_buffer::split_lines(text, lines);
}

// The caller's array needs room for first + line_count() entries: three lines with first = 2 fill
// slots 2 to 4.
void t_string::split_lines_into(char** lines, int32_t first) const
{
    text_buffer::split_lines_into(text, lines, first);
}

void t_string::quote_csv()
{
    replace(text_buffer::new_csv_quoted(text));
}

void t_string::quote_csv_if_needed(char separator)
{
    // The test looks at the raw text, and quoting is not idempotent: a cell already quoted
    // contains quotes and would be quoted again. Call this once per cell, just before output.
    if (text_buffer::csv_needs_quotes(text, separator))
        quote_csv();
}
