#ifndef ZARN_PROJECT_PARTS_FILE_H
#define ZARN_PROJECT_PARTS_FILE_H

#include <cstdint>

struct t_parts_list;

// The parts file: "data" > "parts" with one "row" per part, in list order.
// Paths are UTF-8. Numbers are written and read with a decimal point
// whatever the locale; the process locale is never changed.

// Writes the list in the full row form the program saves, through a
// temporary file beside path: a failed save leaves an existing file as it
// was. Returns 1 when saved, else 0, and stores that result in parts.saved.
int32_t write_parts_file(t_parts_list& parts, const char* path);
// The same with the older rectangular and linear row forms.
int32_t write_parts_file_rectangular(t_parts_list& parts, const char* path);
int32_t write_parts_file_linear(t_parts_list& parts, const char* path);

// Sets parts.saved to 1 first, whatever follows. Returns 0, leaving the parts
// as they were, when the file does not parse or lacks "data" or "data" >
// "parts"; else replaces the parts by the rows (of any row form, row indices
// numbered in order) and returns 1.
int32_t read_parts_file(t_parts_list& parts, const char* path);

#endif
