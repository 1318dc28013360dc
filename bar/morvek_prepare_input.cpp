// The input preparation: the four stock orders of the heuristics, the usable
// stock and pieces, and the demand order every heuristic follows.

#include "bar/bar_limits.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/record_sorts.h"
#include "geometry/tolerance.h"

#include <vector>

namespace
{

constexpr int32_t k_cost_objective = 1;
constexpr int32_t k_utility_objective = 2;
constexpr double k_record_tolerance = 1e-6;

// Copies the whole array of source (length records, also those behind its
// count) into target, whose count becomes source's. The material and utility
// objectives price a bar by its length.
void copy_stock(const TRepositoryTable& source, int32_t length, TRepositoryTable& target,
                bool price_by_length)
{
    target.Allocate(length);
    for (int32_t i = 0; i < length; ++i)
    {
        target.records[i] = source.records[i];
        if (price_by_length)
            target.records[i].cost = target.records[i].length;
    }
    target.count = source.count;
}

// A bar a run may cut: one past the engine's bound is left out
// (bar_limits.h).
bool is_usable_bar(const TRepositoryPiece& bar)
{
    return bar.length <= k_max_bar_length;
}

// A piece no bar of the run can take: longer than the longest usable bar.
bool longer_than_every_bar(const TDemandPiece& piece, int32_t longest_bar)
{
    return piece.length > longest_bar;
}

bool same_stock(const TRepositoryPiece& a, const TRepositoryPiece& b)
{
    return a.length == b.length && is_equal(a.cost, b.cost, k_record_tolerance) && a.group == b.group;
}

// Keeps of every run of identical neighbours no more items than there are
// pieces: the items that stay move to the front in their order, the others
// behind them, and the count covers the staying ones.
void drop_copies_beyond_need(TRepositoryTable& stock, int32_t pieces)
{
    if (stock.count == 0)
        return;
    std::vector<uint8_t> stays(static_cast<size_t>(stock.count), 1);
    int32_t run = 1;
    for (int32_t i = 1; i < stock.count; ++i)
    {
        run = same_stock(stock.records[i], stock.records[i - 1]) ? run + 1 : 1;
        stays[static_cast<size_t>(i)] = run <= pieces ? 1 : 0;
    }
    std::vector<TRepositoryPiece> ordered;
    ordered.reserve(static_cast<size_t>(stock.count));
    for (int32_t pass = 1; pass >= 0; --pass)
        for (int32_t i = 0; i < stock.count; ++i)
            if (stays[static_cast<size_t>(i)] == pass)
                ordered.push_back(stock.records[i]);
    int32_t staying = 0;
    for (int32_t i = 0; i < stock.count; ++i)
    {
        stock.records[i] = ordered[static_cast<size_t>(i)];
        staying += stays[static_cast<size_t>(i)];
    }
    stock.count = staying;
}

} // namespace

// A piece that cannot exist (no length, or end cuts crossing inside the
// profile: PieceCanExist) cannot be cut, and one past the engine's bound is
// left out like a bar past it (bar_limits.h). Both are left out while the rest
// keep their order.
void TMorvek::LeaveOutUnusablePieces(TDemandTable& demand) const
{
    int32_t kept = 0;
    for (int32_t i = 0; i < demand.count; ++i)
    {
        const TDemandPiece& piece = demand.records[i];
        if (piece.length > k_max_bar_length || !PieceCanExist(piece, Width, tolerance))
            continue;
        if (kept != i)
            demand.records[kept] = piece;
        ++kept;
    }
    demand.count = kept;
}

void TMorvek::FindPiecesLongerThanEveryBar(uint8_t* longer) const
{
    if (!IsIdle() || longer == nullptr)
        return;
    // No usable bar: every piece that has a length is longer than all of them.
    int32_t longest = 0;
    for (int32_t i = 0; i < repository_table.count; ++i)
        if (is_usable_bar(repository_table.records[i]) && repository_table.records[i].length > longest)
            longest = repository_table.records[i].length;
    for (int32_t i = 0; i < demand_table.count; ++i)
        longer[i] = longer_than_every_bar(demand_table.records[i], longest) ? 1 : 0;
}

void TMorvek::PrepareInput(const TRepositoryTable& input, TRepositoryTable& stock_rising,
                           TRepositoryTable& stock_falling, TRepositoryTable& stock_by_cost,
                           TRepositoryTable& stock_by_unit_cost, TDemandTable& demand)
{
    AllStockCostsEqual = 1;
    AllUtilitiesEqual = 1;
    LeaveOutUnusablePieces(demand);
    const bool price_by_length = OptimizationType != k_cost_objective;
    const int32_t input_count = input.count;
    copy_stock(input, input_count, stock_rising, price_by_length);
    // Bars past the engine's bound are left out (bar_limits.h); the others
    // keep their order.
    int32_t usable = 0;
    for (int32_t i = 0; i < stock_rising.count; ++i)
        if (is_usable_bar(stock_rising.records[i]))
            stock_rising.records[usable++] = stock_rising.records[i];
    stock_rising.count = usable;
    if (stock_rising.count > 1)
        SortStockByLengthFalling(stock_rising.records, 0, stock_rising.count - 1, tolerance);
    // Each step below costs tens of milliseconds on a large job.
    if (IsStopRequested())
        return;

    // Stock shorter than the shortest piece and pieces longer than the longest
    // stock can never be used; they are cut off the counts. Every piece left
    // is at least one unit long, so stock of no length goes here too.
    if (demand.count > 0 && stock_rising.count > 0)
    {
        while (stock_rising.count > 0 &&
               stock_rising.records[stock_rising.count - 1].length < demand.records[0].length)
            --stock_rising.count;
        if (stock_rising.count > 0)
            while (demand.count > 0 &&
                   longer_than_every_bar(demand.records[demand.count - 1], stock_rising.records[0].length))
                --demand.count;
    }
    drop_copies_beyond_need(stock_rising, demand.count);
    if (demand.count > 1)
        SortDemandByGroupAndLength(demand.records, 0, demand.count - 1);
    if (IsStopRequested())
        return;

    copy_stock(stock_rising, input_count, stock_falling, price_by_length);
    if (stock_falling.count > 1)
        SortStockFalling(stock_falling.records, 0, stock_falling.count - 1, tolerance);
    if (stock_rising.count >= 2)
        SortStockRising(stock_rising.records, 0, stock_rising.count - 1, tolerance);
    if (IsStopRequested())
        return;

    if (OptimizationType == k_cost_objective)
    {
        copy_stock(stock_rising, input_count, stock_by_cost, false);
        copy_stock(stock_rising, input_count, stock_by_unit_cost, false);
        if (stock_by_cost.count > 1)
        {
            SortStockByCost(stock_by_cost.records, 0, stock_by_cost.count - 1, tolerance);
            SortStockByUnitCost(stock_by_unit_cost.records, 0, stock_by_unit_cost.count - 1, tolerance);
        }
        // Exact on purpose: the sorts treat costs within tolerance as equal,
        // but any difference makes the cost heuristics worth running.
        for (int32_t i = 1; i < stock_by_cost.count; ++i)
            if (stock_by_cost.records[i].cost != stock_by_cost.records[i - 1].cost)
                AllStockCostsEqual = 0;
    }

    if (OptimizationType == k_utility_objective && demand.count >= 2)
    {
        SortDemandByGroupAndUtility(demand.records, 0, demand.count - 1);
        for (int32_t i = 1; i < demand.count; ++i)
            if (demand.records[i].utility != demand.records[i - 1].utility)
                AllUtilitiesEqual = 0;
    }
}
