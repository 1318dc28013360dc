#ifndef ZARN_BAR_JUNCTION_RULES_H
#define ZARN_BAR_JUNCTION_RULES_H

#include <cstdint>

// What a piece takes from the bar behind its neighbour. Angles in degrees;
// lengths in the engine's units, worked in doubles.
struct TJunctionCost
{
    double kerf = 0.0;    // bar length lost in the cut between the two
    double overlap = 0.0; // how far the piece's extent overlaps its neighbour's at a shared cut
    double space = 0.0;   // SpaceBetweenCuts when the cuts cannot be shared

    // Occupied length added by a piece of nominal length L.
    double Increment(int32_t length) const { return space + kerf + length - overlap; }
};

// The profile and saw settings the rules read.
struct TJunctionSettings
{
    int32_t width = 0;
    int32_t blade_width = 0;
    double space_between_cuts = 0.0;
    double tolerance = 1e-6;
};

// The piece can be turned to either side: leading_fold is the folded angle of
// the end that leads (from its raw angle); the turn then puts that end on the
// other side of 90 from previous_end, the neighbour's far end after its turns.
TJunctionCost FreeJunction(double previous_end, double leading_fold, const TJunctionSettings& settings);

// The piece's side is fixed: start is its start angle after its turns. A cut
// is shared only when the two ends lie strictly on opposite sides of 90; the
// space is saved only when they add up to 180.
TJunctionCost FixedJunction(double previous_end, double start, const TJunctionSettings& settings);

#endif
