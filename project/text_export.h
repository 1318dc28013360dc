#ifndef ZARN_PROJECT_TEXT_EXPORT_H
#define ZARN_PROJECT_TEXT_EXPORT_H

#include "project/replacing_file.h"

#include <cstdint>
#include <cstdio>

// The frame of the text exports: through a temporary file beside path, first
// header(file), then write_line(file, i) and a line feed for each i from 0 to
// count - 1. Returns 1 when the whole file was written, else 0 with an
// existing file unchanged.
template <typename Header, typename WriteLine>
int32_t export_text_lines(const char* path, int32_t count, Header header, WriteLine write_line)
{
    t_replacing_file target(path);
    FILE* file = target.file();
    if (file == nullptr)
        return 0;
    header(file);
    for (int32_t i = 0; i < count; ++i)
    {
        write_line(file, i);
        std::fputc('\n', file);
    }
    return target.commit() ? 1 : 0;
}

// For exports without a header line.
inline void no_header_line(FILE*) {}

#endif
