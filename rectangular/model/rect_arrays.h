#ifndef ZARN_RECTANGULAR_RECT_ARRAYS_H
#define ZARN_RECTANGULAR_RECT_ARRAYS_H

#include <cstdint>

// Owned record arrays of the rectangular engine (new[]; every record first in
// its init state, as its default constructor gives it).

// A new array of the first count records of source; null when count <= 0.
template <typename T> T* CopyRecords(const T* source, int32_t count)
{
    if (count <= 0)
        return nullptr;
    T* copy = new T[count];
    for (int32_t i = 0; i < count; ++i)
        copy[i] = source[i];
    return copy;
}

// A new array with room for count + extra records holding the first count of
// old, which is freed. Returns null when there is no room at all.
template <typename T> T* GrowRecords(T* old, int32_t count, int32_t extra)
{
    int32_t size = count + (extra > 0 ? extra : 0);
    T* grown = size > 0 ? new T[size] : nullptr;
    for (int32_t i = 0; i < count; ++i)
        grown[i] = old[i];
    delete[] old;
    return grown;
}

#endif
