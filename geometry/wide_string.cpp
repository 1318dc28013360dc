/*
 * Implements a string that owns its wide-character buffer and swaps in a fresh one when its
 * content changes. Constructors take their buffer from text_buffer or from the number printers
 * below; modifiers pass theirs to replace, which frees the old buffer and keeps the new one. The
 * fresh buffer is finished before the old one is freed, so a source may point into the string's
 * own text. Queries only read the buffer.
 */
#include "geometry/wide_string.h"

#include "geometry/measure.h"
#include "geometry/number_text.h"
#include "geometry/text_buffer.h"

#include <cwchar>
#include <cwctype>
#include <memory>

namespace
{

// The longest value, -9223372036854775808, takes 20 characters plus the terminator.
constexpr size_t k_integer_text_size = 24;

wchar_t* new_printed_int(long long value)
{
    wchar_t buffer[k_integer_text_size];
    std::swprintf(buffer, k_integer_text_size, L"%lld", value);
    return text_buffer::new_copy(buffer);
}

wchar_t* new_printed_double(const wchar_t* format, double value)
{
    wchar_t buffer[k_number_text_size];
    // Unlike snprintf, swprintf reports a text that does not fit with a negative value, not with
    // the needed length; the result is then empty.
    if (std::swprintf(buffer, k_number_text_size, format, value) < 0)
        buffer[0] = L'\0';
    return text_buffer::new_copy(buffer);
}

const wchar_t* decimals_format(int decimals)
{
    if (decimals == 2)
        return L"%.2lf";
    if (decimals == 3)
        return L"%.3lf";
    return L"%lf";
}

const wchar_t* or_empty(const wchar_t* s)
{
    return s == nullptr ? L"" : s;
}

} // namespace

// Copying null yields a one-element buffer holding just the terminator, which keeps text non-null.
t_wide_string::t_wide_string() : text(text_buffer::new_copy<wchar_t>(nullptr)) {}

t_wide_string::t_wide_string(int value) : text(new_printed_int(value)) {}

t_wide_string::t_wide_string(long long value) : text(new_printed_int(value)) {}

// c has no terminator behind it, so the copy must be limited to one character; L'\0' gives the
// empty text.
t_wide_string::t_wide_string(wchar_t c) : text(text_buffer::new_copy_n(&c, 1)) {}

t_wide_string::t_wide_string(double value) : text(new_printed_double(L"%lf", value)) {}

t_wide_string::t_wide_string(int decimals, double value)
    : text(new_printed_double(decimals_format(decimals), value))
{
}

t_wide_string::t_wide_string(const t_wide_string& other) : text(text_buffer::new_copy(other.text)) {}

t_wide_string::t_wide_string(const wchar_t* source) : text(text_buffer::new_copy(source)) {}

// A negative n counts as 0; cast directly to size_t it would become a huge count and copy the
// whole source.
t_wide_string::t_wide_string(const wchar_t* source, int64_t n)
    : text(text_buffer::new_copy_n(source, n < 0 ? 0 : static_cast<size_t>(n)))
{
}

t_wide_string::t_wide_string(const wchar_t* a, const wchar_t* b) : text(text_buffer::new_concat(a, b)) {}

t_wide_string::t_wide_string(const wchar_t* a, const wchar_t* b, const wchar_t* c)
    : text(text_buffer::new_concat(a, b, c))
{
}

t_wide_string::t_wide_string(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d)
    : text(text_buffer::new_concat(a, b, c, d))
{
}

t_wide_string::~t_wide_string()
{
    delete[] text;
    text = nullptr;
}

t_wide_string t_wide_string::upper_case_copy(const wchar_t* source)
{
    t_wide_string result(source);
    // Rewriting in place works because towupper maps one character to one character, so the length
    // stays the same.
    for (wchar_t* p = result.text; *p != L'\0'; ++p)
        *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
    return result;
}

// Takes ownership of fresh, which must come from new[] and must not be the current text, since
// that is deleted first. Callers that derive fresh from text have to finish building it before the
// call.
void t_wide_string::replace(wchar_t* fresh)
{
    delete[] text;
    text = fresh;
}

t_wide_string& t_wide_string::operator=(const t_wide_string& other)
{
    // The test only saves a needless copy: the new buffer would be complete before the old one is
    // freed.
    if (&other != this)
        replace(text_buffer::new_copy(other.text));
    return *this;
}

t_wide_string& t_wide_string::operator=(const wchar_t* source)
{
    return assign(source);
}

t_wide_string& t_wide_string::assign(const wchar_t* source)
{
    replace(text_buffer::new_copy(source));
    return *this;
}

t_wide_string& t_wide_string::operator=(int value)
{
    replace(new_printed_int(value));
    return *this;
}

t_wide_string& t_wide_string::operator=(long long value)
{
    replace(new_printed_int(value));
    return *this;
}

t_wide_string& t_wide_string::operator=(double value)
{
    replace(new_printed_double(L"%lf", value));
    return *this;
}

t_wide_string& t_wide_string::operator=(const t_measure& measure)
{
    // The measure's text is a temporary buffer; assign copies it before unique_ptr deletes it.
    std::unique_ptr<wchar_t[]> wide(measure.to_wide_text());
    return assign(wide.get());
}

t_wide_string& t_wide_string::assign_digit(int digit)
{
    // A value outside 0 to 9 is stored as "0": 7 gives "7", 12 gives "0".
    const wchar_t c = static_cast<wchar_t>(L'0' + (digit < 0 || digit > 9 ? 0 : digit));
    replace(text_buffer::new_copy_n(&c, 1));
    return *this;
}

t_wide_string& t_wide_string::assign(int decimals, double value)
{
    replace(new_printed_double(decimals_format(decimals), value));
    return *this;
}

void t_wide_string::clear()
{
    replace(text_buffer::new_copy<wchar_t>(nullptr));
}

int64_t t_wide_string::length() const
{
    return static_cast<int64_t>(text_buffer::length_of(text));
}

bool t_wide_string::equals(const t_wide_string& other) const
{
    return compare(other.text) == 0;
}

bool t_wide_string::equals(const wchar_t* other) const
{
    return compare(other) == 0;
}

int t_wide_string::compare(const t_wide_string& other) const
{
    return compare(other.text);
}

int t_wide_string::compare(const wchar_t* other) const
{
    return std::wcscmp(or_empty(text), or_empty(other));
}

t_wide_string t_wide_string::operator+(const wchar_t* other) const
{
    t_wide_string result(*this);
    result += other;
    return result;
}

t_wide_string t_wide_string::operator+(const t_wide_string& other) const
{
    return *this + other.text;
}

t_wide_string& t_wide_string::operator+=(const t_wide_string& other)
{
    return *this += other.text;
}

t_wide_string& t_wide_string::operator+=(const wchar_t* other)
{
    // other may be this string's own text: "ab" appended to itself gives "abab".
    if (other != nullptr)
        replace(text_buffer::new_concat<wchar_t>(text, other));
    return *this;
}

bool t_wide_string::is_empty() const
{
    return text == nullptr || text[0] == L'\0';
}

int t_wide_string::char_at(int64_t i) const
{
    // length() walks the whole text, so calling this for each index takes quadratic time.
    if (i < 0 || i >= length())
        return 0;
    return static_cast<int>(text[i]);
}

int64_t t_wide_string::find_char(wchar_t c) const
{
    return text_buffer::find_char(text, c);
}

bool t_wide_string::contains_char(wchar_t c) const
{
    return find_char(c) >= 0;
}

void t_wide_string::drop_last(int64_t n)
{
    if (n <= 0)
        return;
    // For "abcde", n = 2 keeps 3 characters, "abc"; n = 9 keeps none.
    const int64_t keep = n >= length() ? 0 : length() - n;
    replace(text_buffer::new_copy_n(text, static_cast<size_t>(keep)));
}

void t_wide_string::erase(int64_t position, int64_t count)
{
    // Negative arguments must be turned away before the casts to size_t. A count past the end is
    // cut down by new_erased: erase(3, 10) on "abcde" leaves "abc".
    if (position < 0 || count <= 0 || position >= length())
        return;
    replace(text_buffer::new_erased(text, static_cast<size_t>(position), static_cast<size_t>(count)));
}

void t_wide_string::trim()
{
    replace(text_buffer::new_trimmed(text));
}

int32_t t_wide_string::line_count() const
{
    return text_buffer::line_count(text);
}

// A final line feed yields an empty last line: "a\nb\n" splits into "a", "b" and "".
int32_t t_wide_string::split_lines(wchar_t*** lines) const
{
    return text_buffer::split_lines(text, lines);
}

// lines needs room for first + line_count() pointers. The entries from first on are overwritten
// without being freed, and the caller owns the new lines.
void t_wide_string::split_lines_into(wchar_t** lines, int32_t first) const
{
    text_buffer::split_lines_into(text, lines, first);
}

void t_wide_string::quote_csv()
{
    // Quoting is not idempotent: a"b becomes "a""b", and a second call would quote that result
    // again.
    replace(text_buffer::new_csv_quoted(text));
}

void t_wide_string::quote_csv_if_needed(wchar_t separator)
{
    if (text_buffer::csv_needs_quotes(text, separator))
        quote_csv();
}
