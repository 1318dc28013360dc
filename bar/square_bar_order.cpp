/*
 * Sorts the pieces inside each qualifying bar in place, looking up their lengths in the demand
 * table. The check for square ends has to come first: it also confirms that every piece has a
 * record, which lets the sort dereference the lookups without a null test.
 */
#include "bar/square_bar_order.h"

#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"

#include <utility>

namespace
{

// The exact test on purpose: a piece a hair off square keeps its bar's order.
constexpr double k_square_angle = 90.0;

const TDemandPiece* record_of(const TBarPiece& piece, const TDemandTable& demand)
{
    const int32_t d = piece.demand_index;
    return d >= 0 && d < demand.count ? &demand.records[d] : nullptr;
}

bool all_square(const TBar& bar, const TDemandTable& demand)
{
    for (int32_t k = 0; k < bar.num_utilized; ++k)
    {
        const TDemandPiece* record = record_of(bar.pieces[k], demand);
        if (record == nullptr || record->angle1 != k_square_angle || record->angle2 != k_square_angle)
            return false;
    }
    return true;
}

} // namespace

void OrderSquareBarsByLength(TBarSolution& solution, const TDemandTable& demand)
{
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        TBar& bar = *solution.BarAt(node);
        const int32_t n = bar.num_utilized;
        if (n < 2 || !all_square(bar, demand))
            continue;
        // After pass i, position i holds the longest piece of those left. Lengths 300, 500, 400
        // become 500, 300, 400 and then 500, 400, 300.
        for (int32_t i = 0; i + 1 < n; ++i)
            for (int32_t j = i + 1; j < n; ++j)
                if (record_of(bar.pieces[i], demand)->length < record_of(bar.pieces[j], demand)->length)
                    std::swap(bar.pieces[i], bar.pieces[j]);
    }
}
