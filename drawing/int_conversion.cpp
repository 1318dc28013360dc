/*
 * Converts numbers to integers by handling NaN and out-of-range values before the cast.
 */
#include "drawing/int_conversion.h"

#include <cmath>
#include <limits>

int32_t truncate_to_int32(double v)
{
    // Must come first: NaN fails both range comparisons and would otherwise reach the cast, which
    // is undefined for it.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t truncate_to_int64(double v)
{
    // 2^63 is the first double beyond the int64 range; every double below it converts.
    constexpr double k_two_to_63 = 9223372036854775808.0;
    if (std::isnan(v))
        return 0;
    if (v >= k_two_to_63)
        return std::numeric_limits<int64_t>::max();
    // -2^63 is exactly representable as a double and equals the int64 minimum, so including it
    // changes no result.
    if (v <= -k_two_to_63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

int32_t clamp_to_int32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
