#ifndef ZARN_PROJECT_TEXT_IMPORT_H
#define ZARN_PROJECT_TEXT_IMPORT_H

#include "project/files/text_field.h"
#include "project/files/text_lines.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

// What a text import's record reader made of one record line.
enum class t_text_record
{
    taken,    // the record is read: it joins the list
    left_out, // a size is not a valid number: the line is left out and counted
    refused   // the line is not of the form: the import ends with 0
};

// The frame of the text imports into a record list (t_parts_list,
// t_stock_list): the file is opened as text (0 when it cannot be opened or
// read, the list untouched); each record line is handed to
// read_record(record, line, field), with record a default record and field a
// buffer as large as the line's, and the records taken are appended, so the
// list grows with the lines actually read. The list's records are replaced by
// those read; rows_left_out counts the lines left out. A refused line ends
// the import with 0, keeping the records read before it. The list's saved
// byte is left as it was. Returns 1 otherwise.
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
    List read;
    int32_t result = 1;
    while (next_text_record(file, line.data()))
    {
        typename std::remove_reference<decltype(*read.items)>::type record;
        const t_text_record outcome = read_record(record, line.data(), field.data());
        if (outcome == t_text_record::refused)
        {
            result = 0;
            break;
        }
        if (outcome == t_text_record::left_out)
            ++read.rows_left_out;
        else
            read.append(record);
    }
    // A path that opens but does not read (a folder) is no file to import.
    const bool unreadable = std::ferror(file) != 0 && read.count == 0 && read.rows_left_out == 0;
    std::fclose(file);
    if (unreadable)
        return 0;
    const uint8_t saved = list.saved;
    list.take_records(read);
    list.saved = saved;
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
