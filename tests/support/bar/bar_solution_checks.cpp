/*
 * Checks a bar solution directly in its own structures, holding the list of bars against the index
 * arrays and the stored totals. The walk over the list claims each repository and demand record
 * once, compares the array entry for it, and gathers sums from the bars. Entries that no bar
 * claimed are examined afterwards, and the gathered sums are then compared with the solution's
 * own. A failed check returns its message at once, which keeps the later array accesses within
 * range.
 */
#include "tests/support/bar/bar_solution_checks.h"

#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"

#include <cmath>
#include <vector>

namespace
{

constexpr double k_sum_tolerance = 1e-6;
constexpr double k_square_tolerance = 1e-5;

std::string at_bar(int32_t bar)
{
    return "bar " + std::to_string(bar) + ": ";
}

bool is_square(const TDemandPiece& piece)
{
    return std::fabs(piece.angle1 - 90.0) <= k_square_tolerance &&
           std::fabs(piece.angle2 - 90.0) <= k_square_tolerance;
}

} // namespace

std::string check_bar_solution(const TBarSolution& solution, const TDemandTable& pieces, int32_t blade_width)
{
    const int32_t* placement = solution.repository_index_where_a_demand_piece_is_placed;
    const int32_t* stocks = solution.utilized_stocks;
    // A missing array is accepted only when its count is 0, since the loops below then never read
    // it.
    if ((placement == nullptr && solution.allocated_num_parts > 0) ||
        (stocks == nullptr && solution.allocated_num_stock > 0))
        return "the arrays are missing";
    std::vector<int32_t> bar_of_piece(static_cast<size_t>(solution.allocated_num_parts), -1);
    std::vector<int32_t> bar_of_record(static_cast<size_t>(solution.allocated_num_stock), -1);
    int64_t placed_length = 0, stock_length = 0;
    double waste = 0.0, cost = 0.0, utility = 0.0;
    int32_t above_tolerance = 0, above_zero = 0;
    int32_t b = 0;
    // A bar's number is its position in the list, so b advances together with the node;
    // utilized_stocks must hold this same number.
    for (const t_list_node* node = solution.bars.head; node; node = node->next, ++b)
    {
        const TBar& bar = *solution.BarAt(node);
        // This test guards both bar_of_record and stocks, which are indexed by stock_index from
        // here on.
        if (bar.stock_index < 0 || bar.stock_index >= solution.allocated_num_stock)
            return at_bar(b) + "names no repository record";
        if (bar_of_record[static_cast<size_t>(bar.stock_index)] != -1)
            return at_bar(b) + "repository record " + std::to_string(bar.stock_index) + " is cut twice";
        bar_of_record[static_cast<size_t>(bar.stock_index)] = b;
        if (stocks[bar.stock_index] != b)
            return at_bar(b) + "utilized_stocks names bar " + std::to_string(stocks[bar.stock_index]);
        int64_t lengths = 0;
        bool square = true;
        for (int32_t k = 0; k < bar.num_utilized; ++k)
        {
            const int32_t d = bar.pieces[k].demand_index;
            // The index must fit two separate sizes: the table the lengths are read from, and the
            // solution's own placement array.
            if (d < 0 || d >= pieces.count || d >= solution.allocated_num_parts)
                return at_bar(b) + "piece " + std::to_string(k) + " names no demand record";
            if (bar_of_piece[static_cast<size_t>(d)] != -1)
                return at_bar(b) + "demand record " + std::to_string(d) + " is also in bar " +
                       std::to_string(bar_of_piece[static_cast<size_t>(d)]);
            bar_of_piece[static_cast<size_t>(d)] = b;
            // The placement array stores the repository record, not the bar's number, so it is
            // compared with stock_index and not with b.
            if (placement[d] != bar.stock_index)
                return at_bar(b) + "demand record " + std::to_string(d) + " is placed at record " +
                       std::to_string(placement[d]);
            lengths += pieces.records[d].length;
            square = square && is_square(pieces.records[d]);
        }
        // Lengths are integers, so the sum must match exactly. Blades are not part of it.
        if (lengths != bar.utilized_part_length)
            return at_bar(b) + "placed length " + std::to_string(bar.utilized_part_length) + ", its pieces " +
                   std::to_string(lengths);
        // Only gaps between neighbours cost a blade: two pieces of 480 with a blade of 5 need 965.
        // Mitred pieces may overlap along the bar, so a bar holding one is not judged by this sum.
        if (square && bar.num_utilized > 0 &&
            lengths + static_cast<int64_t>(bar.num_utilized - 1) * blade_width > bar.length)
            return at_bar(b) + "its square pieces and blades do not fit";
        placed_length += bar.utilized_part_length;
        stock_length += bar.length;
        waste += bar.waste;
        cost += bar.cost;
        utility += bar.utility;
        // Two counts bracket num_wastes, because a waste between 0 and the tolerance may be
        // rounding and can be counted or not. Wastes of 0, 1e-9 and 25 give 1 and 2, so either
        // number passes.
        above_tolerance += bar.waste > k_sum_tolerance ? 1 : 0;
        above_zero += bar.waste > 0.0 ? 1 : 0;
    }
    // Runs over the whole allocated array, so an entry left over from a piece that is no longer in
    // a bar is found.
    for (int32_t d = 0; d < solution.allocated_num_parts; ++d)
        if (bar_of_piece[static_cast<size_t>(d)] == -1 && placement[d] != -1)
            return "demand record " + std::to_string(d) + " is in no bar but placed at record " +
                   std::to_string(placement[d]);
    for (int32_t r = 0; r < solution.allocated_num_stock; ++r)
        if (bar_of_record[static_cast<size_t>(r)] == -1 && stocks[r] != -1)
            return "repository record " + std::to_string(r) + " is cut by no bar but used by bar " +
                   std::to_string(stocks[r]);
    if (placed_length != solution.utilized_part_length)
        return "placed length " + std::to_string(solution.utilized_part_length) + ", the bars " +
               std::to_string(placed_length);
    if (stock_length != solution.utilized_stock_length)
        return "stock length " + std::to_string(solution.utilized_stock_length) + ", the bars " +
               std::to_string(stock_length);
    // Waste, cost and utility are sums of reals and get a tolerance, unlike the integer lengths
    // above.
    if (std::fabs(waste - solution.waste) > k_sum_tolerance)
        return "the waste is not the bars' sum";
    if (std::fabs(cost - solution.cost) > k_sum_tolerance)
        return "the cost is not the bars' sum";
    if (std::fabs(utility - solution.utility) > k_sum_tolerance)
        return "the utility is not the bars' sum";
    if (solution.num_wastes < above_tolerance || solution.num_wastes > above_zero)
        return "num_wastes " + std::to_string(solution.num_wastes) + " against " +
               std::to_string(above_tolerance) + " to " + std::to_string(above_zero) + " bars with a waste";
    return "";
}
