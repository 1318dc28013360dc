/*
 * Reduces integer fractions and splits improper ones. normalize_fraction reduces through the
 * common divisor first and then carries out whole units: 22/8 becomes 11/4, which leaves 3/4 with
 * a carry of 2.
 */
#include "geometry/fraction_arithmetic.h"

int64_t greatest_common_divisor(int64_t a, int64_t b)
{
    while (b != 0)
    {
        // INT64_MIN % -1 traps; its remainder is 0 anyway.
        const int64_t r = b == -1 ? 0 : a % b;
        a = b;
        b = r;
    }
    return a;
}

void reduce_fraction(int64_t* numerator, int64_t* denominator)
{
    const int64_t g = greatest_common_divisor(*numerator, *denominator);
    // Dividing by -1 only flips signs, and INT64_MIN has no positive counterpart in 64 bits.
    if (g == 0 || (g == -1 && (*numerator == INT64_MIN || *denominator == INT64_MIN)))
        return;
    *numerator /= g;
    *denominator /= g;
}

bool normalize_fraction(int64_t* numerator, int64_t* denominator, int64_t* carry)
{
    *carry = 0;
    if (*denominator < 1)
        return false;
    const int64_t g = greatest_common_divisor(*numerator, *denominator);
    reduce_fraction(numerator, denominator);
    if (*numerator >= *denominator)
    {
        *carry = *numerator / *denominator;
        *numerator -= *carry * *denominator;
        return true;
    }
    return g > 1;
}
