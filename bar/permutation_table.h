#ifndef ZARN_BAR_PERMUTATION_TABLE_H
#define ZARN_BAR_PERMUTATION_TABLE_H

#include <cstdint>

// Every order of up to five positions, for trying the orders of the pieces of
// a short bar. For every k up to 5, the first k! rows hold each order of the
// positions 0 .. k - 1 once in their first k places, and k .. 4 rising in the
// places behind. Rows are built from the single empty order: for k = 1 to 5,
// the value k - 1 is inserted into each order of the previous list at place
// k - 1, then k - 2, and so on down to place 0, the previous list walked in
// order for each place. The row order decides which of equally short orders
// a bar keeps, so it must not change.
constexpr int32_t k_permutation_places = 5;
constexpr int32_t k_permutation_rows = 120;

struct TPermutationTable
{
    int32_t rows[k_permutation_rows][k_permutation_places];
};

extern const TPermutationTable PermutationTable;
// k! for k = 0 .. 5: the rows that hold the orders of k positions.
extern const int32_t PermutationCounts[k_permutation_places + 1];

#endif
