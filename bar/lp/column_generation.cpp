// Repetitions for a list of cutting patterns from the LP: column generation
// over priced patterns, and the one LP over listed patterns it repeats.

#include "bar/lp/pattern_generator.h"

#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/lp/knapsack_work.h"
#include "bar/lp/pattern_branch_and_bound.h"
#include "bar/lp/pattern_lp.h"
#include "bar/lp/pattern_run_owner.h"
#include "bar/lp/repository_group.h"
#include "geometry/list.h"

#include <memory>
#include <vector>

namespace
{
// Up to this many patterns the coverage search may settle the repetitions
// without an LP; from here on the list is replaced by starting patterns.
constexpr int32_t k_most_searched_patterns = 1000;
// Iterations 0 to this: at most this + 1 LPs and as many priced patterns.
constexpr int32_t k_last_iteration = 300;
// The callers want the root LP's values and duals: one fixing ends the dive.
constexpr int32_t k_fixing_limit = 1;

void ZeroRepetitions(t_list& patterns)
{
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        static_cast<TCuttingPattern*>(node->item)->repetitions = 0.0;
}

} // namespace

bool SolvePatternLp(TPatternBranchAndBound& solver, t_list& patterns, int32_t group_count,
                    const TRepositoryGroup* stocks, int32_t stock_count, const double* wanted, double*& duals)
{
    ZeroRepetitions(patterns);
    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(patterns.count));
    for (const t_list_node* node = patterns.head; node != nullptr; node = node->next)
    {
        const int32_t s = static_cast<const TCuttingPattern*>(node->item)->stock_index;
        costs.push_back(s >= 0 && s < stock_count ? stocks[s].cost : 0.0);
    }
    double objective = 0.0;
    return solver.Solve(patterns, group_count, costs.data(), wanted, k_fixing_limit, objective, duals);
}

std::unique_ptr<double[]> WantedPieces(const TDemandGroup* groups, int32_t group_count)
{
    std::unique_ptr<double[]> wanted(new double[group_count > 0 ? group_count : 1]());
    for (int32_t i = 0; i < group_count; ++i)
        wanted[i] = static_cast<double>(groups[i].count);
    return wanted;
}

void TPatternGenerator::FreePatterns(t_list& patterns)
{
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        delete static_cast<TCuttingPattern*>(node->item);
    patterns.clear();
}

void TPatternGenerator::RunColumnGeneration(const TDemandGroup* groups, int32_t group_count,
                                            const TRepositoryGroup* stocks, int32_t stock_count,
                                            t_list& patterns, int32_t OptimizationLevel,
                                            int32_t MaxGarbageWaste, int32_t MinReusedWaste,
                                            int32_t BladeWidth, TPatternRunOwner* engine) const
{
    const bool window = MaxGarbageWaste != 0 || MinReusedWaste != 0;
    const int32_t listed = patterns.count;
    if (!window && listed <= k_most_searched_patterns)
    {
        if (SolveByCoverageSearch(groups, group_count, stocks, stock_count, patterns, OptimizationLevel))
            return;
    }
    else
    {
        FreePatterns(patterns);
        BuildInitialPatterns(groups, group_count, stocks, stock_count, patterns, MaxGarbageWaste,
                             MinReusedWaste, engine != nullptr ? engine->StopByte() : nullptr);
    }
    if (patterns.count == 0)
        return;
    // Without a window a list the coverage search could not settle gets one
    // LP as it stands; new patterns are priced only for the starting list.
    const bool generation = window || listed > k_most_searched_patterns;
    const std::unique_ptr<double[]> wanted = WantedPieces(groups, group_count);
    double* duals = new double[group_count > 0 ? group_count : 1](); // the solver may swap it
    TPatternBranchAndBound solver;
    TKnapsackWork knapsack; // kept across the iterations' pricing
    if (engine != nullptr)
    {
        solver.solver.SetStopByte(engine->StopByte());
        knapsack.stop = engine->StopByte();
    }
    for (int32_t r = 0;; ++r)
    {
        // Every iteration reports, so that the owner can stop a long
        // generation; a stopped one keeps the last LP's repetitions.
        if (engine != nullptr && engine->ProgressAndStopped())
            break;
        if (!SolvePatternLp(solver, patterns, group_count, stocks, stock_count, wanted.get(), duals) ||
            !generation)
            break;
        TCuttingPattern* priced = new TCuttingPattern(group_count);
        const int32_t k = PricePattern(duals, groups, group_count, stocks, stock_count, *priced,
                                       MaxGarbageWaste, MinReusedWaste, BladeWidth, &knapsack);
        if (k == -1)
        {
            delete priced;
            break;
        }
        priced->stock_index = k;
        patterns.append(priced);
        // The last pattern priced gets no LP of its own: the repetitions
        // stay those of the LP before it.
        if (r == k_last_iteration)
            break;
    }
    delete[] duals;
}
