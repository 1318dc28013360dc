/*
 * Lays pieces into one bar in a given order, choosing how each is turned, and keeps the last state
 * whose leftover is acceptable. FitSequence maps the allowed turns to one of eight functions, each
 * passing its own constant t_fit_variant to the shared fit_with. That loop prices up to two
 * orientations against the placed end angle of the previous piece through cost_option, so each
 * choice depends on the ones before it. count and the three lengths in sequence are outputs that
 * start from zero on each call, while order and flip_first are inputs.
 */
#include "bar/fit_sequence.h"

#include "bar/bar_filler.h"
#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/junction_rules.h"
#include "bar/mitre_geometry.h"
#include "bar/piece_sequence.h"

namespace
{

struct t_turns
{
    uint8_t ox, oy, oz;
};

constexpr t_turns k_none = {0, 0, 0};
constexpr t_turns k_ox = {1, 0, 0};
constexpr t_turns k_oy = {0, 1, 0};
constexpr t_turns k_oz = {0, 0, 1};
constexpr t_turns k_ox_oy = {1, 1, 0};
constexpr t_turns k_ox_oz = {1, 0, 1};
constexpr t_turns k_oy_oz = {0, 1, 1};

// How the first piece of a bar is turned.
enum t_first_rule : uint8_t
{
    k_first_plain,     // never
    k_first_flipped,   // when the sequence's flip_first is set
    k_first_fold_le,   // when the start's fold is at most the far end's: the squarer end leads
    k_first_fold_below // when the start's fold is below the far end's
};

// One fit variant: under the free rule an orientation is taken plain when its
// leading angle already lies on the other side of 90 from the previous far
// end, turned otherwise; under the fixed rule only the plain sets exist.
// Orientation A leads with angle1, B with angle2.
struct t_fit_variant
{
    bool free_rule;
    bool offers_b;
    t_turns a_plain, a_turned;
    t_turns b_plain, b_turned;
    t_first_rule first_rule;
    t_turns first_turns;
};

constexpr t_fit_variant k_no_rotation = {false, false, k_none, k_none, k_none, k_none, k_first_plain, k_none};
constexpr t_fit_variant k_only_ox = {true, false, k_none, k_ox, k_none, k_none, k_first_flipped, k_ox};
// Oy or Oz alone gives just one alternative, so there is no turn to pick by side, and the fixed
// rule prices both orientations by their real start angle. The turned sets repeat the plain ones
// and are not read.
constexpr t_fit_variant k_only_oy = {false, true, k_none, k_none, k_oy, k_oy, k_first_flipped, k_oy};
constexpr t_fit_variant k_only_oz = {false, true, k_none, k_none, k_oz, k_oz, k_first_flipped, k_oz};
// Different turns reach the same positions, and each row uses only those its variant allows. With
// ends 60 and 80, Ox then Oy gives 80 and 60, as Oz alone does; Ox then Oz gives 100 and 120, as
// Oy alone does.
constexpr t_fit_variant k_ox_and_oy = {true, true, k_none, k_ox, k_ox_oy, k_oy, k_first_fold_le, k_oy};
constexpr t_fit_variant k_ox_and_oz = {true, true, k_none, k_ox, k_oz, k_ox_oz, k_first_fold_le, k_ox_oz};
constexpr t_fit_variant k_oy_and_oz = {true, true, k_none, k_oy_oz, k_oz, k_oy, k_first_fold_le, k_oy};
constexpr t_fit_variant k_all_turns = {true, true, k_none, k_ox, k_oz, k_oy, k_first_fold_below, k_oy};

TBarPiece placed_piece(const t_turns& turns, int32_t index)
{
    TBarPiece piece;
    piece.Ox = turns.ox;
    piece.Oy = turns.oy;
    piece.Oz = turns.oz;
    piece.demand_index = index;
    return piece;
}

// A square end on either side gives false, and so the turned set. After an end of 120, a lead of
// 60 is opposite; a lead of 100 is not, and turning makes it 80.
bool strictly_opposite(double previous_end, double a)
{
    return (previous_end > 90.0 && a < 90.0) || (previous_end < 90.0 && a > 90.0);
}

// One way of placing the piece: its turns and what it takes.
struct t_option
{
    bool counts = false;
    t_turns turns = k_none;
    double increment = 0.0;
    double overlap = 0.0;
};

t_option cost_option(const t_fit_variant& v, bool lead_with_far_end, const TDemandPiece& piece,
                     double previous_end, double occupied, const TBarFiller& filler,
                     const TJunctionSettings& settings)
{
    t_option option;
    TJunctionCost cost;
    if (v.free_rule)
    {
        const double lead = lead_with_far_end ? piece.angle2 : piece.angle1;
        const bool plain = strictly_opposite(previous_end, lead);
        option.turns =
            lead_with_far_end ? (plain ? v.b_plain : v.b_turned) : (plain ? v.a_plain : v.a_turned);
        cost = FreeJunction(previous_end, FoldAngle(lead), settings);
    }
    else
    {
        option.turns = lead_with_far_end ? v.b_plain : v.a_plain;
        cost = FixedJunction(previous_end, StartAngleOf(piece, placed_piece(option.turns, 0)), settings);
    }
    option.increment = cost.Increment(piece.length);
    option.overlap = cost.overlap;
    // An increment of 0 or less is refused, so each further piece makes the occupied length grow;
    // reaching BarLength exactly still fits.
    option.counts = option.increment > 0.0 && occupied + option.increment <= filler.BarLength;
    return option;
}

void fit_with(const t_fit_variant& v, const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
              TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    TJunctionSettings settings;
    settings.width = filler.Width;
    settings.blade_width = filler.BladeWidth;
    settings.space_between_cuts = filler.SpaceBetweenCuts;
    settings.tolerance = filler.Tolerance;
    const bool no_window = filler.MaxGarbageWaste == 0 && filler.MinReusedWaste == 0;
    count = 0;
    sequence.placed_length = 0;
    sequence.net_length = 0.0;
    sequence.occupied_length = 0.0;
    int32_t saved_count = 0, saved_placed = 0;
    double saved_net = 0.0, saved_occupied = 0.0;
    // A null order gives count 0 and zero lengths; an entry of -1 ends the order before n.
    for (int32_t k = 0; k < n && sequence.order; ++k)
    {
        const int32_t index = sequence.order[k];
        if (index == -1)
            break;
        const TDemandPiece& piece = pieces[index];
        const double f1 = FoldAngle(piece.angle1);
        const double f2 = FoldAngle(piece.angle2);
        if (count == 0)
        {
            bool turned = false;
            // flip_first matters only where a single kind of turn is allowed. Under the two fold
            // rules first_turns brings the far end to the front, and equal folds turn the piece
            // under k_first_fold_le but not under k_first_fold_below.
            if (v.first_rule == k_first_flipped)
                turned = sequence.flip_first != 0;
            else if (v.first_rule == k_first_fold_le)
                turned = f1 <= f2;
            else if (v.first_rule == k_first_fold_below)
                turned = f1 < f2;
            result[0] = placed_piece(turned ? v.first_turns : k_none, index);
            count = 1;
            sequence.placed_length = piece.length;
            sequence.net_length = piece.length;
            sequence.occupied_length = piece.length;
        }
        else
        {
            // Once reached, the limit stays reached, so the rest of the order is passed over; 0
            // means no limit.
            if (filler.MaxPiecesPerBar != 0 && count >= filler.MaxPiecesPerBar)
                continue;
            const TBarPiece& previous = result[count - 1];
            const double previous_end = EndAngleOf(pieces[previous.demand_index], previous);
            const double occupied = sequence.occupied_length;
            const t_option a = cost_option(v, false, piece, previous_end, occupied, filler, settings);
            t_option b;
            // Under the free rule equal folds cost the same, and A is taken.
            if (v.offers_b && (!v.free_rule || f2 - f1 > filler.Tolerance || f1 - f2 > filler.Tolerance))
                b = cost_option(v, true, piece, previous_end, occupied, filler, settings);
            // A piece that fits neither way is left out, and a later, shorter one may still go in.
            if (!a.counts && !b.counts)
                continue;
            bool take_b = b.counts;
            if (a.counts && b.counts)
            {
                // A wins on any lower increment, however small, while B must be lower by more than
                // Tolerance; otherwise the folds decide. With Tolerance 0.01, A at 49.999 against
                // B at 50 takes A, but A at 50.005 against B at 50 is settled by f2 > f1.
                if (a.increment < b.increment)
                    take_b = false;
                else if (b.increment - a.increment > filler.Tolerance ||
                         a.increment - b.increment > filler.Tolerance)
                    take_b = true;
                else
                    take_b = f2 > f1;
            }
            const t_option& chosen = take_b ? b : a;
            result[count] = placed_piece(chosen.turns, index);
            ++count;
            // The three sums differ: occupied adds the junction's increment, net adds the piece
            // less the overlap, placed adds the nominal length.
            sequence.occupied_length += chosen.increment;
            sequence.net_length += piece.length - chosen.overlap;
            sequence.placed_length += piece.length;
        }
        double waste_without_blade = 0.0;
        const double waste = EndWaste(filler.get_CutNotMatchedAngles(), filler.BarLength, filler.BladeWidth,
                                      sequence, result, count, piece, waste_without_blade);
        // Leftovers between the two limits are refused, yet the fill goes on, as another piece may
        // bring the leftover out of that gap. With limits 50 and 300 and leftovers 400, 120 and
        // 30, the states after pieces 1 and 3 are saved; had the order ended at 120, only piece 1
        // would stay.
        if (no_window || waste <= filler.MaxGarbageWaste || waste >= filler.MinReusedWaste)
        {
            saved_count = count;
            saved_placed = sequence.placed_length;
            saved_net = sequence.net_length;
            saved_occupied = sequence.occupied_length;
        }
    }
    // Goes back to the last saved state, or to an empty bar if there was none. The four values
    // must be restored together; entries of result from count on may hold pieces that were given
    // up and are not part of the answer.
    count = saved_count;
    sequence.placed_length = saved_placed;
    sequence.net_length = saved_net;
    sequence.occupied_length = saved_occupied;
}

} // namespace

void FitSequenceNoRotation(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                           TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    fit_with(k_no_rotation, filler, n, pieces, sequence, count, result);
}

// Ox cannot bring the far end forward, so only orientation A is offered, led by angle1 or its
// supplement.
void FitSequenceOx(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result)
{
    fit_with(k_only_ox, filler, n, pieces, sequence, count, result);
}

void FitSequenceOy(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result)
{
    fit_with(k_only_oy, filler, n, pieces, sequence, count, result);
}

void FitSequenceOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result)
{
    fit_with(k_only_oz, filler, n, pieces, sequence, count, result);
}

void FitSequenceOxOy(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    fit_with(k_ox_and_oy, filler, n, pieces, sequence, count, result);
}

void FitSequenceOxOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    fit_with(k_ox_and_oz, filler, n, pieces, sequence, count, result);
}

void FitSequenceOyOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    fit_with(k_oy_and_oz, filler, n, pieces, sequence, count, result);
}

void FitSequenceOxOyOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                       TPieceSequence& sequence, int32_t& count, TBarPiece* result)
{
    fit_with(k_all_turns, filler, n, pieces, sequence, count, result);
}

void FitSequence(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                 int32_t& count, TBarPiece* result)
{
    using t_fit =
        void (*)(const TBarFiller&, int32_t, const TDemandPiece*, TPieceSequence&, int32_t&, TBarPiece*);
    // By the allowed turns, Ox Oy Oz read as a binary number.
    static const t_fit k_by_turns[8] = {FitSequenceNoRotation, FitSequenceOz,    FitSequenceOy,
                                        FitSequenceOyOz,       FitSequenceOx,    FitSequenceOxOz,
                                        FitSequenceOxOy,       FitSequenceOxOyOz};
    // Each flag adds its weight whatever its nonzero value, so key stays within 0 to 7: Oy and Oz
    // allowed give 3, which is FitSequenceOyOz. The order of the table must follow these weights.
    const int32_t key = (filler.OxRotationAllowed ? 4 : 0) + (filler.OyRotationAllowed ? 2 : 0) +
                        (filler.OzRotationAllowed ? 1 : 0);
    k_by_turns[key](filler, n, pieces, sequence, count, result);
}
