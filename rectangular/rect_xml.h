#ifndef ZARN_RECTANGULAR_RECT_XML_H
#define ZARN_RECTANGULAR_RECT_XML_H

#include <cstdint>

#include <pugixml.hpp>

// Child elements of the rectangular engine's XML forms: one child per value,
// the value as the element's text. Formatting and parsing do not depend on the
// process locale.

// Appends <name>value</name> with value printed "%d".
void AppendIntChild(pugi::xml_node parent, const char* name, int32_t value);

// Appends <name>value</name> with value printed as "%lf" does in the "C" locale
// (six decimals); "nan", "inf" and "-inf" for the non-finite values.
void AppendDoubleChild(pugi::xml_node parent, const char* name, double value);

// The integer at the start of the child's text, as atoi reads it (leading blanks,
// a sign, digits; 0 when there are none), clamped to the i32 range; fallback when
// the child is missing.
int32_t ReadIntChild(pugi::xml_node parent, const char* name, int32_t fallback);

// Appends "length", "width", "top_x", "top_y", "bottom_x", "bottom_y" ("%d"):
// the XML form of a rectangle of a sheet layout.
void AppendRectChildren(pugi::xml_node parent, int32_t length, int32_t width, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2);

// The digit value of the first character of the child's text; 0 when the child
// is missing, its text is empty or does not start with a digit.
uint8_t ReadDigitChild(pugi::xml_node parent, const char* name);

// The 64-bit id form of the rectangular records: its low 32 bits as a signed integer.
int32_t IdLow32(uint64_t id);

#endif
