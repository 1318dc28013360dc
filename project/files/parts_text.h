#ifndef ZARN_PROJECT_PARTS_TEXT_H
#define ZARN_PROJECT_PARTS_TEXT_H

#include <cstdint>

struct t_parts_list;

// The parts list as separated text, one part per line, no quoting. Measures
// and reals are written and read in the thread's numeric locale, as the
// grids show them. A text cell holding the separator or a line break is
// written with a blank in its place. Every export goes through a temporary
// file beside path: it returns 0, leaving an existing file as it was, when
// the file cannot be made or written, else 1. Paths are UTF-8.

// The columns of the text exchange, each followed by the separator, then a
// line feed: length, width, quantity, material, allow_rotation, label, the
// band names (top, left, bottom, right), the grindings (the same order),
// customer, rotation_step ("%lf"), allow_mirror, color. No mark, no header.
// The saved byte is left alone. What these columns do not keep of a part is
// told by parts_text_losses (parts_text_losses.h), which changes with them.
int32_t export_parts_text(const t_parts_list& parts, const char* path, char separator);

// Reads the columns above by position: one part per line of at least 5
// bytes. The file reads the same with or without a byte-order mark, with or
// without a line feed after its last line, and with Windows line ends (no
// last field holds the carriage return); a line of more than 9,998 bytes
// before its line end is left out and counted in rows_left_out
// (text_lines.h). allow_rotation is 1 when its number is above 0, else 0.
// Sizes and grindings are read as every file reader reads them
// (t_measure::parse_stored): a line in which one holds no number is left
// out, counted in rows_left_out for a size and in
// rows_left_out_for_allowance for a grinding. Another field that does not
// parse leaves what the parser leaves (0 for an integer). The last three
// columns are read only when present and not empty, so the older
// fifteen-column files read as before. row_index stays -1, grain -1; the
// saved byte is left alone. Returns 0, leaving the list as it was, when the
// file cannot be opened, else 1. Memory that cannot be had throws
// std::bad_alloc with the list as it was (text_import.h).
int32_t import_parts_text(t_parts_list& parts, const char* path, char separator);

// Further forms. The rectangular one starts with the byte-order mark and a
// header of the current language's captions; its last cell has no separator
// after it.
// length, width, quantity, material, grain, label, four band names, four
// grindings, customer.
int32_t export_parts_text_rectangular(const t_parts_list& parts, const char* path, char separator);
// length, width, quantity.
int32_t export_parts_text_short(const t_parts_list& parts, const char* path, char separator);
// length, quantity, width, material, label, angle_1, angle_2 ("%lf"), customer.
int32_t export_parts_text_linear(const t_parts_list& parts, const char* path, char separator);

// Lines of exactly three fields: length, width, quantity, the sizes read as
// above. A line of at least 5 bytes with another number of fields ends the
// import with 0, keeping the parts read before it.
int32_t import_parts_text_short(t_parts_list& parts, const char* path, char separator);

#endif
