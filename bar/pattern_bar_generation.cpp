// Bars cut by cutting patterns: the whole repetitions of each pattern become
// bars from its stock group, the groups shrink by what they gave, and the
// pieces the patterns leave go to a bar-by-bar fill.

#include "bar/lp/pattern_generator.h"

#include "bar/bar.h"
#include "bar/bar_pattern.h"
#include "bar/bar_solution.h"
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/demand_piece.h"
#include "bar/first_fit_fill.h"
#include "bar/morvek.h"
#include "bar/pattern_job.h"
#include "bar/record_groups.h"
#include "bar/record_sorts.h"
#include "bar/lp/repository_group.h"
#include "bar/repository_piece.h"
#include "geometry/list.h"

#include <cmath>
#include <vector>

namespace
{
// Patterns cut fewer times than this give no bar.
constexpr double k_whole_repetition = 1.0;
// A bar wastes when its leftover is above this.
constexpr double k_wasting_leftover = 1e-6;
// The leftover fills may use the filler's exact fill on any bar.
constexpr int32_t k_residual_exact_fill_limit = 1000000000;
constexpr double k_residual_cost_tolerance = 1e-6;
constexpr int32_t k_no_piece_limit = 0;

bool AnyWholeRepetitionLeft(const t_list& patterns)
{
    for (const t_list_node* node = patterns.head; node != nullptr; node = node->next)
        if (static_cast<const TCuttingPattern*>(node->item)->repetitions >= k_whole_repetition)
            return true;
    return false;
}

void SetStockUse(TBarSolution& solution, int32_t stock_index, int32_t position)
{
    if (solution.utilized_stocks && stock_index >= 0 && stock_index < solution.allocated_num_stock)
        solution.utilized_stocks[stock_index] = position;
}

void SetPlacement(TBarSolution& solution, int32_t demand_index, int32_t stock_index)
{
    int32_t* placement = solution.repository_index_where_a_demand_piece_is_placed;
    if (placement && demand_index >= 0 && demand_index < solution.allocated_num_parts)
        placement[demand_index] = stock_index;
}

} // namespace

TPatternJob::TPatternJob(TBarSolution& s, const TDemandTable& d, const TRepositoryTable& r, int32_t blade,
                         int32_t MaxGarbageWaste, int32_t MinReusedWaste, TMorvek& e)
    : solution(s), demand(d), stock(r), BladeWidth(blade),
      window(MaxGarbageWaste != 0 || MinReusedWaste != 0), engine(e)
{
    GroupDemandPieces(demand, groups, group_count, demand_map, demand_map_size);
    GroupRepositoryPieces(stock, stocks, stock_count, stock_map, stock_map_size);
    // n pieces with the n - 1 cuts between them fit a bar exactly when their
    // lengths and the bar's, each with one blade, fit.
    for (int32_t i = 0; i < group_count; ++i)
        groups[i].length += BladeWidth;
    for (int32_t k = 0; k < stock_count; ++k)
        stocks[k].length += BladeWidth;
}

TPatternJob::~TPatternJob()
{
    delete[] groups;
    delete[] demand_map;
    delete[] stocks;
    delete[] stock_map;
}

namespace
{

// A bar of pattern p cut from stock record entry: the pieces' slots still
// empty (every demand_index -1).
TBar* NewPatternBar(const TCuttingPattern& p, const TRepositoryGroup& group, const TRepositoryPiece& entry,
                    int32_t pieces, int32_t BladeWidth)
{
    TBar* bar = new TBar;
    bar->num_utilized = pieces;
    bar->pieces = pieces > 0 ? new TBarPiece[pieces] : nullptr;
    bar->stock_index = entry.index;
    bar->length = group.length - BladeWidth;
    bar->utilized_part_length =
        static_cast<int32_t>(std::trunc(p.utilized_part_length - static_cast<double>(pieces) * BladeWidth));
    // The pattern's leftover is what the bar holds behind its last piece;
    // the closing cut takes the blade out of it, or all of it when less.
    const double behind = p.leftover;
    bar->waste = behind > BladeWidth ? behind - BladeWidth : 0.0;
    bar->last_blade_thick = behind < BladeWidth ? (behind > 0.0 ? behind : 0.0) : BladeWidth;
    bar->waste_without_blade = static_cast<double>(bar->length - bar->utilized_part_length);
    bar->cost = group.cost;
    return bar;
}

// A copy of the pool bar of a pooled pattern, cut from stock record entry.
TBar* CopyPooledBar(const TBar& pooled, const TRepositoryPiece& entry)
{
    TBar* bar = new TBar(pooled);
    bar->stock_index = entry.index;
    return bar;
}

} // namespace

int32_t TPatternGenerator::CutPatterns(TPatternJob& job, t_list& patterns, bool pooled) const
{
    TBarSolution& solution = job.solution;
    const int32_t bars_before = solution.bars.count;
    job.stock_ran_out = false;
    std::vector<int32_t> next_in_group(static_cast<size_t>(job.group_count));
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
    {
        TCuttingPattern& p = *static_cast<TCuttingPattern*>(node->item);
        if (p.repetitions < k_whole_repetition || p.stock_index < 0 || p.stock_index >= job.stock_count)
            continue;
        const TBar* pool_bar = pooled ? static_cast<TBarPattern&>(p).bar : nullptr;
        if (pooled && pool_bar == nullptr)
            continue;
        TRepositoryGroup& group = job.stocks[p.stock_index];
        const int32_t quantities = p.count < job.group_count ? p.count : job.group_count;
        int64_t k = static_cast<int64_t>(std::trunc(p.repetitions));
        if (k > group.count)
            k = group.count;
        int32_t pieces = 0;
        for (int32_t i = 0; i < quantities; ++i)
        {
            const int64_t q = p.parts_quantity[i];
            pieces += p.parts_quantity[i];
            if (q > 0 && q * k > job.groups[i].count)
                k = job.groups[i].count / q;
        }
        // A pattern without pieces would only spend stock.
        if (k <= 0 || pieces <= 0 || (pooled && pool_bar->num_utilized != pieces))
            continue;
        // The group of each slot's piece. A pool bar keeps its pieces' order
        // and turns, which fit those pieces' ends, so each slot takes a piece
        // of the group its pool piece came from; a priced pattern's slots
        // follow the group order.
        std::vector<int32_t> slot_group;
        if (pooled)
            for (int32_t s = 0; s < pieces; ++s)
                slot_group.push_back(job.demand_map[pool_bar->pieces[s].demand_index]);
        else
            for (int32_t i = 0; i < quantities; ++i)
                for (int32_t t = 0; t < p.parts_quantity[i]; ++t)
                    slot_group.push_back(i);
        const int32_t number = solution.bars.count;
        for (int32_t j = 0; j < k; ++j)
        {
            const TRepositoryPiece& entry = job.stock.records[group.first + j];
            TBar* bar = pooled ? CopyPooledBar(*pool_bar, entry)
                               : NewPatternBar(p, group, entry, pieces, job.BladeWidth);
            bar->utility = 0.0;
            for (size_t i = 0; i < next_in_group.size(); ++i)
                next_in_group[i] = 0;
            for (int32_t s = 0; s < bar->num_utilized; ++s)
            {
                const int32_t g = slot_group[static_cast<size_t>(s)];
                const int32_t t = next_in_group[static_cast<size_t>(g)]++;
                const TDemandPiece& piece =
                    job.demand.records[job.groups[g].first + j * p.parts_quantity[g] + t];
                bar->pieces[s].demand_index = piece.index;
                bar->utility += piece.utility;
                SetPlacement(solution, piece.index, entry.index);
            }
            bar->bar_number = number;
            solution.bars.append(bar);
            solution.utilized_part_length += bar->utilized_part_length;
            solution.utilized_stock_length += bar->length;
            if (bar->waste > k_wasting_leftover)
                ++solution.num_wastes;
            solution.waste += bar->waste;
            solution.cost += bar->cost;
            solution.total_waste_without_blade += bar->waste_without_blade;
        }
        for (int32_t i = 0; i < quantities; ++i)
        {
            const int32_t taken = static_cast<int32_t>(p.parts_quantity[i] * k);
            job.groups[i].first += taken;
            job.groups[i].count -= taken;
        }
        for (int32_t j = 0; j < k; ++j)
            SetStockUse(solution, job.stock.records[group.first + j].index, job.bar_counter + j);
        p.repetitions -= static_cast<double>(k);
        group.count -= static_cast<int32_t>(k);
        if (group.count == 0)
            job.stock_ran_out = true;
        job.bar_counter += static_cast<int32_t>(k);
        group.first += static_cast<int32_t>(k);
    }
    return solution.bars.count - bars_before;
}

void TPatternGenerator::CompactGroups(TPatternJob& job) const
{
    int32_t longest_stock = -1;
    for (int32_t s = 0; s < job.stock_count; ++s)
        if (job.stocks[s].count > 0)
            longest_stock = s;
    int32_t shortest_piece = -1;
    for (int32_t i = 0; i < job.group_count; ++i)
        if (job.groups[i].count > 0)
            shortest_piece = i;
    const int32_t shortest_length = shortest_piece >= 0 ? job.groups[shortest_piece].length : 0;
    if (longest_stock >= 0)
    {
        const int32_t room = job.stocks[longest_stock].length;
        int32_t kept = 0;
        for (int32_t i = 0; i < job.group_count; ++i)
            if (job.groups[i].count > 0 && job.groups[i].length <= room)
                job.groups[kept++] = job.groups[i];
        job.group_count = kept;
    }
    if (shortest_piece >= 0 && job.stock_ran_out)
    {
        int32_t kept = 0;
        for (int32_t s = 0; s < job.stock_count; ++s)
            if (job.stocks[s].count > 0 && job.stocks[s].length >= shortest_length)
                job.stocks[kept++] = job.stocks[s];
        job.stock_count = kept;
    }
}

void TPatternGenerator::ResidualFill(TPatternJob& job, bool choose_stock_length) const
{
    int32_t pieces = 0;
    for (int32_t i = 0; i < job.group_count; ++i)
        pieces += job.groups[i].count;
    int32_t bars = 0;
    for (int32_t s = 0; s < job.stock_count; ++s)
        bars += job.stocks[s].count;
    if (pieces <= 0 || bars <= 0)
        return;
    TDemandTable demand;
    demand.Allocate(pieces);
    int32_t k = 0;
    for (int32_t i = 0; i < job.group_count; ++i)
        for (int32_t c = 0; c < job.groups[i].count; ++c)
            demand.records[k++] = job.demand.records[job.groups[i].first + c];
    TRepositoryTable stock;
    stock.Allocate(bars);
    k = 0;
    for (int32_t s = 0; s < job.stock_count; ++s)
        for (int32_t c = 0; c < job.stocks[s].count; ++c)
            stock.records[k++] = job.stock.records[job.stocks[s].first + c];
    if (bars >= 2)
        SortStockByUnitCost(stock.records, 0, bars - 1, k_residual_cost_tolerance);
    TBarSolution fill;
    fill.CopyCountsFrom(job.solution);
    fill.Reset();
    if (choose_stock_length)
        job.engine.FillChoosingStockLength(fill, demand, stock, k_residual_exact_fill_limit);
    else
        // What is left after the patterns may be most of the pieces (a
        // good part of a second for some hundred thousand): a stop ends it
        // as it ends the patterns, with the bars cut so far.
        FirstFitFill(fill, demand, stock, k_no_piece_limit, job.BladeWidth, job.engine.StopByte());
    job.solution.Append(fill);
}

void TPatternGenerator::GenerateBars(TBarSolution& solution, const TDemandTable& demand,
                                     const TRepositoryTable& stock, int32_t BladeWidth,
                                     int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                                     int32_t MinReusedWaste, TMorvek& engine) const
{
    TPatternJob job(solution, demand, stock, BladeWidth, MaxGarbageWaste, MinReusedWaste, engine);
    if (job.Empty())
        return;
    t_list patterns;
    bool used_up_before = false;
    for (;;)
    {
        FreePatterns(patterns);
        const bool searched = !job.window && SolveByEnumeration(job.groups, job.group_count, job.stocks,
                                                                job.stock_count, patterns, OptimizationLevel);
        if (!searched)
            RunColumnGeneration(job.groups, job.group_count, job.stocks, job.stock_count, patterns,
                                OptimizationLevel, MaxGarbageWaste, MinReusedWaste, BladeWidth, &engine);
        // A stopped run keeps the bars cut so far: the fill of what is left
        // could take as long again.
        if (engine.IsStopRequested())
        {
            CutPatterns(job, patterns, false);
            break;
        }
        if (patterns.count == 0 || CutPatterns(job, patterns, false) == 0)
        {
            ResidualFill(job, job.window);
            break;
        }
        if (!AnyWholeRepetitionLeft(patterns))
        {
            FreePatterns(patterns);
            if (used_up_before)
            {
                ResidualFill(job, job.window);
                break;
            }
            used_up_before = true;
        }
        CompactGroups(job);
        FreePatterns(patterns);
        if (job.Empty())
            break;
    }
    FreePatterns(patterns);
}

void TPatternGenerator::SelectPooledBars(TBarSolution& solution, const TDemandTable& demand,
                                         const TRepositoryTable& stock, int32_t BladeWidth,
                                         int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                                         int32_t MinReusedWaste, TMorvek& engine, t_list& pool) const
{
    static_cast<void>(OptimizationLevel);
    TPatternJob job(solution, demand, stock, BladeWidth, MaxGarbageWaste, MinReusedWaste, engine);
    if (job.Empty())
        return;
    t_list patterns;
    bool used_up_before = false;
    for (;;)
    {
        FreeBarPatterns(patterns);
        if (pool.count == 0 || engine.IsStopRequested())
            break;
        SolvePooledPatterns(job.groups, job.group_count, job.stocks, job.stock_count, patterns, pool,
                            job.demand_map, job.demand_map_size, job.stock_map, job.stock_map_size, &engine);
        if (patterns.count == 0 || CutPatterns(job, patterns, true) == 0)
        {
            ResidualFill(job, true);
            break;
        }
        if (!AnyWholeRepetitionLeft(patterns))
        {
            FreeBarPatterns(patterns);
            if (used_up_before)
            {
                ResidualFill(job, true);
                break;
            }
            used_up_before = true;
        }
        CompactGroups(job);
        ResidualFill(job, true);
        FreeBarPatterns(patterns);
        if (job.Empty())
            break;
    }
    FreeBarPatterns(patterns);
}
