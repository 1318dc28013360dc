#ifndef ZARN_BAR_PIECE_POSITIONS_H
#define ZARN_BAR_PIECE_POSITIONS_H

#include <cstdint>

class TBarFiller;
struct TBarPiece;
struct TDemandTable;
struct TPieceSequence;

// Where the pieces of a finished bar lie. sequence.order lists the pieces'
// demand indices in bar order and pieces their recorded turns; every
// junction is costed by the fixed rule with the filler's BarLength, Width,
// BladeWidth, SpaceBetweenCuts and Tolerance. The first piece starts at 0;
// each later one at the end of the one before it plus space and kerf less
// overlap. count: in, the pieces of the bar; out, the pieces placed. starts
// and ends (room for count entries) receive each placed piece's start and end.
//
// As a fit, a piece past MaxPiecesPerBar or one that does not fit is passed
// over, and later pieces move up a slot (taking their turns and demand index
// with them). With keep_every_piece, as for a bar already cut, every piece
// is laid without those tests, so slot k is piece k.
void ComputePiecePositions(const TBarFiller& filler, const TDemandTable& demand, TPieceSequence& sequence,
                           int32_t& count, TBarPiece* pieces, double* starts, double* ends,
                           bool keep_every_piece = false);

#endif
