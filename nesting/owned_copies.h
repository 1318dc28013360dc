#ifndef ZARN_NESTING_OWNED_COPIES_H
#define ZARN_NESTING_OWNED_COPIES_H

#include <cstdint>

// Deep copies for the engine records' owning pointers. Each returns a new
// object or array (the caller owns it, delete or delete[]), or null for a null
// source or an empty count.

template <typename T> T* CopyOwned(const T* source)
{
    return source ? new T(*source) : nullptr;
}

template <typename T> T* CopyOwnedArray(const T* source, int32_t n)
{
    if (!source || n < 1)
        return nullptr;
    T* copy = new T[n];
    for (int32_t i = 0; i < n; i++)
        copy[i] = source[i];
    return copy;
}

#endif
