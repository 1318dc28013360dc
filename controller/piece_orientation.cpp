#include "controller/piece_orientation.h"

#include "project/results/placed_piece.h"
#include "rectangular/model/grain_rule.h"

namespace
{

// allow_rotation of a piece whose part lets the grain decide (the part's -1).
constexpr uint8_t k_rotation_by_grain = 255;
// The grain code of a piece handed to the engine without grain.
constexpr int8_t k_no_grain = -1;

} // namespace

bool piece_may_lie(const t_placed_piece& piece, int8_t sheet_grain, uint8_t rotated)
{
    // The engine's rotation byte of a piece fed with its grain is 255 too.
    const bool by_grain = piece.allow_rotation == k_rotation_by_grain;
    const TGrainWays ways = GrainWays(by_grain ? piece.grain : k_no_grain, piece.allow_rotation, sheet_grain);
    return rotated != 0 ? ways.turned : ways.straight;
}
