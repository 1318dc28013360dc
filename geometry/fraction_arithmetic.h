#ifndef ZARN_GEOMETRY_FRACTION_ARITHMETIC_H
#define ZARN_GEOMETRY_FRACTION_ARITHMETIC_H

#include <cstdint>

// Integer steps shared by the measurement and the fraction types.

// Euclid's algorithm on signed integers with the truncating remainder, from
// the pair (a, b): repeat (a, b) := (b, a % b) until b = 0; the result keeps
// the sign that the remainders leave (0 only for (0, 0)).
int64_t greatest_common_divisor(int64_t a, int64_t b);

// Divides both by their greatest common divisor (nothing when it is 0).
void reduce_fraction(int64_t* numerator, int64_t* denominator);

// Only when *denominator >= 1: reduces the fraction, then, when the numerator
// is at least the denominator, carries the whole units of the quotient out
// into *carry. Returns true when anything changed; *carry is 0 when nothing
// was carried.
bool normalize_fraction(int64_t* numerator, int64_t* denominator, int64_t* carry);

#endif
