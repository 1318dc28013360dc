#ifndef ZARN_GEOMETRY_NUMBER_TEXT_H
#define ZARN_GEOMETRY_NUMBER_TEXT_H

#include <cstddef>
#include <cstdint>

// Shortest texts of plain numbers and strict parsing of typed numbers. The
// texts use the C numeric locale of the caller's thread (the program keeps
// LC_NUMERIC "C"). Non-finite values print "inf", "-inf" and "nan".

// Characters a number text may need: "%lf" of the largest double (309 digits,
// sign, point, six decimals) and the terminator, with room to spare.
constexpr size_t k_number_text_size = 330;

// Writes v with the fewest decimals, at most six, that show it within 1e-6
// ("%lf" when six are not enough) into destination, which holds at least
// k_number_text_size characters. Returns the length written.
int format_number(char* destination, double v);
int format_number_wide(wchar_t* destination, double v);

// The number of decimals of v within tolerance (0 for non-finite values).
uint32_t decimal_count(double v, double tolerance);

// v printed with "%lf" without trailing zeros (and without a point left at the
// end). The caller owns the text and frees it with delete[].
char* trimmed_decimal_text(double v);

// True when text is a whole base-10 number (leading blanks allowed, trailing
// blanks refused; an empty text reads as 0). *out is set to what was read even
// when the text is refused; a null text gives false and leaves *out alone.
bool parse_long_strict(const char* text, long* out);
bool parse_double_strict(const char* text, double* out);

#endif
