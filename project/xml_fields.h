#ifndef ZARN_PROJECT_XML_FIELDS_H
#define ZARN_PROJECT_XML_FIELDS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_measure;
struct t_string;

// Field readers and writers shared by the data model's XML forms, for the
// field kinds that geometry/xml_text.h does not cover. Numbers go through
// that module or inside a "C" numeric scope, so none of these depends on
// the locale.

// A single-digit code: the first character of the child's text minus '0'
// ("1" gives 1, "12" gives 1, "1x" gives 1); an empty text gives 0; a
// missing child gives if_missing. Other first characters give their code
// minus that of '0', as stored files have always been read.
int8_t read_first_digit_or(pugi::xml_node node, const char* name, int8_t if_missing);

// A measure element: parsed when the child exists (an empty or blank text
// keeps the value), else set to if_missing. False when no finite number
// starts the child's text (t_measure::parse_stored: "abc", "nan", "5 1/0",
// "1200,5"); a number followed by a unit ("1200mm") reads as the number.
// value holds what the parser left, never an infinite measure.
bool read_measure_or(pugi::xml_node node, const char* name, t_measure& value, const t_measure& if_missing);
// The same, trying the older element name when the current one is missing.
void read_measure_or_older(pugi::xml_node node, const char* name, const char* older_name, t_measure& value,
                           const t_measure& if_missing);
// <name>measure text</name> below node.
void append_measure_child(pugi::xml_node node, const char* name, const t_measure& value);

// Parses the child's text into value when the child exists (an empty or
// blank text keeps the value); true when it does.
bool read_measure_keep(pugi::xml_node node, const char* name, t_measure& value);

// The child's text copied into value when the child exists, else if_missing.
void read_string_or(pugi::xml_node node, const char* name, t_string& value, const char* if_missing);
// <name>text</name>; an empty text gives an empty element.
void append_string_child(pugi::xml_node node, const char* name, const t_string& value);
// The child's text (an empty element gives "") when the child exists; true
// when it does. A missing child leaves value as it was.
bool read_string_keep(pugi::xml_node node, const char* name, t_string& value);

// An integer as a signed byte field holds it: clamped to [-128, 127].
int8_t clamp_to_signed_byte(int32_t value);
// A grain code as the writers store it: the signed integer of the text, -1
// for an empty text.
int8_t grain_from_text(const char* text);

#endif
