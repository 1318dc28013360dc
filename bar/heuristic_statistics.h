#ifndef ZARN_BAR_HEURISTIC_STATISTICS_H
#define ZARN_BAR_HEURISTIC_STATISTICS_H

#include <cstdint>
#include <ctime>

struct TBarSolution;

// Heuristic ids run from 0 to 25; some ids belong to no heuristic.
constexpr int32_t k_heuristic_count = 26;

// What one heuristic produced over all portfolio calls of a run. Every field
// is -1 while the heuristic has not run. The lengths are 64-bit sums, like the
// solution totals they add up.
struct THeuristicStatistics
{
    int64_t placed_length = -1;
    int64_t stock_length = -1;
    double seconds = -1.0;
    double waste = -1.0;
    double cost = -1.0;
};

// Adds one run of heuristic id into its row of table (k_heuristic_count rows):
// a field still at -1 takes the run's value, any other adds it. The run's
// figures are the solution's totals and the processor seconds since start.
// An id outside the table does nothing.
void AccumulateHeuristicStatistics(int32_t id, THeuristicStatistics* table, const TBarSolution& solution,
                                   std::clock_t start);

#endif
