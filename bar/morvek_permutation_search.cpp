// The permutation search: every distinct order of the stock items, each bar
// of an order taking the best subset of the pieces still unplaced, under one
// bound on the subsets evaluated over the whole search.

#include "bar/bar.h"
#include "bar/morvek.h"
#include "bar/permutation_work.h"

namespace
{

// Scaled by OptimizationLevel to give the bound: level 3 allows 3000 evaluated subsets, shared by
// all stock orders and all bars of one search.
constexpr int32_t k_evaluations_per_level = 1000;
constexpr int32_t k_material_objective = 0;
constexpr int32_t k_utility_objective = 2;

// Records which bar of the solution's list was cut from a stock item. A missing table or an index
// outside the allocated range is passed over without an error.
void set_stock_use(TBarSolution& solution, int32_t stock_index, int32_t position)
{
    if (solution.utilized_stocks && stock_index >= 0 && stock_index < solution.allocated_num_stock)
        solution.utilized_stocks[stock_index] = position;
}

} // namespace

// Sizes the scratch state once, then lets SearchStockOrders recurse from place 0. Every complete
// order is compared with what work holds at that moment, so work is both the starting rival and
// the result.
void TMorvek::PermutationSearch(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock)
{
    // The counter is a member shared by both recursions; left over from an earlier call, it could
    // end this search before its first order.
    PermutationEvaluations = 0;
    TPermutationWork search;
    search.stock_taken.assign(static_cast<size_t>(stock.count > 0 ? stock.count : 0), 0);
    search.stock_order.assign(search.stock_taken.size(), -1);
    search.demand_taken.assign(static_cast<size_t>(demand.count > 0 ? demand.count : 0), 0);
    search.stack.assign(search.demand_taken.size() + 1, TBarPiece());
    search.stack_positions.assign(search.demand_taken.size() + 1, -1);
    // Each candidate is given the array sizes of work, as the better one is assigned back to it.
    search.allocated_num_stock = work.allocated_num_stock;
    search.allocated_num_parts = work.allocated_num_parts;
    SearchStockOrders(work, 0, stock, search, demand);
    // Stock length less piece length, so the blade's share is still inside this figure.
    work.total_waste_without_blade =
        static_cast<double>(work.utilized_stock_length - work.utilized_part_length);
}

// Fills the order place by place; at depth n the order is complete and is turned into a candidate,
// bar by bar. Equal lengths must be neighbours in the table for the duplicate test to work:
// lengths 5, 5, 8 then give three orders instead of six.
void TMorvek::SearchStockOrders(TBarSolution& work, int32_t depth, const TRepositoryTable& stock,
                                TPermutationWork& search, const TDemandTable& demand)
{
    const int32_t cap = OptimizationLevel * k_evaluations_per_level;
    const int32_t n = stock.count;
    if (PermutationEvaluations >= cap || n < 1)
        return;
    if (depth < n)
    {
        for (int32_t j = 0; j < n && PermutationEvaluations < cap; ++j)
        {
            if (search.stock_taken[j])
                continue;
            // Of equal lengths only the first free one opens a place, so
            // each distinct sequence of lengths is built once.
            if (j > 0 && stock.records[j].length == stock.records[j - 1].length && !search.stock_taken[j - 1])
                continue;
            search.stock_order[depth] = j;
            search.stock_taken[j] = 1;
            SearchStockOrders(work, depth + 1, stock, search, demand);
            // Only the mark needs undoing, since the next j overwrites stock_order[depth].
            search.stock_taken[j] = 0;
        }
        return;
    }
    TBarSolution candidate;
    candidate.num_stock = n;
    candidate.num_parts = demand.count;
    candidate.allocated_num_stock = search.allocated_num_stock;
    candidate.allocated_num_parts = search.allocated_num_parts;
    candidate.Reset();
    // The previous complete order left its placed pieces marked, and each order starts with all
    // pieces free.
    for (int32_t& taken : search.demand_taken)
        taken = 0;
    int32_t placed = 0;
    for (int32_t k = 0; k < n; ++k)
    {
        const TRepositoryPiece& item = stock.records[search.stock_order[k]];
        TSubsetSelection selection;
        // FillBarBestSubset writes these by index and never grows them, so they need room for the
        // deepest stack.
        selection.pieces.resize(search.stack.size());
        selection.positions.resize(search.stack.size());
        FillBarBestSubset(selection, 0, demand, search, item.length, 0, 0.0);
        if (selection.count > 0)
        {
            TBar* bar = new TBar;
            bar->length = item.length;
            bar->stock_index = item.index;
            bar->cost = item.cost;
            // The place in the order, which can skip numbers when nothing fits an item; the stock
            // use table gets the position in the bar list instead.
            bar->bar_number = k;
            bar->num_utilized = selection.count;
            bar->pieces = new TBarPiece[selection.count];
            for (int32_t i = 0; i < selection.count; ++i)
            {
                bar->pieces[i] = selection.pieces[i];
                // The subset search clears its own marks on the way back, so the chosen pieces are
                // marked here to keep them from later bars. Marks go by table position, not by
                // demand_index.
                search.demand_taken[selection.positions[i]] = 1;
                const int32_t d = selection.pieces[i].demand_index;
                if (candidate.repository_index_where_a_demand_piece_is_placed && d >= 0 &&
                    d < candidate.allocated_num_parts)
                    candidate.repository_index_where_a_demand_piece_is_placed[d] = item.index;
            }
            placed += selection.count;
            bar->waste = selection.waste;
            bar->utility = selection.utility;
            bar->utilized_part_length = static_cast<int32_t>(selection.placed_length);
            bar->last_blade_thick = selection.last_blade_thick;
            bar->waste_without_blade = static_cast<double>(item.length - selection.placed_length);
            set_stock_use(candidate, item.index, candidate.bars.count);
            candidate.bars.append(bar);
            candidate.utilized_part_length += bar->utilized_part_length;
            candidate.utilized_stock_length += bar->length;
            candidate.waste += bar->waste;
            candidate.cost += bar->cost;
            candidate.utility += bar->utility;
            if (bar->waste > 0.0)
                ++candidate.num_wastes;
        }
        // Items after this place stay unused once all pieces are placed.
        if (placed == demand.count || PermutationEvaluations >= cap)
            break;
    }
    // An order cut short by the bound is never kept.
    if (PermutationEvaluations < cap && TBarSolution::IsBetter(candidate, work, OptimizationType, tolerance))
        work = candidate;
}

// Walks the subsets depth first and scores each one on entry, before trying to extend it. With
// three free pieces that all fit, the sequence is A, AB, ABC, AC, B, BC, C: seven evaluations. The
// best so far is kept in bar, while search.stack holds the current path.
void TMorvek::FillBarBestSubset(TSubsetSelection& bar, int32_t depth, const TDemandTable& demand,
                                TPermutationWork& search, int32_t bar_length, int64_t used, double utility)
{
    const int32_t cap = OptimizationLevel * k_evaluations_per_level;
    if (depth > 0)
    {
        const double leftover = static_cast<double>(bar_length - used);
        // The first subset is taken unconditionally; later ones must be strictly better, so a tie
        // keeps the earlier one.
        bool take = bar.count == 0;
        if (!take && OptimizationType == k_utility_objective)
            take = bar.utility < utility;
        else if (!take && OptimizationType == k_material_objective)
            take = bar.waste > leftover;
        if (take)
        {
            bar.count = depth;
            bar.waste = leftover;
            bar.utility = utility;
            bar.placed_length = 0;
            for (int32_t i = 0; i < depth; ++i)
            {
                // Copied out because the recursion goes on overwriting the stack.
                bar.pieces[i] = search.stack[i];
                bar.positions[i] = search.stack_positions[i];
                bar.placed_length += demand.records[search.stack_positions[i]].length;
            }
            // The cut behind the last piece: the blade, or what the bar has
            // left behind that piece when less.
            const int64_t behind =
                bar_length - bar.placed_length - static_cast<int64_t>(depth - 1) * BladeWidth;
            bar.last_blade_thick = static_cast<double>(behind < BladeWidth ? behind : BladeWidth);
        }
        ++PermutationEvaluations;
    }
    // Tested after scoring, so a subset that fills the bar or reaches the piece limit still
    // counts. A MaxPiecesPerBar of 0 means no limit.
    if (PermutationEvaluations >= cap || used >= bar_length ||
        (MaxPiecesPerBar != 0 && depth >= MaxPiecesPerBar))
        return;
    // Pieces join in rising table position, so each subset is met once.
    const int32_t start = depth == 0 ? 0 : search.stack_positions[depth - 1] + 1;
    for (int32_t j = start; j < demand.count && PermutationEvaluations < cap; ++j)
    {
        if (search.demand_taken[j])
            continue;
        const TDemandPiece& record = demand.records[j];
        // Bar 100, blade 3, pieces 40 and 56: the first uses 43, the second reaches 99. Another
        // blade would need 102, so the bar counts as full at 100, with leftover 0 and a last blade
        // of 1.
        const int64_t reach = used + record.length;
        int64_t next_used = 0;
        if (reach + BladeWidth <= bar_length)
            next_used = reach + BladeWidth;
        else if (reach <= bar_length)
            next_used = bar_length; // the last piece of a full bar needs no blade behind it
        else
            continue;
        TBarPiece piece;
        piece.demand_index = record.index;
        search.stack[depth] = piece;
        search.stack_positions[depth] = j;
        search.demand_taken[j] = 1;
        FillBarBestSubset(bar, depth + 1, demand, search, bar_length, next_used, utility + record.utility);
        search.demand_taken[j] = 0;
    }
}
