#ifndef ZARN_BENCH_ZARN2_ENTRY_PARTS_ROWS_FILE_H
#define ZARN_BENCH_ZARN2_ENTRY_PARTS_ROWS_FILE_H

#include <cstdint>
#include <string>

// A parts text of n rows of one line each, as a workshop's export gives them
// ("1200;600;2;steel;1;door 17;;;;;;;;;customer;90;0;255"), each labelled
// word and its row number, written into the temporary folder under a name
// made of tag, the process id and n. bands, when given, are the four edge
// band names of every row, separated by ";" ("E;E;E;E"). Returns its path,
// or the empty text when it could not be written. The caller removes it.
std::string write_parts_rows_file(int64_t n, const char* word, const char* tag, const char* bands = ";;;");

#endif
