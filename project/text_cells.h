#ifndef ZARN_PROJECT_TEXT_CELLS_H
#define ZARN_PROJECT_TEXT_CELLS_H

#include <cstdint>
#include <cstdio>

struct t_measure;

// The cells of the separated text files (parts and stock texts, catalogue
// exports): no quoting, numbers in the thread's numeric locale as the text
// forms have always been written.

// The UTF-8 byte-order mark, EF BB BF.
void write_byte_order_mark(FILE* file);
// The text as stored, except that every separator, line feed and carriage
// return becomes a blank: a cell never splits its line or shifts the
// columns after it. A null text writes nothing.
void write_text_cell(FILE* file, const char* text, char separator);
// Whether write_text_cell writes text as it is: it holds no separator, line
// feed or carriage return. A null text counts as empty.
bool text_cell_keeps(const char* text, char separator);
// The measure's text form ("12.5", "12 3/16").
void write_measure_cell(FILE* file, const t_measure& value);
// The captions joined by the separator, then a line feed.
void write_header_line(FILE* file, const char* const* captions, int32_t count, char separator);

#endif
