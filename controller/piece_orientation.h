#ifndef ZARN_CONTROLLER_PIECE_ORIENTATION_H
#define ZARN_CONTROLLER_PIECE_ORIENTATION_H

#include <cstdint>

struct t_placed_piece;

// Whether a piece of a rectangular layout may lie on a sheet of grain code
// sheet_grain turned a quarter against its part (rotated 1) or as its part
// (rotated 0), by the engine's grain rule (GrainWays) as the rectangular
// phase hands the piece to it: a part that lets the grain decide
// (allow_rotation -1, the piece's 255) goes with its grain code, any other
// without grain and with its turn flag. A hand turn follows this, so that a
// hand edit lays no piece where a run would not. Any thread.
bool piece_may_lie(const t_placed_piece& piece, int8_t sheet_grain, uint8_t rotated);

#endif
