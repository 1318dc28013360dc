/*
 * Steps through a text file's record lines, skipping those too short.
 */
#include "project/text_lines.h"

#include "project/text_field.h"

#include <cstring>

// Counts from the current position and leaves the file at its end.
int32_t count_text_records(FILE* file, char* line)
{
    int32_t n = 0;
    while (next_text_record(file, line))
        ++n;
    return n;
}

bool next_text_record(FILE* file, char* line)
{
    while (std::fgets(line, k_text_line_size, file) != nullptr)
    {
        if (std::strlen(line) >= k_shortest_text_record)
            return true;
    }
    return false;
}
