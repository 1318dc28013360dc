/*
 * Folds the totals of one heuristic run into that heuristic's table row.
 */
#include "bar/heuristic_statistics.h"

#include "bar/bar_solution.h"
#include "geometry/tolerance.h"

namespace
{

constexpr double k_unset_tolerance = 1e-6;

template <class T> void accumulate(T& field, T value)
{
    // Tested field by field: -1, then runs of 40 and 25, gives 40 and then 65.
    if (is_equal(static_cast<double>(field), -1.0, k_unset_tolerance))
        field = value;
    else
        field += value;
}

} // namespace

void AccumulateHeuristicStatistics(int32_t id, THeuristicStatistics* table, const TBarSolution& solution,
                                   std::clock_t start)
{
    // A null table is accepted as well, and then nothing is recorded.
    if (table == nullptr || id < 0 || id >= k_heuristic_count)
        return;
    THeuristicStatistics& row = table[id];
    accumulate(row.placed_length, solution.utilized_part_length);
    accumulate(row.stock_length, solution.utilized_stock_length);
    accumulate(row.seconds, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    accumulate(row.waste, solution.waste);
    accumulate(row.cost, solution.cost);
}
