#ifndef ZARN_GEOMETRY_XML_TEXT_H
#define ZARN_GEOMETRY_XML_TEXT_H

#include <cstddef>
#include <cstdint>

namespace pugi
{
class xml_node;
}

// The one place where numbers meet text in the program's files (XML, text
// lists, CSV, DXF). Nothing here depends on the process or thread locale:
// writing uses std::to_chars, reading a C locale made once. Every data file
// goes through these functions, so a user locale with decimal commas never
// reaches a file.

// Room for any real text: "%lf" of the largest double has 309 integer digits,
// a sign, a point, six decimals and the terminator.
constexpr size_t k_real_text_size = 330;
// Room for any 64-bit integer text and its terminator.
constexpr size_t k_int_text_size = 24;

// ---- Writing ---------------------------------------------------------------

// v as "%lf" prints it in the "C" locale: fixed, six decimals; "nan", "inf"
// and "-inf" for the non-finite values. Returns the length written; the text
// is cut (and terminated) when size is too small.
int format_real(char* destination, size_t size, double v);
// v as "%lg" prints it in the "C" locale (six significant digits, shortest of
// fixed and exponent form, trailing zeros dropped).
int format_real_short(char* destination, size_t size, double v);
// v as "%d" / "%lld" print it.
int format_int(char* destination, size_t size, int64_t v);

// Appends <name>value</name> below node.
void append_int_child(pugi::xml_node node, const char* name, int64_t value);
void append_real_child(pugi::xml_node node, const char* name, double value);
// Every text of the data files is written here. The characters XML 1.0
// forbids are left out and a byte that is not well-formed UTF-8 becomes
// U+FFFD (geometry/xml_characters.h), so that any XML reader takes the file;
// a text without them is written as it is. A text made only of blanks, tabs
// and line feeds (" ", "\t", "\n", "  \t\n") once cleaned goes into a CDATA
// section, <name><![CDATA[ ]]></name>, which the files' reader keeps: their
// text would be dropped. A null text is an empty one.
void append_text_child(pugi::xml_node node, const char* name, const char* text);

// ---- Reading ---------------------------------------------------------------

// What atof reads in the "C" locale: leading blanks, the longest number
// prefix (decimal, exponent, "inf", "nan", hex), 0 when none. Never reads a
// comma as a decimal point. A null text reads 0.
double text_to_real(const char* text);
// Like text_to_real, and tells whether a number was there and where it ended
// (end may be null).
bool text_to_real_prefix(const char* text, double* value, const char** end);
// Like text_to_real_prefix, but also false when the number lies outside the
// range of a double (strtod's range error: overflow, or a non-zero value too
// small to hold); *value then holds what was read.
bool text_to_real_prefix_in_range(const char* text, double* value, const char** end);
// What atoi reads (leading blanks, sign, digits; 0 for no number), but
// clamped to the int32 range instead of overflowing.
int32_t text_to_int(const char* text);
// The same over the int64 range.
int64_t text_to_int64(const char* text);

// ---- Child readers ---------------------------------------------------------
// Each reads the text of node's child `name`. The names say what a missing or
// empty child gives, since the file forms differ in exactly that.

// The child's real (atof) when the child exists, else if_missing. An empty
// child reads 0 (what atof gives for ""). A non-finite value ("nan", "inf",
// "1e999") reads as a missing child, here and in read_real_keep.
double read_real_or(pugi::xml_node node, const char* name, double if_missing);
// The child's integer (atoi, clamped) when the child exists, else if_missing.
int32_t read_int_or(pugi::xml_node node, const char* name, int32_t if_missing);
int64_t read_int64_or(pugi::xml_node node, const char* name, int64_t if_missing);
// A flag as the files store it: the child's integer > 0, else if_missing.
uint8_t read_flag_or(pugi::xml_node node, const char* name, uint8_t if_missing);
// The first character of the child's text minus '0' when it is a digit; 0 when
// the child is missing, empty or starts with something else.
uint8_t read_digit_or_zero(pugi::xml_node node, const char* name);
// The same digit, but value is left as it was when the child is missing or
// its text is empty or does not start with a digit. True when it was read.
bool read_digit_keep(pugi::xml_node node, const char* name, uint8_t& value);
// The code of the first character of the child's text minus that of '0',
// whatever the character ("7" gives 7, "12" gives 1, "-1" gives -3); value is
// left as it was when the child is missing or its text is empty. True when
// read. Kept for the nesting settings, whose stored files rely on it.
bool read_char_minus_zero_keep(pugi::xml_node node, const char* name, int8_t& value);
// Keep-forms: value is overwritten only when the child exists. True when read.
bool read_real_keep(pugi::xml_node node, const char* name, double& value);
bool read_int_keep(pugi::xml_node node, const char* name, int32_t& value);
// The child's text ("" when missing, never null).
const char* read_text_or_empty(pugi::xml_node node, const char* name);

#endif
