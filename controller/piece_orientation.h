#ifndef ZARN_CONTROLLER_PIECE_ORIENTATION_H
#define ZARN_CONTROLLER_PIECE_ORIENTATION_H

#include <cstdint>

struct t_parts_list;
struct t_placed_piece;
struct t_string;

// Whether the rectangular phase lets the grain decide how every part of
// material turns: the first part of that material it takes (in the list's
// order, used, rectangular) lets the grain decide (allow_rotation -1). Its
// parts then go to the engine with their grain codes, else each with its turn
// flag and without grain. Any thread.
bool material_lets_grain_decide(const t_parts_list& parts, const t_string& material);

// Whether a piece of a rectangular layout may lie on a sheet of grain code
// sheet_grain turned a quarter against its part (rotated 1) or as its part
// (rotated 0), by the engine's grain rule (GrainWays) as the rectangular
// phase hands the piece to it: with its grain code where the material lets
// the grain decide (by_grain, material_lets_grain_decide), else without grain
// and with its turn flag. A hand turn follows this, so that a hand edit lays
// no piece where a run would not. Any thread.
bool piece_may_lie(const t_placed_piece& piece, int8_t sheet_grain, uint8_t rotated, bool by_grain);

#endif
