#ifndef ZARN_GEOMETRY_FILE_UTILS_H
#define ZARN_GEOMETRY_FILE_UTILS_H

#include <cstdint>

// Small file-system services. Paths are UTF-8.

// The size in bytes of the file at path; 0 when it cannot be opened.
uint64_t get_file_size(const char* path);
// True when path names an existing directory.
bool is_directory(const char* path);
// Creates one directory with mode 0733 (before the umask); true on success.
bool make_directory(const char* path);

#endif
