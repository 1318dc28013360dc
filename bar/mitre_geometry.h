#ifndef ZARN_BAR_MITRE_GEOMETRY_H
#define ZARN_BAR_MITRE_GEOMETRY_H

#include <cstdint>

struct TBarPiece;
struct TDemandPiece;
struct TDemandTable;
struct TPieceSequence;

// How the bar engine reasons about mitred ends. Angles are degrees measured
// inside the piece from one long edge; 90 is a square end, and two
// neighbours can share one straight cut when the earlier far end and the
// later start add up to 180. Lengths are the engine's integer units, worked
// in doubles. Pure functions.

// a for a <= 90, else 180 - a: 90 is square, smaller is a sharper mitre.
double FoldAngle(double a);

// The flags turn a piece in the order Ox (over about the bar's axis), Oy (end
// for end, long edges exchanged), Oz (end for end, same edge). These turn the
// given working copy and return its far end or its start afterwards.
double TransformedEndAngle(int32_t ox, int32_t oy, int32_t oz, TDemandPiece& piece);
double TransformedStartAngle(int32_t ox, int32_t oy, int32_t oz, TDemandPiece& piece);
// The start or far end of a piece as the placed entry turns it.
double StartAngleOf(const TDemandPiece& piece, const TBarPiece& placed);
double EndAngleOf(const TDemandPiece& piece, const TBarPiece& placed);

// The leftover behind the last of count placed pieces: bar length less the
// occupied length and the end cut (the blade across the last far end when
// cut_not_matched is not 0, else the blade), never below 0. Also gives the
// bar length less the net length. With no piece placed the whole bar is left.
double EndWaste(int32_t cut_not_matched, int32_t bar_length, int32_t blade_width,
                const TPieceSequence& sequence, const TBarPiece* pieces, int32_t count,
                const TDemandPiece& last, double& waste_without_blade);

// What both mitred ends can share with their neighbours: width / tan(fold)
// for each end not within tolerance of square. Length less this is the least
// a piece takes in a bar.
double MitreAllowance(const TDemandPiece& piece, int32_t width, double tolerance);

// The shorter of the piece's two long edges. Its length is its extent along
// the bar; an end below 90 shortens the far long edge by width / tan(fold),
// one above 90 the near one, so the shorter edge is the length less the
// larger of the two sums. Ends within tolerance of square take nothing.
double ShorterLongEdge(const TDemandPiece& piece, int32_t width, double tolerance);

// Whether the piece can exist: a length above 0 and a shorter long edge not
// below 0 beyond tolerance. Below 0 its two end cuts would cross inside the
// profile; at 0 they meet on a face (45/45 at twice the width), which can be
// cut. Parallel ends (a and 180 - a) lean opposite ways and need only half
// of MitreAllowance.
bool PieceCanExist(const TDemandPiece& piece, int32_t width, double tolerance);

// 1 when both angles of every record lie within 1e-5 of 90 (a fixed bound,
// whatever tolerance the engine runs with); 1 for an empty table.
uint8_t AllDemandPiecesSquare(const TDemandTable& table);

// The smaller angle between an end cut and the bar's axis: the smaller folded
// end angle, a candidate within tolerance of the current one keeping it.
double SharpestEndAngle(const TDemandPiece& piece, double tolerance);

#endif
