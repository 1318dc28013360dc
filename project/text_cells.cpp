/*
 * Writes the cells and caption lines of separated text files. Since nothing is quoted, one shared
 * test decides which characters would break a line apart, both for replacing them and for asking
 * beforehand.
 */
#include "project/text_cells.h"

#include "geometry/measure.h"

namespace
{

// The characters a cell cannot hold: each would end its field or its line.
bool breaks_cell(char c, char separator)
{
    return c == separator || c == '\n' || c == '\r';
}

} // namespace

void write_byte_order_mark(FILE* file)
{
    static const unsigned char mark[3] = {0xEF, 0xBB, 0xBF};
    // The mark only works as the first bytes of the file.
    std::fwrite(mark, 1, sizeof mark, file);
}

// With ';' as separator, "a;b" comes out as "a b", the same length as before.
void write_text_cell(FILE* file, const char* text, char separator)
{
    if (text == nullptr)
        return;
    for (const char* c = text; *c != '\0'; ++c)
        std::fputc(breaks_cell(*c, separator) ? ' ' : *c, file);
}

bool text_cell_keeps(const char* text, char separator)
{
    if (text == nullptr)
        return true;
    for (const char* c = text; *c != '\0'; ++c)
        if (breaks_cell(*c, separator))
            return false;
    return true;
}

void write_measure_cell(FILE* file, const t_measure& value)
{
    char text[k_measure_text_size];
    value.format(text);
    std::fputs(text, file);
}

void write_header_line(FILE* file, const char* const* captions, int32_t count, char separator)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Separators go between captions only; a count of zero leaves just the line feed.
        if (i > 0)
            std::fputc(separator, file);
        write_text_cell(file, captions[i], separator);
    }
    std::fputc('\n', file);
}
