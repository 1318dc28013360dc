/*
 * Checks a fraction held as whole part, numerator and denominator: arithmetic, comparison, text
 * output and parsing. Results are mostly compared as text, which also shows whether they were
 * normalised. The three-number constructor and the arithmetic normalise, while the parser and
 * direct assignment to the fields do not; the comparison tests use the latter to build extreme
 * values.
 */
#include "geometry/fraction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

std::string text_of(const t_fraction& f)
{
    // to_text() hands over an array that the caller must free; the string is built from it before
    // the pointer releases it.
    std::unique_ptr<char[]> text(f.to_text());
    return text.get();
}

TEST(Fraction, ArithmeticTable)
{
    // Worked through: 2 6/4 becomes 3 1/2 because 6/4 is 1 1/2, and 1 1/2 + 2 3/4 gives 3 5/4,
    // whose extra whole carries to 4 1/4.
    const struct
    {
        const char* why;
        t_fraction result;
        const char* expected;
    } cases[] = {
        {"the constructor normalises", t_fraction(2, 6, 4), "3 1/2"},
        {"sum carries", t_fraction(1, 1, 2) + t_fraction(2, 3, 4), "4 1/4"},
        {"difference borrows", t_fraction(3, 1, 4) - t_fraction(1, 1, 2), "1 3/4"},
        {"product of improper numerators", t_fraction(1, 1, 2) * t_fraction(2, 1, 4), "3 3/8"},
        {"times an int", t_fraction(1, 3, 8) * 3, "4 1/8"},
        {"divided by an int", t_fraction(3, 1, 2) / 2, "1 3/4"},
        {"division by zero changes nothing", t_fraction(3, 1, 2) / 0, "3 1/2"},
        {"plus an int changes the whole", t_fraction(1, 1, 2) + 2, "3 1/2"},
        {"minus an int changes the whole", t_fraction(1, 1, 2) - 2, "-1 1/2"},
        {"from an int", t_fraction(7), "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(c.result), c.expected) << c.why;

    t_fraction a(1, 3, 4);
    // Operand and target are the same object, so no field may be overwritten while it is still
    // needed: 1 3/4 doubled is 2 6/4, or 3 1/2.
    a += a;
    EXPECT_EQ(text_of(a), "3 1/2") << "self-add doubles whole and numerator";
    a -= a;
    EXPECT_EQ(text_of(a), "0");
    // Zero is brought to denominator 1 and does not keep an earlier one.
    EXPECT_EQ(a.denominator, 1);
    a += t_fraction(0, 1, 2);
    a -= t_fraction(0, 1, 4);
    a *= t_fraction(4);
    EXPECT_EQ(text_of(a), "1");
    // From 1 the steps give 3, 1 1/2, 2 1/2, 1 1/2, 2 1/2 and finally 0 1/2.
    a *= 3;
    a /= 2;
    ++a;
    --a;
    a += 1;
    a -= 2;
    EXPECT_EQ(text_of(a), "0 1/2");
    EXPECT_DOUBLE_EQ(t_fraction(-2, 1, 2).to_double(), -2.5)
        << "the fraction counts negative for a negative whole";
}

TEST(Fraction, ComparisonsCrossMultiply)
{
    EXPECT_TRUE(t_fraction(0, 1, 2) == t_fraction(0, 2, 4));
    EXPECT_TRUE(t_fraction(0, 1, 3) < t_fraction(0, 1, 2));
    EXPECT_TRUE(t_fraction(0, 1, 3) <= t_fraction(0, 1, 2));
    EXPECT_TRUE(t_fraction(2, 0, 1) > t_fraction(1, 7, 8));
    EXPECT_TRUE(t_fraction(2, 0, 1) >= t_fraction(2, 0, 1));
    EXPECT_TRUE(t_fraction(2, 0, 1) != t_fraction(2, 1, 64));
    // Large wholes and denominators: the cross products exceed 64 bits.
    const t_fraction big(3000000000000LL, 1, 3000000);
    const t_fraction bigger(3000000000000LL, 1, 2999999);
    EXPECT_TRUE(big < bigger);
    EXPECT_FALSE(big == bigger);
}

// Fields set as given (no normalising), so that the cross products need more
// than 128 bits.
t_fraction raw_fraction(int64_t whole, int64_t numerator, int64_t denominator)
{
    t_fraction f;
    f.whole = whole;
    f.numerator = numerator;
    f.denominator = denominator;
    return f;
}

TEST(Fraction, ComparisonsOfNineteenDigitFieldsDoNotWrap)
{
    // Both constants fit in int64_t, whose maximum is about 9.22e18. 2^62 times this denominator
    // is about 4.2e37 and fits in 128 bits, but cross-multiplying by the second denominator gives
    // about 3.7e56, which does not.
    const int64_t big_denominator = 9000000000000000000LL;
    const int64_t two_62 = 4611686018427387904LL;
    struct Case
    {
        const char* why;
        t_fraction a;
        t_fraction b;
        int expected; // sign of a - b
    };
    const std::vector<Case> cases = {
        {"2^62 over a 19-digit denominator against 1", raw_fraction(two_62, 0, big_denominator),
         raw_fraction(0, big_denominator, big_denominator), 1},
        {"-2^62 against 0, both over 19-digit denominators", raw_fraction(-two_62, 0, big_denominator),
         raw_fraction(0, 0, big_denominator), -1},
        {"the same value in two 19-digit forms",
         raw_fraction(3000000000000000000LL, 1, 4000000000000000000LL),
         raw_fraction(3000000000000000000LL, 2, 8000000000000000000LL), 0},
        {"one unit in the last place of a huge whole", raw_fraction(two_62, 1, big_denominator),
         raw_fraction(two_62, 2, big_denominator), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The comparison operators are checked against one expected sign, so they cannot disagree
        // with each other.
        EXPECT_EQ(c.expected > 0, c.a > c.b);
        EXPECT_EQ(c.expected < 0, c.a < c.b);
        EXPECT_EQ(c.expected == 0, c.a == c.b);
        EXPECT_EQ(c.expected >= 0, c.a >= c.b);
        EXPECT_EQ(c.expected > 0, c.b < c.a) << "the comparison is antisymmetric";
    }
}

TEST(Fraction, TextsAndWideParse)
{
    EXPECT_EQ(text_of(t_fraction(3000000000LL, 1, 2)), "3000000000 1/2");
    std::unique_ptr<wchar_t[]> wide(t_fraction(2, 3, 16).to_wide_text());
    EXPECT_EQ(std::wstring(wide.get()), L"2 3/16");

    // The fields are checked for refused texts too, because a failed parse still stores what it
    // could read: "2x 3/16" returns false yet leaves 2 3/16.
    const struct
    {
        const char* why;
        const wchar_t* text;
        bool ok;
        int64_t whole, numerator, denominator;
    } cases[] = {
        {"whole only", L" 7 ", true, 7, 0, 1},
        {"fraction only", L"3/16", true, 0, 3, 16},
        {"mixed", L"2 3/16", true, 2, 3, 16},
        {"two spaces", L"2  3/16", true, 2, 3, 16},
        {"a zero denominator is accepted", L"3/0", true, 0, 3, 0},
        {"decimals are refused", L"2.5", false, 2, 0, 1},
        {"junk in the whole part", L"2x 3/16", false, 2, 3, 16},
        {"junk in the denominator", L"3/1x", false, 0, 3, 1},
        {"empty text leaves the fraction", L"", true, 9, 1, 2},
    };
    for (const auto& c : cases)
    {
        // Starting from 9 1/2 tells fields that were reset, such as whole 0 for "3/16", from
        // fields left alone, as for empty text.
        t_fraction f(9, 1, 2);
        EXPECT_EQ(f.parse(c.text), c.ok) << c.why;
        EXPECT_EQ(f.whole, c.whole) << c.why;
        EXPECT_EQ(f.numerator, c.numerator) << c.why;
        EXPECT_EQ(f.denominator, c.denominator) << c.why;
    }
    EXPECT_EQ(text_of(t_fraction(L"1 5/4")), "1 5/4") << "the parser does not normalise";
}

} // namespace
