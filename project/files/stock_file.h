#ifndef ZARN_PROJECT_STOCK_FILE_H
#define ZARN_PROJECT_STOCK_FILE_H

#include <cstdint>

struct t_stock_list;

// The stock file, and in the program's folder the stock library "stock.xml":
// "data" > "stock" with one "row" per item, in list order. Paths are UTF-8.
// Numbers are written and read with a decimal point whatever the locale; the
// process locale is never changed.

// Writes the list in the full row form through a temporary file beside path:
// a failed save leaves an existing file as it was. Returns 1 when saved, else
// 0, and stores that result in stock.saved.
int32_t write_stock_file(t_stock_list& stock, const char* path);
// The same with the older rectangular and linear row forms.
int32_t write_stock_file_rectangular(t_stock_list& stock, const char* path);
int32_t write_stock_file_linear(t_stock_list& stock, const char* path);

// Returns 0, leaving the list as it was, when the file does not parse or
// lacks "data" or "data" > "stock"; else replaces the items by the rows (of
// any row form) and returns 1. A file or list that cannot get its memory
// throws std::bad_alloc with the list as it was. stock.saved is never
// touched.
int32_t read_stock_file(t_stock_list& stock, const char* path);

#endif
