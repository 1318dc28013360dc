#ifndef ZARN_GEOMETRY_WINDOWS_1252_H
#define ZARN_GEOMETRY_WINDOWS_1252_H

#include <cstddef>
#include <cstdint>
#include <string>

// The character a byte stands for in the Windows-1252 code page, in which a
// spreadsheet on Windows saves its plain text files: the byte itself below
// 0x80 and from 0xA0 on (that range is Latin-1), the code page's own
// characters from 0x80 to 0x9F ("€", the curved quotes, the dashes, "Š",
// ...), and k_no_code_point (geometry/code_point.h) for the five bytes it
// leaves undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
uint32_t windows_1252_code_point(unsigned char byte);

// The character that starts at s, a NUL-terminated text not at its end, as a
// reader of a file's text takes it: a UTF-8 character (decode_utf8,
// geometry/code_point.h), or else the Windows-1252 character of the first
// byte alone. Returns the length read in bytes; *code_point is
// k_no_code_point for a byte the code page leaves undefined.
size_t decode_utf8_or_windows_1252(const char* s, uint32_t* code_point);

// Whether text (NUL-terminated; null counts as empty) is well-formed UTF-8:
// every character in its shortest form, no surrogate, nothing past
// U+10FFFF, no sequence cut short and no stray continuation byte.
bool is_utf8_text(const char* text);

// The UTF-8 text that a text read from a file (one element's text, one
// cell; NUL-terminated, null counts as empty) stands for. Every text the
// program writes is UTF-8, and such a text is itself, byte for byte. Any
// other text was written in another encoding, by an older tool or a
// spreadsheet on Windows, and is read as a whole as Windows-1252: each byte
// its character of the code page, the five bytes the code page leaves
// undefined the C1 controls U+0081, U+008D, U+008F, U+0090 and U+009D of the
// same value. So no text comes back empty or shortened, and two texts that
// differ in their file stay different ("Bl\xE4ch" and "Bl\xF6ch").
std::string file_text_as_utf8(const char* text);

#endif
