#ifndef ZARN_PROJECT_TEXT_IMPORT_H
#define ZARN_PROJECT_TEXT_IMPORT_H

#include "project/text_field.h"
#include "project/text_lines.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// The frame of the text imports into a record list (t_parts_list,
// t_stock_list): the file is opened as text (0 when it cannot be opened or
// read, the list untouched); a first pass counts the record lines; the list's records are
// released and one block of that many default records made; a second pass
// hands each record line to read_record(record, line, field), with field a
// buffer as large as the line's, and counts the record when it returns true.
// A false ends the import with 0, keeping the records counted so far. The
// list's saved byte is left as it was. Returns 1 otherwise.
template <typename List, typename ReadRecord>
int32_t import_text_records(List& list, const char* path, ReadRecord read_record)
{
    if (path == nullptr)
        return 0;
    FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return 0;
    std::vector<char> line(k_text_line_size);
    std::vector<char> field(k_text_line_size);
    const int32_t records = count_text_records(file, line.data());
    // A path that opens but does not read (a folder) is no file to import.
    if (std::ferror(file))
    {
        std::fclose(file);
        return 0;
    }
    std::rewind(file);
    const uint8_t saved = list.saved;
    list.clear();
    list.reserve(records);
    list.saved = saved;
    int32_t result = 1;
    // The capacity bounds the second pass also when the file grew meanwhile.
    while (list.count < list.capacity && next_text_record(file, line.data()))
    {
        if (!read_record(list.items[list.count], line.data(), field.data()))
        {
            result = 0;
            break;
        }
        ++list.count;
    }
    std::fclose(file);
    return result;
}

// Calls take(number, field) for every field of the line, numbered from 1, and
// returns how many there were.
template <typename Take> int32_t for_each_text_field(const char* line, char separator, char* field, Take take)
{
    int32_t number = 0;
    int32_t length = 0;
    const char* position = line;
    while (next_text_field(position, separator, field, k_text_line_size, length) != 0)
    {
        take(++number, field);
        position += length + 1;
    }
    return number;
}

#endif
