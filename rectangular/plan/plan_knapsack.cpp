/*
 * Fills one capacity with repeatable items, either greedily or by a table over all used lengths.
 * The exact fill records for each reachable length its value and the last item added, picks an end
 * length outside the forbidden band, then follows the last items back to 0 to count the
 * quantities. The pattern is written only after an answer is found.
 */
#include "rectangular/plan/plan_knapsack.h"

#include "bar/lp/cutting_pattern.h"
#include "bar/lp/greedy_knapsack.h"
#include "bar/lp/knapsack_memory.h"
#include "geometry/tolerance.h"

#include <memory>
#include <new>

namespace
{
constexpr double k_positive_value_tolerance = 1e-6;
constexpr double k_improvement_tolerance = 1e-6;
constexpr double k_unreached = -1.0;
} // namespace

void FillPatternGreedy(const double* values, const int32_t* lengths, int32_t n, int32_t capacity,
                       TCuttingPattern& pattern)
{
    if (n > pattern.count)
        return;
    pattern.Clear();
    int32_t used = 0;
    pattern.shadow_cost = FillGreedyKnapsack(n, values, lengths, capacity, pattern.parts_quantity, used);
    pattern.utilized_part_length = used;
    pattern.leftover = static_cast<double>(capacity) - used;
}

bool FillPatternExact(const double* values, const int32_t* lengths, int32_t n, int32_t capacity,
                      int32_t band_a, int32_t band_b, TCuttingPattern& pattern)
{
    if (capacity < 0 || n > pattern.count)
        return false;
    const int64_t cells = static_cast<int64_t>(capacity) + 1;
    if (!KnapsackMemoryAllowed(cells))
        return false;
    // The nothrow form turns a failed allocation into a false return instead of an exception.
    std::unique_ptr<double[]> best(new (std::nothrow) double[cells]);
    std::unique_ptr<int32_t[]> last_item(new (std::nothrow) int32_t[cells]);
    std::unique_ptr<int32_t[]> reached(new (std::nothrow) int32_t[cells]);
    if (!best || !last_item || !reached)
        return false;

    best[0] = 0.0;
    // last_item also marks reachability: -1 means not reached, except at length 0, which is the
    // empty fill.
    last_item[0] = -1;
    for (int64_t s = 1; s < cells; ++s)
    {
        best[s] = k_unreached;
        last_item[s] = -1;
    }
    // Lists each reached length once, in order of discovery, so the walk skips unreachable lengths
    // and the array never needs more than cells entries.
    reached[0] = 0;
    int64_t reached_count = 1;

    for (int32_t i = 0; i < n; ++i)
    {
        const int64_t length = lengths[i];
        if (length < 1 || compare_with_tolerance(values[i], 0.0, k_positive_value_tolerance) <= 0)
            continue;
        // Lengths reached during this walk are walked too, so an item can repeat.
        for (int64_t k = 0; k < reached_count; ++k)
        {
            const int64_t s = reached[k];
            const int64_t t = s + length;
            if (t > capacity)
                continue;
            const double value = best[s] + values[i];
            const bool unreached = last_item[t] < 0;
            if (unreached)
                reached[reached_count++] = static_cast<int32_t>(t);
            if (unreached || value - best[t] > k_improvement_tolerance)
            {
                best[t] = value;
                last_item[t] = i;
            }
        }
    }

    // From the longest length down, so that a shorter fill replaces a longer
    // one only when it is worth more beyond the tolerance.
    const int64_t band_low = static_cast<int64_t>(capacity) - band_a - band_b;
    // Both ends stay allowed: capacity 100, band_a 10 and band_b 5 exclude 86 to 89 but keep 85
    // and 90.
    const int64_t band_high = static_cast<int64_t>(capacity) - band_a;
    int64_t answer = -1;
    for (int64_t s = capacity; s >= 0; --s)
    {
        if (s > 0 && last_item[s] < 0)
            continue;
        if (band_low < s && s < band_high)
            continue;
        if (answer < 0 || best[s] - best[answer] > k_improvement_tolerance)
            answer = s;
    }
    // Length 0 is always reached, so this happens only when the band excludes it and no other
    // allowed length was reached.
    if (answer < 0)
        return false;

    pattern.Clear();
    pattern.shadow_cost = best[answer];
    int64_t used = 0;
    // Each taken item is at least 1 long, so s falls strictly to 0. Lengths 3 and 5 filling 8 go
    // back 8, 3, 0 when 5 was added last.
    for (int64_t s = answer; s > 0;)
    {
        const int32_t i = last_item[s];
        ++pattern.parts_quantity[i];
        used += lengths[i];
        s -= lengths[i];
    }
    pattern.utilized_part_length = static_cast<double>(used);
    pattern.leftover = static_cast<double>(capacity - used);
    return true;
}
