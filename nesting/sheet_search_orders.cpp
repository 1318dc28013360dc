// The population search of one sheet: members, generations and the best layout.
#include "nesting/evaluation_frame.h"
#include "nesting/layout_evaluation.h"
#include "nesting/nesting_engine.h"
#include "nesting/sheet_search.h"

#include <memory>

// Builds L starting layouts, then mutates them generation by generation until stop is raised or
// four generations in a row bring nothing better. best comes in with the caller's layout and is
// replaced only by one that beats it. no_improvement is 1 on return when the search gave up by
// itself.
void TNestingEngine::SearchSheetOrders(const TNestPartList& part_list, const TNestStock& stock,
                                       const TNestingParameters& params, const int32_t* candidates,
                                       int32_t count, uint8_t all_circles, uint8_t no_multi_rotation,
                                       TNestProgressFunction progress, const TNestCallback& progress_slot,
                                       TSheetSolution& best, uint8_t& no_improvement, const TStopByte& stop,
                                       double scale_factor)
{
    const int32_t L = params.optimization_level >= 1 ? params.optimization_level : 1;
    // Members from 27 on need a second slot for a mutated copy. The copy of member k goes to L + k
    // - 26: with L 30, members 27 to 29 use slots 31 to 33, and P is 34.
    const int32_t P = L > 26 ? 2 * L - 26 : L;
    const double tol = params.precision;
    const TNestPart* part_table = part_list.parts;
    auto report = [&]()
    {
        // The callbacks run before stop is read again, so a stop raised in them takes effect
        // before the next evaluation.
        progress_slot.Call();
        CallProgress(progress);
    };
    // The work grid goes back to the sheet grid between evaluations by
    // restoring the rows the last one stamped.
    TStampedRows stamped;
    auto evaluate = [&](TSheetSolution& solution)
    {
        // All evaluations share work_grid and stamped, so they must run one after the other.
        EvaluateSolutionTracked(solution, part_list, part_order, stock, candidates, count, params,
                                plain_grids, offset_grids, stock_grids, work_grid, params.resolution,
                                scale_factor, &stamped);
    };

    // Owned here so that an exception from a callback takes them along.
    const std::unique_ptr<TSheetSolution[]> member_list(new TSheetSolution[P]);
    TSheetSolution* members = member_list.get();
    for (int32_t k = 0; k < P; k++)
        members[k].Allocate(part_table, candidates, count);
    no_improvement = 0;

    int32_t last = L - 1;
    for (int32_t k = 0; k < L; k++)
    {
        members[k].InitMember(k, part_table, candidates, tol);
        int32_t same = -1;
        // Earlier members already have their layouts, so a match hands over a finished one and
        // saves an evaluation.
        for (int32_t j = 0; j < k && same < 0; j++)
        {
            if (members[k].SameGenes(members[j]))
                same = j;
        }
        if (same >= 0)
            members[k].CopyFrom(members[same]);
        else
            evaluate(members[k]);
        report();
        if (stop || no_improvement)
        {
            // Members after k were not evaluated, so the comparison with best must not go past
            // this one.
            last = k;
            break;
        }
    }
    for (int32_t k = 1; k <= last; k++)
    {
        if (IsBetterSolution(members[k], best, params))
            best.CopyFrom(members[k]);
    }

    TSheetSolution spare;
    spare.Allocate(part_table, candidates, count);
    int32_t without_improvement = 0;
    for (;;)
    {
        report();
        if (stop || no_improvement)
            break;
        last = L - 1;
        for (int32_t k = 0; k < L; k++)
        {
            if (k <= 26)
            {
                // The mutation is tried on the spare, so member k keeps its layout unless the new
                // one is better.
                spare.CopyFrom(members[k]);
                spare.Mutate(k, all_circles, no_multi_rotation);
                evaluate(spare);
                if (IsBetterSolution(spare, members[k], params))
                    members[k].CopyFrom(spare);
            }
            else
            {
                TSheetSolution& copy = members[L + k - 26];
                copy.CopyFrom(members[k]);
                copy.Mutate(k, all_circles, no_multi_rotation);
                evaluate(copy);
            }
            report();
            if (stop)
            {
                last = k;
                break;
            }
        }
        if (last >= 27)
        {
            SortSolutions(members, 26, last, params);
            last = 26;
        }
        int32_t generation_best = last;
        for (int32_t k = last - 1; k >= 0; k--)
        {
            if (IsBetterSolution(members[k], members[generation_best], params))
                generation_best = k;
        }
        if (IsBetterSolution(members[generation_best], best, params))
        {
            best.CopyFrom(members[generation_best]);
            without_improvement = 0;
        }
        else if (++without_improvement == 4)
        {
            // Read at the top of the loop, after one more report. Any generation that improves
            // best sets the count back to 0, so only four failures in a row lead here.
            no_improvement = 1;
            without_improvement = 0;
        }
    }
}
