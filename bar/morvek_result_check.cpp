// The engine's own check of its final result before it is reported: every
// bar is laid again piece by piece the way the position getter reports it,
// and a piece that does not keep the rules is taken off its bar and reported
// as not placed, never as placed.

#include "bar/bar.h"
#include "bar/junction_rules.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/piece_sequence.h"
#include "geometry/tolerance.h"

#include <vector>

namespace
{

// A bar counts as wasting when its leftover is above this.
constexpr double k_waste_count_tolerance = 1e-6;

// Recomputes the solution's sums and lookup arrays from the bars still in its list, so every bar
// must already carry its own final waste, cost, utility and part length. Starting from zero avoids
// having to undo the share of each removed piece or bar.
void rebuild_arrays_and_totals(TBarSolution& solution)
{
    solution.utilized_part_length = 0;
    solution.utilized_stock_length = 0;
    solution.num_wastes = 0;
    solution.waste = 0.0;
    solution.cost = 0.0;
    solution.utility = 0.0;
    solution.total_waste_without_blade = 0.0;
    int32_t* placement = solution.repository_index_where_a_demand_piece_is_placed;
    // A piece taken off is listed by no bar any more, so only this reset turns its entry into -1,
    // meaning not placed.
    if (placement)
        for (int32_t i = 0; i < solution.allocated_num_parts; ++i)
            placement[i] = -1;
    if (solution.utilized_stocks)
        for (int32_t i = 0; i < solution.allocated_num_stock; ++i)
            solution.utilized_stocks[i] = -1;
    // Counts places in the bar list from 0. Removing a bar shifts those behind it: when the second
    // of three bars goes, the third moves from position 2 to 1, so old entries cannot be kept.
    int32_t position = 0;
    for (const t_list_node* node = solution.bars.head; node; node = node->next, ++position)
    {
        const TBar& bar = *solution.BarAt(node);
        solution.utilized_part_length += bar.utilized_part_length;
        solution.utilized_stock_length += bar.length;
        solution.waste += bar.waste;
        solution.cost += bar.cost;
        solution.utility += bar.utility;
        solution.total_waste_without_blade += bar.waste_without_blade;
        // A leftover of 0.0000001 still enters the sum above but does not count as a waste.
        if (compare_with_tolerance(bar.waste, 0.0, k_waste_count_tolerance) >= 1)
            ++solution.num_wastes;
        if (solution.utilized_stocks && bar.stock_index >= 0 &&
            bar.stock_index < solution.allocated_num_stock)
            solution.utilized_stocks[bar.stock_index] = position;
        for (int32_t k = 0; placement && k < bar.num_utilized; ++k)
        {
            const int32_t d = bar.pieces[k].demand_index;
            // Stores the stock index, not the bar's position. GetDemandPiecePlacement gets from
            // there to the bar through utilized_stocks.
            if (d >= 0 && d < solution.allocated_num_parts)
                placement[d] = bar.stock_index;
        }
    }
}

} // namespace

// Lays the pieces of each bar again in their stored order and keeps those that pass every test.
// Where two bars name the same stock record or piece, the one earlier in the list wins. Returns
// true when a piece was dropped; the sums and arrays have then been rebuilt. Bars that lose
// nothing keep their stored figures.
bool TMorvek::TakeOffInvalidPieces(TBarSolution& solution) const
{
    TJunctionSettings settings;
    settings.width = Width;
    settings.blade_width = BladeWidth;
    settings.space_between_cuts = SpaceBetweenCuts;
    settings.tolerance = tolerance;
    // Both tables span all bars. A piece is marked only once it is kept, so a copy rejected on one
    // bar can still be kept on a later one.
    std::vector<uint8_t> piece_taken(static_cast<size_t>(demand_table.count), 0);
    std::vector<uint8_t> record_cut(static_cast<size_t>(repository_table.count), 0);
    std::vector<TBarPiece> kept;
    bool changed = false;
    // Removing a node needs the one before it, so this follows the last node that stayed in the
    // list.
    t_list_node* previous_node = nullptr;
    t_list_node* node = solution.bars.head;
    while (node)
    {
        TBar& bar = *solution.BarAt(node);
        const TRepositoryPiece* record = RepositoryRecord(bar.stock_index);
        // A bar must be cut from a record of its own length that no other bar
        // uses; otherwise none of its pieces can be reported where it lies.
        const bool bar_usable = record != nullptr && record->length == bar.length && bar.length > 0 &&
                                record_cut[static_cast<size_t>(bar.stock_index)] == 0;
        if (bar_usable)
            record_cut[static_cast<size_t>(bar.stock_index)] = 1;
        kept.clear();
        TPieceSequence laid;
        double previous_start = 0.0, previous_end = 0.0;
        // Points into the demand table, not into kept, so it stays valid while kept grows. It
        // moves on only with a kept piece, so the piece after a dropped one is joined to the last
        // one kept.
        const TDemandPiece* last = nullptr;
        for (int32_t k = 0; bar_usable && k < bar.num_utilized; ++k)
        {
            const TBarPiece& piece = bar.pieces[k];
            const int32_t d = piece.demand_index;
            if (d < 0 || d >= demand_table.count || piece_taken[static_cast<size_t>(d)] != 0)
                continue;
            if ((piece.Ox && !OxRotationAllowed) || (piece.Oy && !OyRotationAllowed) ||
                (piece.Oz && !OzRotationAllowed))
                continue;
            // Zero means no limit. Only kept pieces count: with a limit of 3 and five otherwise
            // valid pieces, the first three stay.
            if (MaxPiecesPerBar != 0 && static_cast<int32_t>(kept.size()) >= MaxPiecesPerBar)
                continue;
            const TDemandPiece& record_of_piece = demand_table.records[d];
            const int32_t length = record_of_piece.length;
            if (!PieceCanExist(record_of_piece, Width, tolerance))
                continue;
            // The same arithmetic as the position getter, so that what passes
            // here is what the getter reports.
            double start = 0.0, overlap = 0.0;
            if (last != nullptr)
            {
                const TJunctionCost cost = FixedJunction(EndAngleOf(*last, kept.back()),
                                                         StartAngleOf(record_of_piece, piece), settings);
                // With the previous end at 1000, no space, a kerf of 4 and an overlap of 30, the
                // piece starts at 974. The first piece on a bar skips this and starts at 0.
                start = previous_end + cost.space + cost.kerf - cost.overlap;
                overlap = cost.overlap;
            }
            // Mitres may overlap, so a piece may start before the previous one ends, but not
            // before that one starts.
            const double end = start + length;
            // Written to be false for a not-a-number as well.
            if (!(start >= -tolerance && start + tolerance >= previous_start &&
                  end <= bar.length + tolerance))
                continue;
            // The running state changes only here, after the last test, so a rejected piece
            // affects neither the positions nor the lengths of those behind it.
            kept.push_back(piece);
            piece_taken[static_cast<size_t>(d)] = 1;
            previous_start = start;
            previous_end = end;
            laid.placed_length += length;
            // Lengths of 1000 and 500 with an overlap of 30 give a placed length of 1500 and a net
            // length of 1470.
            laid.net_length += length - overlap;
            last = &record_of_piece;
        }
        // The end of the last kept piece, which includes the kerfs and spaces between pieces but
        // no cut behind the last one.
        laid.occupied_length = previous_end;
        const int32_t count = static_cast<int32_t>(kept.size());
        // Pieces are only ever dropped, so an equal count means that the bar is unchanged.
        if (count == bar.num_utilized)
        {
            previous_node = node;
            node = node->next;
            continue;
        }
        changed = true;
        // A bar without pieces leaves the list. previous_node stays where it is, because the next
        // bar now follows it.
        if (count == 0)
        {
            delete &bar;
            node = solution.bars.remove_node(node, previous_node);
            continue;
        }
        // The new array is filled from kept, which holds copies, so the old one can go first.
        // Length, cost and stock index stay, as the bar is still cut from the same record.
        delete[] bar.pieces;
        bar.pieces = new TBarPiece[count];
        bar.utility = 0.0;
        for (int32_t k = 0; k < count; ++k)
        {
            bar.pieces[k] = kept[static_cast<size_t>(k)];
            bar.utility += demand_table.records[kept[static_cast<size_t>(k)].demand_index].utility;
        }
        bar.num_utilized = count;
        bar.utilized_part_length = laid.placed_length;
        bar.waste = EndWaste(CutNotMatchedAngles, bar.length, BladeWidth, laid, bar.pieces, count, *last,
                             bar.waste_without_blade);
        const double rest = bar.length - laid.occupied_length;
        // The last cut cannot take more than what is left: with a blade of 4, a rest of 10 gives
        // 4, a rest of 2 gives 2, and a rest slightly below zero, which the tolerance permits,
        // gives 0.
        bar.last_blade_thick = rest < 0.0 ? 0.0 : (rest < BladeWidth ? rest : BladeWidth);
        previous_node = node;
        node = node->next;
    }
    if (changed)
        rebuild_arrays_and_totals(solution);
    return changed;
}
