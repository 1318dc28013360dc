// One LP over the bars of earlier heuristics, taken as patterns.

#include "bar/lp/pattern_generator.h"

#include "bar/bar.h"
#include "bar/bar_pattern.h"
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/pattern_branch_and_bound.h"
#include "bar/lp/pattern_lp.h"
#include "bar/morvek.h"
#include "geometry/list.h"

#include <memory>

// Each item is cast to TBarPattern before the delete, so the list must hold nothing else.
void TPatternGenerator::FreeBarPatterns(t_list& patterns)
{
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        delete static_cast<TBarPattern*>(node->item);
    patterns.clear();
}

void TPatternGenerator::PatternsFromBars(t_list& patterns, t_list& pool, const int32_t* demand_map,
                                         int32_t demand_map_size, int32_t group_count,
                                         const int32_t* stock_map, int32_t stock_map_size,
                                         int32_t stock_count) const
{
    for (t_list_node* node = pool.head; node != nullptr; node = node->next)
    {
        TBar* bar = static_cast<TBar*>(node->item);
        if (bar == nullptr)
            continue;
        // Emptying the node takes the bar out of the pool. From here it is either deleted below or
        // held by a pattern, and another walk over the pool would skip this node.
        node->item = nullptr;
        // The map turns the bar's stock index into a position among the stock groups. An index
        // outside the map gives -1, which the next test rejects along with values past
        // stock_count.
        const int32_t s =
            bar->stock_index >= 0 && bar->stock_index < stock_map_size ? stock_map[bar->stock_index] : -1;
        bool known = s >= 0 && s < stock_count;
        // Every piece is checked before the pattern is allocated, so the counting loop further
        // down can index both arrays without tests of its own.
        for (int32_t k = 0; known && k < bar->num_utilized; ++k)
        {
            const int32_t d = bar->pieces[k].demand_index;
            known = d >= 0 && d < demand_map_size && demand_map[d] >= 0 && demand_map[d] < group_count;
        }
        // A bar of pieces or stock these tables do not hold cannot be cut
        // again from them.
        if (!known)
        {
            delete bar;
            continue;
        }
        TBarPattern* pattern = new TBarPattern(group_count);
        // Tallies the pieces by demand group. With a map of 0, 0, 1, 1, 2, pieces of demand index
        // 0, 1 and 4 raise group 0 twice and group 2 once.
        for (int32_t k = 0; k < bar->num_utilized; ++k)
            ++pattern->parts_quantity[demand_map[bar->pieces[k].demand_index]];
        pattern->leftover = bar->waste;
        pattern->utilized_part_length = bar->utilized_part_length;
        pattern->stock_index = s;
        pattern->bar = bar;
        patterns.append(pattern);
    }
}

void TPatternGenerator::SolvePooledPatterns(const TDemandGroup* groups, int32_t group_count,
                                            const TRepositoryGroup* stocks, int32_t stock_count,
                                            t_list& patterns, t_list& pool, const int32_t* demand_map,
                                            int32_t demand_map_size, const int32_t* stock_map,
                                            int32_t stock_map_size, const TMorvek* engine) const
{
    if (pool.count > 0)
    {
        PatternsFromBars(patterns, pool, demand_map, demand_map_size, group_count, stock_map, stock_map_size,
                         stock_count);
        pool.clear(); // the bars now belong to the patterns
    }
    // Patterns the caller already had in the list count too, so an empty pool alone does not end
    // the work.
    if (patterns.count == 0)
        return;
    const std::unique_ptr<double[]> wanted = WantedPieces(groups, group_count);
    // Holds one entry even for zero groups, and the parentheses start all entries at zero.
    double* duals = new double[group_count > 0 ? group_count : 1](); // the solver may swap it
    TPatternBranchAndBound solver;
    if (engine != nullptr)
        solver.solver.SetStopByte(engine->StopByte());
    SolvePatternLp(solver, patterns, group_count, stocks, stock_count, wanted.get(), duals);
    // Freed through the variable itself, because after a swap it names another array than the one
    // allocated above.
    delete[] duals;
}
