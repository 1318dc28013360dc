#ifndef ZARN_PROJECT_PIECE_SIDES_H
#define ZARN_PROJECT_PIECE_SIDES_H

#include <cstdint>

struct t_part;
struct t_placed_piece;

// The part a placed piece was cut from, as the piece carries it: the two
// ways a layout's piece gets the fields that depend on how it lies.

// The piece takes part's label, customer, colour, allow_rotation (the part's
// -1 as 255), grain, banding and grinding, the four-side records turned
// forward when rotated is set (the piece lies a quarter turn against its
// part); rotated is not written. Sizes, corners, flags and row_index stay.
void take_part_fields(t_placed_piece& piece, const t_part& part, uint8_t rotated);

// One quarter turn of the piece against its part, as a hand turn makes it:
// rotated toggles and the banding and grinding turn with the piece, forward
// onto a piece that now lies turned, back onto one that now lies as its part,
// so that each band stays on the edge of the part it was on. Sizes and
// corners are the caller's (the layout editor writes them for the new
// rectangle); manually_rotated is not touched.
void turn_piece_against_part(t_placed_piece& piece);

#endif
