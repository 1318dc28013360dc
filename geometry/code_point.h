#ifndef ZARN_GEOMETRY_CODE_POINT_H
#define ZARN_GEOMETRY_CODE_POINT_H

#include <cstddef>
#include <cstdint>

// Characters of a UTF-8 text as the readers of numbers see them: decoded one
// by one and sorted into three kinds. Plain functions of their arguments,
// safe on any thread.

// What a character is to a number reader (geometry/code_point_table.py says
// how each general category of the Unicode character database is sorted).
enum class t_code_point_kind : uint8_t
{
    other,  // blanks, marks, signs, modifier letters, anything not below
    letter, // a letter that can start a word such as a unit: "mm", "in", "ft"
    number  // a digit of any script, a superscript, subscript or vulgar
            // fraction and the other number characters, the fraction slash
};

// The code point a malformed UTF-8 sequence decodes to; its kind is other.
constexpr uint32_t k_no_code_point = 0xFFFFFFFFu;

// The kind of a code point; other for one beyond U+10FFFF.
t_code_point_kind code_point_kind(uint32_t code_point);

// Decodes the UTF-8 sequence that starts at s, a NUL-terminated text not at
// its end: the length of the sequence in bytes, and its code point in
// *code_point. A malformed sequence (a stray continuation byte, an overlong
// form, a surrogate, beyond U+10FFFF, cut short) counts as its first byte
// alone and gives k_no_code_point, so the byte after it is read on its own.
size_t decode_utf8(const char* s, uint32_t* code_point);

#endif
