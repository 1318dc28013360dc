// The population search by sorting, and the shuffle within blocks of the order.
#include "nesting/layout_evaluation.h"
#include "nesting/nesting_engine.h"
#include "nesting/sheet_search.h"

#include <cstdlib>
#include <utility>

namespace
{

// Chance of a scan mode flip per mutation of the sorted search.
constexpr double k_scan_flip_chance = 0.3;

// trunc(0.3 n) exchanges of two random order positions, then the scan mode
// flips with chance 0.3. Draws from rand() in this order.
void MutateOrderAndScan(TSheetSolution& member)
{
    // The number of exchanges is cut to a whole number: 9 candidates give 2, and fewer than 4 give
    // none. Both draws may hit the same position, and that exchange changes nothing.
    const int32_t n = member.count;
    const int32_t m = static_cast<int32_t>(n * 0.3);
    for (int32_t step = 0; step < m; step++)
    {
        const int32_t a = rand() % n;
        const int32_t b = rand() % n;
        std::swap(member.order[a], member.order[b]);
    }
    const int r = rand();
    if (r / 2147483647.0 < k_scan_flip_chance)
        member.scan_mode = static_cast<uint8_t>(1 - member.scan_mode);
}

} // namespace

void ShuffleOrderInBlocks(int32_t* order, int32_t n, const int32_t* block_ends, int32_t num_blocks)
{
    // With n 6 and ends 2, 2 and 9, the first block shuffles positions 0 to 2, the second ends
    // before its start at 3 and is skipped, and the third is cut to 5 and shuffles 3 to 5.
    int32_t start = 0;
    for (int32_t b = 0; b < num_blocks && start < n; b++)
    {
        int32_t end = block_ends[b];
        if (end >= n)
            end = n - 1;
        if (end < start)
            continue;
        ShuffleOrder(order + start, end - start + 1);
        start = end + 1;
    }
}

// Slots 0 to L - 1 hold the parents and L to 2L - 1 their mutated copies. Sorting both halves
// together brings the best to the front as the next parents, so a good parent lives on until
// enough better layouts push it out of the front half. Only the order and the scan mode are
// varied.
void TNestingEngine::SearchSheetOrdersSorted(const TNestPartList& part_list, const TNestStock& stock,
                                             const TNestingParameters& params, const int32_t* candidates,
                                             int32_t count, TNestProgressFunction progress,
                                             const TNestCallback& progress_slot, TSheetSolution& best,
                                             uint8_t& no_improvement, const TStopByte& stop,
                                             double scale_factor)
{
    const int32_t L = params.optimization_level >= 1 ? params.optimization_level : 1;
    const TNestPart* part_table = part_list.parts;
    auto report = [&]()
    {
        progress_slot.Call();
        CallProgress(progress);
    };
    auto evaluate = [&](TSheetSolution& solution)
    {
        EvaluateSolutionWithPairs(solution, part_list, part_order, stock, candidates, count, params,
                                  plain_grids, offset_grids, stock_grids, work_grid, params.resolution,
                                  scale_factor);
    };

    TSheetSolution* members = new TSheetSolution[2 * L];
    // This search sets no gene flags, so its members do without them.
    for (int32_t k = 0; k < 2 * L; k++)
        members[k].AllocateWithoutGenes(part_table, candidates, count);
    no_improvement = 0;

    int32_t last = L - 1;
    for (int32_t k = 0; k < L; k++)
    {
        // The shuffle only exchanges entries, so each order must already hold every candidate
        // position once when it gets here.
        ShuffleOrder(members[k].order, count);
        members[k].scan_mode = static_cast<uint8_t>(rand() % 2);
        evaluate(members[k]);
        report();
        if (stop || no_improvement)
        {
            // The sort below must end at k, since later members have no evaluated layout yet.
            last = k;
            break;
        }
    }
    SortSolutions(members, 0, last, params);
    if (IsBetterSolution(members[0], best, params))
        best.CopyFrom(members[0]);

    int32_t without_improvement = 0;
    for (;;)
    {
        report();
        if (stop || no_improvement)
            break;
        last = L - 1;
        for (int32_t k = 0; k < L; k++)
        {
            TSheetSolution& copy = members[L + k];
            copy.CopyFrom(members[k]);
            // With no candidates there is nothing to mutate, but the evaluation and the reports
            // still run.
            if (count > 0)
                MutateOrderAndScan(copy);
            evaluate(copy);
            report();
            if (stop)
            {
                last = k;
                break;
            }
        }
        // After a stop at copy k, only the slots up to L + k are up to date: with L 4 and k 1,
        // slots 0 to 5 are sorted and 6 and 7 are left out.
        SortSolutions(members, 0, L + last, params);
        if (IsBetterSolution(members[0], best, params))
        {
            best.CopyFrom(members[0]);
            without_improvement = 0;
        }
        else if (++without_improvement == 4)
        {
            no_improvement = 1;
            without_improvement = 0;
        }
    }
    delete[] members;
}
