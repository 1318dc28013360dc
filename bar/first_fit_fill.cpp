/*
 * Fills bars in a single pass over the demand, without moving a piece once it is placed. open_bars
 * puts one bar per stock record into the solution and hands back the same pointers in table order,
 * place books each piece on its bar and on the running totals, and close_solution removes the
 * unused bars and sums the lengths. First fit finds its bar through a tree of free lengths that
 * must be updated after each placing; best fit walks the candidate bars itself.
 */
#include "bar/first_fit_fill.h"

#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/repository_piece.h"

#include <limits>
#include <vector>

namespace
{

// The open bars' room for one more piece, kept in a tree of range maxima so
// that the first bar (in table order) that holds a piece is found in
// logarithmic time instead of by a walk over every bar before it: the same
// bar the walk would find. A bar's room is its free length, or minus
// infinity once it holds max_pieces_per_bar pieces; padding leaves hold minus
// infinity too.
class t_first_fit_index
{
  public:
    // Leaf k sits at room[leaves + k], node n has the children 2n and 2n + 1, and the root is
    // room[1]. Three bars give 4 leaves and 8 entries, with room[7] as padding. Without bars the
    // root is itself a padding leaf, so a search answers -1.
    t_first_fit_index(const std::vector<TBar*>& open, int32_t max_pieces_per_bar)
        : max_pieces(max_pieces_per_bar)
    {
        while (leaves < open.size())
            leaves *= 2;
        room.assign(2 * leaves, k_no_room);
        for (size_t k = 0; k < open.size(); ++k)
            room[leaves + k] = room_of(*open[k]);
        for (size_t node = leaves - 1; node >= 1; --node)
            room[node] = max_of_children(node);
    }

    // The first bar with room of at least length (as fits() tests it), -1 none.
    int32_t first_holding(int32_t length) const
    {
        if (!(room[1] >= length))
            return -1;
        size_t node = 1;
        // Going left whenever the left half has enough room gives the lowest position; otherwise
        // the right half must have it, because the parent's maximum did. With rooms 3, 7, 5 and
        // length 5 the root's left child holds 7 and its left leaf only 3, so the walk ends at
        // node 5, which is bar 1.
        while (node < leaves)
            node = room[2 * node] >= length ? 2 * node : 2 * node + 1;
        return static_cast<int32_t>(node - leaves);
    }

    // Has to follow each place() on bar k, or later searches use its old room; only the leaf and
    // its ancestors can change.
    void update(int32_t k, const TBar& bar)
    {
        size_t node = leaves + static_cast<size_t>(k);
        room[node] = room_of(bar);
        for (node /= 2; node >= 1; node /= 2)
            room[node] = max_of_children(node);
    }

  private:
    static constexpr double k_no_room = -std::numeric_limits<double>::infinity();
    int32_t max_pieces;
    size_t leaves = 1;
    std::vector<double> room;

    double room_of(const TBar& bar) const
    {
        return max_pieces == 0 || bar.num_utilized < max_pieces ? bar.waste : k_no_room;
    }
    double max_of_children(size_t node) const
    {
        return room[2 * node] >= room[2 * node + 1] ? room[2 * node] : room[2 * node + 1];
    }
};

// While a bar is open its `waste` holds the length still free.
std::vector<TBar*> open_bars(TBarSolution& work, const TRepositoryTable& stock)
{
    std::vector<TBar*> open;
    open.reserve(stock.count > 0 ? stock.count : 0);
    for (int32_t k = 0; k < stock.count; ++k)
    {
        const TRepositoryPiece& item = stock.records[k];
        TBar* bar = new TBar;
        bar->stock_index = item.index;
        bar->length = item.length;
        bar->waste = item.length;
        bar->cost = item.cost;
        bar->bar_number = k;
        work.bars.append(bar);
        work.waste += bar->waste;
        work.cost += bar->cost;
        // Each bar starts as all waste; place takes it off this count when it fills up,
        // close_solution when it stayed empty.
        ++work.num_wastes;
        open.push_back(bar);
    }
    work.utility = 0.0;
    return open;
}

bool fits(const TBar& bar, const TDemandPiece& piece, int32_t max_pieces_per_bar)
{
    return bar.waste >= piece.length && (max_pieces_per_bar == 0 || bar.num_utilized < max_pieces_per_bar);
}

void place(TBarSolution& work, TBar& bar, const TDemandPiece& piece, int32_t blade_width)
{
    const double taken = static_cast<double>(piece.length) + blade_width;
    const bool had_room = bar.waste > 0.0;
    // With 55 free and a blade of 5, a piece of 40 leaves 10. A following piece of 8 would need
    // 13, so its cut takes the last 2 and the bar is full.
    if (bar.waste >= taken)
    {
        bar.waste -= taken;
        work.waste -= taken;
        bar.last_blade_thick = blade_width;
    }
    else
    {
        // The piece fits, the full blade does not: the cut takes what is left.
        work.waste -= bar.waste;
        bar.last_blade_thick = bar.waste - piece.length;
        bar.waste = 0.0;
    }
    bar.utility += piece.utility;
    work.utility += piece.utility;
    bar.utilized_part_length += piece.length;
    // had_room keeps a bar that was already full from being counted off twice, as when a piece of
    // length 0 lands on it.
    if (had_room && bar.waste == 0.0)
        --work.num_wastes;
    if (work.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
        piece.index < work.allocated_num_parts)
        work.repository_index_where_a_demand_piece_is_placed[piece.index] = bar.stock_index;
    TBarPiece placed;
    placed.demand_index = piece.index;
    bar.AppendPiece(placed);
}

void set_stock_use(TBarSolution& work, int32_t stock_index, int32_t position)
{
    if (work.utilized_stocks && stock_index >= 0 && stock_index < work.allocated_num_stock)
        work.utilized_stocks[stock_index] = position;
}

// Drops the empty bars and sums up the bars that hold pieces.
void close_solution(TBarSolution& work)
{
    if (work.utilized_stocks)
        for (int32_t i = 0; i < work.allocated_num_stock; ++i)
            work.utilized_stocks[i] = -1;
    work.utilized_part_length = 0;
    work.utilized_stock_length = 0;
    int32_t position = 0;
    t_list_node* previous = nullptr;
    t_list_node* node = work.bars.head;
    while (node)
    {
        TBar* bar = work.BarAt(node);
        if (bar->num_utilized > 0)
        {
            // Counts kept bars only: with bars 0, 1, 2 and bar 1 empty, bar 2 gets position 1
            // while its bar_number stays 2.
            set_stock_use(work, bar->stock_index, position++);
            work.utilized_part_length += bar->utilized_part_length;
            work.utilized_stock_length += bar->length;
            previous = node;
            node = node->next;
            continue;
        }
        // An empty bar still has its whole length and its cost in the totals from open_bars, so
        // both come off before it is deleted.
        work.waste -= bar->waste;
        work.cost -= bar->cost;
        --work.num_wastes;
        set_stock_use(work, bar->stock_index, -1);
        delete bar;
        node = work.bars.remove_node(node, previous);
    }
    work.total_waste_without_blade =
        static_cast<double>(work.utilized_stock_length - work.utilized_part_length);
}

} // namespace

void FirstFitFill(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock,
                  int32_t max_pieces_per_bar, int32_t blade_width, const std::atomic<uint8_t>* stop)
{
    const std::vector<TBar*> open = open_bars(work, stock);
    t_first_fit_index index(open, max_pieces_per_bar);
    for (int32_t p = 0; p < demand.count; ++p)
    {
        // Leaves the loop, not the function, so close_solution still drops the empty bars and sets
        // the totals for what was placed.
        if (stop != nullptr && stop->load(std::memory_order_relaxed) != 0)
            break;
        const TDemandPiece& piece = demand.records[p];
        const int32_t k = index.first_holding(piece.length);
        if (k < 0)
            continue;
        place(work, *open[static_cast<size_t>(k)], piece, blade_width);
        index.update(k, *open[static_cast<size_t>(k)]);
    }
    close_solution(work);
}

void BestFitFillWith(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock,
                     int32_t max_pieces_per_bar, int32_t blade_width)
{
    const std::vector<TBar*> open = open_bars(work, stock);
    const int32_t bar_count = static_cast<int32_t>(open.size());
    int32_t highest = -1; // the highest position used so far
    for (int32_t p = 0; p < demand.count && bar_count > 0; ++p)
    {
        const TDemandPiece& piece = demand.records[p];
        // Positions 0 to highest plus the next one: with 5 bars and highest 1, bars 0, 1 and 2.
        // Bars below highest that are still empty are candidates too. Before the first placing,
        // and once highest is the last position, the range is all bars.
        const int32_t candidates = highest >= 0 && highest + 1 < bar_count ? highest + 2 : bar_count;
        // A bar's slack is at most its length, so this start lets every fitting bar in, provided
        // no record is longer than the last one. The bar_count test in the loop keeps this read
        // inside the table.
        double best_slack = static_cast<double>(stock.records[stock.count - 1].length) + 1.0;
        int32_t choice = -1;
        for (int32_t k = 0; k < candidates; ++k)
        {
            if (!fits(*open[k], piece, max_pieces_per_bar))
                continue;
            if (highest < 0)
            {
                choice = k;
                break;
            }
            const double slack = open[k]->waste - piece.length;
            if (slack < best_slack)
            {
                choice = k;
                best_slack = slack;
            }
        }
        if (choice < 0)
            continue;
        if (choice > highest)
            highest = choice;
        place(work, *open[choice], piece, blade_width);
    }
    close_solution(work);
}
