#ifndef ZARN_BAR_GREEDY_KNAPSACK_H
#define ZARN_BAR_GREEDY_KNAPSACK_H

#include <cstdint>

// The greedy fill of an unbounded knapsack, shared by the bar engine's pricing
// and the rectangular engine's plan. Items are taken in the order of value per
// unit length, highest first (ratios within 1e-10 count as equal, then the
// lower item first); each item whose value is above 0 (beyond 1e-6) and that
// still fits takes as many copies as the remaining capacity holds. Counts are
// bounded only by the capacity; items of a length below 1 are never taken.
// quantities (n entries) is overwritten. Returns the value of the fill and
// writes the length it uses.
double FillGreedyKnapsack(int32_t n, const double* values, const int32_t* lengths, int32_t capacity,
                          int32_t* quantities, int32_t& used);

#endif
