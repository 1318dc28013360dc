/*
 * Implements mixed-number arithmetic, comparison and text conversion on three 64-bit integers.
 * Most operations build an unreduced result and pass it to normalize, which shortens the fraction
 * and moves whole units into the whole part; adding an integer changes the whole part alone, and
 * parse stores what it reads unreduced. The arithmetic multiplies fields in 64 bits, so its
 * operands must be small enough for those products. The comparison operators share one exact
 * routine that works on wider products.
 */
#include "geometry/fraction.h"

#include "geometry/dimension_text.h"
#include "geometry/fraction_arithmetic.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace
{

constexpr size_t k_fraction_text_size = 100;

int64_t sign_of_whole(const t_fraction& f)
{
    return f.whole < 0 ? -1 : 1;
}

// 128 bits, so that cross products of 64-bit fields cannot overflow; a
// compiler extension, which -Wpedantic accepts only when marked as one.
__extension__ typedef __int128 t_wide_int;

// The improper numerator n + d w, exact in 128 bits (|d w| < 2^126).
t_wide_int improper(const t_fraction& f)
{
    return static_cast<t_wide_int>(f.numerator) + static_cast<t_wide_int>(f.denominator) * f.whole;
}

__extension__ typedef unsigned __int128 t_wide_uint;

// |x| * |d| as a 192-bit magnitude: high 128 bits and low 64 bits.
struct t_product
{
    t_wide_uint high;
    uint64_t low;
};

t_wide_uint magnitude(t_wide_int x)
{
    // Subtracting from 0 in the unsigned type also works for the most negative value, whose signed
    // negation would overflow.
    return x < 0 ? static_cast<t_wide_uint>(0) - static_cast<t_wide_uint>(x) : static_cast<t_wide_uint>(x);
}

// Long multiplication with 64-bit halves of x: each partial product fits 128 bits, and the upper
// half of the low one is carried into the high one.
t_product multiply(t_wide_uint x, uint64_t d)
{
    const t_wide_uint low_part = static_cast<t_wide_uint>(static_cast<uint64_t>(x)) * d;
    const t_wide_uint high_part = static_cast<t_wide_uint>(static_cast<uint64_t>(x >> 64)) * d;
    return {high_part + (low_part >> 64), static_cast<uint64_t>(low_part)};
}

int compare_magnitudes(const t_product& a, const t_product& b)
{
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    return 0;
}

int sign(t_wide_int x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

// d_b (n_a + d_a w_a) against d_a (n_b + d_b w_b). The improper numerators
// already take 127 bits, so the cross products are compared as signed 192-bit
// values: a 128-bit product would wrap for 19-digit fields.
int compare(const t_fraction& a, const t_fraction& b)
{
    const t_wide_int xa = improper(a);
    const t_wide_int xb = improper(b);
    // Signs are settled first, because the products below hold magnitudes only; a negative
    // denominator flips the sign of the opposite side.
    const int left_sign = sign(xa) * sign(b.denominator);
    const int right_sign = sign(xb) * sign(a.denominator);
    if (left_sign != right_sign)
        return left_sign < right_sign ? -1 : 1;
    if (left_sign == 0)
        return 0;
    // No reduction is needed for equality: 1 1/2 and 1 2/4 have improper numerators 3 and 6, and 3
    // * 4 equals 6 * 2. For two negative sides the larger magnitude is the smaller value, hence
    // the negation after this.
    const t_product left = multiply(magnitude(xa), static_cast<uint64_t>(magnitude(b.denominator)));
    const t_product right = multiply(magnitude(xb), static_cast<uint64_t>(magnitude(a.denominator)));
    const int by_magnitude = compare_magnitudes(left, right);
    return left_sign > 0 ? by_magnitude : -by_magnitude;
}

} // namespace

t_fraction::t_fraction() : numerator(0), denominator(1), whole(0) {}

t_fraction::~t_fraction()
{
    numerator = 0;
    denominator = 1;
    whole = 0;
}

t_fraction::t_fraction(int k) : numerator(0), denominator(1), whole(k) {}

t_fraction::t_fraction(int64_t whole, int64_t numerator, int64_t denominator)
    : numerator(numerator), denominator(denominator), whole(whole)
{
    normalize();
}

// The parser's verdict is dropped here; a caller that must detect malformed text has to call parse
// itself.
t_fraction::t_fraction(const wchar_t* text) : t_fraction()
{
    parse(text);
}

// The fraction is reduced in place and its whole units come back in carry, so 2 6/4 becomes 3 1/2.
bool t_fraction::normalize()
{
    int64_t carry = 0;
    const bool changed = normalize_fraction(&numerator, &denominator, &carry);
    whole += carry;
    return changed;
}

// Whole parts and fractions are added separately over the product of the denominators. 1 3/4 + 2
// 1/2 gives whole 3 and 10/8, which normalises to 4 1/4.
t_fraction t_fraction::operator+(const t_fraction& other) const
{
    t_fraction sum;
    sum.whole = whole + other.whole;
    sum.numerator = sign_of_whole(*this) * numerator * other.denominator +
                    sign_of_whole(other) * other.numerator * denominator;
    sum.denominator = denominator * other.denominator;
    sum.normalize();
    return sum;
}

t_fraction t_fraction::operator-(const t_fraction& other) const
{
    t_fraction difference;
    difference.whole = whole - other.whole;
    difference.numerator = sign_of_whole(*this) * numerator * other.denominator -
                           sign_of_whole(other) * other.numerator * denominator;
    difference.denominator = denominator * other.denominator;
    // 3 1/4 - 1 1/2 arrives as whole 2 and -2/8; borrowing one unit turns it into 1 6/8, then 1
    // 3/4.
    if (difference.numerator < 0)
    {
        difference.whole -= 1;
        difference.numerator += difference.denominator;
    }
    difference.normalize();
    return difference;
}

t_fraction& t_fraction::operator+=(const t_fraction& other)
{
    if (&other == this)
    {
        whole *= 2;
        numerator *= 2;
        normalize();
        return *this;
    }
    return *this = *this + other;
}

t_fraction& t_fraction::operator-=(const t_fraction& other)
{
    if (&other == this)
        return *this = t_fraction();
    return *this = *this - other;
}

// Both operands are turned into improper fractions first: 1 1/2 * 2 1/3 is 3 * 7 over 6, so 21/6,
// which normalises to 3 1/2.
t_fraction t_fraction::operator*(const t_fraction& other) const
{
    t_fraction product;
    product.numerator =
        (numerator + denominator * whole) * (other.numerator + other.denominator * other.whole);
    product.denominator = denominator * other.denominator;
    product.normalize();
    return product;
}

t_fraction& t_fraction::operator*=(const t_fraction& other)
{
    return *this = *this * other;
}

// Scales both parts and leaves the denominator alone, so 1 2/3 times 2 passes through 2 4/3 to 3
// 1/3.
t_fraction t_fraction::operator*(int k) const
{
    t_fraction product(*this);
    product.whole = whole * k;
    product.numerator = numerator * k;
    product.normalize();
    return product;
}

t_fraction& t_fraction::operator*=(int k)
{
    return *this = *this * k;
}

// Dividing enlarges the denominator instead of splitting the whole part: 2 1/2 by 2 becomes 5/4,
// then 1 1/4.
t_fraction t_fraction::operator/(int k) const
{
    if (k == 0)
        return *this;
    t_fraction quotient;
    quotient.numerator = numerator + denominator * whole;
    quotient.denominator = denominator * k;
    quotient.normalize();
    return quotient;
}

t_fraction& t_fraction::operator/=(int k)
{
    return *this = *this / k;
}

t_fraction t_fraction::operator+(int k) const
{
    t_fraction result(*this);
    result.whole += k;
    return result;
}

t_fraction t_fraction::operator-(int k) const
{
    t_fraction result(*this);
    result.whole -= k;
    return result;
}

t_fraction& t_fraction::operator+=(int k)
{
    whole += k;
    return *this;
}

t_fraction& t_fraction::operator-=(int k)
{
    whole -= k;
    return *this;
}

t_fraction& t_fraction::operator++()
{
    ++whole;
    return *this;
}

t_fraction& t_fraction::operator--()
{
    --whole;
    return *this;
}

// The fraction points the same way as the whole part, so whole -2 with 1/4 gives -2.25.
double t_fraction::to_double() const
{
    return static_cast<double>(sign_of_whole(*this) * numerator) / static_cast<double>(denominator) +
           static_cast<double>(whole);
}

bool t_fraction::operator==(const t_fraction& other) const
{
    return compare(*this, other) == 0;
}

bool t_fraction::operator!=(const t_fraction& other) const
{
    return compare(*this, other) != 0;
}

bool t_fraction::operator<(const t_fraction& other) const
{
    return compare(*this, other) < 0;
}

bool t_fraction::operator<=(const t_fraction& other) const
{
    return compare(*this, other) <= 0;
}

bool t_fraction::operator>(const t_fraction& other) const
{
    return compare(*this, other) > 0;
}

bool t_fraction::operator>=(const t_fraction& other) const
{
    return compare(*this, other) >= 0;
}

char* t_fraction::to_text() const
{
    // Three 64-bit numbers of at most 20 characters, the blank, the slash and the terminator fit
    // easily. n is the length of the whole part, so the fraction is written right behind it.
    char* text = new char[k_fraction_text_size];
    int n = std::snprintf(text, k_fraction_text_size, "%lld", static_cast<long long>(whole));
    if (numerator != 0)
        std::snprintf(text + n, k_fraction_text_size - n, " %lld/%lld", static_cast<long long>(numerator),
                      static_cast<long long>(denominator));
    return text;
}

wchar_t* t_fraction::to_wide_text() const
{
    wchar_t* text = new wchar_t[k_fraction_text_size];
    int n = std::swprintf(text, k_fraction_text_size, L"%lld", static_cast<long long>(whole));
    if (numerator != 0)
        std::swprintf(text + n, k_fraction_text_size - n, L" %lld/%lld", static_cast<long long>(numerator),
                      static_cast<long long>(denominator));
    return text;
}

// Null, empty or blank text succeeds and leaves the fields as they were. Other text resets them
// first, and a false result can still leave the numbers read so far. Nothing is normalised, so
// "6/4" stays 6/4.
bool t_fraction::parse(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0')
        return true;
    const std::wstring rest = strip_dimension_blanks(text);
    if (rest.empty())
        return true;
    *this = t_fraction();

    wchar_t* end = nullptr;
    const size_t slash = rest.find(L'/');
    if (slash == std::wstring::npos)
    {
        whole = std::wcstol(rest.c_str(), &end, 10);
        return *end == L'\0';
    }
    // For "2 3/16" the part below is "16" and the part above "2 3", which splits at its blank into
    // whole 2 and numerator 3.
    const std::wstring below = rest.substr(slash + 1);
    denominator = std::wcstol(below.c_str(), &end, 10);
    bool ok = *end == L'\0';

    std::wstring above = rest.substr(0, slash);
    // Without this the blank in "3 /16" would be taken for the one between whole and numerator.
    strip_trailing_dimension_blanks(&above);
    const size_t space = above.find(L' ');
    std::wstring numerator_text = above;
    if (space != std::wstring::npos)
    {
        whole = std::wcstol(above.c_str(), &end, 10);
        // The whole number must reach exactly to the separating blank, so "2x 3/16" is refused.
        ok = ok && end == above.c_str() + space;
        numerator_text = above.substr(space + 1);
    }
    numerator = std::wcstol(numerator_text.c_str(), &end, 10);
    return ok && *end == L'\0';
}
