#include "geometry/measure.h"

#include "geometry/code_point.h"
#include "geometry/dimension_text.h"
#include "geometry/string_type.h"
#include "geometry/tolerance.h"
#include "geometry/windows_1252.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>

namespace
{

// Beyond this magnitude a double no longer converts to a 64-bit integer safely.
constexpr double k_int64_safe = 9.0e18;

// The C library's number readers for narrow and wide texts.
double read_double(const char* s, char** end)
{
    return std::strtod(s, end);
}

double read_double(const wchar_t* s, wchar_t** end)
{
    return std::wcstod(s, end);
}

long long read_integer(const char* s, char** end)
{
    return std::strtoll(s, end, 10);
}

long long read_integer(const wchar_t* s, wchar_t** end)
{
    return std::wcstoll(s, end, 10);
}

// What the parser of the text form made of a text.
enum class t_measure_text
{
    whole,            // the text is a measure (or empty: the measure untouched)
    number_then_text, // a finite number starts it and other text follows ("12.5mm")
    no_number         // no finite number starts it, or digits follow it before any letter
};

template <class C> bool is_digit(C c)
{
    return c >= C('0') && c <= C('9');
}

// The next character of a narrow (UTF-8) or wide text, s not at its end:
// its code point and its length in the text's units. A byte of a narrow text
// that is not part of a UTF-8 character stands for its Windows-1252
// character, the code page a spreadsheet on Windows saves its plain text
// files in: "5" 0xBD there is "5½", "1200" 0xA0 "mm" is "1200", a no-break
// space and "mm". A byte that code page leaves undefined stays no character.
size_t next_code_point(const char* s, uint32_t* code_point)
{
    return decode_utf8_or_windows_1252(s, code_point);
}

size_t next_code_point(const wchar_t* s, uint32_t* code_point)
{
    *code_point = static_cast<uint32_t>(s[0]);
    return 1;
}

// The number text the parser read ran up to end: true when a digit of any
// script or another number character stands after it before the first
// letter. The number would lose digits there, whatever marks part them from
// it: a decimal separator ("1200,5" read with a decimal point, "1200.5" with
// a decimal comma, the Arabic U+066B), a mark between digit groups ("1 200",
// "1'200", the Arabic U+066C, an ideographic space, a prime, an underscore),
// feet and inches ("5'6\"", U+2032 and U+2033), a vulgar fraction (U+00BD
// after "5") or the fraction slash U+2044 ("5", U+2044, "8"). A letter
// starts a unit or other words, whose digits are none of the number's
// ("1200 mm", "12 1/2in", "1200 x 600"). Plain ASCII takes no table look-up.
template <class C> bool number_before_letter(const C* end)
{
    const C* s = end;
    for (;;)
    {
        const uint32_t c = static_cast<uint32_t>(static_cast<typename std::make_unsigned<C>::type>(*s));
        if (c == 0)
            return false;
        if (c < 0x80)
        {
            if (c >= '0' && c <= '9')
                return true;
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
                return false;
            ++s;
            continue;
        }
        uint32_t code_point = 0;
        s += next_code_point(s, &code_point);
        const t_code_point_kind kind = code_point_kind(code_point);
        if (kind == t_code_point_kind::number)
            return true;
        if (kind == t_code_point_kind::letter)
            return false;
    }
}

// Reads the text before a fraction's '/', its trailing blanks removed: the
// numerator alone ("3"), or the whole part, one or more spaces and the
// numerator ("5 3", the text form). Each number must run to its end, the
// whole part to the spaces and the numerator to the '/': anything else there
// would turn the text into another number ("5-1/2" read as 5/2, "1,5 1/2" as
// 1 1/2, "x 1/2" as 1/2, "1 200 1/2" as 1 200/2), and a tab or another blank
// is no separator of the text form. False for such a text; the fields read
// so far stay in m. An empty text is the numerator 0.
template <class C> bool read_above_fraction_bar(const std::basic_string<C>& above, t_measure* m)
{
    const C* numerator = above.c_str();
    if (above.find(C(' ')) != std::basic_string<C>::npos)
    {
        C* whole_end = nullptr;
        m->whole = read_double(above.c_str(), &whole_end);
        numerator = whole_end;
        while (*numerator == C(' '))
            ++numerator;
        if (whole_end == above.c_str() || numerator == whole_end)
            return false;
    }
    if (*numerator == C(0))
        return true;
    // The integer reader would skip blanks of its own before the numerator.
    if (!is_digit(*numerator) && *numerator != C('-') && *numerator != C('+'))
        return false;
    C* end = nullptr;
    m->numerator = read_integer(numerator, &end);
    return end != numerator && *end == C(0);
}

// The parser of the text form, for char and wchar_t texts. On every verdict
// but whole the fields read so far stay in m.
template <class C> t_measure_text parse_measure(const C* text, t_measure* m)
{
    if (text == nullptr || text[0] == C(0))
        return t_measure_text::whole;
    const std::basic_string<C> rest = strip_dimension_blanks(text);
    if (rest.empty())
        return t_measure_text::whole;
    *m = t_measure();

    t_measure_text verdict = t_measure_text::whole;
    const size_t slash = rest.find(C('/'));
    if (slash == std::basic_string<C>::npos)
    {
        C* end = nullptr;
        m->whole = read_double(rest.c_str(), &end);
        if (end == rest.c_str() || number_before_letter(end))
            verdict = t_measure_text::no_number;
        else if (*end != C(0))
            verdict = t_measure_text::number_then_text;
    }
    else
    {
        const std::basic_string<C> below = rest.substr(slash + 1);
        C* end = nullptr;
        m->denominator = read_integer(below.c_str(), &end);
        const C* const denominator_end = end;

        std::basic_string<C> above = rest.substr(0, slash);
        strip_trailing_dimension_blanks(&above);
        const bool above_read = read_above_fraction_bar(above, m);
        if (m->denominator == 0 || !above_read || number_before_letter(denominator_end))
            verdict = t_measure_text::no_number;
        else if (*denominator_end != C(0))
            verdict = t_measure_text::number_then_text;
        // A zero denominator never stays: it would make the measure infinite
        // wherever it is used, and a refused text is still read by some callers.
        if (m->denominator == 0)
        {
            m->numerator = 0;
            m->denominator = 1;
        }
    }
    if (!std::isfinite(m->whole))
    {
        m->whole = 0.0;
        return t_measure_text::no_number;
    }
    return verdict;
}

} // namespace

int t_measure::format(char* destination) const
{
    int n = 0;
    const bool integral = std::isfinite(whole) && std::fabs(whole) < k_int64_safe &&
                          std::fabs(whole - std::trunc(whole)) <= 1e-7;
    if (integral)
        n = std::snprintf(destination, k_measure_text_size, "%lld", static_cast<long long>(whole));
    else
        n = format_number(destination, whole);
    if (numerator != 0)
        n += std::snprintf(destination + n, k_measure_text_size - n, " %lld/%lld",
                           static_cast<long long>(numerator), static_cast<long long>(denominator));
    return n;
}

char* t_measure::to_text() const
{
    char* text = new char[k_measure_text_size];
    format(text);
    return text;
}

wchar_t* t_measure::to_wide_text() const
{
    // The text form is ASCII, so widening is a copy of each character.
    char narrow[k_measure_text_size];
    const int n = format(narrow);
    wchar_t* text = new wchar_t[k_measure_text_size];
    for (int i = 0; i <= n; ++i)
        text[i] = static_cast<wchar_t>(narrow[i]);
    return text;
}

t_string t_measure::to_string() const
{
    std::unique_ptr<char[]> text(to_text());
    return t_string(text.get());
}

bool t_measure::parse(const char* text)
{
    return parse_measure(text, this) == t_measure_text::whole;
}

bool t_measure::parse(const wchar_t* text)
{
    return parse_measure(text, this) == t_measure_text::whole;
}

bool t_measure::parse_stored(const char* text)
{
    return parse_measure(text, this) != t_measure_text::no_number;
}

void t_measure::classify_wide_text(const wchar_t* text, t_measure* out, uint8_t* kind)
{
    *out = t_measure();
    *kind = 0;
    if (text == nullptr || text[0] == L'\0')
        return;
    out->parse(text);
    if (out->numerator >= 1)
        return;
    const double nearest = std::floor(out->whole + 0.5);
    const bool whole_number = std::fabs(nearest) < k_int64_safe &&
                              is_equal(out->whole, static_cast<double>(static_cast<int64_t>(nearest)), 1e-6);
    *kind = whole_number ? 2 : 1;
}
