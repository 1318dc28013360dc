/*
 * Checks a measure kept as a double whole part plus an integer numerator and denominator, from
 * reading text through arithmetic and rounding to printing. Most tests are tables whose rows give
 * an input and the exact fields or text expected, because two measures of equal value can differ
 * in form, such as 1.75 and 1 3/4. Reading has a strict verdict and a more lenient one for stored
 * sizes, and both leave the same fields behind. The printed forms are checked against each other
 * and then read back.
 */
#include "geometry/fraction.h"
#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{

// A refused text is reported but does not stop the test, and the measure comes back with whatever
// was read. Use it for texts that the strict reading accepts.
t_measure parsed(const char* text)
{
    t_measure m;
    EXPECT_TRUE(m.parse(text)) << text;
    return m;
}

std::string text_of(const t_measure& m)
{
    // to_text hands over an array the caller must free. The returned string is a copy made before
    // the pointer releases it.
    std::unique_ptr<char[]> text(m.to_text());
    return text.get();
}

// The wide twin of a UTF-8 text (characters of one to four bytes).
std::wstring wide_of(const std::string& s)
{
    std::wstring wide;
    for (size_t i = 0; i < s.size();)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone gives the length, and the bytes after it are not checked, so the
        // text must be whole, valid UTF-8. The code page texts further down are not, and must not
        // be passed here.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte, then each further byte adds six
        // bits. For the no-break space, C2 A0, the lead leaves 2, shifted to 0x80, and A0 adds
        // 0x20, which gives 0xA0.
        wchar_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // One wchar_t takes the whole code point. The table's digit beyond the basic plane,
        // U+1D7CE, needs 17 bits.
        wide.push_back(code);
        i += length;
    }
    return wide;
}

// Goes through assignment from a double, which puts the value in whole and leaves the fraction at
// 0/1.
t_measure decimal(double d)
{
    t_measure m;
    m = d;
    return m;
}

TEST(Measure, ValueTakesTheSignOfTheWholePart)
{
    // The arguments run numerator, denominator, whole, and the casts choose between the 64-bit and
    // 32-bit constructors. The fraction takes its sign from the whole part: 1/2 with -2 is -2 -
    // 0.5 = -2.5. A whole part of -0.0000005 counts as zero, so the half is added and gives
    // 0.4999995.
    const struct
    {
        const char* why;
        t_measure m;
        double value;
    } cases[] = {
        {"fraction added to a positive whole", t_measure(int64_t(3), int64_t(16), 2.0), 2.1875},
        {"fraction subtracted from a negative whole", t_measure(int64_t(1), int64_t(2), -2.0), -2.5},
        {"a whole within 1e-6 of zero adds the fraction", t_measure(int64_t(1), int64_t(2), -0.0000005),
         0.4999995},
        {"the constructor normalises", t_measure(int32_t(6), int32_t(4), 1.0), 2.5},
        {"decimal form", decimal(12.75), 12.75},
        {"from an int", t_measure(7), 7.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.m.to_double(), c.value, 1e-12) << c.why;

    // Looks at the fields, since the value 2.5 would be the same without normalising: 6/4 is 1
    // 1/2, the 1 carries into the whole part and 1/2 remains.
    const t_measure built(int32_t(6), int32_t(4), 1.0);
    EXPECT_EQ(built.numerator, 1);
    EXPECT_EQ(built.denominator, 2);
    EXPECT_EQ(built.whole, 2.0);
}

TEST(Measure, NormalizeReducesAndCarries)
{
    // The result tells whether normalize altered the fields. 5/4 carries one unit and leaves 1/4,
    // and 0/16 counts as a change because its denominator becomes 1. A denominator below 1 is
    // neither reduced nor given a positive sign.
    const struct
    {
        const char* why;
        int64_t numerator, denominator;
        bool changed;
        double whole;
        int64_t reduced_numerator, reduced_denominator;
    } cases[] = {
        {"reduced by the divisor", 2, 4, true, 0.0, 1, 2},
        {"improper fraction carries", 5, 4, true, 1.0, 1, 4},
        {"exact whole units carry to 0/1", 8, 8, true, 1.0, 0, 1},
        {"already reduced", 3, 16, false, 0.0, 3, 16},
        {"zero numerator gets denominator 1", 0, 16, true, 0.0, 0, 1},
        {"denominator below 1 is left alone", 3, -2, false, 0.0, 3, -2},
    };
    for (const auto& c : cases)
    {
        // A new measure starts with whole at 0, so the whole part expected here is purely what
        // normalize carried over.
        t_measure m;
        m.numerator = c.numerator;
        m.denominator = c.denominator;
        EXPECT_EQ(m.normalize(), c.changed) << c.why;
        EXPECT_EQ(m.whole, c.whole) << c.why;
        EXPECT_EQ(m.numerator, c.reduced_numerator) << c.why;
        EXPECT_EQ(m.denominator, c.reduced_denominator) << c.why;
    }
}

// Parse two typed values, combine them, round the fraction up and print: the
// path a typed dimension takes through the grids and the controller.
TEST(Measure, ParseArithmeticRoundPrintTable)
{
    using t_op = std::function<t_measure(const t_measure&, const t_measure&)>;
    const t_op plus = [](const t_measure& a, const t_measure& b) { return a + b; };
    const t_op minus = [](const t_measure& a, const t_measure& b) { return a - b; };
    const t_op times = [](const t_measure& a, const t_measure& b) { return a * b; };
    // This and the next operation ignore their second operand; they take it to fit the common
    // signature, and the rows fill it with "0" or a repeated value.
    const t_op half = [](const t_measure& a, const t_measure&) { return a / 2; };
    const t_op triple = [](const t_measure& a, const t_measure&) { return a * 3; };
    // The expected texts fix the form as well as the value. Halving 3 1/2 halves each part, giving
    // 1.5 and 1/4, printed "1.5 1/4". In 3 1/4 - 1 1/2 the fractions leave -1/4, so one unit is
    // borrowed from 2 to give 1 3/4. 1/3 + 1/3 is 10.67 sixteenths, which rounds up to 11/16.
    const struct
    {
        const char* why;
        const char* a;
        const char* b;
        t_op op;
        int64_t round_to;
        const char* expected;
    } cases[] = {
        {"mixed sum carries", "1 1/2", "2 3/4", plus, 16, "4 1/4"},
        {"eighths sum to a whole", "7/8", "1/8", plus, 16, "1"},
        {"difference borrows one unit", "3 1/4", "1 1/2", minus, 16, "1 3/4"},
        {"difference below one", "1 1/4", "3/4", minus, 16, "0 1/2"},
        {"decimal whole stays decimal", "2.5", "1/4", plus, 16, "2.5 1/4"},
        {"metric product is an area", "1200", "600", times, 16, "720000"},
        {"mixed product is decimal", "1 1/2", "2 1/4", times, 16, "3.375"},
        {"unreduced input is reduced by the sum", "2/4", "0", plus, 16, "0 1/2"},
        {"halving a mixed value", "3 1/2", "0", half, 16, "1.5 1/4"},
        {"thirds round up to sixteenths", "1/3", "1/3", plus, 16, "0 11/16"},
        {"times an int carries", "1 3/8", "0", triple, 16, "4 1/8"},
        {"rounding up to a whole keeps the denominator", "15/16", "0", plus, 8, "1"},
    };
    for (const auto& c : cases)
    {
        t_measure result = c.op(parsed(c.a), parsed(c.b));
        // Rounding comes after the operation, on the fraction alone. A result in decimal form such
        // as 3.375 has no fraction and passes through unchanged.
        result.round_up_to_denominator(c.round_to);
        EXPECT_EQ(text_of(result), c.expected) << c.why;
    }
}

TEST(Measure, InPlaceForms)
{
    t_measure a = parsed("1 1/2");
    // Both operands are the same object, so the operator must not read a field it has already
    // overwritten. The result also drops the fraction: 1 1/2 twice is 3 with 0/1.
    a += a;
    EXPECT_EQ(a.whole, 3.0) << "self-add gives twice the value in decimal form";
    EXPECT_EQ(a.numerator, 0);
    EXPECT_EQ(a.denominator, 1);

    t_measure b = parsed("2 3/4");
    b -= b;
    EXPECT_EQ(text_of(b), "0");
    EXPECT_EQ(b.denominator, 1);

    // 2/4 is unreduced on purpose: if *= 1 or /= 0 normalised, the numerator or denominator would
    // show it. Doubling then makes 4/4, which does carry to 1.
    t_measure c = parsed("2/4");
    c *= 1;
    EXPECT_EQ(c.numerator, 2) << "*= 1 does nothing, not even normalise";
    c /= 0;
    EXPECT_EQ(c.denominator, 4) << "/= 0 leaves the measure unchanged";
    EXPECT_EQ((c / 0).denominator, 4);
    c *= 2;
    EXPECT_EQ(text_of(c), "1");

    // The steps build on each other: 1 1/2 + 1/4 - 3/4 = 1, times 2.5 = 2.5. The plain doubles
    // then give 2.75, 1.75 and 3.5.
    t_measure d = parsed("1 1/2");
    d += parsed("1/4");
    d -= parsed("3/4");
    EXPECT_EQ(text_of(d), "1");
    d *= parsed("2.5");
    EXPECT_EQ(text_of(d), "2.5");
    d += 0.25;
    d -= 1.0;
    d *= 2.0;
    EXPECT_EQ(text_of(d), "3.5");
    // The type of the right operand decides the form of the sum. An int goes to the whole part and
    // keeps 1/2, while a double turns the result into a decimal, so changing 1 to 1.0 would change
    // the printed text.
    EXPECT_EQ(text_of(parsed("1 1/2") + 1), "2 1/2") << "adding an int keeps the fraction";
    EXPECT_EQ(text_of(parsed("1 1/2") + 0.25), "1.75") << "adding a double gives the decimal form";
    t_measure e = parsed("1 1/2");
    ++e;
    ++e;
    --e;
    EXPECT_EQ(text_of(e), "2 1/2");
}

TEST(Measure, ComparisonsUseTolerance)
{
    // near lies 9e-7 above a, within the tolerance of 1e-6, and far lies 2e-6 above it, outside.
    // Less-than holds only beyond the tolerance, so for any of these pairs == and < are never both
    // true. Such equality does not chain: 0.3 equals 0.3000009, and that equals 0.3000018, yet the
    // outer two differ by 1.8e-6.
    const t_measure a = decimal(0.3);
    const t_measure near = decimal(0.3000009);
    const t_measure far = decimal(0.300002);
    EXPECT_TRUE(a == near);
    EXPECT_TRUE(a <= near);
    EXPECT_TRUE(a >= near);
    EXPECT_FALSE(a < near);
    EXPECT_FALSE(a != near);
    EXPECT_FALSE(a == far);
    EXPECT_TRUE(a != far);
    EXPECT_TRUE(a < far);
    EXPECT_TRUE(far > a);
    EXPECT_FALSE(far <= a);
    EXPECT_TRUE(parsed("1/2") == 0.5);
    EXPECT_TRUE(parsed("0.0000005") <= 0.0) << "a value within 1e-6 of zero counts as zero";
    EXPECT_FALSE(parsed("0.0000005") < 0.0);
    // equals takes its own tolerance: the gap of 2e-6 is inside 1e-5 but outside 1e-7.
    EXPECT_TRUE(a.equals(far, 1e-5));
    EXPECT_FALSE(a.equals(far, 1e-7));
}

TEST(Measure, RoundingToADenominator)
{
    // Up and down part where the fraction falls between steps. 1/32 is half a sixteenth, so up
    // gives 1/16 and down 0/16. 15/16 is 7.5 eighths, so up gives 8/8, carried to 1 and 0/8, and
    // down gives 7/8. A fraction rounded to zero keeps the requested denominator instead of
    // falling back to 1.
    const struct
    {
        const char* why;
        const char* text;
        bool up;
        int64_t n;
        // What the call returns, which is not the same as the fields differing: 1/2 rounded up to
        // eighths is 4/8, reduced to 1/2 again, and still reports true.
        bool changed;
        int64_t numerator, denominator;
        double whole;
    } cases[] = {
        {"up: 1/32 to sixteenths", "5 1/32", true, 16, true, 1, 16, 5.0},
        {"up: a full unit carries and keeps the denominator", "15/16", true, 8, true, 0, 8, 1.0},
        {"up: already on the grid still reports a change", "1/2", true, 8, true, 1, 2, 0.0},
        {"up: no fraction reports no change", "2", true, 16, false, 0, 1, 2.0},
        {"up: same denominator reports no change", "3/16", true, 16, false, 3, 16, 0.0},
        {"down: below the first step gives 0/n", "5 1/32", false, 16, true, 0, 16, 5.0},
        {"down: 3/32 to sixteenths", "5 3/32", false, 16, true, 1, 16, 5.0},
        {"down: 15/16 to eighths", "15/16", false, 8, true, 7, 8, 0.0},
        {"a denominator below 1 rounds nothing", "1/2", true, 0, false, 1, 2, 0.0},
    };
    for (const auto& c : cases)
    {
        t_measure m = parsed(c.text);
        EXPECT_EQ(c.up ? m.round_up_to_denominator(c.n) : m.round_down_to_denominator(c.n), c.changed)
            << c.why;
        EXPECT_EQ(m.numerator, c.numerator) << c.why;
        EXPECT_EQ(m.denominator, c.denominator) << c.why;
        EXPECT_EQ(m.whole, c.whole) << c.why;
    }

    // The answer is not about the value: 1/2 equals 8/16 and still counts as off the grid of 16,
    // whereas 3/16 and a measure without a fraction do not. The call also changes its object,
    // turning 2/4 into 1/2.
    t_measure off = parsed("2/4");
    EXPECT_TRUE(off.is_off_grid(16));
    EXPECT_EQ(off.denominator, 2) << "the test normalises";
    EXPECT_FALSE(parsed("3/16").is_off_grid(16));
    EXPECT_FALSE(parsed("3").is_off_grid(16));
}

TEST(Measure, RoundingWithAHugeDenominatorEnds)
{
    // Regression: a walk over every k up to 2^31 took billions of steps.
    const int64_t n = int64_t(1) << 31;
    // 2^31 / 3 is 715827882.67, so rounding up takes 715827883. That is odd and cannot be reduced
    // against a power of two, so the denominator stays n.
    t_measure up = parsed("1/3");
    EXPECT_TRUE(up.round_up_to_denominator(n));
    const double third = 1.0 / 3.0;
    EXPECT_LE(third, static_cast<double>(up.numerator) / static_cast<double>(up.denominator));
    EXPECT_EQ(up.numerator, 715827883);
    EXPECT_EQ(up.denominator, n);

    // Rounding down takes 715827882, which is even, so one factor of two is cancelled and the
    // denominator becomes 2^30.
    t_measure down = parsed("1/3");
    EXPECT_TRUE(down.round_down_to_denominator(n));
    EXPECT_EQ(down.numerator, 715827882 / 2);
    EXPECT_EQ(down.denominator, n / 2);
}

TEST(Measure, DecimalToFraction)
{
    // The decimals are counted in steps of 1/scale, rounded, and reduced. 0.125 at scale 1000 is
    // 125/1000 = 1/8. 2.99996 at 10000 has 9999.6 steps, rounded to 10000, which is a full unit,
    // so the whole part becomes 3 and no fraction remains.
    const struct
    {
        const char* why;
        double value;
        double scale;
        double whole;
        int64_t numerator, denominator;
    } cases[] = {
        {"a half", 2.5, 10000, 2.0, 1, 2},
        {"rounding to the scale reaches the next whole", 2.99996, 10000, 3.0, 0, 1},
        {"a whole number", 4.0, 100, 4.0, 0, 1},
        {"thousandths", 0.125, 1000, 0.0, 1, 8},
        // Regression: the whole part was cut to 32 bits and overflowed.
        {"a value above 2^31", 3000000000.25, 100, 3000000000.0, 1, 4},
        {"a scale below 1 changes nothing", 2.5, 0.5, 2.5, 0, 1},
    };
    for (const auto& c : cases)
    {
        t_measure m = decimal(c.value);
        m.convert_decimal_to_fraction(c.scale);
        EXPECT_EQ(m.whole, c.whole) << c.why;
        EXPECT_EQ(m.numerator, c.numerator) << c.why;
        EXPECT_EQ(m.denominator, c.denominator) << c.why;
    }
    // The conversion is for decimals only; a measure that already has a fraction keeps it.
    t_measure mixed = parsed("1 3/16");
    mixed.convert_decimal_to_fraction(10000);
    EXPECT_EQ(mixed.numerator, 3) << "a measure with a fraction is left alone";
    EXPECT_EQ(mixed.denominator, 16);

    // The arguments are the denominator to fit and the scale. 0.0625 is 625/10000 = 1/16 and fits
    // sixteenths, while 0.3 is 3/10 and does not. A measure that already holds a fraction is
    // accepted without that check, so 1/3 passes although 3 does not divide 16.
    EXPECT_TRUE(decimal(2.5).can_convert_to_fraction(16, 10000));
    EXPECT_TRUE(decimal(2.0625).can_convert_to_fraction(16, 10000));
    EXPECT_FALSE(decimal(2.3).can_convert_to_fraction(16, 10000)) << "0.3 is no sixteenth";
    EXPECT_TRUE(decimal(2.99996).can_convert_to_fraction(16, 10000)) << "rounds to a whole";
    EXPECT_FALSE(decimal(2.5).can_convert_to_fraction(0, 10000));
    EXPECT_TRUE(parsed("1/3").can_convert_to_fraction(16, 10000)) << "already a fraction";
    EXPECT_TRUE(decimal(3000000000.5).can_convert_to_fraction(int64_t(1) << 31, 10000));
}

struct PrintCase
{
    const char* why;
    t_measure m;
    // Null means the text is not spelled out in the table; it is read back as a number instead.
    const char* expected;
};

TEST(Measure, PrintTable)
{
    // Filled field by field, with a whole part that does not fit in 32 bits beside a real
    // fraction.
    t_measure huge_mixed;
    huge_mixed.whole = 3000000000.0;
    huge_mixed.numerator = 1;
    huge_mixed.denominator = 2;
    // Values within 1e-7 of an integer print without decimals, others with up to six and no
    // trailing zeros. A fraction is printed after its whole part even when that is 0, so 3/16
    // becomes "0 3/16".
    const PrintCase cases[] = {
        {"integral", decimal(12.0), "12"},
        {"within 1e-7 of an integer", decimal(12.00000005), "12"},
        {"one decimal", decimal(12.5), "12.5"},
        {"a tenth", decimal(0.1), "0.1"},
        {"a third prints six decimals", decimal(1.0 / 3.0), "0.333333"},
        {"mixed", t_measure(int64_t(3), int64_t(16), 2.0), "2 3/16"},
        {"proper fraction keeps the zero", t_measure(int64_t(3), int64_t(16), 0.0), "0 3/16"},
        {"negative integral", decimal(-2.0), "-2"},
        // Regression: the wide form cut the whole part to 32 bits.
        {"a whole part above 2^31", huge_mixed, "3000000000 1/2"},
        {"infinity prints", decimal(INFINITY), "inf"},
        {"the largest double fits", decimal(-1e300), nullptr},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<char[]> narrow(c.m.to_text());
        std::unique_ptr<wchar_t[]> wide(c.m.to_wide_text());
        // -1e300 runs to hundreds of characters, so reading it back to the exact double is what
        // shows that nothing was cut off. The row ends here, before the fixed buffer is used.
        if (c.expected == nullptr)
        {
            EXPECT_EQ(std::strtod(narrow.get(), nullptr), -1e300) << c.why;
            continue;
        }
        // The four ways of printing must agree on the same text: the narrow and wide arrays, the
        // string object and the caller's buffer. format returns the length without the closing
        // null character.
        EXPECT_STREQ(narrow.get(), c.expected) << c.why;
        EXPECT_EQ(std::wstring(wide.get()), wide_of(c.expected)) << c.why;
        EXPECT_STREQ(c.m.to_string().text, c.expected) << c.why;
        char buffer[k_measure_text_size];
        EXPECT_EQ(c.m.format(buffer), static_cast<int>(std::strlen(c.expected))) << c.why;
    }
}

TEST(Measure, ParseTable)
{
    // stored: the verdict of parse_stored, the rule of the file readers,
    // which leaves the same fields as parse.
    const struct
    {
        const char* why;
        const char* text;
        // The strict verdict, shared by the narrow and wide forms: apart from blanks around it,
        // the text must be the number and nothing else, so "12.5mm" is false.
        bool ok;
        // Lets a unit or other words follow the number, but refuses what suggests that part of the
        // number was missed. "1200 mm" passes, and "1,200"-like splits such as "1200,5" or "1 200"
        // do not. Once a word has begun, later digits no longer matter: "1200 x 600" reads as
        // 1200.
        bool stored;
        // The fields are checked for refused texts too, and they hold what was read up to that
        // point: "1 200" leaves 1. A caller must therefore look at the verdict before using the
        // value.
        double whole;
        // Only plain spaces part the whole from the numerator; with a tab between 5 and 1/2 the
        // numerator reads as 5, leaving 5/2. Nothing is reduced, so 2/4 stays 2/4. A denominator
        // of zero never remains: 3/0 leaves 0/1.
        int64_t numerator, denominator;
    } cases[] = {
        {"blanks around a decimal", "  12.5 ", true, true, 12.5, 0, 1},
        {"a unit after the number fails but keeps what was read", "12.5mm", false, true, 12.5, 0, 1},
        {"a unit after a blank", "1200 mm", false, true, 1200.0, 0, 1},
        {"a unit after a fraction", "1/2 mm", false, true, 0.0, 1, 2},
        {"a decimal comma would lose the decimals", "1200,5", false, false, 1200.0, 0, 1},
        {"a second decimal point would lose the decimals", "1.2.5", false, false, 1.2, 0, 1},
        {"a comma after a denominator", "1/2,5", false, false, 0.0, 1, 2},
        {"a comma not followed by a digit still parts the number from digits", "1200, 5", false, false,
         1200.0, 0, 1},
        {"a comma and a word is other text", "1200, cut", false, true, 1200.0, 0, 1},
        {"a thousands blank would read as 1", "1 200", false, false, 1.0, 0, 1},
        {"a thousands blank and a decimal comma", "1 200,5", false, false, 1.0, 0, 1},
        {"digits after a blank", "1200 5", false, false, 1200.0, 0, 1},
        {"digits after a tab", "1200\t5", false, false, 1200.0, 0, 1},
        {"digits after several blanks", "1 \t 200", false, false, 1.0, 0, 1},
        {"a no-break space as the thousands blank", "1\u00A0200", false, false, 1.0, 0, 1},
        {"a narrow no-break space as the thousands blank", "1\u202F200", false, false, 1.0, 0, 1},
        {"a thousands blank before a fraction", "1 200 1/2", false, false, 1.0, 200, 2},
        {"a tab does not part the whole from the fraction", "5\t1/2", false, false, 0.0, 5, 2},
        {"digits after a blank behind the denominator", "1/2 5", false, false, 0.0, 1, 2},
        {"an apostrophe as the thousands mark", "1'200", false, false, 1.0, 0, 1},
        {"a typographic apostrophe as the thousands mark", "1\u2019200", false, false, 1.0, 0, 1},
        {"a thin space as the thousands mark", "1\u2009200", false, false, 1.0, 0, 1},
        {"a figure space as the thousands mark", "1\u2007200", false, false, 1.0, 0, 1},
        {"an en space, the first of the fixed-width spaces", "1\u2002200", false, false, 1.0, 0, 1},
        {"a hair space, the last of the fixed-width spaces", "1\u200A200", false, false, 1.0, 0, 1},
        {"feet and inches would read as the feet", "5'6\"", false, false, 5.0, 0, 1},
        {"typographic feet and inches would read as the feet", "5\u2032 6\u2033", false, false, 5.0, 0, 1},
        {"a prime as the thousands mark", "1\u2032200", false, false, 1.0, 0, 1},
        {"an ideographic space as the thousands blank", "1\u3000200", false, false, 1.0, 0, 1},
        {"a medium mathematical space as the thousands blank", "1\u205F200", false, false, 1.0, 0, 1},
        {"an ogham space mark as the thousands blank", "1\u1680200", false, false, 1.0, 0, 1},
        {"the Arabic thousands mark", "1\u066C200", false, false, 1.0, 0, 1},
        {"the Arabic decimal mark would lose the decimals", "1\u066B5", false, false, 1.0, 0, 1},
        {"a middle dot as the thousands mark", "1\u00B7200", false, false, 1.0, 0, 1},
        {"a left quotation mark as the thousands mark", "1\u2018200", false, false, 1.0, 0, 1},
        {"a grave accent as the thousands mark", "1`200", false, false, 1.0, 0, 1},
        {"an underscore as the thousands mark", "1_200", false, false, 1.0, 0, 1},
        {"a zero-width space between digit groups", "1\u200B200", false, false, 1.0, 0, 1},
        {"a zero-width no-break space between digit groups", "1\uFEFF200", false, false, 1.0, 0, 1},
        {"a modifier letter, no letter of a word, as the thousands mark", "1\u02C8200", false, false, 1.0, 0,
         1},
        {"a modifier letter apostrophe as the thousands mark", "1\u02BC200", false, false, 1.0, 0, 1},
        {"an ordinal indicator stands as a mark, not a letter", "1\u00BA200", false, false, 1.0, 0, 1},
        {"a vulgar fraction after the number would be lost", "5\u00BD", false, false, 5.0, 0, 1},
        {"a vulgar fraction of the number forms after a blank", "5 \u215B", false, false, 5.0, 0, 1},
        {"the fraction slash would read the numerator alone", "5\u20448", false, false, 5.0, 0, 1},
        {"a superscript digit after the number", "5\u00B2", false, false, 5.0, 0, 1},
        {"a subscript digit after the number", "5\u2082", false, false, 5.0, 0, 1},
        {"Arabic-Indic digits after a blank", "1 \u0662\u0660\u0660", false, false, 1.0, 0, 1},
        {"fullwidth digits after the number", "1\uFF12\uFF10\uFF10", false, false, 1.0, 0, 1},
        {"a digit beyond the basic plane", "1 \U0001D7CE", false, false, 1.0, 0, 1},
        {"a fullwidth digit behind a denominator", "1/2\uFF15", false, false, 0.0, 1, 2},
        {"a vulgar fraction behind a mixed value", "5 1/2\u00BD", false, false, 5.0, 1, 2},
        {"digits after a hyphen", "1200-600", false, false, 1200.0, 0, 1},
        {"a sign after the number is other text", "5-", false, true, 5.0, 0, 1},
        {"a second size after a word is other text", "1200 x 600", false, true, 1200.0, 0, 1},
        {"a letter of another script starts a unit word", "1200 \u043C\u043C", false, true, 1200.0, 0, 1},
        {"digits after a unit word of another script", "1200\u043C\u043C 600", false, true, 1200.0, 0, 1},
        {"a superscript after a unit word", "600 m\u00B2", false, true, 600.0, 0, 1},
        {"a micro sign starts a unit word", "1200 \u00B5m", false, true, 1200.0, 0, 1},
        {"a prime alone after the number", "12\u2032", false, true, 12.0, 0, 1},
        {"a decimal point ends the number", "1200.", true, true, 1200.0, 0, 1},
        {"feet, a blank and inches", "5' 6\"", false, false, 5.0, 0, 1},
        {"an apostrophe and digits behind the denominator", "1/2'5", false, false, 0.0, 1, 2},
        {"feet alone read the number", "12'", false, true, 12.0, 0, 1},
        {"inches as two apostrophes read the number", "12''", false, true, 12.0, 0, 1},
        {"inches alone read the number", "12\"", false, true, 12.0, 0, 1},
        {"a unit after a no-break space", "1200\u00A0mm", false, true, 1200.0, 0, 1},
        {"a unit after a thin space", "1200\u2009mm", false, true, 1200.0, 0, 1},
        {"a small value and a unit", "5 mm", false, true, 5.0, 0, 1},
        {"a fraction and a unit", "5 1/2 mm", false, true, 5.0, 1, 2},
        {"a fraction and inches", "12 1/2\"", false, true, 12.0, 1, 2},
        {"a fraction and a unit with no blank", "12 1/2in", false, true, 12.0, 1, 2},
        {"a hyphen between the whole part and the fraction would read as 5/2", "5-1/2", false, false, 0.0, 5,
         2},
        {"a decimal comma in the whole part of a fraction", "1,5 1/2", false, false, 1.0, 0, 2},
        {"a decimal comma in a large whole part of a fraction", "1200,5 1/2", false, false, 1200.0, 0, 2},
        {"a word for the whole part would read as 1/2", "x 1/2", false, false, 0.0, 0, 2},
        {"words for the whole part", "abc 1/2", false, false, 0.0, 0, 2},
        {"a sign without digits for the whole part", "- 3/4", false, false, 0.0, 0, 4},
        {"a thin space does not part the whole from the fraction", "5\u20091/2", false, false, 0.0, 5, 2},
        {"a tab after the spaces before the numerator", "5 \t1/2", false, false, 5.0, 0, 2},
        {"a tab before the spaces before the numerator", "5\t 1/2", false, false, 5.0, 0, 2},
        {"text between the numerator and the slash", "3x/4", false, false, 0.0, 3, 4},
        {"a negative mixed value", "-5 1/2", true, true, -5.0, 1, 2},
        {"a decimal whole part and a fraction, as printed", "1.5 1/2", true, true, 1.5, 1, 2},
        {"a decimal whole part with a trailing zero", "1.200 1/2", true, true, 1.2, 1, 2},
        {"an improper fraction, as printed", "0 5/2", true, true, 0.0, 5, 2},
        {"a negative numerator, as printed", "0 -1/2", true, true, 0.0, -1, 2},
        {"no number at all", "abc", false, false, 0.0, 0, 1},
        {"a sign alone", "-", false, false, 0.0, 0, 1},
        {"fraction only", "3/16", true, true, 0.0, 3, 16},
        {"mixed", "2 3/16", true, true, 2.0, 3, 16},
        {"two spaces", "2  3/16", true, true, 2.0, 3, 16},
        {"space before the slash", "2 3 /16", true, true, 2.0, 3, 16},
        {"tab and line feed are blanks", "\t2 3/16\r\n", true, true, 2.0, 3, 16},
        {"a zero denominator is refused and never stays", "3/0", false, false, 0.0, 0, 1},
        {"a zero denominator after a whole part keeps the whole part only", "5 1/0", false, false, 5.0, 0, 1},
        {"a denominator that is no number", "3/x", false, false, 0.0, 0, 1},
        {"junk after the denominator", "3/16x", false, true, 0.0, 3, 16},
        {"letters before the slash", "a/16", false, false, 0.0, 0, 16},
        {"empty numerator", "/16", true, true, 0.0, 0, 16},
        {"no normalisation", "2/4", true, true, 0.0, 2, 4},
        {"improper stays improper", "5/4", true, true, 0.0, 5, 4},
        {"negative denominator", "1/-2", true, true, 0.0, 1, -2},
        {"infinity is refused", "inf", false, false, 0.0, 0, 1},
        {"nan is refused", "nan", false, false, 0.0, 0, 1},
        {"overflow to infinity is refused", "1e999", false, false, 0.0, 0, 1},
        {"infinite whole of a mixed value is refused", "inf 1/2", false, false, 0.0, 1, 2},
        {"empty text leaves the measure", "", true, true, 99.0, 7, 9},
        {"blank text leaves the measure", "   ", true, true, 99.0, 7, 9},
    };
    for (const auto& c : cases)
    {
        for (int form : {0, 1, 2}) // narrow, wide, stored
        {
            SCOPED_TRACE(std::string(c.why) + (form == 1 ? " (wide)" : form == 2 ? " (stored)" : ""));
            // 99 and 7/9 differ from what a new measure holds. They tell a text that leaves the
            // measure alone, such as blanks, from one that resets it to 0 and 0/1.
            t_measure m;
            m.whole = 99.0;
            m.numerator = 7;
            m.denominator = 9;
            // The wide form reads the same characters as the narrow one and must reach the same
            // verdict and fields, so a rule added for one has to be added for the other.
            const bool ok = form == 0   ? m.parse(c.text)
                            : form == 1 ? m.parse(wide_of(c.text).c_str())
                                        : m.parse_stored(c.text);
            EXPECT_EQ(ok, form == 2 ? c.stored : c.ok);
            EXPECT_EQ(m.whole, c.whole);
            EXPECT_EQ(m.denominator, c.denominator);
            EXPECT_EQ(m.numerator, c.numerator);
        }
    }
    // The negative denominator is kept as typed, and the value still comes out right: 1 / -2 =
    // -0.5.
    EXPECT_NEAR(parsed("1/-2").to_double(), -0.5, 1e-12);

    // Texts from a file saved in the Windows-1252 code page, as a spreadsheet
    // on Windows saves plain text: a byte that is no part of a UTF-8
    // character stands for its character there, so the text reads as its
    // UTF-8 twin. A byte the code page leaves undefined is no character: a
    // mark, neither a digit nor a letter.
    const struct
    {
        const char* why;
        // Some texts are written as two adjacent literals because a hex escape swallows every hex
        // digit after it: B7 followed directly by 200 would be read as one oversized escape.
        const char* text;
        const char* twin; // null for a byte the code page leaves undefined
        bool stored;
        double whole;
    } code_page[] = {
        {"a vulgar one half after the number", "5\xBD", "5\u00BD", false, 5.0},
        {"a vulgar one half after a blank", "5 \xBD", "5 \u00BD", false, 5.0},
        {"a vulgar one quarter", "5\xBC", "5\u00BC", false, 5.0},
        {"a vulgar three quarters", "5\xBE", "5\u00BE", false, 5.0},
        {"a vulgar one half before a unit", "5\xBD mm", "5\u00BD mm", false, 5.0},
        {"a superscript two", "12\xB2", "12\u00B2", false, 12.0},
        {"a superscript three", "12\xB3", "12\u00B3", false, 12.0},
        {"a superscript one", "12\xB9", "12\u00B9", false, 12.0},
        {"a vulgar one half behind a denominator", "5 1/2\xBD", "5 1/2\u00BD", false, 5.0},
        {"a middle dot between digit groups",
         "1\xB7"
         "200",
         "1\u00B7200", false, 1.0},
        {"a right quotation mark of the code page's own range between digit groups",
         "1\x92"
         "200",
         "1\u2019200", false, 1.0},
        {"a no-break space before a unit", "1200\xA0mm", "1200\u00A0mm", true, 1200.0},
        {"a micro sign starts a unit word", "1200\xB5m", "1200\u00B5m", true, 1200.0},
        {"a letter of the code page's own range starts a word",
         "1200 \x8A"
         "2",
         "1200 \u01602", true, 1200.0},
        {"a small letter y with diaeresis starts a word", "1200\xFFmm", "1200\u00FFmm", true, 1200.0},
        {"a UTF-8 sequence cut short is its bytes' characters, a letter first",
         "1\xE2\x80"
         "200",
         "1\u00E2\u20AC200", true, 1.0},
        {"a whole UTF-8 character is never read byte by byte", "5\xC2\xBD", "5\u00BD", false, 5.0},
        {"undefined 0x81 between digit groups",
         "1\x81"
         "200",
         nullptr, false, 1.0},
        {"undefined 0x8D between digit groups",
         "1\x8D"
         "200",
         nullptr, false, 1.0},
        {"undefined 0x8F before a unit", "1200\x8Fmm", nullptr, true, 1200.0},
        {"undefined 0x90 before a vulgar fraction", "5\x90\xBD", nullptr, false, 5.0},
        {"undefined 0x9D between digit groups",
         "1\x9D"
         "200",
         nullptr, false, 1.0},
    };
    // A byte is taken alone only when it does not form a UTF-8 character with its neighbours. C2
    // BD is one character, the vulgar half. E2 80 followed by the digit 2 is incomplete, so E2
    // stands for a letter, which starts a word, and the digits after it no longer make the stored
    // reading fail.
    for (const auto& c : code_page)
    {
        SCOPED_TRACE(c.why);
        t_measure stored;
        EXPECT_EQ(stored.parse_stored(c.text), c.stored);
        EXPECT_EQ(stored.whole, c.whole);
        t_measure strict;
        EXPECT_FALSE(strict.parse(c.text)) << "the grid refuses every such text";
        // Being strict changes the verdict, not what is read: the whole part is the same as in the
        // stored reading.
        EXPECT_EQ(strict.whole, c.whole);
        if (c.twin == nullptr)
            continue;
        t_measure twin;
        EXPECT_EQ(twin.parse_stored(c.twin), c.stored) << "reads as its UTF-8 twin";
        EXPECT_EQ(twin.whole, stored.whole);
        EXPECT_EQ(twin.numerator, stored.numerator);
        EXPECT_EQ(twin.denominator, stored.denominator);
    }
    t_measure untouched = decimal(4.0);
    // A null text counts as empty: accepted, with the measure left as it was. The cast picks the
    // narrow overload of parse, since a bare nullptr would fit the wide one as well.
    EXPECT_TRUE(untouched.parse(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(untouched.parse_stored(nullptr));
    EXPECT_EQ(untouched.whole, 4.0);
    EXPECT_EQ(t_measure(L"2 3/16").to_double(), 2.1875);
}

// What the writers print is what the readers take: every text format
// writes reads back, strictly and as a stored size, to the fields it came
// from. The fraction form's checks must refuse none of them.
TEST(Measure, EveryPrintedTextReadsBackToItsFields)
{
    const struct
    {
        const char* why;
        // Whole parts here must survive printing. One third would come back as 0.333333 and fail
        // the exact comparison below, so new rows need values that six decimals can hold.
        double whole;
        int64_t numerator, denominator;
    } cases[] = {
        {"a decimal", 12.5, 0, 1},
        {"a negative whole number", -2.0, 0, 1},
        {"a mixed value", 2.0, 3, 16},
        {"a proper fraction", 0.0, 3, 16},
        {"a decimal whole part and a fraction", 1.5, 1, 2},
        {"a decimal whole part that prints one decimal", 1.2, 1, 2},
        {"an improper fraction", 0.0, 5, 2},
        {"a negative whole part and a fraction", -5.0, 1, 2},
        {"a negative numerator", 0.0, -1, 2},
        {"a negative denominator", 0.0, 1, -2},
        {"a whole part above 2^31", 3000000000.0, 1, 2},
        {"a whole part printed with all its digits", -1e300, 1, 4},
        {"the largest numerator", 1.0, INT64_MAX, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_measure printed;
        // The fields are set directly, because a constructor that normalises would turn 5/2 into 2
        // 1/2 and the improper form would never be printed.
        printed.whole = c.whole;
        printed.numerator = c.numerator;
        printed.denominator = c.denominator;
        const std::string text = text_of(printed);
        for (bool stored : {false, true})
        {
            t_measure read;
            EXPECT_TRUE(stored ? read.parse_stored(text.c_str()) : read.parse(text.c_str())) << text;
            EXPECT_EQ(read.whole, c.whole) << text;
            // The comparison is exact. INT64_MAX has no exact double, so a numerator read by way
            // of a double would come back changed.
            EXPECT_EQ(read.numerator, c.numerator) << text;
            EXPECT_EQ(read.denominator, c.denominator) << text;
        }
    }
}

TEST(Measure, ClassifyWideText)
{
    const struct
    {
        const wchar_t* text;
        // 0 stands for a fraction and also for an empty or absent text, 1 for a decimal, 2 for a
        // whole number. 7.0000001 counts as whole, so the test for decimals has a tolerance.
        uint8_t kind;
    } cases[] = {{L"3/16", 0},      {L"2 1/2", 0}, {L"2.5", 1}, {L"7", 2},
                 {L"7.0000001", 2}, {L"", 0},      {nullptr, 0}};
    for (const auto& c : cases)
    {
        t_measure out = decimal(5.0);
        // 9 is none of the kinds, so a call that leaves kind unset fails the check.
        uint8_t kind = 9;
        t_measure::classify_wide_text(c.text, &out, &kind);
        // The message shows the length of the text, as a wide string cannot be written readably to
        // a narrow stream. Null is shown as 0.
        EXPECT_EQ(kind, c.kind) << (c.text ? std::wstring(c.text).size() : 0);
    }
    // Starts at 5 so that the reset is visible. This differs from parse, which leaves the measure
    // untouched when the text is null.
    t_measure out = decimal(5.0);
    uint8_t kind = 9;
    t_measure::classify_wide_text(nullptr, &out, &kind);
    EXPECT_EQ(out.whole, 0.0) << "an absent text resets the measure";
}

TEST(Measure, FractionConversions)
{
    t_measure big;
    big.whole = 3000000000.0;
    big.numerator = 1;
    big.denominator = 4;
    // Regression: the whole part was cut to 32 bits.
    const t_fraction f = big.to_fraction();
    EXPECT_EQ(f.whole, 3000000000LL);
    EXPECT_EQ(f.numerator, 1);
    EXPECT_EQ(f.denominator, 4);

    // The way back is exact too, since a double holds every integer up to 2^53.
    const t_measure back(f);
    EXPECT_EQ(back.whole, 3000000000.0);
    t_measure assigned;
    // t_fraction takes the whole part first, while the t_measure constructor takes it last: (2, 3,
    // 16) here is 2 3/16.
    assigned = t_fraction(2, 3, 16);
    EXPECT_EQ(text_of(assigned), "2 3/16");
}

} // namespace
