#ifndef ZARN_BAR_MITRE_GEOMETRY_H
#define ZARN_BAR_MITRE_GEOMETRY_H

#include <cstdint>

struct TDemandPiece;
struct TDemandTable;

// How the bar engine reasons about mitred ends. Angles are degrees measured
// inside the piece from one long edge; 90 is a square end. Pure functions.

// 1 when both angles of every record lie within 1e-5 of 90 (a fixed bound,
// whatever tolerance the engine runs with); 1 for an empty table.
uint8_t AllDemandPiecesSquare(const TDemandTable& table);

// The smaller angle between an end cut and the bar's axis: the smaller folded
// end angle, a candidate within tolerance of the current one keeping it.
double SharpestEndAngle(const TDemandPiece& piece, double tolerance);

#endif
