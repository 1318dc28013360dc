// The filler's randomised order search for pieces with mitred ends: eight
// orders evolve by random swaps; a better order places more nominal length,
// or as much in less of the bar. The step callback decides when it ends.

#include "bar/bar_filler.h"
#include "bar/fit_sequence.h"
#include "bar/mitre_geometry.h"
#include "bar/order_search.h"
#include "bar/piece_sequence.h"

#include <cstdlib>
#include <memory>

namespace
{

constexpr int32_t k_population = 8;

} // namespace

void TBarFiller::FillRandomised(TDemandPiece* candidates, int32_t n, TBarPiece* result)
{
    std::srand(static_cast<unsigned>(RandomSeed));
    std::unique_ptr<TPieceSequence[]> sequences(new TPieceSequence[k_population]);
    population = sequences.get();
    TPieceSequence trial, best;
    trial.Allocate(n);
    best.Allocate(n);
    for (int32_t k = 0; k < k_population; ++k)
        sequences[k].Allocate(n);
    std::unique_ptr<TBarPiece[]> work(new TBarPiece[n]);
    int32_t count = 0;

    // Takes the fit just made into the work array as the result.
    const auto take_fit = [&](const TPieceSequence& fitted)
    {
        const TDemandPiece& last = candidates[count > 0 ? work[count - 1].demand_index : 0];
        Waste = EndWaste(CutNotMatchedAngles, BarLength, BladeWidth, fitted, work.get(), count, last,
                         WasteWithoutBlade);
        for (int32_t k = 0; k < count; ++k)
            result[k] = work[k];
        PiecesPerBar = count;
        // The cut behind the last piece: the blade, or what the bar has left.
        const double left = BarLength - fitted.occupied_length;
        LastBladeThick = left < BladeWidth ? (left > 0.0 ? static_cast<int32_t>(left) : 0) : BladeWidth;
    };
    const auto fit = [&](TPieceSequence& sequence)
    {
        for (int32_t k = 0; k < n; ++k)
            work[k] = TBarPiece();
        FitSequence(*this, n, candidates, sequence, count, work.get());
    };

    IdentityPermutation(n, sequences[0].order);
    sequences[0].flip_first = 0;
    fit(sequences[0]);
    CopySequence(sequences[0], best, n);
    take_fit(sequences[0]);
    for (int32_t k = 1; k < k_population; ++k)
    {
        RandomPermutation(n, sequences[k]);
        sequences[k].flip_first = 0;
        fit(sequences[k]);
        if (SequenceIsBetter(sequences[k], best, Tolerance))
        {
            CopySequence(sequences[k], best, n);
            take_fit(sequences[k]);
        }
    }
    Improved = 1;
    for (;;)
    {
        // Only the step callback ends the search; without one it ends here
        // rather than never.
        if (step_callback)
            step_callback(context1, context2);
        else
            Stop();
        Improved = 0;
        if (Idle)
            break;
        for (int32_t k = 0; k < k_population; ++k)
        {
            MutateSequence(n, sequences[k], trial);
            fit(trial);
            if (!SequenceIsBetter(trial, sequences[k], Tolerance))
                continue;
            CopySequence(trial, sequences[k], n);
            if (SequenceIsBetter(sequences[k], best, Tolerance))
            {
                Improved = 1;
                CopySequence(sequences[k], best, n);
                take_fit(sequences[k]);
            }
        }
    }
    population = nullptr;
    Utility = 0.0;
    for (int32_t k = 0; k < PiecesPerBar; ++k)
    {
        TDemandPiece& candidate = candidates[result[k].demand_index];
        candidate.mark = 1;
        Utility += candidate.utility;
    }
}
