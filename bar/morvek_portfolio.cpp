// The heuristic portfolio: a fixed sequence of heuristics, each building a
// whole solution in a work solution; the first result of a branch is stored
// as the best, later ones replace it by the row's rule when they are better.

#include "bar/bar.h"
#include "bar/first_fit_fill.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/lp/pattern_generator.h"
#include "bar/portfolio_counts.h"
#include "bar/square_bar_order.h"

#include <cstdlib>
#include <ctime>

namespace
{

// Heuristic ids: the rows of the statistics table.
constexpr int32_t k_repeated_patterns = 0;
constexpr int32_t k_repeated_patterns_no_exact = 2;
constexpr int32_t k_repeated_patterns_quick = 4;
constexpr int32_t k_choose_length_rising = 7;
constexpr int32_t k_choose_length_falling = 8;
constexpr int32_t k_choose_length_falling_no_exact = 10;
constexpr int32_t k_stock_in_order_rising = 11;
constexpr int32_t k_stock_in_order_falling = 12;
constexpr int32_t k_stock_in_order_by_cost = 13;
constexpr int32_t k_stock_in_order_by_unit_cost = 14;
constexpr int32_t k_generate_patterns = 16;
constexpr int32_t k_permutation_search = 17;
constexpr int32_t k_first_fit_rising = 18;
constexpr int32_t k_first_fit_falling = 19;
constexpr int32_t k_best_fit = 22;
constexpr int32_t k_first_fit_engine = 23;
constexpr int32_t k_reorder_pieces = 25;

// Tells RunFramed to leave the filler's limit as the previous run set it.
constexpr int32_t k_keep_exact_fill_limit = -1;
constexpr int32_t k_no_exact_fill = 0;
constexpr int32_t k_full_exact_fill = 1000000000;
// The exact fill's budget, shared out over the stock lengths and pieces.
constexpr double k_exact_fill_budget = 1000000000.0;
// Above this many pieces the filler heuristics and the first fits are left out.
constexpr int32_t k_most_pieces = 30000;
// Best fit while pieces plus stock items stay within this many per level.
constexpr int32_t k_best_fit_items_per_level = 100;
// The engine's first fit while stock items stay within this many per level.
constexpr int32_t k_first_fit_stock_per_level = 10;
constexpr int32_t k_cost_objective = 1;
constexpr int32_t k_utility_objective = 2;

// Divides the budget by lengths times pieces: 5 lengths and 2000 pieces give 1000000000 / 10000 =
// 100000. A product of 0 takes the full limit, which also avoids dividing by zero. The product is
// formed in double because it could exceed int32_t.
int32_t shared_exact_fill_limit(int32_t stock_lengths, int32_t pieces)
{
    const double share = static_cast<double>(stock_lengths) * static_cast<double>(pieces);
    return share >= 1.0 ? static_cast<int32_t>(k_exact_fill_budget / share) : k_full_exact_fill;
}

} // namespace

// The work state of one portfolio call.
struct TPortfolioRun
{
    // The solution and tables belong to the caller and must outlive the run; Store therefore
    // writes straight into the caller's best.
    TBarSolution& best;
    const TDemandTable& demand;
    const TRepositoryTable& rising;
    const TRepositoryTable& falling;
    const TRepositoryTable& by_cost;
    const TRepositoryTable& by_unit_cost;
    TBarSolution work;
    // Copies of the bars of the filler heuristics, for the pool generation.
    t_list pool;
    bool square = true;
    int32_t n = 0;
    // Selects the repeated-pattern heuristics in place of those that choose among stock lengths.
    bool one_length = false;
    int32_t shared_limit = k_full_exact_fill;

    TPortfolioRun(TBarSolution& best_solution, const TDemandTable& pieces,
                  const TRepositoryTable& stock_rising, const TRepositoryTable& stock_falling,
                  const TRepositoryTable& stock_by_cost, const TRepositoryTable& stock_by_unit_cost)
        : best(best_solution), demand(pieces), rising(stock_rising), falling(stock_falling),
          by_cost(stock_by_cost), by_unit_cost(stock_by_unit_cost)
    {
    }
    // The pool owns its bar copies. They are deleted through the cast to TBar before clear, while
    // the nodes can still be walked.
    ~TPortfolioRun()
    {
        for (t_list_node* node = pool.head; node; node = node->next)
            delete static_cast<TBar*>(t_list::item_of(node));
        pool.clear();
    }
    // A copied run would share the pooled bars and delete them a second time.
    TPortfolioRun(const TPortfolioRun&) = delete;
    TPortfolioRun& operator=(const TPortfolioRun&) = delete;

    // Makes no comparison itself: callers either store the first result outright or test IsBetter
    // beforehand. It copies work, so it must come before the next RunFramed, which resets work.
    void Store(int32_t id, int32_t& winner)
    {
        best = work;
        winner = id;
    }
    // Bars of the filler heuristics seed the pool generation of angled jobs.
    void Pool()
    {
        // Only the angled path of PortfolioTail reads the pool, so square jobs skip the copying.
        // Copies are needed because work is reset for the next heuristic.
        if (!square)
            TBarSolution::AppendCopies(pool, work.bars);
    }
};

// The common frame of a heuristic: empty work, set the filler's limit, seed, run, then add the
// result and its time to row id. The result stays in work, and the caller decides whether to pool
// or store it.
template <class Heuristic>
void TMorvek::RunFramed(TPortfolioRun& run, int32_t id, int32_t exact_fill_limit, Heuristic heuristic)
{
    run.work.Reset();
    if (exact_fill_limit != k_keep_exact_fill_limit)
        filler.set_ExactFillLimit(exact_fill_limit);
    const std::clock_t start = std::clock();
    // Seeding before each run makes its random sequence independent of which heuristics ran
    // earlier.
    std::srand(static_cast<unsigned>(RandomSeed));
    heuristic();
    AccumulateHeuristicStatistics(id, HeuristicStatistics, run.work, start);
}

// Gathers the facts that steer the choice of heuristics, then takes one of two routes. With a
// waste limit set, a short sequence runs; otherwise the fillers run first and the tail tries to
// improve on them. All results compete through run.work and end up in best.
void TMorvek::RunHeuristicPortfolio(TBarSolution& best, TDemandTable& demand, TRepositoryTable& stock_rising,
                                    TRepositoryTable& stock_falling, TRepositoryTable& stock_by_cost,
                                    TRepositoryTable& stock_by_unit_cost)
{
    // Stays 0 until a branch has a stored result; until then the guarded comparisons do not
    // replace best.
    AdoptResults = 0;
    TPortfolioRun run(best, demand, stock_rising, stock_falling, stock_by_cost, stock_by_unit_cost);
    run.work.CopyCountsFrom(best);
    run.work.Reset();
    run.square = AllDemandPiecesSquare(demand) != 0;
    run.n = demand.count;
    int32_t stock_lengths = 0;
    run.one_length = CountStockLengths(stock_rising, stock_lengths) != 0;
    run.shared_limit = shared_exact_fill_limit(stock_lengths, run.n);
    // Either limit alone is enough to choose the short route.
    if (MaxGarbageWaste != 0 || MinReusedWaste != 0)
        PortfolioWithWasteLimits(run);
    else
    {
        // With more than 30000 pieces the tail starts without any filler result, and the pool
        // stays empty.
        if (run.n <= k_most_pieces)
            PortfolioFillers(run);
        PortfolioTail(run);
    }
    // Reached after a stop too, since the branches simply return.
    OrderSquareBarsByLength(best, demand_table);
    run.work.Clear();
}

// Builds one base solution with the full exact fill limit and stores it without comparison. Angled
// jobs then only have their pieces reordered; square jobs may get one pattern generation on top.
void TMorvek::PortfolioWithWasteLimits(TPortfolioRun& run)
{
    TBarSolution& work = run.work;
    progress_slot.Call();
    if (run.one_length)
    {
        if (!IsStopRequested())
        {
            RunFramed(run, k_repeated_patterns, k_full_exact_fill,
                      [&] { FillRepeatedPatterns(work, run.rising, run.demand); });
            run.Store(k_repeated_patterns, WinningHeuristic);
        }
    }
    else if (!IsStopRequested())
    {
        RunFramed(run, k_choose_length_rising, k_full_exact_fill,
                  [&] { FillChoosingStockLength(work, run.demand, run.rising, k_full_exact_fill); });
        run.Store(k_choose_length_rising, WinningHeuristic);
        AdoptResults = 1;
    }
    if (IsStopRequested())
        return;
    if (!run.square)
    {
        // The clock is read here so that the reorder row is charged with the reordering alone.
        ReorderBest(run, std::clock());
        return;
    }
    // Pattern generation is left out when pieces per bar are limited, as in PortfolioTail.
    if (MaxPiecesPerBar != 0)
        return;
    progress_slot.Call();
    if (IsStopRequested())
        return;
    RunFramed(run, k_generate_patterns, k_keep_exact_fill_limit,
              [&] { GeneratePatterns(work, run.demand, run.rising); });
    if ((run.n > k_most_pieces || AdoptResults) &&
        TBarSolution::IsBetter(work, run.best, OptimizationType, tolerance))
        run.Store(k_generate_patterns, WinningHeuristic);
}

// The first result of either branch is stored as it is, and AdoptResults is then set so that later
// ones compete with it. Stock of one length gets three repeated-pattern runs and returns; other
// stock goes through length choice, stock order and, where it applies, cost order.
void TMorvek::PortfolioFillers(TPortfolioRun& run)
{
    TBarSolution& work = run.work;
    // Judges whatever work holds, so it has to follow directly on the RunFramed it belongs to.
    const auto adopt = [&](int32_t id)
    {
        if (AdoptResults && TBarSolution::IsBetter(work, run.best, OptimizationType, tolerance))
            run.Store(id, WinningHeuristic);
    };
    const int32_t shared = run.shared_limit;
    if (run.one_length)
    {
        progress_slot.Call();
        if (IsStopRequested())
            return;
        RunFramed(run, k_repeated_patterns, shared,
                  [&] { FillRepeatedPatterns(work, run.rising, run.demand); });
        // Pooled whether or not the solution wins, since a losing solution can still contribute
        // good bars to the later selection.
        run.Pool();
        run.Store(k_repeated_patterns, WinningHeuristic);
        if (IsStopRequested())
            return;
        // From here on best holds a real solution of this run to compare with.
        AdoptResults = 1;
        progress_slot.Call();
        RunFramed(run, k_repeated_patterns_no_exact, k_no_exact_fill,
                  [&] { FillRepeatedPatterns(work, run.rising, run.demand); });
        run.Pool();
        adopt(k_repeated_patterns_no_exact);
        if (IsStopRequested())
            return;
        AdoptResults = 1;
        progress_slot.Call();
        RunFramed(run, k_repeated_patterns_quick, k_no_exact_fill,
                  [&] { FillRepeatedPatternsQuick(work, run.rising, run.demand); });
        run.Pool();
        adopt(k_repeated_patterns_quick);
        return;
    }
    progress_slot.Call();
    if (!IsStopRequested())
    {
        // The limit is passed twice: RunFramed sets it in the filler, and the heuristic receives
        // it as an argument. The two are kept equal in each of these calls.
        RunFramed(run, k_choose_length_rising, shared,
                  [&] { FillChoosingStockLength(work, run.demand, run.rising, shared); });
        run.Pool();
        run.Store(k_choose_length_rising, WinningHeuristic);
        AdoptResults = 1;
        if (!IsStopRequested())
        {
            // Nested under the rising run, so the falling order is tried only once a first result
            // has been stored.
            RunFramed(run, k_choose_length_falling, shared,
                      [&] { FillChoosingStockLength(work, run.demand, run.falling, shared); });
            run.Pool();
            adopt(k_choose_length_falling);
        }
    }
    progress_slot.Call();
    if (!IsStopRequested())
    {
        RunFramed(run, k_choose_length_falling_no_exact, k_no_exact_fill,
                  [&] { FillChoosingStockLength(work, run.demand, run.falling, k_no_exact_fill); });
        run.Pool();
        adopt(k_choose_length_falling_no_exact);
    }
    if (IsStopRequested())
        return;
    AdoptResults = 1;
    progress_slot.Call();
    RunFramed(run, k_stock_in_order_rising, shared, [&] { FillStockInOrder(work, run.demand, run.rising); });
    run.Pool();
    adopt(k_stock_in_order_rising);
    progress_slot.Call();
    if (!IsStopRequested())
    {
        RunFramed(run, k_stock_in_order_falling, shared,
                  [&] { FillStockInOrder(work, run.demand, run.falling); });
        run.Pool();
        adopt(k_stock_in_order_falling);
    }
    // The two cost orders are tried only under the cost objective, and only when the stock costs
    // differ.
    if (IsStopRequested() || OptimizationType != k_cost_objective || AllStockCostsEqual)
        return;
    AdoptResults = 1;
    progress_slot.Call();
    RunFramed(run, k_stock_in_order_by_cost, shared,
              [&] { FillStockInOrder(work, run.demand, run.by_cost); });
    run.Pool();
    adopt(k_stock_in_order_by_cost);
    if (IsStopRequested())
        return;
    AdoptResults = 1;
    progress_slot.Call();
    RunFramed(run, k_stock_in_order_by_unit_cost, shared,
              [&] { FillStockInOrder(work, run.demand, run.by_unit_cost); });
    run.Pool();
    adopt(k_stock_in_order_by_unit_cost);
}

// Angled jobs select bars from the pool and then reorder pieces. Square jobs run further
// heuristics in turn, each replacing best only when better, with size limits that leave out the
// expensive ones. A stop request is checked between steps, so best keeps the last stored result.
void TMorvek::PortfolioTail(TPortfolioRun& run)
{
    if (IsStopRequested())
        return;
    TBarSolution& work = run.work;
    if (!run.square)
    {
        // Taken before the pool selection, so the time in the reorder row covers both steps.
        const std::clock_t start = std::clock();
        std::srand(static_cast<unsigned>(RandomSeed));
        progress_slot.Call();
        work.Reset();
        // Seeds again so that the selection starts from the same sequence, whatever was drawn
        // since the first seeding.
        std::srand(static_cast<unsigned>(RandomSeed));
        GeneratePatternsFromPool(work, run.pool, run.demand, run.rising);
        // Not a row of its own, and it does not change the winner.
        if (TBarSolution::IsBetter(work, run.best, OptimizationType, tolerance))
            run.best = work;
        // Works on best rather than work, so it also applies when the pool selection brought
        // nothing better.
        ReorderBest(run, start);
        return;
    }
    // Unlike adopt in PortfolioFillers, the caller supplies the condition, because not every
    // heuristic here depends on AdoptResults.
    const auto adopt_when = [&](int32_t id, bool allowed)
    {
        if (allowed && TBarSolution::IsBetter(work, run.best, OptimizationType, tolerance))
            run.Store(id, WinningHeuristic);
    };
    const bool few_pieces = run.n <= k_most_pieces;
    if (MaxPiecesPerBar == 0)
    {
        progress_slot.Call();
        if (!IsStopRequested())
        {
            RunFramed(run, k_generate_patterns, k_keep_exact_fill_limit,
                      [&] { GeneratePatterns(work, run.demand, run.rising); });
            // Above the piece limit no filler has set AdoptResults, so the generated solution is
            // allowed to compete without it.
            adopt_when(k_generate_patterns, !few_pieces || AdoptResults);
        }
    }
    // The permutation search is reserved for the utility objective and, because its cost grows
    // quickly with the job, for jobs within the piece limit.
    if (OptimizationType == k_utility_objective)
    {
        progress_slot.Call();
        if (few_pieces && !IsStopRequested())
        {
            RunFramed(run, k_permutation_search, k_keep_exact_fill_limit,
                      [&] { PermutationSearch(work, run.demand, run.rising); });
            adopt_when(k_permutation_search, AdoptResults);
        }
    }
    progress_slot.Call();
    if (few_pieces && !IsStopRequested())
    {
        RunFramed(run, k_first_fit_rising, k_keep_exact_fill_limit,
                  [&] { FirstFitFill(work, run.demand, run.rising, MaxPiecesPerBar, BladeWidth); });
        adopt_when(k_first_fit_rising, AdoptResults);
    }
    progress_slot.Call();
    if (IsStopRequested())
        return;
    const TRepositoryTable& falling = run.falling;
    // In a table sorted by length, equal first and last lengths mean that all are equal, and a
    // falling pass would bring no new length order. The count test protects the access to
    // records[0].
    if (few_pieces && falling.count > 0 &&
        falling.records[0].length != falling.records[falling.count - 1].length)
    {
        RunFramed(run, k_first_fit_falling, k_keep_exact_fill_limit,
                  [&] { FirstFitFill(work, run.demand, falling, MaxPiecesPerBar, BladeWidth); });
        adopt_when(k_first_fit_falling, true);
        if (IsStopRequested())
            return;
    }
    const int32_t stock_items = run.rising.count;
    // Level 3 allows 300 in total: 280 pieces with 20 stock items run, 281 with 20 do not. The sum
    // is widened first so that it cannot overflow.
    if (static_cast<int64_t>(run.n) + stock_items <=
        static_cast<int64_t>(k_best_fit_items_per_level) * OptimizationLevel)
    {
        progress_slot.Call();
        RunFramed(run, k_best_fit, k_keep_exact_fill_limit,
                  [&] { BestFitFill(work, run.demand, run.rising); });
        adopt_when(k_best_fit, AdoptResults);
        if (IsStopRequested())
            return;
    }
    // Only the stock count matters here: level 3 allows up to 30 items, whatever the number of
    // pieces.
    if (stock_items <= k_first_fit_stock_per_level * OptimizationLevel)
    {
        progress_slot.Call();
        RunFramed(run, k_first_fit_engine, k_keep_exact_fill_limit,
                  [&] { FirstFitFillEngine(work, run.demand, run.rising); });
        adopt_when(k_first_fit_engine, AdoptResults);
    }
}

// Changes best in place and needs no comparison. The statistics row is written even when nothing
// moved, but the winner changes only if the reordering altered a bar.
void TMorvek::ReorderBest(TPortfolioRun& run, std::clock_t start)
{
    std::srand(static_cast<unsigned>(RandomSeed));
    const bool changed = ReorderPiecesInBars(run.best);
    AccumulateHeuristicStatistics(k_reorder_pieces, HeuristicStatistics, run.best, start);
    if (changed)
        WinningHeuristic = k_reorder_pieces;
}

// Calls the progress slot before the check, so a stop requested during that call is noticed at
// once.
bool TMorvek::ProgressAndStopped()
{
    progress_slot.Call();
    return IsStopRequested();
}

// Uses a fresh generator for each call, so no generator state carries over between runs. The
// result goes into work, which RunFramed has already reset.
void TMorvek::GeneratePatterns(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock)
{
    progress_slot.Call();
    TPatternGenerator generator;
    generator.GenerateBars(work, demand, stock, BladeWidth, OptimizationLevel, MaxGarbageWaste,
                           MinReusedWaste, *this);
}

// The counterpart of GeneratePatterns that also hands over the bars collected by the fillers. Bars
// still in the pool afterwards are deleted by the destructor of TPortfolioRun.
void TMorvek::GeneratePatternsFromPool(TBarSolution& work, t_list& pool, const TDemandTable& demand,
                                       const TRepositoryTable& stock)
{
    progress_slot.Call();
    TPatternGenerator generator;
    generator.SelectPooledBars(work, demand, stock, BladeWidth, OptimizationLevel, MaxGarbageWaste,
                               MinReusedWaste, *this, pool);
}
