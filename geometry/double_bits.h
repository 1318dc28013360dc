#ifndef ZARN_GEOMETRY_DOUBLE_BITS_H
#define ZARN_GEOMETRY_DOUBLE_BITS_H

#include <cstdint>
#include <cstring>

// The bits of a number, for telling numbers apart exactly: equal bits give
// equal results in every computation, NaN included, and -0 differs from 0.
inline uint64_t double_bits(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

#endif
