// Merging two partly used bars into one shorter stock item. The engine's own
// run does not use it.

#include "bar/bar.h"
#include "bar/morvek.h"

namespace
{

// The length a bar's pieces take, without the cut behind the last one.
double used_length(const TBar& bar)
{
    return bar.length - bar.waste - bar.last_blade_thick;
}

// True when no bar uses the item, marked by -1. Without the array the answer is false, so
// MergeBars then joins nothing and never writes through the null pointer.
bool stock_uncut(const TBarSolution& solution, const TRepositoryPiece& item)
{
    return solution.utilized_stocks && item.index >= 0 && item.index < solution.allocated_num_stock &&
           solution.utilized_stocks[item.index] == -1;
}

int32_t largest_bar_number(const TBarSolution& solution)
{
    int32_t largest = -1;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
        if (solution.BarAt(node)->bar_number > largest)
            largest = solution.BarAt(node)->bar_number;
    return largest;
}

// Drops the empty bars and rebuilds both arrays and every sum from the bars.
void rebuild(TBarSolution& solution)
{
    t_list_node* previous = nullptr;
    t_list_node* node = solution.bars.head;
    while (node)
    {
        TBar* bar = solution.BarAt(node);
        if (bar->num_utilized > 0)
        {
            previous = node;
            node = node->next;
            continue;
        }
        delete bar;
        node = solution.bars.remove_node(node, previous);
    }
    // Old entries must go first: emptied bars leave their marks behind, and positions noted during
    // merging still count them. With three bars, joining the first two notes position 3, but once
    // the empty bars are dropped the joined bar is at position 1.
    if (solution.repository_index_where_a_demand_piece_is_placed)
        for (int32_t i = 0; i < solution.allocated_num_parts; ++i)
            solution.repository_index_where_a_demand_piece_is_placed[i] = -1;
    if (solution.utilized_stocks)
        for (int32_t i = 0; i < solution.allocated_num_stock; ++i)
            solution.utilized_stocks[i] = -1;
    solution.utilized_part_length = 0;
    solution.utilized_stock_length = 0;
    solution.num_wastes = 0;
    solution.waste = 0.0;
    solution.cost = 0.0;
    solution.utility = 0.0;
    solution.total_waste_without_blade = 0.0;
    int32_t position = 0;
    for (const t_list_node* n = solution.bars.head; n; n = n->next, ++position)
    {
        const TBar& bar = *solution.BarAt(n);
        for (int32_t k = 0; k < bar.num_utilized; ++k)
        {
            const int32_t d = bar.pieces[k].demand_index;
            if (solution.repository_index_where_a_demand_piece_is_placed && d >= 0 &&
                d < solution.allocated_num_parts)
                solution.repository_index_where_a_demand_piece_is_placed[d] = bar.stock_index;
        }
        if (solution.utilized_stocks && bar.stock_index >= 0 &&
            bar.stock_index < solution.allocated_num_stock)
            solution.utilized_stocks[bar.stock_index] = position;
        solution.utilized_part_length += bar.utilized_part_length;
        solution.utilized_stock_length += bar.length;
        if (bar.waste > 0.0)
            ++solution.num_wastes;
        solution.waste += bar.waste;
        solution.cost += bar.cost;
        solution.utility += bar.utility;
        solution.total_waste_without_blade += bar.waste_without_blade;
    }
}

} // namespace

// Joins one pair at a time and starts again from the head after each success. Every join leaves
// one filled bar fewer, so the loop ends. Returns whether any pair was joined.
bool TMorvek::MergeBars(TBarSolution& solution, const TRepositoryTable& stock)
{
    bool merged = false;
    bool again = true;
    while (again)
    {
        again = false;
        for (t_list_node* a_node = solution.bars.head; a_node && !again; a_node = a_node->next)
        {
            TBar& a = *solution.BarAt(a_node);
            if (!(a.waste > 0.0) || a.num_utilized < 1)
                continue;
            for (t_list_node* b_node = solution.bars.head; b_node && !again; b_node = b_node->next)
            {
                TBar& b = *solution.BarAt(b_node);
                if (b_node == a_node || b.waste < 0.0 || b.num_utilized < 1)
                    continue;
                // A piece limit of 0 means no limit.
                if (MaxPiecesPerBar != 0 && a.num_utilized + b.num_utilized > MaxPiecesPerBar)
                    continue;
                const double used = used_length(a) + used_length(b);
                // The first item in table order that fits is taken, not the shortest. It must be
                // shorter than both old bars together, added in 64 bits so the sum cannot
                // overflow, and must hold both used lengths plus one cut.
                for (int32_t s = 0; s < stock.count && !again; ++s)
                {
                    const TRepositoryPiece& item = stock.records[s];
                    if (!stock_uncut(solution, item) ||
                        static_cast<int64_t>(item.length) >= static_cast<int64_t>(a.length) + b.length ||
                        used + BladeWidth > item.length)
                        continue;
                    // B's pieces, the cut between, A's pieces, the end cut.
                    TBar* joined = new TBar;
                    joined->num_utilized = a.num_utilized + b.num_utilized;
                    joined->pieces = new TBarPiece[joined->num_utilized];
                    for (int32_t k = 0; k < b.num_utilized; ++k)
                        joined->pieces[k] = b.pieces[k];
                    for (int32_t k = 0; k < a.num_utilized; ++k)
                        joined->pieces[b.num_utilized + k] = a.pieces[k];
                    joined->stock_index = item.index;
                    joined->length = item.length;
                    joined->cost = item.cost;
                    joined->utility = a.utility + b.utility;
                    joined->utilized_part_length = a.utilized_part_length + b.utilized_part_length;
                    // With used lengths 400 and 300, a blade of 5 and an item of 900, rest is 195:
                    // a full end cut of 5 and waste 190. An item of 708 leaves 3, less than a
                    // blade, so the end cut takes all 3 and waste is 0. Either way used_length
                    // gives 705 for the joined bar, so it can be merged again.
                    const double rest = item.length - used - BladeWidth;
                    joined->waste = rest >= BladeWidth ? rest - BladeWidth : 0.0;
                    joined->last_blade_thick = rest >= BladeWidth ? BladeWidth : rest;
                    joined->waste_without_blade =
                        static_cast<double>(item.length) - joined->utilized_part_length;
                    joined->bar_number = largest_bar_number(solution) + 1;
                    solution.waste += joined->waste - a.waste - b.waste;
                    solution.cost += joined->cost - a.cost - b.cost;
                    // Marks the item as used so that no later round takes it again. The items of
                    // the two old bars also keep their marks until rebuild, so this call does not
                    // cut into them.
                    solution.utilized_stocks[item.index] = solution.bars.count;
                    solution.bars.append(joined);
                    // The emptied bars stay in the list, which keeps the nodes the loops stand on
                    // valid; the piece count tests pass over them until rebuild deletes them.
                    a.Clear();
                    b.Clear();
                    merged = true;
                    again = true;
                }
            }
        }
    }
    // Runs even when nothing was joined, so empty bars that came in are dropped and all sums are
    // worked out afresh.
    rebuild(solution);
    return merged;
}
