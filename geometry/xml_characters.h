#ifndef ZARN_GEOMETRY_XML_CHARACTERS_H
#define ZARN_GEOMETRY_XML_CHARACTERS_H

#include <cstdint>
#include <string>

// The characters an XML 1.0 document may hold. Every data file is read back
// by other programs too (spreadsheets, scripts, a standard parser), and those
// refuse a whole file for one control character, so no text a file holds may
// carry one. Plain functions of their arguments, safe on any thread.

// Whether code_point may stand in an XML 1.0 document: tab, line feed,
// carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 to
// U+10FFFF.
bool is_xml_character(uint32_t code_point);

// Whether text (UTF-8, NUL-terminated; null counts as empty) is well-formed
// UTF-8 made only of characters XML 1.0 allows.
bool is_xml_clean_text(const char* text);

// text as a data file holds it: a text that is not well-formed UTF-8 read as
// the Windows-1252 text it was written as (file_text_as_utf8,
// geometry/windows_1252.h), then without the characters XML 1.0 forbids. The
// file readers give every text they read this form, and the writers every
// text they write. A clean text comes back unchanged; null gives "".
std::string xml_clean_text(const char* text);

#endif
