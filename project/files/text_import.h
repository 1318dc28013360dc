#ifndef ZARN_PROJECT_TEXT_IMPORT_H
#define ZARN_PROJECT_TEXT_IMPORT_H

#include "project/files/text_field.h"
#include "project/files/text_lines.h"
#include "project/record_block.h"
#include "project/row_read.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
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

// What one pass over the record lines of a text file gave.
struct t_text_pass
{
    int64_t lines = 0; // record lines read, the refused one and those too long to read included
    int64_t taken = 0;
    int64_t left_out = 0;
    int64_t left_out_for_allowance = 0;
    bool refused = false;

    bool operator==(const t_text_pass& other) const
    {
        return lines == other.lines && taken == other.taken && left_out == other.left_out &&
               left_out_for_allowance == other.left_out_for_allowance && refused == other.refused;
    }
};

// Reads up to max_lines record lines (every one for a negative max_lines)
// from the start of file, after a byte-order mark, and hands them to
// read_record, the records taken going into block one after the other while
// it has room and the others into a record of its own; stops after a refused
// line. A line too long for the line buffer is left out whole and counted:
// its pieces would read as records of nothing. Every record it reads into and
// does not keep is given back its defaults.
template <typename t_record, typename ReadRecord>
t_text_pass read_text_records(FILE* file, char* line, char* field, ReadRecord& read_record, t_record* block,
                              int64_t block_size, int64_t max_lines)
{
    t_text_pass pass;
    t_record aside;
    skip_byte_order_mark(file);
    while (pass.lines != max_lines)
    {
        const t_text_line read = next_text_record(file, line);
        if (read == t_text_line::end)
            break;
        ++pass.lines;
        if (read == t_text_line::too_long)
        {
            ++pass.left_out;
            continue;
        }
        t_record& record = pass.taken < block_size ? block[pass.taken] : aside;
        const t_text_record outcome = read_record(record, line, field);
        if (&record == &aside || outcome != t_text_record::taken)
        {
            t_record fresh;
            record.swap(fresh);
        }
        if (outcome == t_text_record::taken)
            ++pass.taken;
        else if (outcome == t_text_record::left_out_for_allowance)
            ++pass.left_out_for_allowance;
        else if (outcome == t_text_record::left_out)
            ++pass.left_out;
        else
        {
            pass.refused = true;
            break;
        }
    }
    return pass;
}

// The frame of the text imports into a record list (t_parts_list,
// t_stock_list): the file is opened as text (0 when it cannot be opened or
// read, the list untouched); each record line is handed to
// read_record(record, line, field), with record a default record and field a
// buffer as large as the line's; a line too long for that buffer is left out
// and counted in rows_left_out. The lines are read twice: once to count the
// records they give, then into one block of exactly that many records, so
// that the import takes the records' own memory and no more (a block that
// grows makes records ahead and copies them). The list's records are then
// replaced by those read; rows_left_out and rows_left_out_for_allowance count
// the lines left out. A refused line ends the import with 0, keeping the
// records read before it. A file that reads otherwise the second time (it
// changed meanwhile), or cannot be read again, gives 0 with the list as it
// was. A block that cannot be had throws std::bad_alloc with the list as it
// was and the file closed. The list's saved byte is left as it was. Returns
// 1 otherwise.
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
    const t_text_pass counted =
        read_text_records<t_record>(file.get(), line.data(), field.data(), read_record, nullptr, 0, -1);
    // A path that opens but does not read (a folder) is no file to import.
    if (std::ferror(file.get()) != 0 && counted.lines == 0)
        return 0;
    // A list counts its records in 32 bits: more than that is more than
    // memory can hold.
    if (counted.taken > INT32_MAX)
        throw std::bad_alloc();
    const int32_t n = static_cast<int32_t>(counted.taken);
    List read;
    read.take_block_of(new_record_block<t_record>(nullptr, 0, n), n);
    std::clearerr(file.get());
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return 0;
    const t_text_pass again = read_text_records<t_record>(file.get(), line.data(), field.data(), read_record,
                                                          read.items, n, counted.lines);
    if (!(again == counted))
        return 0;
    read.rows_left_out = static_cast<int32_t>(std::min<int64_t>(counted.left_out, INT32_MAX));
    read.rows_left_out_for_allowance =
        static_cast<int32_t>(std::min<int64_t>(counted.left_out_for_allowance, INT32_MAX));
    const uint8_t saved = list.saved;
    list.take_records(read);
    list.saved = saved;
    return counted.refused ? 0 : 1;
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
