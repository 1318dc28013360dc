#ifndef ZARN_BAR_PERMUTATION_WORK_H
#define ZARN_BAR_PERMUTATION_WORK_H

#include "bar/bar_piece.h"

#include <cstdint>
#include <vector>

// The work state of the engine's order searches, for one call.
struct TPermutationWork
{
    // Per stock position: 1 while the order being built holds it.
    std::vector<int32_t> stock_taken;
    // The stock positions of the order being built.
    std::vector<int32_t> stock_order;
    // Per demand position: 1 while placed or chosen (permutation search), or
    // while the demand order being built holds it (exhaustive search).
    std::vector<int32_t> demand_taken;
    std::vector<int32_t> demand_order;
    // The subset being built for the current bar: the pieces and their
    // demand positions.
    std::vector<TBarPiece> stack;
    std::vector<int32_t> stack_positions;
    // The sizes of the solution's arrays, for the candidates.
    int32_t allocated_num_stock = 0;
    int32_t allocated_num_parts = 0;
};

// The subset a bar keeps while its subsets are enumerated.
struct TSubsetSelection
{
    int32_t count = 0; // 0: none yet
    std::vector<TBarPiece> pieces;
    std::vector<int32_t> positions; // in the demand table
    double waste = 0.0;
    double utility = 0.0;
    int64_t placed_length = 0;
    double last_blade_thick = 0.0;
};

#endif
