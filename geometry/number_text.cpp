/*
 * Turns doubles into short texts and reads typed numbers back. format_number and
 * format_number_wide share one path: a non-finite value takes a fixed word, any other is
 * multiplied by 10 until it is nearly whole, and the number of steps picks the printf format. The
 * two parsers let the C library convert and then demand that it stopped at the terminator.
 */
#include "geometry/number_text.h"

#include "geometry/tolerance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace
{

// Multiplications by 10 after which "%lf" prints the value anyway.
constexpr uint32_t k_print_decimals_limit = 7;

// Enough multiplications by 10 to push any finite double to infinity.
constexpr uint32_t k_count_limit = 400;

bool near_its_rounding(double w, double tolerance)
{
    return std::fabs(w - round_to_decimals(0, w)) <= tolerance;
}

// Decimals needed for v within tolerance, counting at most up to limit.
uint32_t count_decimals(double v, double tolerance, uint32_t limit)
{
    if (!std::isfinite(v))
        return 0;
    uint32_t c = 0;
    double w = v;
    // The tolerance applies to the scaled value, so it tightens on v with every step: 12.25 goes
    // to 122.5, then 1225, and gives 2.
    while (!near_its_rounding(w, tolerance) && c < limit)
    {
        w *= 10.0;
        ++c;
    }
    return c;
}

// Indexed by the result of count_decimals, so the entries must run from 0 to
// k_print_decimals_limit; 1/3 reaches 7 and prints as 0.333333.
const char* const k_formats[] = {"%.0lf", "%.1lf", "%.2lf", "%.3lf", "%.4lf", "%.5lf", "%.6lf", "%lf"};
const wchar_t* const k_wide_formats[] = {L"%.0lf", L"%.1lf", L"%.2lf", L"%.3lf",
                                         L"%.4lf", L"%.5lf", L"%.6lf", L"%lf"};

const char* non_finite_text(double v)
{
    if (std::isnan(v))
        return "nan";
    return v < 0.0 ? "-inf" : "inf";
}

} // namespace

int format_number(char* destination, double v)
{
    if (!std::isfinite(v))
        return std::snprintf(destination, k_number_text_size, "%s", non_finite_text(v));
    const uint32_t c = count_decimals(v, 1e-6, k_print_decimals_limit);
    return std::snprintf(destination, k_number_text_size, k_formats[c], v);
}

int format_number_wide(wchar_t* destination, double v)
{
    if (!std::isfinite(v))
        return std::swprintf(destination, k_number_text_size, L"%s", non_finite_text(v));
    const uint32_t c = count_decimals(v, 1e-6, k_print_decimals_limit);
    return std::swprintf(destination, k_number_text_size, k_wide_formats[c], v);
}

uint32_t decimal_count(double v, double tolerance)
{
    return count_decimals(v, tolerance, k_count_limit);
}

char* trimmed_decimal_text(double v)
{
    char* text = new char[k_number_text_size];
    if (!std::isfinite(v))
    {
        std::snprintf(text, k_number_text_size, "%s", non_finite_text(v));
        return text;
    }
    std::snprintf(text, k_number_text_size, "%lf", v);
    // Without a point the trailing zeros belong to the number itself. With one, "2.500000" becomes
    // "2.5", and "100.000000" becomes "100." and then "100".
    if (std::strchr(text, '.') != nullptr)
    {
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == '0')
            text[--n] = '\0';
        if (n > 0 && text[n - 1] == '.')
            text[--n] = '\0';
    }
    return text;
}

bool parse_long_strict(const char* text, long* out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    *out = std::strtol(text, &end, 10);
    // When nothing converts, end stays at text, so "abc" is refused at its 'a' while an empty text
    // passes.
    return *end == '\0';
}

bool parse_double_strict(const char* text, double* out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return *end == '\0';
}
