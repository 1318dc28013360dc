#ifndef ZARN_GEOMETRY_OPTIMIZATION_LEVEL_H
#define ZARN_GEOMETRY_OPTIMIZATION_LEVEL_H

#include <cstdint>

// The optimisation level of the nesting and rectangular engines: the range the
// settings dialog offers. The engines size their searches by the level (a
// population of about twice the level), so a level read from a file or handed
// to a setter is kept inside this range wherever it enters.
constexpr int32_t k_lowest_optimization_level = 1;
constexpr int32_t k_highest_optimization_level = 100;

// level within [k_lowest_optimization_level, k_highest_optimization_level].
inline int32_t clamp_optimization_level(int32_t level)
{
    if (level < k_lowest_optimization_level)
        return k_lowest_optimization_level;
    return level > k_highest_optimization_level ? k_highest_optimization_level : level;
}

// The bar engine's own range: its effort is bounded by sizes and counts, not
// by a population, and stored files carry bar levels up to 200.
constexpr int32_t k_highest_bar_optimization_level = 200;

// level within [k_lowest_optimization_level, k_highest_bar_optimization_level].
inline int32_t clamp_bar_optimization_level(int32_t level)
{
    if (level < k_lowest_optimization_level)
        return k_lowest_optimization_level;
    return level > k_highest_bar_optimization_level ? k_highest_bar_optimization_level : level;
}

#endif
