// Work on the bars of a finished solution without moving pieces between
// bars: trying other orders of the pieces of short mitred bars, and laying
// the real pieces of a solution found for their squared substitutes.

#include "bar/bar.h"
#include "bar/fit_sequence.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/permutation_table.h"
#include "bar/piece_sequence.h"
#include "geometry/tolerance.h"

#include <memory>

namespace
{

// Bars of this many pieces get their orders tried (at most 5! fits each).
constexpr int32_t k_fewest_reordered = 2;
constexpr int32_t k_most_reordered = k_permutation_places;
// A re-evaluated bar counts as wasting when its leftover is above this.
constexpr double k_waste_count_tolerance = 1e-6;

bool holds_known_pieces(const TBar& bar, const TDemandTable& demand)
{
    for (int32_t k = 0; k < bar.num_utilized; ++k)
        if (bar.pieces[k].demand_index < 0 || bar.pieces[k].demand_index >= demand.count)
            return false;
    return true;
}

bool among(const TBarPiece* pieces, int32_t count, int32_t demand_index)
{
    for (int32_t k = 0; k < count; ++k)
        if (pieces[k].demand_index == demand_index)
            return true;
    return false;
}

void replace_pieces(TBar& bar, const TBarPiece* pieces, int32_t count)
{
    delete[] bar.pieces;
    bar.pieces = count > 0 ? new TBarPiece[count] : nullptr;
    for (int32_t k = 0; k < count; ++k)
        bar.pieces[k] = pieces[k];
    bar.num_utilized = count;
}

} // namespace

bool TMorvek::ReorderPiecesInBars(TBarSolution& solution)
{
    filler.OxRotationAllowed = OxRotationAllowed;
    filler.OyRotationAllowed = OyRotationAllowed;
    filler.OzRotationAllowed = OzRotationAllowed;
    filler.MaxPiecesPerBar = MaxPiecesPerBar;
    filler.SpaceBetweenCuts = SpaceBetweenCuts;
    filler.BladeWidth = BladeWidth;
    filler.Width = Width;
    filler.Tolerance = tolerance;
    filler.MaxGarbageWaste = MaxGarbageWaste;
    filler.MinReusedWaste = MinReusedWaste;
    TPieceSequence sequence, best_sequence;
    sequence.Allocate(k_most_reordered + 1);
    TBarPiece placed[k_most_reordered];
    TBarPiece best[k_most_reordered];
    bool any_changed = false;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        TBar& bar = *solution.BarAt(node);
        const int32_t n = bar.num_utilized;
        if (n < k_fewest_reordered || n > k_most_reordered || !holds_known_pieces(bar, demand_table) ||
            BarAnglesMatched(bar.pieces, n))
            continue;
        for (int32_t k = 0; k < n; ++k)
            best[k] = bar.pieces[k];
        double best_length = bar.length;
        bool changed = false;
        filler.BarLength = bar.length;
        for (int32_t r = 0; r < PermutationCounts[n]; ++r)
        {
            const int32_t* row = PermutationTable.rows[r];
            for (int32_t i = 0; i < n; ++i)
            {
                sequence.order[i] = bar.pieces[row[i]].demand_index;
                placed[i] = TBarPiece();
            }
            sequence.order[n] = -1;
            int32_t count = 0;
            FitSequence(filler, n, demand_table.records, sequence, count, placed);
            if (count != n || compare_with_tolerance(sequence.occupied_length, best_length, tolerance) >= 0)
                continue;
            best_length = sequence.occupied_length;
            best_sequence.placed_length = sequence.placed_length;
            best_sequence.net_length = sequence.net_length;
            best_sequence.occupied_length = sequence.occupied_length;
            for (int32_t k = 0; k < n; ++k)
                best[k] = placed[k];
            changed = true;
        }
        if (!changed)
            continue;
        replace_pieces(bar, best, n);
        // The new order takes another length of the bar, so the leftover the
        // bar reports follows it at once, and the solution's sums with it.
        double waste_without_blade = 0.0;
        const double waste = EndWaste(CutNotMatchedAngles, bar.length, BladeWidth, best_sequence, best, n,
                                      demand_table.records[best[n - 1].demand_index], waste_without_blade);
        solution.waste += waste - bar.waste;
        solution.total_waste_without_blade += waste_without_blade - bar.waste_without_blade;
        solution.num_wastes += (waste > 0.0 ? 1 : 0) - (bar.waste > 0.0 ? 1 : 0);
        bar.waste = waste;
        bar.waste_without_blade = waste_without_blade;
        any_changed = true;
    }
    return any_changed;
}

void TMorvek::ReevaluateSolution(TBarSolution& solution, const TDemandTable& pieces)
{
    if (solution.bars.count == 0)
        return;
    filler.OxRotationAllowed = OxRotationAllowed;
    filler.OyRotationAllowed = OyRotationAllowed;
    filler.OzRotationAllowed = OzRotationAllowed;
    // The engine's own window, not whatever the filler was last run with:
    // a run that loaded no filler would otherwise see an earlier run's.
    filler.MaxGarbageWaste = MaxGarbageWaste;
    filler.MinReusedWaste = MinReusedWaste;
    int32_t most = pieces.count;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
        if (solution.BarAt(node)->num_utilized > most)
            most = solution.BarAt(node)->num_utilized;
    TPieceSequence sequence;
    sequence.Allocate(most + 1);
    std::unique_ptr<TBarPiece[]> placed(new TBarPiece[most + 1]);
    solution.num_wastes = 0;
    solution.waste = 0.0;
    solution.total_waste_without_blade = 0.0;
    solution.utilized_part_length = 0;
    int32_t* placement = solution.repository_index_where_a_demand_piece_is_placed;
    bool bar_removed = false;
    t_list_node* previous = nullptr;
    t_list_node* node = solution.bars.head;
    while (node)
    {
        TBar& bar = *solution.BarAt(node);
        const int32_t n = bar.num_utilized;
        int32_t walked = 0;
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t d = bar.pieces[k].demand_index;
            if (d >= 0 && d < demand_table.count)
                sequence.order[walked++] = d;
            placed[k] = TBarPiece();
        }
        sequence.order[walked] = -1;
        filler.BarLength = bar.length;
        filler.MaxPiecesPerBar = MaxPiecesPerBar;
        filler.SpaceBetweenCuts = SpaceBetweenCuts;
        filler.Width = Width;
        filler.BladeWidth = BladeWidth;
        filler.Tolerance = tolerance;
        int32_t count = 0;
        FitSequence(filler, walked, demand_table.records, sequence, count, placed.get());
        // The real pieces take more of the bar than their squared
        // substitutes where mitres do not meet, and a leftover inside the
        // waste window makes the fit give back its last pieces: a piece that
        // does not come back is unplaced again, so that it is neither
        // reported in a bar that lacks it nor kept from later stock groups.
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t d = bar.pieces[k].demand_index;
            if (among(placed.get(), count, d))
                continue;
            if (placement && d >= 0 && d < solution.allocated_num_parts)
                placement[d] = -1;
            if (d >= 0 && d < demand_table.count)
            {
                bar.utility -= demand_table.records[d].utility;
                solution.utility -= demand_table.records[d].utility;
            }
        }
        replace_pieces(bar, placed.get(), count);
        if (count == 0)
        {
            solution.utilized_stock_length -= bar.length;
            solution.cost -= bar.cost;
            delete &bar;
            node = solution.bars.remove_node(node, previous);
            bar_removed = true;
            continue;
        }
        bar.utilized_part_length = sequence.placed_length;
        solution.utilized_part_length += sequence.placed_length;
        bar.waste = EndWaste(CutNotMatchedAngles, bar.length, BladeWidth, sequence, placed.get(), count,
                             demand_table.records[placed[count - 1].demand_index], bar.waste_without_blade);
        solution.waste += bar.waste;
        solution.total_waste_without_blade += bar.waste_without_blade;
        if (compare_with_tolerance(bar.waste, 0.0, k_waste_count_tolerance) >= 1)
            ++solution.num_wastes;
        previous = node;
        node = node->next;
    }
    if (bar_removed && solution.utilized_stocks)
    {
        for (int32_t i = 0; i < solution.allocated_num_stock; ++i)
            solution.utilized_stocks[i] = -1;
        int32_t position = 0;
        for (const t_list_node* n = solution.bars.head; n; n = n->next, ++position)
        {
            const int32_t s = solution.BarAt(n)->stock_index;
            if (s >= 0 && s < solution.allocated_num_stock)
                solution.utilized_stocks[s] = position;
        }
    }
}
