#include "project/files/text_lines.h"

#include "project/files/text_field.h"

#include <cstring>

namespace
{

// The place of the last byte the line reader can read into the buffer.
constexpr size_t k_last_read = static_cast<size_t>(k_text_line_size) - 2;

// Reads a piece of at most k_text_line_size - 1 bytes into line, as fgets
// does; full is true when it filled the buffer, which holds no line feed
// then unless as its last byte read. The buffer's last byte tells: fgets
// puts its NUL there only when it read as much as it could, so a NUL byte
// inside the piece cannot be mistaken for its end.
bool read_piece(FILE* file, char* line, bool& full)
{
    line[k_last_read + 1] = 1;
    if (std::fgets(line, k_text_line_size, file) == nullptr)
        return false;
    full = line[k_last_read + 1] == '\0';
    return true;
}

// Reads on to the end of the line whose first piece filled the buffer.
void skip_rest_of_line(FILE* file, char* line)
{
    bool full = true;
    while (read_piece(file, line, full) && full && line[k_last_read] != '\n')
    {
    }
}

// Whether the line whose piece filled the buffer ends there: at a line feed,
// or at a carriage return before a line feed or the end of the file (a
// Windows line end, or the last line without one), which becomes the line
// feed. Otherwise the line is longer than the buffer: the rest of it is read
// away so that none of it becomes a line of its own.
bool ends_in_the_piece(FILE* file, char* line)
{
    char& last = line[k_last_read];
    if (last == '\n')
        return true;
    const int next = std::fgetc(file);
    if (last == '\r' && (next == '\n' || next == EOF))
    {
        last = '\n';
        return true;
    }
    if (next != '\n' && next != EOF)
        skip_rest_of_line(file, line);
    return false;
}

// Ends the line read into line in a line feed alone: one is put after a last
// line that has none (the line reads as with it) or after the text that a
// NUL ends, and a carriage return right before it is taken away, as files
// written on Windows and by spreadsheets end their lines. No last field then
// holds the carriage return or is lost for want of a line feed. The buffer
// always has room: a line that filled it ends in a line feed already.
// Returns the line's length.
size_t with_line_feed_end(char* line)
{
    size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n')
    {
        line[length] = '\n';
        line[++length] = '\0';
    }
    if (length >= 2 && line[length - 2] == '\r')
    {
        line[length - 2] = '\n';
        line[--length] = '\0';
    }
    return length;
}

} // namespace

void skip_byte_order_mark(FILE* file)
{
    static const int mark[] = {0xEF, 0xBB, 0xBF};
    const int first = std::fgetc(file);
    if (first != mark[0])
    {
        if (first != EOF)
            std::ungetc(first, file);
        return;
    }
    if (std::fgetc(file) == mark[1] && std::fgetc(file) == mark[2])
        return;
    // A start that only begins like the mark is read again from the start.
    std::fseek(file, 0, SEEK_SET);
}

t_text_line next_text_record(FILE* file, char* line)
{
    bool full = false;
    while (read_piece(file, line, full))
    {
        if (full && !ends_in_the_piece(file, line))
            return t_text_line::too_long;
        if (with_line_feed_end(line) >= k_shortest_text_record)
            return t_text_line::record;
    }
    return t_text_line::end;
}
