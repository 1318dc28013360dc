#ifndef ZARN_GEOMETRY_MEASURE_H
#define ZARN_GEOMETRY_MEASURE_H

#include "geometry/number_text.h"

#include <cstddef>
#include <cstdint>

struct t_fraction;
struct t_string;

// Characters the text form of a measure may need: the whole part as a number
// text, a space, two 64-bit integers and a '/'.
constexpr size_t k_measure_text_size = k_number_text_size + 48;

// t_measure: every dimension a user sees or types. Value = whole + s *
// numerator / denominator, with s = sign_of(whole): a whole part below -1e-6
// subtracts the fraction, any other adds it. Decimal form: fraction 0/1, the
// value in whole. Mixed form: integral whole and a reduced proper fraction.
// A plain value: owns nothing, copies bytewise, allocates nothing except in
// the text functions that say so. All comparisons use the tolerance 1e-6.
struct t_measure
{
    int64_t numerator;
    int64_t denominator;
    double whole;

    t_measure();
    t_measure(int k);
    // A double becomes a measure by assignment only (decimal form).
    t_measure(double) = delete;
    // Stores the three values, then normalises.
    t_measure(int32_t numerator, int32_t denominator, double whole);
    t_measure(int64_t numerator, int64_t denominator, double whole);
    // 0.0 + 0/1, then the wide parser.
    explicit t_measure(const wchar_t* text);
    // Numerator and denominator as they are, the whole part as a double.
    t_measure(const t_fraction& fraction);

    t_measure& operator=(double d);
    t_measure& operator=(const t_fraction& fraction);

    double to_double() const;
    // Reduces the fraction and carries whole units out of an improper one, only
    // when denominator >= 1. True when anything changed.
    bool normalize();

    // Exact sums and differences of the fractions (a difference borrows one
    // unit for a negative numerator), normalised. a += a gives 2 * value in
    // decimal form, a -= a gives 0 + 0/1.
    t_measure operator+(const t_measure& other) const;
    t_measure& operator+=(const t_measure& other);
    t_measure operator-(const t_measure& other) const;
    t_measure& operator-=(const t_measure& other);
    // The product of the two values in decimal form (an area).
    t_measure operator*(const t_measure& other) const;
    t_measure& operator*=(const t_measure& other);
    // Whole and numerator times k, normalised; *= 1 does nothing.
    t_measure operator*(int k) const;
    t_measure& operator*=(int k);
    // Whole / k as a double and denominator * k, normalised; k = 0 leaves the
    // measure unchanged.
    t_measure operator/(int k) const;
    t_measure& operator/=(int k);
    // Decimal results: to_double() combined with d, fraction 0/1.
    t_measure operator+(double d) const;
    t_measure operator-(double d) const;
    t_measure operator*(double d) const;
    t_measure& operator+=(double d);
    t_measure& operator-=(double d);
    t_measure& operator*=(double d);
    // Whole + k, fraction kept.
    t_measure operator+(int k) const;
    t_measure& operator++();
    t_measure& operator--();

    bool operator==(const t_measure& other) const;
    bool operator!=(const t_measure& other) const;
    bool operator<(const t_measure& other) const;
    bool operator<=(const t_measure& other) const;
    bool operator>(const t_measure& other) const;
    bool operator>=(const t_measure& other) const;
    bool operator==(double d) const;
    bool operator!=(double d) const;
    bool operator<(double d) const;
    bool operator<=(double d) const;
    bool operator>(double d) const;
    bool operator>=(double d) const;
    // Equality within the caller's tolerance.
    bool equals(const t_measure& other, double tolerance) const;

    // Rounds the fraction up (or down) to a multiple of 1/n (n >= 1), after
    // normalising; whole units carried by rounding up keep the denominator n.
    // False, and nothing rounded, when the fraction is 0 or already has the
    // denominator n; true otherwise, even when the value did not change.
    bool round_up_to_denominator(int64_t n);
    bool round_down_to_denominator(int64_t n);
    // Normalises, then true when the fraction is not 0 and its denominator not n.
    bool is_off_grid(int64_t n);

    // A decimal value becomes whole + a fraction over scale (a power of ten),
    // rounded to the nearest 1/scale and normalised. Nothing for a measure that
    // has a fraction, a non-finite value or a scale outside [1, 9e18].
    void convert_decimal_to_fraction(double scale);
    // True when the value has a fraction, or its decimal part, rounded to
    // 1/scale, is i/count within 1e-6 for some 0 <= i < count.
    bool can_convert_to_fraction(int64_t count, double scale) const;
    // Parses text into *out (0 + 0/1 for a null or empty text) and sets *kind:
    // 0 a fraction (or an empty text), 1 a decimal, 2 a whole number.
    static void classify_wide_text(const wchar_t* text, t_measure* out, uint8_t* kind);

    // The text form: the whole part ("%lld" within 1e-7 of an integer, else
    // format_number), then " numerator/denominator" when the numerator is not
    // 0, e.g. "12.5", "12 3/16", "0 3/16". ASCII only.
    // format writes into a buffer of at least k_measure_text_size characters
    // and returns the length written.
    int format(char* destination) const;
    // New buffers of k_measure_text_size characters; the caller frees them with delete[].
    char* to_text() const;
    wchar_t* to_wide_text() const;
    t_string to_string() const;

    // Reads a typed or stored dimension: "12.5", "3/16", "2 3/16". Blanks
    // around the text are ignored; an empty or blank text is accepted and
    // leaves the measure untouched. Otherwise the measure is reset and filled;
    // on failure the fields read so far stay. The fraction is not normalised.
    // Texts that read as infinite or NaN are refused with the whole part 0; a
    // zero denominator is refused with the fraction 0/1.
    bool parse(const char* text);
    bool parse(const wchar_t* text);
    // The rule of every reader of a size, trim or grinding held in a file:
    // the text as parse reads it, or the number it starts with when other
    // text follows ("1200mm", "1200 mm" and "5 mm" read 1200 and 5, as such
    // files have always been read). False only when no finite number starts
    // the text: none at all ("abc"), a zero denominator, a non-finite value,
    // or a number after which a digit of any script or another number
    // character (a vulgar fraction, a superscript, the fraction slash) stands
    // before the first letter, whose digits would be lost whatever marks
    // stand between: a decimal separator ("1200,5"), digit-group marks of
    // any kind ("1 200", "1200 5", "1'200", an ideographic space, the Arabic
    // thousands mark), feet and inches ("5'6\"", the primes), "5" and a
    // vulgar fraction. In a fraction only spaces part the whole part from the
    // numerator ("5 1/2", the text form's own), and both run to their ends:
    // "5-1/2", "x 1/2", "1,5 1/2" and "1 200 1/2" are refused by parse and
    // parse_stored alike. The measure holds what parse leaves.
    bool parse_stored(const char* text);

    // Whole part cut toward zero, numerator and denominator as they are.
    t_fraction to_fraction() const;
};

#endif
