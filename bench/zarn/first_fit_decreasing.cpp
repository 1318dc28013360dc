/*
 * Counts bars by placing the lengths, longest first, each in the first opened bar that still has
 * room.
 */
#include "bench/zarn/first_fit_decreasing.h"

#include <algorithm>
#include <functional>
#include <vector>

int32_t first_fit_decreasing_bars(const t_bar_instance& instance)
{
    std::vector<int32_t> lengths = instance.lengths;
    std::sort(lengths.begin(), lengths.end(), std::greater<int32_t>());
    std::vector<int64_t> free_length;
    // With bar length 10, the lengths 7, 5, 5, 3 leave 3, then 3 and 5, then 3 and 0, then 0 and
    // 0: two bars.
    for (int32_t length : lengths)
    {
        auto bar = std::find_if(free_length.begin(), free_length.end(),
                                [length](int64_t left) { return left >= length; });
        if (bar != free_length.end())
            *bar -= length;
        else if (length <= instance.bar_length)
            free_length.push_back(static_cast<int64_t>(instance.bar_length) - length);
    }
    return static_cast<int32_t>(free_length.size());
}
