#ifndef ZARN_BAR_BAR_SOLUTION_H
#define ZARN_BAR_BAR_SOLUTION_H

#include "geometry/list.h"

#include <cstdint>

struct TBar;

// A set of result bars with its totals. Owns the TBar items of `bars` (in
// result order) and both index arrays (new[], null until Reset or a copy):
//  - repository_index_where_a_demand_piece_is_placed: allocated_num_parts
//    entries, by demand `index`: the repository index of the bar holding the
//    piece, -1 not placed;
//  - utilized_stocks: allocated_num_stock entries, by repository index: the
//    position in `bars` of the bar cut from that record, -1 none.
// The totals are sums over the bars, kept by whoever builds the bars. The two
// length totals are 64-bit: a hundred bars of the longest lengths the engine
// takes already pass the 32-bit range. Copies are deep.
struct TBarSolution
{
    int64_t utilized_part_length = 0;
    int64_t utilized_stock_length = 0;
    int32_t num_wastes = 0; // bars with a positive waste
    int32_t* repository_index_where_a_demand_piece_is_placed = nullptr;
    int32_t* utilized_stocks = nullptr;
    int32_t num_stock = 0; // stock records and pieces taking part in the search
    int32_t num_parts = 0;
    int32_t allocated_num_stock = 0; // lengths of the two arrays
    int32_t allocated_num_parts = 0;
    double waste = 0.0;
    double cost = 0.0;
    double utility = 0.0;
    double total_waste_without_blade = 0.0;
    t_list bars; // of TBar*

    TBarSolution() = default;
    ~TBarSolution();
    TBarSolution(const TBarSolution& other);
    // Nothing for itself; otherwise a deep copy at the source's array sizes.
    TBarSolution& operator=(const TBarSolution& other);

    // Deletes the bars, frees both arrays, zeroes the totals and the counts.
    void Clear();
    // Ready for a search with the counts set by the caller: deletes the bars,
    // allocates a missing array at its allocated_* size, fills both with -1
    // and zeroes the totals. An existing array is reused as it is, so change
    // the counts only after Clear.
    void Reset();
    // Takes over the four counts of other (before a Reset).
    void CopyCountsFrom(const TBarSolution& other);
    // Moves every bar of other behind this solution's bars (other's list ends
    // empty); the moved bars' numbers follow this solution's last bar number.
    // Placements and stock uses missing here are taken from other, the stock
    // uses shifted by this solution's bar count; the totals are added.
    void Append(TBarSolution& other);
    // Appends to target a copy of every bar of source, each copy's
    // bar_number raised by target's bar count at entry.
    static void AppendCopies(t_list& target, const t_list& source);
    // Whether a is better than b under objective type (0 material, 1 cost,
    // 2 utility); reals compare within tolerance. Equal solutions are never
    // better than each other, and a solution without bars never wins.
    static bool IsBetter(const TBarSolution& a, const TBarSolution& b, int32_t type, double tolerance);
    // Text dump of every field and bar; nothing when the file cannot be
    // created.
    void Dump(const char* path) const;

    int32_t BarCount() const { return bars.count; }
    TBar* BarAt(const t_list_node* node) const { return static_cast<TBar*>(t_list::item_of(node)); }

  private:
    void DeleteBars();
};

#endif
