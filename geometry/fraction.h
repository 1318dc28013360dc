#ifndef ZARN_GEOMETRY_FRACTION_H
#define ZARN_GEOMETRY_FRACTION_H

#include <cstdint>

// t_fraction: an all-integer mixed fraction. Value = whole + s * numerator /
// denominator with s = -1 for a negative whole, else 1. Normalising reduces
// the fraction and carries whole units out of an improper one, only when
// denominator >= 1. A plain value that owns nothing.
struct t_fraction
{
    int64_t numerator;
    int64_t denominator;
    int64_t whole;

    t_fraction();
    ~t_fraction();
    t_fraction(int k);
    // Stored, then normalised.
    t_fraction(int64_t whole, int64_t numerator, int64_t denominator);
    // 0 + 0/1, then the wide parser.
    explicit t_fraction(const wchar_t* text);

    bool normalize();

    t_fraction operator+(const t_fraction& other) const;
    // One unit is borrowed for a negative numerator.
    t_fraction operator-(const t_fraction& other) const;
    // a += a doubles whole and numerator; a -= a gives 0 + 0/1.
    t_fraction& operator+=(const t_fraction& other);
    t_fraction& operator-=(const t_fraction& other);
    // (n_a + d_a w_a)(n_b + d_b w_b) / (d_a d_b), whole 0, normalised.
    t_fraction operator*(const t_fraction& other) const;
    t_fraction& operator*=(const t_fraction& other);
    t_fraction operator*(int k) const;
    t_fraction& operator*=(int k);
    // (n + d w) / (d k), whole 0, normalised; k = 0 leaves the fraction unchanged.
    t_fraction operator/(int k) const;
    t_fraction& operator/=(int k);
    // The whole part changed by k.
    t_fraction operator+(int k) const;
    t_fraction operator-(int k) const;
    t_fraction& operator+=(int k);
    t_fraction& operator-=(int k);
    t_fraction& operator++();
    t_fraction& operator--();

    double to_double() const;

    // Compare d_b (n_a + d_a w_a) with d_a (n_b + d_b w_b), without overflow.
    bool operator==(const t_fraction& other) const;
    bool operator!=(const t_fraction& other) const;
    bool operator<(const t_fraction& other) const;
    bool operator<=(const t_fraction& other) const;
    bool operator>(const t_fraction& other) const;
    bool operator>=(const t_fraction& other) const;

    // "%lld" of the whole, then " %lld/%lld" when the numerator is not 0, in a
    // new buffer of 100 characters that the caller frees with delete[].
    char* to_text() const;
    wchar_t* to_wide_text() const;

    // Like the measure's parser with integers only: "7", "3/16", "2 3/16".
    // True when every number consumed its text; a denominator 0 is accepted.
    bool parse(const wchar_t* text);
};

#endif
