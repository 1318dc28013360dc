#ifndef ZARN_PROJECT_RECORD_SORT_H
#define ZARN_PROJECT_RECORD_SORT_H

#include <cstdint>

struct t_measure;

// Sort directions of the list sorts.
enum class t_sort_direction
{
    ascending,
    descending
};

// In-place bubble sort of records[0 .. count - 1]. compare(a, b) < 0 means
// that a must come after b; only such neighbours are exchanged, so records
// that compare equal keep their order. Each pass runs from the end down to
// the smallest position the previous pass exchanged. Records are exchanged
// with their member-wise swap, which moves owned buffers without copying.
// Returns 1 when anything moved, else 0.
template <typename T, typename Compare>
int32_t bubble_sort_records(T* records, int32_t count, Compare compare)
{
    int32_t moved = 0;
    int32_t low = 0;
    while (low <= count - 2)
    {
        int32_t last_exchange = -1;
        for (int32_t j = count - 2; j >= low; --j)
        {
            if (compare(records[j], records[j + 1]) < 0)
            {
                records[j].swap(records[j + 1]);
                last_exchange = j;
                moved = 1;
            }
        }
        if (last_exchange < 0)
            break;
        low = last_exchange;
    }
    return moved;
}

// Exchanges n bytes between two blocks of plain data (n < 1 does nothing).
// Records that own buffers are exchanged with their swap instead.
void swap_bytes(void* a, void* b, int32_t n);

// Orders of the kinds of sort key, as compare functions for
// bubble_sort_records in the ascending direction: negative when a belongs
// after b. The descending direction negates them.
int32_t order_reals(double a, double b);           // equal within 1e-6
int32_t order_integers(int64_t a, int64_t b);      // the sign of b - a
int32_t order_texts(const char* a, const char* b); // byte order, case counts

// The area key of a record: length x width when both are above 0, else the
// one size above 0, else 0 (a bar of length 500 sorts like an area of 500).
double area_key(const t_measure& length, const t_measure& width);

#endif
