/*
 * Pins down the numeric helpers that compare, clamp, round and print doubles, mainly through
 * tables whose why text labels a failing row. Exact comparison is used where the result has to be
 * exact, and a margin of 1e-12 where a decimal such as 3.14 has no exact binary form. The tests
 * share no state, so their order doesn't matter.
 */
#include "geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{

struct CompareCase
{
    const char* why;
    double a, b, eps;
    // -1 when a lies below b, 1 when it lies above, 0 when they differ by no more than the
    // tolerance allows.
    int32_t expected;
};

TEST(Tolerance, CompareWithToleranceTable)
{
    // 1.0 and 1.0000005 differ by 5e-7, inside 1e-6, while 1.000002 is 2e-6 away and is ordered.
    // nextafter gives the neighbouring double, the smallest step a zero tolerance must still
    // notice.
    const CompareCase cases[] = {
        {"within tolerance counts as equal", 1.0, 1.0000005, 1e-6, 0},
        {"below beyond tolerance", 1.0, 1.000002, 1e-6, -1},
        {"above beyond tolerance", 1.000002, 1.0, 1e-6, 1},
        {"zero tolerance: exactly equal", 2.5, 2.5, 0.0, 0},
        {"zero tolerance: tiny difference is ordered", 2.5, std::nextafter(2.5, 3.0), 0.0, -1},
        {"negative values", -3.0, -2.0, 1e-6, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(compare_with_tolerance(c.a, c.b, c.eps), c.expected) << c.why;
        // Runs on the same rows, so equality can't drift apart from a comparison result of 0.
        EXPECT_EQ(is_equal(c.a, c.b, c.eps), c.expected == 0) << c.why;
    }
}

TEST(Tolerance, MinMax)
{
    EXPECT_EQ(min_of(1.0, 2.0), 1.0);
    EXPECT_EQ(min_of(2.0, 1.0), 1.0);
    EXPECT_EQ(max_of(1.0, 2.0), 2.0);
    EXPECT_EQ(max_of(-1.0, -2.0), -1.0);
}

TEST(Tolerance, ClampedInverseTrigonometry)
{
    EXPECT_DOUBLE_EQ(clamped_acos(1.0000001, 1e-6), 0.0);
    EXPECT_DOUBLE_EQ(clamped_acos(-1.0000001, 1e-6), k_pi);
    // Even with no tolerance a value far outside [-1, 1] is clamped; std::acos would give NaN
    // here.
    EXPECT_DOUBLE_EQ(clamped_acos(5.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(clamped_acos(0.5, 1e-6), std::acos(0.5));
    EXPECT_DOUBLE_EQ(clamped_asin(-1.0000001, 1e-6), -k_half_pi);
    // The value is pulled to 1 although it is a valid input; the unclamped angle would be about
    // 0.001 smaller.
    EXPECT_DOUBLE_EQ(clamped_asin(0.9999995, 1e-6), k_half_pi) << "within tolerance of 1";
    EXPECT_DOUBLE_EQ(clamped_asin(0.5, 1e-6), std::asin(0.5));
    EXPECT_FALSE(std::isnan(clamped_asin(-7.0, 0.0)));
}

TEST(Tolerance, SafeSqrt)
{
    EXPECT_EQ(safe_sqrt(-4.0, 1e-6), 0.0);
    // The plain root would be about 0.000316, so the tolerance applies to the argument and not to
    // the root.
    EXPECT_EQ(safe_sqrt(1e-7, 1e-6), 0.0) << "within tolerance of zero";
    EXPECT_DOUBLE_EQ(safe_sqrt(16.0, 1e-6), 4.0);
}

struct RoundCase
{
    const char* why;
    int32_t n;
    double x;
    double expected;
};

TEST(Tolerance, RoundAndTruncateToDecimals)
{
    // 1.25 is exact in binary, so 1.25 * 10 = 12.5 is a true half and becomes 13, then 1.3.
    const RoundCase rounds[] = {
        {"half goes away from zero", 1, 1.25, 1.3},
        {"negative half goes away from zero", 1, -1.25, -1.3},
        {"zero decimals", 0, 2.5, 3.0},
        {"large n is accepted", 12, 1.5, 1.5},
    };
    for (const auto& c : rounds)
        EXPECT_NEAR(round_to_decimals(c.n, c.x), c.expected, 1e-12) << c.why;

    // No decimal correction: 2.675 is stored just below 2.675, but 2.675 * 1000
    // rounds to exactly 2675.0 in doubles, so the half goes up.
    EXPECT_NEAR(round_to_decimals(2, 2.675), 2.68, 1e-12);

    const RoundCase truncs[] = {
        {"cut toward zero", 2, 3.14159, 3.14},
        {"negative cut toward zero", 0, -2.7, -2.0},
        {"n beyond the table leaves x", 12, 3.14159, 3.14159},
        {"negative n leaves x", -1, 3.14159, 3.14159},
        {"n = 9 uses the last table entry", 9, 0.1234567891234, 0.123456789},
    };
    for (const auto& c : truncs)
        EXPECT_NEAR(truncate_to_decimals(c.n, c.x), c.expected, 1e-12) << c.why;
}

TEST(Tolerance, ScaledCeil)
{
    EXPECT_EQ(scaled_ceil(0, 2.0), 2);
    EXPECT_EQ(scaled_ceil(0, 2.0 + 1e-11), 2) << "an excess of at most 1e-10 is ignored";
    EXPECT_EQ(scaled_ceil(0, 2.001), 3);
    // The result stays scaled: 1.234 * 100 = 123.4 goes up to 124 and isn't divided back.
    EXPECT_EQ(scaled_ceil(2, 1.234), 124);
    EXPECT_EQ(scaled_ceil(0, -2.5), -2) << "the cut toward zero is the ceiling of a negative value";
}

TEST(Tolerance, RoundToIntAndSign)
{
    // Halves go up here, -2.5 to -2 and 2.5 to 3, unlike round_to_decimals, which takes them away
    // from zero.
    EXPECT_EQ(round_to_int(-2.5), -2);
    EXPECT_EQ(round_to_int(-0.5), 0);
    EXPECT_EQ(round_to_int(2.5), 3);
    EXPECT_EQ(round_to_int(-2.6), -3);
    // A negative value this close to zero counts as positive, and zero itself gives 1, not 0.
    EXPECT_EQ(sign_of(-0.0000005), 1);
    EXPECT_EQ(sign_of(-0.001), -1);
    EXPECT_EQ(sign_of(0.0), 1);
    EXPECT_EQ(sign_of(7.0), 1);
}

TEST(Tolerance, DoubleToNewStringFitsEveryValue)
{
    struct Case
    {
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {1.5, "1.500000"},
        {-2.0, "-2.000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases)
    {
        // The caller owns the returned buffer; unique_ptr<char[]> releases it with delete[].
        std::unique_ptr<char[]> text(double_to_new_string(c.x));
        EXPECT_STREQ(text.get(), c.expected);
    }
    // Regression: the largest double's "%lf" text has more than 300 characters.
    std::unique_ptr<char[]> big(double_to_new_string(-std::numeric_limits<double>::max()));
    EXPECT_GT(std::strlen(big.get()), 300u);
    // The last seven characters show that the text wasn't cut off at the end.
    EXPECT_EQ(std::string(big.get()).substr(std::strlen(big.get()) - 7), ".000000");
}

} // namespace
