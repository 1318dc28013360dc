#ifndef ZARN_PROJECT_RECORD_LIST_H
#define ZARN_PROJECT_RECORD_LIST_H

#include "project/row_read.h"
#include "project/record_block.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// What the parts list and the stock list share: records of type T held by
// value in one new[] block of capacity records (null when capacity is 0), of
// which the first count are the list; the others are default records or
// left-overs of a removal. saved is 1 while the list equals its file (or is
// new and untouched) and 0 after any change. Appending fills the room left in
// the block and, when there is none, makes a block twice as large, so that a
// list of n records is built in O(n) copies; every other change that adds or
// removes a record makes a new block of deep copies. Copies are deep and not
// saved.
template <typename T> struct t_record_list
{
    T* items;
    int32_t count;
    uint8_t saved;
    int32_t capacity;
    // Rows of the last file read into the list (XML or text) that were left
    // out because a size in them is not a valid number, and those left out
    // because a trim or grinding in them is not; 0 for a list not read from a
    // file. Not copied.
    int32_t rows_left_out;
    int32_t rows_left_out_for_allowance;

    // Empty, saved.
    t_record_list()
        : items(nullptr), count(0), saved(1), capacity(0), rows_left_out(0), rows_left_out_for_allowance(0)
    {
    }
    t_record_list(const t_record_list& other) : t_record_list() { *this = other; }
    // A new block of copies; not saved. Assigning a list to itself does nothing.
    t_record_list& operator=(const t_record_list& other)
    {
        if (this == &other)
            return *this;
        take_block(new_record_block(other.items, other.count, other.count), other.count, other.count);
        saved = 0;
        return *this;
    }
    ~t_record_list() { delete[] items; }

    // Releases every record; saved stays 1 only for a list already empty and saved.
    void clear()
    {
        const bool was_empty_and_saved = count == 0 && saved == 1;
        take_block(nullptr, 0, 0);
        rows_left_out = 0;
        rows_left_out_for_allowance = 0;
        saved = was_empty_and_saved ? 1 : 0;
    }

    // A copy of record at the end: in the block while it has room, else in a
    // new block of twice the capacity (at least k_first_block records).
    void append(const T& record)
    {
        if (count >= capacity)
        {
            const int32_t size = capacity < k_first_block        ? k_first_block
                                 : capacity < k_largest_doubling ? capacity * 2
                                                                 : INT32_MAX;
            take_block(new_record_block(items, count, size), size, count);
        }
        items[count] = record;
        ++count;
        saved = 0;
    }

    // Takes other's records and counts of rows left out, releasing its own
    // records; other ends empty. Nothing is copied; saved becomes 0.
    void take_records(t_record_list& other)
    {
        if (this == &other)
            return;
        take_block(other.items, other.capacity, other.count);
        rows_left_out = other.rows_left_out;
        rows_left_out_for_allowance = other.rows_left_out_for_allowance;
        other.items = nullptr;
        other.count = 0;
        other.capacity = 0;
        other.rows_left_out = 0;
        other.rows_left_out_for_allowance = 0;
        saved = 0;
    }

    // Takes block, a new[] block of exactly n records (null for n < 1), as
    // its records, releasing its own; saved becomes 0.
    void take_block_of(T* block, int32_t n)
    {
        take_block(block, n, n);
        saved = 0;
    }

    // An index outside [0, count) does nothing; the last record only lowers count.
    void remove_at(int32_t index)
    {
        if (index < 0 || index >= count)
            return;
        saved = 0;
        if (index == count - 1)
        {
            --count;
            return;
        }
        T* block = new_record_block(items, index, count - 1);
        for (int32_t i = index + 1; i < count; ++i)
            block[i - 1] = items[i];
        take_block(block, count - 1, count - 1);
    }

    // A copy of record before the record at index, in a new block; an index
    // below 0 counts as 0, one past count as count (an append). Returns the
    // position the copy took.
    int32_t insert_at(int32_t index, const T& record)
    {
        const int32_t at = index < 0 ? 0 : index > count ? count : index;
        T* block = new_record_block(items, at, count + 1);
        block[at] = record;
        for (int32_t i = at; i < count; ++i)
            block[i + 1] = items[i];
        take_block(block, count + 1, count + 1);
        saved = 0;
        return at;
    }

    // A new block n records longer than count (n < 1 does nothing); count unchanged.
    void reserve(int32_t n)
    {
        if (n < 1)
            return;
        take_block(new_record_block(items, count, count + n), count + n, count);
        saved = 0;
    }

    // The records' round_to_denominator one by one up to the first that changed.
    bool round_to_denominator(int32_t n)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (items[i].round_to_denominator(n))
            {
                saved = 0;
                return true;
            }
        }
        return false;
    }

    // One record per "row" child of node, each read into a default record,
    // row_index its position. A row whose record refuses it (a size, trim or
    // grinding that is not a valid number) is left out and counted under its
    // cause. When positions is given, it receives for each row of the file,
    // in order, the position of its record in the list, or -1 for a row left
    // out. A block that cannot be had throws std::bad_alloc with the list as
    // it was. saved is not touched. Returns 1.
    int32_t read_xml(pugi::xml_node node, std::vector<int32_t>* positions = nullptr)
    {
        int32_t rows = 0;
        for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row"))
            ++rows;
        if (positions != nullptr)
            positions->assign(static_cast<size_t>(rows), -1);
        // Read aside, so that a failed allocation leaves the list as it was.
        std::unique_ptr<T[]> block(new_record_block<T>(nullptr, 0, rows));
        int32_t kept = 0;
        int32_t left_out_for_size = 0;
        int32_t left_out_for_allowance = 0;
        int32_t row_number = 0;
        for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row"), ++row_number)
        {
            T& record = block[kept];
            const int32_t read = record.read_xml(row);
            if (read != k_row_read)
            {
                // The slot is read into again: give it back its defaults.
                record = T();
                if (read == k_row_allowance_not_a_number)
                    ++left_out_for_allowance;
                else
                    ++left_out_for_size;
                continue;
            }
            if (positions != nullptr)
                (*positions)[static_cast<size_t>(row_number)] = kept;
            record.row_index = kept;
            ++kept;
        }
        take_block(block.release(), rows, kept);
        rows_left_out = left_out_for_size;
        rows_left_out_for_allowance = left_out_for_allowance;
        return 1;
    }

  protected:
    // The first block append makes, and the capacity past which it no longer doubles.
    static constexpr int32_t k_first_block = 4;
    static constexpr int32_t k_largest_doubling = INT32_MAX / 2;

    // One "row" per record below node, written by the given row writer.
    int32_t write_rows(pugi::xml_node node, int32_t (T::*write_row)(pugi::xml_node) const) const
    {
        for (int32_t i = 0; i < count; ++i)
            (items[i].*write_row)(node.append_child("row"));
        return 1;
    }

    // Copies of other's records after the own ones, in a new block.
    void append_copies(const t_record_list& other)
    {
        const int32_t total = count + other.count;
        T* block = new_record_block(items, count, total);
        for (int32_t i = 0; i < other.count; ++i)
            block[count + i] = other.items[i];
        take_block(block, total, total);
        saved = 0;
    }

    // Makes block, of size records, the list's block, with new_count in use.
    void take_block(T* block, int32_t size, int32_t new_count)
    {
        delete[] items;
        items = block;
        capacity = block != nullptr ? size : 0;
        count = block != nullptr ? new_count : 0;
    }
};

#endif
