#ifndef ZARN_PROJECT_XML_FIELDS_H
#define ZARN_PROJECT_XML_FIELDS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_measure;
struct t_string;

// Child elements of the data model's records, on top of geometry/xml_text.h:
// every value of a record is the text of one child element. Locale-free, like
// the module below.

// <name>measure</name> in the text form of t_measure::format ("12.5", "12 3/16").
void append_measure_child(pugi::xml_node node, const char* name, const t_measure& value);
// <name>text</name>; an empty text gives an empty element.
void append_string_child(pugi::xml_node node, const char* name, const t_string& value);

// Parses the child's text into value when the child exists; true when it does.
// A text that does not parse keeps what t_measure::parse left, an empty text
// leaves the value as it was.
bool read_measure_keep(pugi::xml_node node, const char* name, t_measure& value);
// The same, but a missing child gives 0.
void read_measure_or_zero(pugi::xml_node node, const char* name, t_measure& value);
// The child's text (an empty element gives "") when the child exists; true
// when it does. A missing child leaves value as it was.
bool read_string_keep(pugi::xml_node node, const char* name, t_string& value);

// An integer as a signed byte field holds it: clamped to [-128, 127].
int8_t clamp_to_signed_byte(int32_t value);
// A grain code as the writers store it: the signed integer of the text, -1
// for an empty text.
int8_t grain_from_text(const char* text);

#endif
