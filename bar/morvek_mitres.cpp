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
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr || piece < 0 || piece >= b->num_utilized)
        return;
    // Positions of later pieces never move an earlier one, so the bar is laid
    // out up to this piece only.
    std::unique_ptr<double[]> starts(new double[piece + 1]);
    std::unique_ptr<double[]> lengths(new double[piece + 1]);
    GetBarPiecePositions(bar, piece + 1, starts.get(), lengths.get());
    start = starts[piece];
    length = lengths[piece];
}

void TMorvek::GetBarPiecePositions(int32_t bar, int32_t count, double* starts, double* lengths) const
{
    if (starts == nullptr || lengths == nullptr || count <= 0)
        return;
    for (int32_t k = 0; k < count; ++k)
    {
        starts[k] = 0.0;
        lengths[k] = 0.0;
    }
    if (!IsIdle() || demand_table.records == nullptr)
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    const int32_t n = b->num_utilized;
    for (int32_t k = 0; k < n; ++k)
        if (b->pieces[k].demand_index < 0 || b->pieces[k].demand_index >= demand_table.count)
            return;
    const int32_t laid = count < n ? count : n;
    if (laid <= 0)
        return;
    TBarFiller settings;
    settings.BarLength = b->length;
    settings.MaxPiecesPerBar = MaxPiecesPerBar;
    settings.SpaceBetweenCuts = SpaceBetweenCuts;
    settings.Width = Width;
    settings.BladeWidth = BladeWidth;
    settings.Tolerance = tolerance;
    TPieceSequence sequence;
    sequence.Allocate(laid);
    std::unique_ptr<TBarPiece[]> pieces(new TBarPiece[laid]);
    std::unique_ptr<double[]> ends(new double[laid]);
    for (int32_t k = 0; k < laid; ++k)
    {
        sequence.order[k] = b->pieces[k].demand_index;
        pieces[k] = b->pieces[k];
    }
    int32_t placed = laid;
    ComputePiecePositions(settings, demand_table, sequence, placed, pieces.get(), starts, ends.get(), true);
    for (int32_t k = 0; k < placed; ++k)
        lengths[k] = ends[k] - starts[k];
    for (int32_t k = placed; k < laid; ++k)
        starts[k] = 0.0;
}
