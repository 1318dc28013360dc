/*
 * Lays a bar's pieces end to end in a single pass over the order. Each piece placed is costed
 * against the last one placed, then added to the sequence's three lengths. The pieces array is
 * compacted in place as the pass goes.
 */
#include "bar/piece_positions.h"

#include "bar/bar_filler.h"
#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/junction_rules.h"
#include "bar/mitre_geometry.h"
#include "bar/piece_sequence.h"

void ComputePiecePositions(const TBarFiller& filler, const TDemandTable& demand, TPieceSequence& sequence,
                           int32_t& count, TBarPiece* pieces, double* starts, double* ends,
                           bool keep_every_piece)
{
    TJunctionSettings settings;
    settings.width = filler.Width;
    settings.blade_width = filler.BladeWidth;
    settings.space_between_cuts = filler.SpaceBetweenCuts;
    settings.tolerance = filler.Tolerance;
    sequence.placed_length = 0;
    sequence.net_length = 0.0;
    sequence.occupied_length = 0.0;
    const int32_t given = count;
    int32_t placed = 0;
    for (int32_t k = 0; k < given && sequence.order; ++k)
    {
        const int32_t index = sequence.order[k];
        // An index outside the table ends the walk, and the pieces laid so far stand.
        if (index < 0 || index >= demand.count)
            break;
        const TDemandPiece& piece = demand.records[index];
        // Copied before any write: placed never exceeds k, so slot k still holds its own turns
        // here.
        TBarPiece turns = pieces[k];
        turns.demand_index = index;
        if (placed == 0)
        {
            starts[0] = 0.0;
            ends[0] = piece.length;
            sequence.placed_length = piece.length;
            sequence.net_length = piece.length;
            sequence.occupied_length = piece.length;
            pieces[0] = turns;
            placed = 1;
            continue;
        }
        // The neighbour is the last piece placed, not order[k - 1], which may have been passed
        // over.
        const TBarPiece& previous = pieces[placed - 1];
        const double previous_end = EndAngleOf(demand.records[previous.demand_index], previous);
        const TJunctionCost cost = FixedJunction(previous_end, StartAngleOf(piece, turns), settings);
        const double increment = cost.Increment(piece.length);
        if (!keep_every_piece)
        {
            if (filler.MaxPiecesPerBar != 0 && placed >= filler.MaxPiecesPerBar)
                continue;
            // With BarLength 100 and 60 occupied, an increment of 50 is passed over, but a later
            // one of 40 still fits exactly.
            if (sequence.occupied_length + increment > filler.BarLength)
                continue;
        }
        // An overlap can start a piece before the previous end: end 100, space 2, kerf 3 and
        // overlap 10 give 95.
        starts[placed] = ends[placed - 1] + cost.space + cost.kerf - cost.overlap;
        ends[placed] = starts[placed] + piece.length;
        sequence.occupied_length += increment;
        sequence.net_length += piece.length - cost.overlap;
        sequence.placed_length += piece.length;
        pieces[placed] = turns;
        ++placed;
    }
    // sequence.order is not compacted, so after a skip only demand_index tells which piece a slot
    // holds.
    count = placed;
}
