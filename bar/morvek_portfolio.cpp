// The heuristic portfolio and the final re-evaluation of squared passes.

#include "bar/first_fit_fill.h"
#include "bar/morvek.h"

#include <cstdlib>
#include <ctime>

namespace
{

constexpr int32_t k_first_fit_rising = 18;

} // namespace

// For now one heuristic: first fit over the rising stock order.
void TMorvek::RunHeuristicPortfolio(TBarSolution& best, TDemandTable& demand, TRepositoryTable& stock_rising,
                                    TRepositoryTable& stock_falling, TRepositoryTable& stock_by_cost,
                                    TRepositoryTable& stock_by_unit_cost)
{
    static_cast<void>(stock_falling);
    static_cast<void>(stock_by_cost);
    static_cast<void>(stock_by_unit_cost);
    AdoptResults = 0;
    progress_slot.Call();
    if (IsIdle())
        return;
    TBarSolution work;
    work.CopyCountsFrom(best);
    work.Reset();
    const std::clock_t start = std::clock();
    std::srand(static_cast<unsigned>(RandomSeed));
    FirstFitFill(work, demand, stock_rising, MaxPiecesPerBar, BladeWidth);
    AccumulateHeuristicStatistics(k_first_fit_rising, HeuristicStatistics, work, start);
    best = work;
    WinningHeuristic = k_first_fit_rising;
}

// For now the solution stays as the squared pieces gave it.
void TMorvek::ReevaluateSolution(TBarSolution& solution, const TDemandTable& pieces)
{
    static_cast<void>(solution);
    static_cast<void>(pieces);
}
