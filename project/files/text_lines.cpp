#include "project/files/text_lines.h"

#include "project/files/text_field.h"

#include <cstring>

namespace
{

// Ends the line read into line (length bytes) at a line feed alone when it
// ends in a carriage return and a line feed, as files written on Windows and
// by spreadsheets do, so that such a file reads as the same file with line
// feeds: no last field holds the carriage return, and the line's length is
// the same. A line that filled the buffer up to its carriage return has the
// line feed still in the file: it is read here. A carriage return anywhere
// else stays in the line. Returns the line's length.
size_t without_carriage_return_end(FILE* file, char* line, size_t length)
{
    if (length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n')
    {
        line[length - 2] = '\n';
        line[length - 1] = '\0';
        return length - 1;
    }
    if (length == static_cast<size_t>(k_text_line_size) - 1 && line[length - 1] == '\r')
    {
        const int next = std::fgetc(file);
        if (next == '\n')
            line[length - 1] = '\n';
        else if (next != EOF)
            std::ungetc(next, file);
    }
    return length;
}

} // namespace

bool next_text_record(FILE* file, char* line)
{
    while (std::fgets(line, k_text_line_size, file) != nullptr)
    {
        if (without_carriage_return_end(file, line, std::strlen(line)) >= k_shortest_text_record)
            return true;
    }
    return false;
}
