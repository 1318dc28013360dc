#ifndef ZARN_RECTANGULAR_MODEL_RECT_LIMITS_H
#define ZARN_RECTANGULAR_MODEL_RECT_LIMITS_H

#include <cstdint>

// Bounds on the caller's input to the rectangular engine. The decoders add
// up to a handful of sizes, trims and cutter widths in int arithmetic; with
// every one of them at most k_max_rect_size those sums stay far inside the
// int range. A table count beyond k_max_rect_records is refused like a count
// below 1, so that a damaged file can never ask for gigabytes.
constexpr int32_t k_max_rect_size = 1 << 28;
constexpr int32_t k_max_rect_records = 1000000;

// A piece side the engine can place: at least one unit, at most the bound.
inline bool IsPlaceableSize(int32_t side)
{
    return side >= 1 && side <= k_max_rect_size;
}

// A length setting (cutter, breaks, tolerances) kept within the bound.
inline int32_t BoundedLength(int32_t value)
{
    return value < k_max_rect_size ? value : k_max_rect_size;
}

// The seed of the next complete solution: one more, wrapping at the int
// range instead of overflowing.
inline int32_t NextSeed(int32_t seed)
{
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + 1u);
}

#endif
