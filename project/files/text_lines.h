#ifndef ZARN_PROJECT_TEXT_LINES_H
#define ZARN_PROJECT_TEXT_LINES_H

#include <cstdint>
#include <cstdio>

// The record lines of a text import, read into a buffer of k_text_line_size
// bytes (text_field.h). Every line is handed on ending in a line feed, so a
// file reads the same whether or not its last line ends in one. A line that
// ends in a carriage return and a line feed is read as the same line ending
// in the line feed alone, so a file with Windows line ends reads as the same
// file with line feeds; a carriage return elsewhere stays. A line's text ends
// at its first NUL byte, if any. Only lines of at least
// k_shortest_text_record bytes (line feed included) hold a record; a line of
// more than k_text_line_size - 2 bytes before its line end does not fit the
// buffer and is skipped whole.

// What next_text_record found.
enum class t_text_line
{
    record,   // line holds the next record line
    too_long, // a line too long for the buffer was skipped; line holds nothing of use
    end       // no further line (the end of the file, or a read error)
};

// Skips a UTF-8 byte-order mark (EF BB BF) at the start of file, as
// spreadsheets write before their CSV text; call it at the file's start.
// Any other start is left as it was.
void skip_byte_order_mark(FILE* file);

// Reads the next record line into line, skipping shorter ones.
t_text_line next_text_record(FILE* file, char* line);

#endif
