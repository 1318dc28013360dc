// The engine's questions about the mitred ends of a finished bar: whether its
// junctions match, and where each piece lies.

#include "bar/bar.h"
#include "bar/bar_filler.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/piece_positions.h"
#include "bar/piece_sequence.h"
#include "geometry/tolerance.h"

#include <memory>

uint8_t TMorvek::BarAnglesMatched(const TBarPiece* pieces, int32_t count) const
{
    if (count < 2)
        return 1;
    const auto record = [this](const TBarPiece& piece) -> const TDemandPiece*
    {
        const int32_t d = piece.demand_index;
        return d >= 0 && d < demand_table.count ? &demand_table.records[d] : nullptr;
    };
    const TDemandPiece* first = record(pieces[0]);
    if (first == nullptr || !is_equal(StartAngleOf(*first, pieces[0]), 90.0, tolerance))
        return 0;
    for (int32_t k = 1; k < count; ++k)
    {
        const TDemandPiece* earlier = record(pieces[k - 1]);
        const TDemandPiece* later = record(pieces[k]);
        if (earlier == nullptr || later == nullptr ||
            !is_equal(EndAngleOf(*earlier, pieces[k - 1]), StartAngleOf(*later, pieces[k]), tolerance))
            return 0;
    }
    return 1;
}

// The bar is already cut, so every piece is laid in its stored order with its
// stored turns, none passed over: slot k is piece k. The second output is the
// length the piece occupies, its end less its start.
void TMorvek::GetBarPiecePosition(int32_t bar, int32_t piece, double& start, double& length) const
{
    start = 0.0;
    length = 0.0;
    if (!IsIdle() || demand_table.records == nullptr)
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr || piece < 0 || piece >= b->num_utilized)
        return;
    const int32_t n = b->num_utilized;
    for (int32_t k = 0; k < n; ++k)
        if (b->pieces[k].demand_index < 0 || b->pieces[k].demand_index >= demand_table.count)
            return;
    TBarFiller settings;
    settings.BarLength = b->length;
    settings.MaxPiecesPerBar = MaxPiecesPerBar;
    settings.SpaceBetweenCuts = SpaceBetweenCuts;
    settings.Width = Width;
    settings.BladeWidth = BladeWidth;
    settings.Tolerance = tolerance;
    TPieceSequence sequence;
    sequence.Allocate(n);
    std::unique_ptr<TBarPiece[]> pieces(new TBarPiece[n]);
    std::unique_ptr<double[]> starts(new double[n]);
    std::unique_ptr<double[]> ends(new double[n]);
    for (int32_t k = 0; k < n; ++k)
    {
        sequence.order[k] = b->pieces[k].demand_index;
        pieces[k] = b->pieces[k];
    }
    int32_t placed = n;
    ComputePiecePositions(settings, demand_table, sequence, placed, pieces.get(), starts.get(), ends.get(),
                          true);
    if (piece >= placed)
        return;
    start = starts[piece];
    length = ends[piece] - starts[piece];
}
