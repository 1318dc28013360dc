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

// Whether a table setter takes the count n (n < 1 leaves the table empty).
inline bool BarRecordCountAllowed(int32_t n)
{
    return n <= k_max_bar_records;
}

#endif
