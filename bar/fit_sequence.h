#ifndef ZARN_BAR_FIT_SEQUENCE_H
#define ZARN_BAR_FIT_SEQUENCE_H

#include <cstdint>

class TBarFiller;
struct TBarPiece;
struct TDemandPiece;
struct TPieceSequence;

// Lays the first n entries of sequence.order (indices into pieces; -1 ends
// early) into one bar of the filler's BarLength. Each piece goes behind the
// pieces already placed in the orientation that takes the least bar length
// among those the filler's allowed turns give; a piece that does not fit, or
// one past MaxPiecesPerBar, is passed over. The first piece takes its own
// length whatever it is. At the end the fit is cut back to the longest
// prefix whose leftover was garbage (at most MaxGarbageWaste) or reusable
// (at least MinReusedWaste); with both limits 0 every prefix qualifies.
//
// result needs room for n entries, each flags 0 and no demand record; entry k
// receives the turns and the pieces index of the k-th placed piece, count the
// number placed, and the sequence its totals. Entries beyond count are not
// part of the result. Reads only the filler's settings; allocates nothing.
void FitSequence(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                 int32_t& count, TBarPiece* result);

// The eight ways of turning pieces, one per set of allowed turns (Ox, Oy,
// Oz); FitSequence picks the one the filler allows. Without Ox a piece's side
// is fixed and junctions follow the fixed rule; with Ox it can lead with
// either side and they follow the free rule.
void FitSequenceNoRotation(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                           TPieceSequence& sequence, int32_t& count, TBarPiece* result);
void FitSequenceOx(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result);
void FitSequenceOy(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result);
void FitSequenceOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces, TPieceSequence& sequence,
                   int32_t& count, TBarPiece* result);
void FitSequenceOxOy(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result);
void FitSequenceOxOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result);
void FitSequenceOyOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                     TPieceSequence& sequence, int32_t& count, TBarPiece* result);
void FitSequenceOxOyOz(const TBarFiller& filler, int32_t n, const TDemandPiece* pieces,
                       TPieceSequence& sequence, int32_t& count, TBarPiece* result);

#endif
