#ifndef ZARN_RECTANGULAR_GRAIN_RULE_H
#define ZARN_RECTANGULAR_GRAIN_RULE_H

#include <cstdint>

// The engine's grain code of a piece or sheet without grain; 1 and 2 are the
// two directions, 0 lets a piece lie either way.
constexpr int8_t k_rect_no_grain = -1;
// The rotation byte of a demand piece whose turning was not given: a piece
// fed with its grain (SetDemandPieceWithGrain) keeps it, and the grain rule
// below decides how it may lie.
constexpr uint8_t k_rect_rotation_not_given = 255;

// The ways a demand piece may lie on a stock sheet: straight (as given, its
// length along the sheet's length) and turned a quarter. rotation is the
// rotation byte the core receives for the piece: nonzero only when both ways
// are open.
struct TGrainWays
{
    bool straight;
    bool turned;
    uint8_t rotation;
};

// The grain rule, by the piece's grain code, its allow_rotation byte and the
// sheet's grain code (k_rect_no_grain none; 0 lets a piece lie either way;
// 1 and 2 the two directions):
// - a sheet without grain, or a piece without grain on a sheet with a
//   direction: straight, and turned when allow_rotation is nonzero (the byte
//   is passed on);
// - piece and sheet both with a direction: straight when they agree, only
//   turned when they differ;
// - otherwise (a code 0 on either side): either way, rotation byte 1.
// Whether the piece fits either way is the caller's to test.
TGrainWays GrainWays(int8_t piece_grain, uint8_t allow_rotation, int8_t sheet_grain);

#endif
