#ifndef ZARN_PROJECT_TEXT_LINES_H
#define ZARN_PROJECT_TEXT_LINES_H

#include <cstdint>
#include <cstdio>

// The record lines of a text import, read with the C library's line reader
// into a buffer of k_text_line_size bytes (text_field.h): a longer line comes
// in pieces, each a line of its own, and only lines of at least
// k_shortest_text_record bytes (line feed included) hold a record. A line
// that ends in a carriage return and a line feed is read as the same line
// ending in the line feed alone, so a file with Windows line ends reads as
// the same file with line feeds; a carriage return elsewhere stays.

// Reads the next record line into line, skipping shorter ones; false at the end.
bool next_text_record(FILE* file, char* line);

#endif
