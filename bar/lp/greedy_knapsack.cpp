/*
 * Ranks items by value per unit of length and walks the ranking once, never revisiting a choice,
 * so the fill can fall short of the best.
 */
#include "bar/lp/greedy_knapsack.h"

#include "bar/lp/value_key_sort.h"
#include "geometry/tolerance.h"

#include <memory>

namespace
{
constexpr double k_positive_value_tolerance = 1e-6;
}

double FillGreedyKnapsack(int32_t n, const double* values, const int32_t* lengths, int32_t capacity,
                          int32_t* quantities, int32_t& used)
{
    used = 0;
    if (n < 1)
        return 0.0;
    std::unique_ptr<TValueKeyPair[]> order(new TValueKeyPair[n]);
    std::unique_ptr<int32_t[]> sorted_lengths(new int32_t[n]);
    for (int32_t i = 0; i < n; ++i)
    {
        quantities[i] = 0;
        order[i].value = lengths[i] >= 1 ? values[i] / lengths[i] : 0.0;
        order[i].key = i;
        sorted_lengths[i] = lengths[i];
    }
    if (n > 1)
        SortValueKeyPairs(order.get(), sorted_lengths.get(), 0, n - 1);

    double value = 0.0;
    int64_t filled = 0;
    for (int32_t k = 0; k < n && filled < capacity; ++k)
    {
        const int32_t i = order[k].key;
        // Lengths are read by sorted position, values and quantities by the item's own index.
        const int64_t length = sorted_lengths[k];
        if (length < 1 || filled + length > capacity ||
            compare_with_tolerance(values[i], 0.0, k_positive_value_tolerance) <= 0)
            continue;
        // With capacity 10, an item of length 4 and value 5 goes before one of length 3 and value
        // 3: two copies fill 8, the other no longer fits, and the value is 10.
        const int64_t copies = (capacity - filled) / length;
        quantities[i] = static_cast<int32_t>(copies);
        value += values[i] * static_cast<double>(copies);
        filled += length * copies;
    }
    used = static_cast<int32_t>(filled);
    return value;
}
