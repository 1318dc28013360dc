#ifndef ZARN_PROJECT_STOCK_TEXT_H
#define ZARN_PROJECT_STOCK_TEXT_H

#include <cstdint>

struct t_stock_list;

// The stock list as separated text, one item per line, no quoting; written
// and read as the parts texts are (parts_text.h): measures and reals in the
// thread's numeric locale, a separator or line break inside a text cell
// written as a blank, every export through a temporary file beside path
// (0 when it cannot be made or written, an existing file then unchanged).
// Each cell is followed by the separator unless said otherwise.

// Byte-order mark and a header of the current language's captions; then
// length, width, quantity, material, grain, label, price ("%lf"), the four
// trims (top, left, bottom, right), priority (no separator after it).
int32_t export_stock_text_rectangular(const t_stock_list& stock, const char* path, char separator);
// length, width, quantity.
int32_t export_stock_text_short(const t_stock_list& stock, const char* path, char separator);
// length, width, quantity, material, label, price ("%lf"), priority.
int32_t export_stock_text(const t_stock_list& stock, const char* path, char separator);
// length, quantity, width, material, price ("%lf"), label, priority.
int32_t export_stock_text_linear(const t_stock_list& stock, const char* path, char separator);

// Lines of exactly three fields: length, width, quantity, one item per line
// of at least 5 bytes, read as every text import reads its lines
// (parts_text.h: a byte-order mark, the last line's line feed and a carriage
// return right before a line feed make no difference); a line whose size
// holds no number (t_measure::parse_stored), or that is too long to read, is
// left out and counted in rows_left_out.
// 0 when the file cannot be opened (the list untouched) or a line has another
// number of fields (the items before it kept); else 1. The saved byte is left
// alone; memory that cannot be had throws std::bad_alloc with the list as it
// was.
int32_t import_stock_text_short(t_stock_list& stock, const char* path, char separator);

#endif
