#include "project/files/text_lines.h"

#include "project/files/text_field.h"

#include <cstring>

bool next_text_record(FILE* file, char* line)
{
    while (std::fgets(line, k_text_line_size, file) != nullptr)
    {
        if (std::strlen(line) >= k_shortest_text_record)
            return true;
    }
    return false;
}
