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

// text without the characters XML 1.0 forbids; a byte that starts no
// well-formed UTF-8 sequence becomes U+FFFD, the replacement character, so
// that the place of a character that could not be read stays seen. A clean
// text comes back unchanged; null gives "".
std::string xml_clean_text(const char* text);

#endif
