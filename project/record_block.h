#ifndef ZARN_PROJECT_RECORD_BLOCK_H
#define ZARN_PROJECT_RECORD_BLOCK_H

#include <cstdint>

// The blocks behind the parts and stock lists: one new[] block of records held
// by value, of which the first count are in use. Every change that adds or
// removes a record makes a new block of deep copies.

// A new block of size default records (null for size < 1) holding copies of
// the first n records of source (n <= size).
template <typename T> T* new_record_block(const T* source, int32_t n, int32_t size)
{
    if (size < 1)
        return nullptr;
    T* block = new T[size];
    for (int32_t i = 0; i < n && i < size; ++i)
        block[i] = source[i];
    return block;
}

// A total of quantities, held at the int32 range instead of overflowing.
inline int32_t clamp_quantity_total(int64_t total)
{
    if (total > INT32_MAX)
        return INT32_MAX;
    if (total < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(total);
}

inline int32_t add_quantities(int32_t a, int32_t b)
{
    return clamp_quantity_total(static_cast<int64_t>(a) + b);
}

#endif
