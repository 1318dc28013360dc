#ifndef ZARN_PROJECT_TEXT_FIELD_H
#define ZARN_PROJECT_TEXT_FIELD_H

#include <cstddef>
#include <cstdint>

// The line buffer of the text imports: a line of up to k_text_line_size - 2
// bytes before its line end reads whole, with its line feed and the NUL; a
// longer one is left out whole (text_lines.h).
constexpr int32_t k_text_line_size = 10000;
// Lines shorter than this (the line feed counted) hold no record.
constexpr size_t k_shortest_text_record = 5;

// Splits the separated lines of the text files. The field starting at
// position runs up to the next separator or line feed. When it ends at one of
// them, its bytes go into field (cut to field_size - 1 bytes, terminated) and
// length becomes its length in the line: the caller moves on by length + 1.
// When the line's terminating NUL comes first there is no field: the result
// is 0 and field and length are left alone: past a line's line feed there is
// no further field (the imports' lines each end in one, the file's last line
// included: text_lines.h). No quoting; a carriage return is a byte like any
// other here (the imports read their lines without the one of a CR LF line
// end). A null position, field or zero field_size gives 0.
int32_t next_text_field(const char* position, char separator, char* field, size_t field_size,
                        int32_t& length);

#endif
