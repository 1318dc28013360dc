#ifndef ZARN_PROJECT_TEXT_IMPORT_H
#define ZARN_PROJECT_TEXT_IMPORT_H

#include "project/files/text_field.h"
#include "project/files/text_lines.h"
#include "project/record_block.h"
#include "project/row_read.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

// What a text import's record reader made of one record line.
enum class t_text_record
{
    taken,                  // the record is read: it joins the list
    left_out,               // a size is not a valid number: the line is left out and counted
    left_out_for_allowance, // a trim or grinding is not: the line is left out and counted
    refused                 // the line is not of the form: the import ends with 0
};

// The outcome of a line whose sizes and allowances were read with
// t_measure::parse_stored (row_read.h's rule).
inline t_text_record text_record_of(t_row_read read)
{
    switch (read)
    {
    case k_row_read:
        return t_text_record::taken;
    case k_row_allowance_not_a_number:
        return t_text_record::left_out_for_allowance;
    default:
        return t_text_record::left_out;
    }
}

// The frame of the text imports into a record list (t_parts_list,
// t_stock_list): the file is opened as text (0 when it cannot be opened or
// read, the list untouched); each record line is handed to
// read_record(record, line, field), with record a default record made for
// that line and field a buffer as large as the line's. Records are made only
// for the lines read and kept aside until the end, when they move into one
// block of exactly their number: no record is made ahead, none is copied, and
// the import's memory stays within about twice its records' own. The list's
// records are then replaced by those read; rows_left_out and
// rows_left_out_for_allowance count the lines left out. A refused line ends
// the import with 0, keeping the records read before it. Memory that cannot
// be had throws std::bad_alloc with the list as it was and the file closed.
// The list's saved byte is left as it was. Returns 1 otherwise.
template <typename List, typename ReadRecord>
int32_t import_text_records(List& list, const char* path, ReadRecord read_record)
{
    using t_record = typename std::remove_reference<decltype(*list.items)>::type;
    if (path == nullptr)
        return 0;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
    if (!file)
        return 0;
    std::vector<char> line(k_text_line_size);
    std::vector<char> field(k_text_line_size);
    // A deque grows without moving what it holds, and makes each record as
    // its line comes.
    std::deque<t_record> read;
    int32_t left_out = 0;
    int32_t left_out_for_allowance = 0;
    int32_t result = 1;
    while (next_text_record(file.get(), line.data()))
    {
        read.emplace_back();
        const t_text_record outcome = read_record(read.back(), line.data(), field.data());
        if (outcome == t_text_record::taken)
            continue;
        read.pop_back();
        if (outcome == t_text_record::refused)
        {
            result = 0;
            break;
        }
        if (outcome == t_text_record::left_out_for_allowance)
            ++left_out_for_allowance;
        else
            ++left_out;
    }
    // A path that opens but does not read (a folder) is no file to import.
    if (std::ferror(file.get()) != 0 && read.empty() && left_out == 0 && left_out_for_allowance == 0)
        return 0;

    const int32_t n = static_cast<int32_t>(read.size());
    List taken;
    taken.take_block_of(new_record_block<t_record>(nullptr, 0, n), n);
    // Each record moves by an exchange of its buffers; the one it leaves
    // behind is released at once, so the two never add up to more than the
    // records' own memory twice.
    for (int32_t i = 0; i < n; ++i)
    {
        taken.items[i].swap(read.front());
        read.pop_front();
    }
    taken.rows_left_out = left_out;
    taken.rows_left_out_for_allowance = left_out_for_allowance;
    const uint8_t saved = list.saved;
    list.take_records(taken);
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
