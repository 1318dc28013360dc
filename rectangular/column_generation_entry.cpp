/*
 * Plans the sheets in two passes: a column generation plan goes into spare_solution, then the
 * ordinary fill places what the plan left over into work_solution, and the two are merged into
 * spare_solution. The leftover tables carry the remaining demand and stock from the first pass to
 * the second.
 */
#include "rectangular/plan/production_plan.h"
#include "rectangular/rectangular_optimizer_base.h"

void TRectangularOptimizerBase::PlanByColumnGeneration(TFactorPairTable& table)
{
    if ((!type_edge_to_edge && !type_follow_contour) || core == nullptr)
        return;
    // The solutions' maps are indexed by the records' own indices, which span
    // the input tables.
    spare_solution.Clear();
    work_solution.Clear();
    spare_solution.num_stocks = stock.count;
    spare_solution.num_parts = demand.count;
    work_solution.num_stocks = stock.count;
    work_solution.num_parts = demand.count;
    spare_solution.Reset();
    work_solution.Reset();
    delete[] core_to_work_piece;
    core_to_work_piece = new uint32_t[sorted_demand.count > 0 ? sorted_demand.count : 1];
    delete[] core_to_piece_index;
    core_to_piece_index = new uint32_t[sorted_demand.count > 0 ? sorted_demand.count : 1];

    int32_t break_width = parameters.minimal_break_width;
    int32_t break_length = parameters.minimal_break_length_2d;
    NormaliseBreaks(break_width, break_length);
    // The length limit comes before the width limit here, the reverse of the argument order of
    // NormaliseBreaks above.
    const TPlanSizes sizes{parameters.cutter_thickness, break_length, break_width,
                           parameters.maximal_cut_length};
    TRectDemandTable leftover_demand;
    leftover_demand.Init();
    TRectStockTable leftover_stock;
    leftover_stock.Init();
    BuildProductionPlan(sorted_demand, sorted_stock, sizes, spare_solution, leftover_demand, leftover_stock);
    spare_solution.ComputeTotals(parameters.minimal_useful_size);

    if (leftover_demand.count > 0 && leftover_stock.count > 0)
    {
        // The fill sees the leftover stock as one group whose last index is count - 1, so 3
        // records give 2. The group pointer refers to a local during the call, so the kept values
        // must be put back before this block ends.
        const int32_t kept_group_count = stock_group_count;
        int32_t* kept_group_last = stock_group_last;
        int32_t single_group_last = leftover_stock.count - 1;
        stock_group_count = 1;
        stock_group_last = &single_group_last;
        FillSolution(work_solution, 1, 0, leftover_stock, leftover_demand, table);
        stock_group_count = kept_group_count;
        stock_group_last = kept_group_last;
    }
    spare_solution.Merge(work_solution);
    leftover_demand.Release();
    leftover_stock.Release();
}
