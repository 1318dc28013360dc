/*
 * Checks the conversions between numbers and text in both directions: formatting into a buffer the
 * caller supplies, trimmed text returned as a new array, the decimal count for a tolerance, and
 * strict parsing. Case tables drive the formatting and parsing tests, and the row's reason is
 * printed when a check fails. The strict parsers share one templated checker, which looks at the
 * output value as well as the success flag.
 */
#include "geometry/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One row for both formatting tables. The expected text is narrow and gets widened where the wide
// formatter is compared.
struct FormatCase
{
    const char* why;
    double v;
    const char* expected;
};

// Two rules meet here: a value close enough to an integer prints as that integer, and others are
// rounded to six decimals with trailing zeros dropped. 12.0000004 is 4e-7 from 12 and prints "12",
// while 3.1415926 rounds up to "3.141593".
const FormatCase k_format_cases[] = {
    {"zero", 0.0, "0"},
    {"within 1e-6 of an integer prints no decimals", 1e-7, "0"},
    {"negative half", -2.5, "-2.5"},
    {"one decimal", 100.1, "100.1"},
    {"three decimals", 0.125, "0.125"},
    {"near an integer beyond 1e-7", 12.0000004, "12"},
    {"more than six decimals prints six", 3.1415926, "3.141593"},
    {"a third prints six decimals", 1.0 / 3.0, "0.333333"},
    {"binary value of 2.675 still shows three decimals", 2.675, "2.675"},
    {"infinity has a text", INFINITY, "inf"},
    {"negative infinity has a text", -INFINITY, "-inf"},
    {"nan has a text", NAN, "nan"},
};

TEST(NumberText, FormatNumberTable)
{
    for (const auto& c : k_format_cases)
    {
        std::unique_ptr<char[]> text(new char[k_number_text_size]);
        const int n = format_number(text.get(), c.v);
        EXPECT_STREQ(text.get(), c.expected) << c.why;
        // The returned count leaves out the terminating null, so "-2.5" must give 4.
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected))) << c.why;

        std::unique_ptr<wchar_t[]> wide(new wchar_t[k_number_text_size]);
        format_number_wide(wide.get(), c.v);
        // Widening character by character is enough because the expected texts are plain ASCII.
        EXPECT_EQ(std::wstring(wide.get()), std::wstring(c.expected, c.expected + std::strlen(c.expected)))
            << c.why;
    }
}

TEST(NumberText, HugeValuesFitTheBuffer)
{
    // Regression: "%.0lf" of 1e300 needs 301 characters, more than the 100 a
    // fixed buffer held. The buffers are exactly k_number_text_size long, so
    // the sanitizer catches any write beyond.
    for (double v : {1e300, -1e300, DBL_MAX, -DBL_MAX})
    {
        std::unique_ptr<char[]> text(new char[k_number_text_size]);
        const int n = format_number(text.get(), v);
        // 1e300 has 301 digits before the point and DBL_MAX has 309; a minus sign adds one more,
        // so the bound holds for the four values.
        EXPECT_GT(n, 300);
        EXPECT_EQ(static_cast<size_t>(n), std::strlen(text.get()));
        // Reading the text back shows that the digits are right, which the length alone would not.
        EXPECT_DOUBLE_EQ(std::strtod(text.get(), nullptr), v);

        std::unique_ptr<wchar_t[]> wide(new wchar_t[k_number_text_size]);
        EXPECT_GT(format_number_wide(wide.get(), v), 300);
    }
}

TEST(NumberText, DecimalCountEnds)
{
    EXPECT_EQ(decimal_count(12.5, 1e-6), 1u);
    EXPECT_EQ(decimal_count(0.125, 1e-6), 3u);
    EXPECT_EQ(decimal_count(1.04, 1e-6), 2u);
    // 1.04 lies 0.04 from 1, inside the tolerance of 0.05, so no decimal is needed; with 1e-6
    // above, the same value needs two.
    EXPECT_EQ(decimal_count(1.04, 0.05), 0u) << "the caller's tolerance decides";
    EXPECT_EQ(decimal_count(7.0, 0.0), 0u);
    EXPECT_EQ(decimal_count(INFINITY, 1e-6), 0u);
    EXPECT_EQ(decimal_count(NAN, 1e-6), 0u);
    // The exact count is left open; what matters is that the call returns and the result is not
    // zero.
    EXPECT_GT(decimal_count(DBL_MAX, 1e-6), 0u) << "a value that overflows to infinity still ends";
}

TEST(NumberText, TrimmedDecimalText)
{
    const FormatCase cases[] = {
        {"trailing zeros go", 2.5, "2.5"},
        {"a point left at the end goes", 3.0, "3"},
        {"negative", -0.125, "-0.125"},
        {"zeros before the point stay", 100.0, "100"},
    };
    for (const auto& c : cases)
    {
        // The function hands over a new array that the caller owns, so the unique_ptr releases it
        // with delete[].
        std::unique_ptr<char[]> text(trimmed_decimal_text(c.v));
        EXPECT_STREQ(text.get(), c.expected) << c.why;
    }
    // Regression: "%lf" of 1e300 overflowed a 50-byte text.
    std::unique_ptr<char[]> big(trimmed_decimal_text(1e300));
    EXPECT_EQ(std::strlen(big.get()), 301u);
}

// A row gives the value to expect even when ok is false, because a refused text can still leave
// the number read so far in the output.
template <class T> struct StrictParseCase
{
    const char* why;
    const char* text;
    bool ok;
    T value;
};

// Runs a strict parser over the cases, then checks that a null text is refused
// and leaves the output alone.
template <class T>
void check_strict_parser(bool (*parse)(const char*, T*), const std::vector<StrictParseCase<T>>& cases)
{
    for (const auto& c : cases)
    {
        // No row expects -99, so a parser that returns without writing its output fails the value
        // check.
        T out = -99;
        EXPECT_EQ(parse(c.text, &out), c.ok) << c.why;
        EXPECT_EQ(out, c.value) << c.why;
    }
    T untouched = -99;
    EXPECT_FALSE(parse(nullptr, &untouched));
    EXPECT_EQ(untouched, -99);
}

TEST(NumberText, ParseDoubleStrict)
{
    // The flag tells whether the whole text was used up. "3mm" yields 3.0 but fails on the unit
    // left over, whereas an empty text has nothing left over and passes as 0.
    check_strict_parser<double>(parse_double_strict,
                                {
                                    {"plain number", "12.5", true, 12.5},
                                    {"leading blank passes", " 12.5", true, 12.5},
                                    {"trailing blank fails but the value is read", "12.5 ", false, 12.5},
                                    {"empty text is zero", "", true, 0.0},
                                    {"exponent", "1e3", true, 1000.0},
                                    {"unit suffix fails", "3mm", false, 3.0},
                                    {"no number at all", "abc", false, 0.0},
                                });
}

TEST(NumberText, ParseLongStrict)
{
    // In base 10, "0x10" yields the leading 0 and fails at the x, and "42.0" yields 42 and fails
    // at the point.
    check_strict_parser<long>(parse_long_strict, {
                                                     {"plain number", "42", true, 42},
                                                     {"decimals are refused", "42.0", false, 42},
                                                     {"base 10 only", "0x10", false, 0},
                                                     {"sign", "-7", true, -7},
                                                     {"leading blank passes", "  8", true, 8},
                                                     {"trailing blank fails", "8 ", false, 8},
                                                     {"empty text is zero", "", true, 0},
                                                 });
}

} // namespace
