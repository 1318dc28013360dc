#ifndef ZARN_GEOMETRY_XML_TEXT_H
#define ZARN_GEOMETRY_XML_TEXT_H

#include <pugixml.hpp>

#include <cstdint>

// Child elements whose text is one value, as every data file of the program
// stores it. Callers hold a t_c_numeric_scope so that reals use a point.

// Appends <name>value</name> below node, the value printed with "%d" or "%lf".
void append_int_child(pugi::xml_node node, const char* name, int32_t value);
void append_real_child(pugi::xml_node node, const char* name, double value);

// The value of a text as atoi would read it (0 for no number), but clamped to
// the int32 range instead of overflowing.
int32_t text_to_int(const char* text);

#endif
