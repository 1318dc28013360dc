/*
 * Wraps a few C library and POSIX calls so that a null path or a failed call gives 0 or false.
 */
#include "geometry/file_utils.h"

#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

uint64_t get_file_size(const char* path)
{
    if (path == nullptr)
        return 0;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    off_t size = 0;
    if (fseeko(file, 0, SEEK_END) == 0)
        size = ftello(file);
    std::fclose(file);
    // A failed seek leaves 0 and a failed ftello gives -1, so both report 0, like an empty file.
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

bool is_directory(const char* path)
{
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool make_directory(const char* path)
{
    return path != nullptr && mkdir(path, 0733) == 0;
}
