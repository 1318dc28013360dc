/*
 * Implements arithmetic, comparison and rounding for a dimension kept as a double whole part plus
 * an integer fraction. Sums and differences of two measures work over the product of the
 * denominators and then normalise, while operations with a double collapse the measure through
 * to_double into decimal form. Comparisons take the same path through to_double and share one
 * tolerance. Both roundings normalise first, estimate the new numerator in floating point and then
 * correct it by single steps.
 */
#include "geometry/measure.h"

#include "geometry/fraction.h"
#include "geometry/fraction_arithmetic.h"
#include "geometry/tolerance.h"

#include <cmath>

namespace
{

constexpr double k_measure_tolerance = 1e-6;

// Beyond this magnitude a double no longer converts to a 64-bit integer safely.
constexpr double k_int64_safe = 9.0e18;

// s * numerator * other_denominator, the fraction of one operand of a sum or
// difference over the common denominator.
int64_t signed_cross(const t_measure& m, int64_t other_denominator)
{
    return sign_of(m.whole) * m.numerator * other_denominator;
}

// The common start of both roundings to a denominator n: normalises m, then
// gives the value of its fraction in *f, or false when there is nothing to
// round (no fraction, already over n, or n below 1).
bool start_rounding(t_measure* m, int64_t n, double* f)
{
    if (n < 1)
        return false;
    m->normalize();
    // The test sees the reduced denominator: 4/16 with n = 16 has become 1/4 and is still rounded,
    // which ends at 1/4 again and reports true.
    if (m->numerator == 0 || m->denominator == n || m->denominator == 0)
        return false;
    *f = static_cast<double>(m->numerator) / static_cast<double>(m->denominator);
    return true;
}

} // namespace

t_measure::t_measure() : numerator(0), denominator(1), whole(0.0) {}

t_measure::t_measure(int k) : numerator(0), denominator(1), whole(k) {}

t_measure::t_measure(int32_t numerator, int32_t denominator, double whole)
    : t_measure(static_cast<int64_t>(numerator), static_cast<int64_t>(denominator), whole)
{
}

t_measure::t_measure(int64_t numerator, int64_t denominator, double whole)
    : numerator(numerator), denominator(denominator), whole(whole)
{
    normalize();
}

// The result of parse is dropped, so a caller who must know whether the text was valid has to call
// parse itself.
t_measure::t_measure(const wchar_t* text) : t_measure()
{
    parse(text);
}

t_measure::t_measure(const t_fraction& fraction)
    : numerator(fraction.numerator), denominator(fraction.denominator),
      whole(static_cast<double>(fraction.whole))
{
}

t_measure& t_measure::operator=(double d)
{
    whole = d;
    numerator = 0;
    denominator = 1;
    return *this;
}

t_measure& t_measure::operator=(const t_fraction& fraction)
{
    *this = t_measure(fraction);
    return *this;
}

// Whole -2 with 1/4 reads as -2 - 0.25 = -2.25. The division is done in double, so a denominator
// of 0 gives an infinity or NaN instead of trapping.
double t_measure::to_double() const
{
    return whole + sign_of(whole) * static_cast<double>(numerator) / static_cast<double>(denominator);
}

bool t_measure::normalize()
{
    int64_t carry = 0;
    const bool changed = normalize_fraction(&numerator, &denominator, &carry);
    whole += static_cast<double>(carry);
    return changed;
}

t_measure t_measure::operator+(const t_measure& other) const
{
    t_measure sum;
    sum.whole = whole + other.whole;
    // 1 3/4 + 2 1/2 gives whole 3 and 3 * 2 + 1 * 4 = 10 over 8; normalising makes that 5/4 and
    // carries one unit, for 4 1/4. The products are 64-bit, so large denominators can overflow
    // them.
    sum.numerator = signed_cross(*this, other.denominator) + signed_cross(other, denominator);
    sum.denominator = denominator * other.denominator;
    sum.normalize();
    return sum;
}

t_measure& t_measure::operator+=(const t_measure& other)
{
    // The right side is a double, so the fraction moves into whole: 1 1/4 added to itself is
    // stored as 2.5 with 0/1.
    if (&other == this)
        return *this = 2.0 * to_double();
    return *this = *this + other;
}

t_measure t_measure::operator-(const t_measure& other) const
{
    t_measure difference;
    difference.whole = whole - other.whole;
    difference.numerator = signed_cross(*this, other.denominator) - signed_cross(other, denominator);
    difference.denominator = denominator * other.denominator;
    // 3 1/4 - 1 1/2 gives whole 2 and 2 - 4 = -2 over 8; borrowing one unit leaves whole 1 and
    // 6/8, which is 1 3/4.
    if (difference.numerator < 0)
    {
        difference.whole -= 1.0;
        difference.numerator += difference.denominator;
    }
    difference.normalize();
    return difference;
}

t_measure& t_measure::operator-=(const t_measure& other)
{
    if (&other == this)
        return *this = t_measure();
    return *this = *this - other;
}

t_measure t_measure::operator*(const t_measure& other) const
{
    t_measure product;
    product = to_double() * other.to_double();
    return product;
}

t_measure& t_measure::operator*=(const t_measure& other)
{
    return *this = *this * other;
}

t_measure t_measure::operator*(int k) const
{
    t_measure product(*this);
    product.whole = whole * k;
    // 1 3/4 times 3 gives whole 3 and 9/4, from which normalize carries 2 units, for 5 1/4.
    product.numerator = numerator * k;
    product.normalize();
    return product;
}

t_measure& t_measure::operator*=(int k)
{
    if (k == 1)
        return *this;
    return *this = *this * k;
}

t_measure t_measure::operator/(int k) const
{
    if (k == 0)
        return *this;
    t_measure quotient(*this);
    // Whole may stop being integral here: 5 1/2 divided by 2 is stored as 2.5 with 1/4, still 2.75
    // in value.
    quotient.whole = whole / k;
    quotient.denominator = denominator * k;
    quotient.normalize();
    return quotient;
}

t_measure& t_measure::operator/=(int k)
{
    return *this = *this / k;
}

t_measure t_measure::operator+(double d) const
{
    t_measure result;
    result = to_double() + d;
    return result;
}

t_measure t_measure::operator-(double d) const
{
    t_measure result;
    result = to_double() - d;
    return result;
}

t_measure t_measure::operator*(double d) const
{
    t_measure result;
    result = to_double() * d;
    return result;
}

t_measure& t_measure::operator+=(double d)
{
    return *this = *this + d;
}

t_measure& t_measure::operator-=(double d)
{
    return *this = *this - d;
}

t_measure& t_measure::operator*=(double d)
{
    return *this = *this * d;
}

t_measure t_measure::operator+(int k) const
{
    t_measure result(*this);
    result.whole += k;
    return result;
}

t_measure& t_measure::operator++()
{
    whole += 1.0;
    return *this;
}

t_measure& t_measure::operator--()
{
    whole -= 1.0;
    return *this;
}

// This and the other comparisons of two measures reduce other to a double and use the overloads
// below, so 1/2 equals a decimal 0.5 although the stored fields differ.
bool t_measure::operator==(const t_measure& other) const
{
    return *this == other.to_double();
}

bool t_measure::operator!=(const t_measure& other) const
{
    return *this != other.to_double();
}

bool t_measure::operator<(const t_measure& other) const
{
    return *this < other.to_double();
}

bool t_measure::operator<=(const t_measure& other) const
{
    return *this <= other.to_double();
}

bool t_measure::operator>(const t_measure& other) const
{
    return *this > other.to_double();
}

bool t_measure::operator>=(const t_measure& other) const
{
    return *this >= other.to_double();
}

// Equality within a tolerance is not transitive: 0 equals 0.0000008 and that equals 0.0000016, yet
// 0 does not equal 0.0000016.
bool t_measure::operator==(double d) const
{
    return is_equal(to_double(), d, k_measure_tolerance);
}

bool t_measure::operator!=(double d) const
{
    return !is_equal(to_double(), d, k_measure_tolerance);
}

bool t_measure::operator<(double d) const
{
    return compare_with_tolerance(to_double(), d, k_measure_tolerance) == -1;
}

bool t_measure::operator<=(double d) const
{
    return compare_with_tolerance(to_double(), d, k_measure_tolerance) < 1;
}

bool t_measure::operator>(double d) const
{
    return compare_with_tolerance(to_double(), d, k_measure_tolerance) == 1;
}

bool t_measure::operator>=(double d) const
{
    return compare_with_tolerance(to_double(), d, k_measure_tolerance) != -1;
}

bool t_measure::equals(const t_measure& other, double tolerance) const
{
    return is_equal(to_double(), other.to_double(), tolerance);
}

// With n = 8, 5/16 gives ceil(2.5) = 3 and so 3/8.
bool t_measure::round_up_to_denominator(int64_t n)
{
    double f = 0.0;
    if (!start_rounding(this, n, &f))
        return false;
    const double dn = static_cast<double>(n);
    // The smallest k >= 1 with f <= k / n, found directly instead of by a walk
    // over k (n may be 2^31); the two loops only settle floating-point rounding.
    const double start = std::ceil(f * dn);
    // Keeps the cast below within the range of int64_t, and refuses NaN as well. The measure has
    // been normalised by then even though the result is false.
    if (!(start < k_int64_safe))
        return false;
    int64_t k = start < 1.0 ? 1 : static_cast<int64_t>(start);
    while (k > 1 && f <= static_cast<double>(k - 1) / dn)
        --k;
    while (!(f <= static_cast<double>(k) / dn))
        ++k;
    numerator = k;
    denominator = n;
    // 2 15/16 with n = 8 reaches k = 8, a full unit, and becomes 3 with 0/8. Returning here skips
    // the reduction, which would turn 0/8 into 0/1.
    if (k == n)
    {
        whole += 1.0;
        numerator = 0;
        return true;
    }
    reduce_fraction(&numerator, &denominator);
    return true;
}

// With n = 8, 5/16 gives floor(2.5) = 2, and 2/8 is reduced to 1/4.
bool t_measure::round_down_to_denominator(int64_t n)
{
    double f = 0.0;
    if (!start_rounding(this, n, &f))
        return false;
    const double dn = static_cast<double>(n);
    // The largest k <= n - 1 with k / n <= f, found directly.
    const double start = std::floor(f * dn);
    if (!(start > -k_int64_safe))
        return false;
    // The cap at n - 1 keeps the fraction below one, so rounding down has no unit to carry.
    int64_t k = start > static_cast<double>(n - 1) ? n - 1 : static_cast<int64_t>(start);
    while (k < n - 1 && static_cast<double>(k + 1) / dn <= f)
        ++k;
    while (!(static_cast<double>(k) / dn <= f))
        --k;
    numerator = k;
    denominator = n;
    // A fraction rounded down to nothing stays 0/n, since reducing it would lose the denominator
    // asked for.
    if (k != 0)
        reduce_fraction(&numerator, &denominator);
    return true;
}

// Asking also changes the object: the measure is left normalised.
bool t_measure::is_off_grid(int64_t n)
{
    normalize();
    return numerator != 0 && denominator != n;
}

// With scale 1000, 12.3456 splits into 12 and floor(345.6 + 0.5) = 346 over 1000, reduced to
// 173/500. For 12.9996 the numerator reaches 1000, and normalize carries it to give 13.
void t_measure::convert_decimal_to_fraction(double scale)
{
    if (numerator != 0)
        return;
    const double v = to_double();
    // Converting a NaN or out-of-range double to an integer is undefined, so value and scale are
    // checked before the casts.
    if (!std::isfinite(v) || std::fabs(v) >= k_int64_safe || !(scale >= 1.0 && scale <= k_int64_safe))
        return;
    const int64_t t = static_cast<int64_t>(v);
    whole = static_cast<double>(t);
    numerator = static_cast<int64_t>(std::floor((v - static_cast<double>(t)) * scale + 0.5));
    denominator = static_cast<int64_t>(scale);
    normalize();
}

// With scale 10000 and count 16, 0.1875 becomes 3/16 and matches i = 3, so the answer is true. For
// 0.2 the product is 3.2, and none of 2/16, 3/16 and 4/16 is near enough.
bool t_measure::can_convert_to_fraction(int64_t count, double scale) const
{
    if (numerator != 0)
        return true;
    if (count < 1 || !std::isfinite(to_double()))
        return false;
    // Converts a copy, so the measure asked about keeps its decimal form.
    t_measure rounded(*this);
    rounded.convert_decimal_to_fraction(scale);
    const double f = static_cast<double>(rounded.numerator) / static_cast<double>(rounded.denominator);
    const double dc = static_cast<double>(count);
    // The i nearest to f * count and its neighbours are the only candidates.
    const double nearest = std::floor(f * dc + 0.5);
    for (double i = nearest - 1.0; i <= nearest + 1.0; i += 1.0)
        if (i >= 0.0 && i <= dc - 1.0 && is_equal(f, i / dc, k_measure_tolerance))
            return true;
    return false;
}

// A decimal part held in whole is lost: 12.5 with 0/1 becomes 12 with 0/1, unless
// convert_decimal_to_fraction has run before. A whole part that is not finite or too large for the
// cast becomes 0, with the fraction still copied.
t_fraction t_measure::to_fraction() const
{
    t_fraction fraction;
    fraction.numerator = numerator;
    fraction.denominator = denominator;
    fraction.whole =
        std::isfinite(whole) && std::fabs(whole) < k_int64_safe ? static_cast<int64_t>(whole) : 0;
    return fraction;
}
