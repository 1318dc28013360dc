// The run driver: working copies of the input, the choice between one run
// over all stock, one run per stock group and the bar-length sweep, the
// second pass on squared substitutes of angled pieces, and the hand-over of
// the best solution to the finish callback.

#include "bar/bar.h"
#include "bar/bar_limits.h"
#include "bar/group_ends.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/record_sorts.h"
#include "bar/squared_pieces.h"

#include <cstdint>
#include <cstdlib>

namespace
{

// The four stock orders of the heuristics; the two cost orders are filled
// only for the cost objective.
enum : int32_t
{
    k_stock_rising = 0,
    k_stock_falling = 1,
    k_stock_by_cost = 2,
    k_stock_by_unit_cost = 3,
    k_stock_orders = 4
};

constexpr int32_t k_cost_objective = 1;
// The driver keeps the better solution by material whatever the objective;
// the objective acts only inside the portfolio.
constexpr int32_t k_material_rule = 0;

bool is_placed(const TBarSolution& solution, int32_t demand_index)
{
    const int32_t* placement = solution.repository_index_where_a_demand_piece_is_placed;
    return placement && demand_index >= 0 && demand_index < solution.allocated_num_parts &&
           placement[demand_index] != -1;
}

// The pieces of demand that solution has not placed, in demand order.
void collect_unplaced(const TDemandTable& demand, const TBarSolution& solution, TDemandTable& unplaced)
{
    int32_t n = 0;
    for (int32_t i = 0; i < demand.count; ++i)
        if (!is_placed(solution, demand.records[i].index))
            ++n;
    unplaced.Allocate(n);
    int32_t k = 0;
    for (int32_t i = 0; i < demand.count; ++i)
        if (!is_placed(solution, demand.records[i].index))
            unplaced.records[k++] = demand.records[i];
}

// Adds one stock group's solution to best. Unlike TBarSolution::Append the
// bars keep their numbers; their stock uses follow best's bars.
void merge_group_solution(TBarSolution& best, TBarSolution& group)
{
    const int32_t bars_before = best.bars.count;
    best.utilized_part_length += group.utilized_part_length;
    best.utilized_stock_length += group.utilized_stock_length;
    best.num_wastes += group.num_wastes;
    best.waste += group.waste;
    best.cost += group.cost;
    best.utility += group.utility;
    best.total_waste_without_blade += group.total_waste_without_blade;
    if (best.repository_index_where_a_demand_piece_is_placed &&
        group.repository_index_where_a_demand_piece_is_placed)
        for (int32_t i = 0; i < best.allocated_num_parts && i < group.allocated_num_parts; ++i)
            if (group.repository_index_where_a_demand_piece_is_placed[i] != -1)
                best.repository_index_where_a_demand_piece_is_placed[i] =
                    group.repository_index_where_a_demand_piece_is_placed[i];
    if (best.utilized_stocks && group.utilized_stocks)
        for (int32_t i = 0; i < best.allocated_num_stock && i < group.allocated_num_stock; ++i)
            if (group.utilized_stocks[i] != -1)
                best.utilized_stocks[i] = group.utilized_stocks[i] + bars_before;
    best.bars.append_nodes(&group.bars);
}

void set_sweep_record(TRepositoryPiece& record, int32_t length, int32_t i, double cost)
{
    record.length = length;
    record.group = 0;
    record.user_data = static_cast<uint64_t>(i);
    record.index = i;
    record.cost = cost;
}

// The sweep offers one bar per usable piece; the placements still span the
// engine's whole demand table, whose indices the bars name.
void set_sweep_counts(TBarSolution& solution, int32_t n, int32_t demand_records)
{
    solution.num_stock = n;
    solution.num_parts = n;
    solution.allocated_num_stock = n;
    solution.allocated_num_parts = demand_records;
}

} // namespace

void TMorvek::Stop()
{
    stop_requested.store(1, std::memory_order_relaxed);
    idle.store(1, std::memory_order_relaxed);
}

void TMorvek::SetBarLengthRange(int32_t from, int32_t to, int32_t step)
{
    if (from < 0 || step < 1 || from > to)
        return;
    sweep_from = from;
    sweep_to = to;
    sweep_step = step;
}

void TMorvek::GetBarLengthRange(int32_t& from, int32_t& to, int32_t& step) const
{
    from = sweep_from;
    to = sweep_to;
    step = sweep_step;
}

void TMorvek::Optimize()
{
    TDemandTable demand_copy;
    // The engine raises nothing itself, but an allocation may fail and the
    // owner's callbacks may throw: the exception leaves the run, and the
    // engine must not stay busy, which would drop every later setter.
    try
    {
        StartRun(demand_copy);
        if (sweep_from >= 1 && sweep_from <= sweep_to)
            RunSweep(demand_copy);
        else
            RunNormal(demand_copy);
        FinishRun(demand_copy);
    }
    catch (...)
    {
        AbandonRun();
        throw;
    }
}

void TMorvek::AbandonRun()
{
    FreeGroupEnds();
    best_solution.Clear();
    bar_cursor.reset();
    NumberOfPlacedPieces = 0;
    sweep_from = 0;
    sweep_to = 0;
    sweep_step = 1;
    idle.store(1, std::memory_order_relaxed);
}

void TMorvek::StartRun(TDemandTable& demand_copy)
{
    bar_cursor.reset();
    stop_requested.store(0, std::memory_order_relaxed);
    FreeGroupEnds();
    idle.store(0, std::memory_order_relaxed);
    demand_copy.CopyFrom(demand_table);
    std::srand(static_cast<unsigned>(RandomSeed));
    filler.RandomSeed = RandomSeed;
    for (THeuristicStatistics& row : HeuristicStatistics)
        row = THeuristicStatistics();
    WinningHeuristic = -1;
}

void TMorvek::RunNormal(TDemandTable& demand_copy)
{
    if (demand_copy.count >= 2)
        SortDemandByLength(demand_copy.records, 0, demand_copy.count - 1);
    TRepositoryTable stock[k_stock_orders];
    // The preparation of a few hundred thousand records takes a good part of
    // a second. The portfolio would return at once after a stop, so a stop
    // seen during the preparation ends the run as it does: with no bars.
    if (!IsStopRequested())
    {
        stock[k_stock_rising].Allocate(repository_table.count);
        stock[k_stock_falling].Allocate(repository_table.count);
        if (OptimizationType == k_cost_objective)
        {
            stock[k_stock_by_cost].Allocate(repository_table.count);
            stock[k_stock_by_unit_cost].Allocate(repository_table.count);
        }
        PrepareInput(repository_table, stock[k_stock_rising], stock[k_stock_falling], stock[k_stock_by_cost],
                     stock[k_stock_by_unit_cost], demand_copy);
    }
    if (!IsStopRequested())
    {
        FindGroupEnds(stock[k_stock_rising], repository_group_count, repository_group_ends);
        FindGroupEnds(demand_copy, demand_group_count, demand_group_ends);
    }
    best_solution.num_stock = stock[k_stock_rising].count;
    best_solution.num_parts = demand_copy.count;
    best_solution.allocated_num_stock = repository_table.count;
    best_solution.allocated_num_parts = demand_table.count;
    best_solution.Reset();
    if (stock[k_stock_rising].count == 0 || demand_copy.count == 0 || IsStopRequested())
        return;
    if (repository_group_count == 1)
        RunWithSquaredPass(best_solution, demand_copy, stock);
    else
        RunStockGroups(demand_copy, stock);
}

void TMorvek::RunWithSquaredPass(TBarSolution& result, TDemandTable& pieces, TRepositoryTable* stock)
{
    RunHeuristicPortfolio(result, pieces, stock[k_stock_rising], stock[k_stock_falling],
                          stock[k_stock_by_cost], stock[k_stock_by_unit_cost]);
    if (AllDemandPiecesSquare(pieces))
        return;
    TDemandTable squared;
    BuildSquaredCopy(pieces, squared, BladeWidth, SpaceBetweenCuts, tolerance);
    TBarSolution second;
    second.CopyCountsFrom(result);
    second.Reset();
    RunHeuristicPortfolio(second, squared, stock[k_stock_rising], stock[k_stock_falling],
                          stock[k_stock_by_cost], stock[k_stock_by_unit_cost]);
    ReevaluateSolution(second, pieces);
    if (TBarSolution::IsBetter(second, result, k_material_rule, tolerance))
        result = second;
}

void TMorvek::RunStockGroups(TDemandTable& demand_copy, TRepositoryTable* stock)
{
    int32_t first = 0;
    for (int32_t g = 0; g < repository_group_count; ++g)
    {
        const int32_t last = repository_group_ends[g];
        TBarSolution group;
        group.CopyCountsFrom(best_solution);
        group.Reset();
        // Every stock order is sorted by group first, so these positions hold
        // this group in every table.
        TRepositoryTable sub[k_stock_orders];
        sub[k_stock_rising].CopyRange(stock[k_stock_rising], first, last);
        sub[k_stock_falling].CopyRange(stock[k_stock_falling], first, last);
        if (OptimizationType == k_cost_objective)
        {
            sub[k_stock_by_cost].CopyRange(stock[k_stock_by_cost], first, last);
            sub[k_stock_by_unit_cost].CopyRange(stock[k_stock_by_unit_cost], first, last);
        }
        TDemandTable unplaced;
        collect_unplaced(demand_copy, best_solution, unplaced);
        if (unplaced.count == 0)
            return;
        RunWithSquaredPass(group, unplaced, sub);
        merge_group_solution(best_solution, group);
        first = last + 1;
    }
}

void TMorvek::RunSweep(TDemandTable& demand_copy)
{
    // The sweep makes its own stock, but its pieces pass the same test as a
    // normal run's: those no run can cut are left out, the rest still cut.
    LeaveOutUnusablePieces(demand_copy);
    const int32_t n = demand_copy.count;
    const int32_t demand_records = demand_table.count;
    repository_table.Allocate(n);
    set_sweep_counts(best_solution, n, demand_records);
    best_solution.Reset();
    TBarSolution sweep_best;
    set_sweep_counts(sweep_best, n, demand_records);
    sweep_best.Reset();
    repository_group_count = 1;
    repository_group_ends = new int32_t[1];
    repository_group_ends[0] = n - 1;
    TRepositoryTable stock[k_stock_orders];
    stock[k_stock_rising].Allocate(n);
    stock[k_stock_falling].Allocate(n);
    AllStockCostsEqual = 1;
    AllUtilitiesEqual = 1;
    if (n >= 2)
        SortDemandByGroupAndLength(demand_copy.records, 0, n - 1);
    const bool square = AllDemandPiecesSquare(demand_copy) != 0;
    int32_t best_length = -1;
    // 64 bits: a step past the largest length must end the sweep, not wrap.
    int64_t length = sweep_from;
    if (n > 0 && demand_copy.records[n - 1].length > length)
        length = demand_copy.records[n - 1].length;
    // Trial lengths past the engine's bound are left out like such bars.
    for (; n > 0 && length <= sweep_to && length <= k_max_bar_length; length += sweep_step)
    {
        if (IsIdle() || stop_requested.load(std::memory_order_relaxed))
            break;
        const int32_t l = static_cast<int32_t>(length);
        if (OptimizationType == k_cost_objective)
        {
            stock[k_stock_by_cost].Allocate(n);
            stock[k_stock_by_unit_cost].Allocate(n);
        }
        for (int32_t i = 0; i < n; ++i)
        {
            set_sweep_record(repository_table.records[i], l, i, 0.0);
            for (int32_t order = 0; order < k_stock_orders; ++order)
                if (stock[order].count == n)
                    set_sweep_record(stock[order].records[i], l, i, static_cast<double>(l));
        }
        best_solution.Reset();
        RunHeuristicPortfolio(best_solution, demand_copy, stock[k_stock_rising], stock[k_stock_falling],
                              stock[k_stock_by_cost], stock[k_stock_by_unit_cost]);
        if (TBarSolution::IsBetter(best_solution, sweep_best, k_material_rule, tolerance))
        {
            sweep_best = best_solution;
            best_length = l;
        }
        if (!square)
        {
            TDemandTable squared;
            BuildSquaredCopy(demand_copy, squared, BladeWidth, SpaceBetweenCuts, tolerance);
            TBarSolution second;
            set_sweep_counts(second, n, demand_records);
            second.Reset();
            best_solution.Reset();
            RunHeuristicPortfolio(second, squared, stock[k_stock_rising], stock[k_stock_falling],
                                  stock[k_stock_by_cost], stock[k_stock_by_unit_cost]);
            ReevaluateSolution(second, demand_copy);
            if (TBarSolution::IsBetter(second, best_solution, k_material_rule, tolerance))
                best_solution = second;
            if (TBarSolution::IsBetter(best_solution, sweep_best, k_material_rule, tolerance))
            {
                sweep_best = best_solution;
                best_length = l;
            }
        }
        idle.store(1, std::memory_order_relaxed);
        // The pass callback reads this pass's result, checked as a final one,
        // its piece count included.
        TakeOffInvalidPieces(best_solution);
        CountPlacedPieces();
        bar_cursor.reset();
        sweep_pass_slot.Call();
        if (stop_requested.load(std::memory_order_relaxed) == 0)
            idle.store(0, std::memory_order_relaxed);
    }
    best_solution = sweep_best;
    sweep_best.Clear();
    delete[] repository_group_ends;
    repository_group_ends = nullptr;
    repository_group_count = 0;
    if (best_length >= 0)
        RenumberSweepResult(best_length);
}

// The repository table becomes one record of the best length per result bar.
// The bars still name the trial records they were cut from, and the fills
// drop their empty bars, so bar i is renumbered to record i: every getter then
// finds each bar's record, and the placements name the bars that hold them.
void TMorvek::RenumberSweepResult(int32_t best_length)
{
    TBarSolution& s = best_solution;
    const int32_t bars = s.bars.count;
    repository_table.Allocate(bars);
    for (int32_t i = 0; i < bars; ++i)
        set_sweep_record(repository_table.records[i], best_length, i, 0.0);
    if (s.utilized_stocks)
        for (int32_t i = 0; i < s.allocated_num_stock; ++i)
            s.utilized_stocks[i] = i < bars ? i : -1;
    int32_t* placement = s.repository_index_where_a_demand_piece_is_placed;
    if (placement)
        for (int32_t i = 0; i < s.allocated_num_parts; ++i)
            placement[i] = -1;
    int32_t i = 0;
    for (t_list_node* node = s.bars.head; node; node = node->next, ++i)
    {
        TBar* bar = s.BarAt(node);
        bar->stock_index = i;
        for (int32_t k = 0; k < bar->num_utilized; ++k)
        {
            const int32_t d = bar->pieces[k].demand_index;
            if (placement && d >= 0 && d < s.allocated_num_parts)
                placement[d] = i;
        }
    }
}

void TMorvek::CountPlacedPieces()
{
    NumberOfPlacedPieces = 0;
    for (const t_list_node* node = best_solution.bars.head; node; node = node->next)
        NumberOfPlacedPieces += best_solution.BarAt(node)->num_utilized;
}

void TMorvek::FinishRun(TDemandTable& demand_copy)
{
    idle.store(1, std::memory_order_relaxed);
    demand_copy.Free();
    TakeOffInvalidPieces(best_solution);
    CountPlacedPieces();
    bar_cursor.reset();
    finish_slot.Call();
    best_solution.Clear();
    bar_cursor.reset();
    sweep_from = 0;
    sweep_to = 0;
    sweep_step = 1;
}
