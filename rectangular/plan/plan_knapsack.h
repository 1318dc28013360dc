#ifndef ZARN_RECTANGULAR_PLAN_KNAPSACK_H
#define ZARN_RECTANGULAR_PLAN_KNAPSACK_H

#include <cstdint>

struct TCuttingPattern;

// The two unbounded knapsacks of the rectangular plan: n items with values and
// integer lengths (engine units) into a capacity. Both write the pattern's
// quantities (the pattern holds at least n of them), its value (shadow_cost),
// its used length (utilized_part_length) and its waste (leftover = capacity -
// used). Items of a length below 1 are never taken.

// The greedy fill shared with the bar engine's pricing: items by value per
// unit length, each taking as many copies as the room left holds. The pattern
// is cleared first. Does nothing when the pattern holds fewer than n
// quantities.
void FillPatternGreedy(const double* values, const int32_t* lengths, int32_t n, int32_t capacity,
                       TCuttingPattern& pattern);

// The exact fill by dynamic programming over the used lengths 0 .. capacity,
// items in order, values at or below 1e-6 skipped. The answer is the reached
// length of the highest value, leaving out the lengths strictly between
// capacity - band_a - band_b and capacity - band_a (a remnant longer than
// band_a by less than band_b cannot be cut off); of values within 1e-6 of each
// other the longer fill (the smaller waste) wins. No price threshold: the
// empty fill (length 0, value 0) counts unless the band excludes it. Returns
// true and fills the cleared pattern when there is an answer; false, pattern
// untouched, when there is none, the capacity is negative, the pattern holds
// fewer than n quantities, or the work arrays (about 12 bytes per length unit)
// cannot be had.
bool FillPatternExact(const double* values, const int32_t* lengths, int32_t n, int32_t capacity,
                      int32_t band_a, int32_t band_b, TCuttingPattern& pattern);

#endif
