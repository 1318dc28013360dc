#ifndef ZARN_BAR_BAR_LIMITS_H
#define ZARN_BAR_BAR_LIMITS_H

#include <cstdint>

// Bounds on what a caller's definition may make the bar engine allocate. A
// table count beyond k_max_bar_records is refused by its setter like a count
// below 1 (the table stays empty), so that a damaged file or a typed quantity
// can never ask for gigabytes: a run copies each table several times, and a
// million records already take a few hundred megabytes of work tables. The
// bound lies far above any workshop job.
constexpr int32_t k_max_bar_records = 1000000;

// The longest piece or bar the engine cuts, and the largest blade, profile
// width, space between cuts and waste limit it takes, in the caller's units.
// The heuristics add a few such lengths (a piece and the blade behind it, a
// bar's used length and the next piece) in 32-bit arithmetic; with every one
// of them at most k_max_bar_length those sums stay far inside the range.
// Longer pieces and bars are left out of a run as unusable; larger settings
// are held at the bound.
constexpr int32_t k_max_bar_length = 1 << 28;

inline int32_t BoundedBarLength(int32_t value)
{
    return value < k_max_bar_length ? value : k_max_bar_length;
}

// Whether a table setter takes the count n (n < 1 leaves the table empty).
inline bool BarRecordCountAllowed(int32_t n)
{
    return n <= k_max_bar_records;
}

#endif
