#ifndef ZARN_DXF_DXF_TEXT_ENCODING_H
#define ZARN_DXF_DXF_TEXT_ENCODING_H

#include <cstddef>
#include <string>

// The texts the DXF writer takes from outside (TEXT values and layer names) as
// a written file holds them. The records keep UTF-8; the file declares code
// page 1250 ($DWGCODEPAGE ANSI_1250), so every character is written as its
// byte of that code page, and a character the code page lacks as \U+XXXX
// (its four hex digits, upper case). A value is one line of a group pair:
// CR, LF and every other control character below 0x20 become a blank, so no
// text can end its line early and bring in group codes of its own. A
// character beyond U+FFFF, which four digits cannot name, and a byte that
// starts no valid UTF-8 sequence are written as \U+FFFD. The result is cut
// at a whole character to at most k_dxf_value_size bytes, so that it stays
// within the line length readers take. Pure functions.

// The longest value written, in bytes of the file.
constexpr size_t k_dxf_value_size = 255;

// A TEXT value; a null text gives the empty value.
std::string dxf_text_value(const char* utf8);
// A layer name the same way; a null or empty name is the layer "0".
std::string dxf_layer_name(const char* utf8);

#endif
