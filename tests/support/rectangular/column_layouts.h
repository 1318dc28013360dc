#ifndef ZARN_TESTS_SUPPORT_RECTANGULAR_COLUMN_LAYOUTS_H
#define ZARN_TESTS_SUPPORT_RECTANGULAR_COLUMN_LAYOUTS_H

#include <cstdint>
#include <vector>

#include "rectangular/model/placed_piece.h"

struct TEdgeIndividual;

// Layouts as the guillotine search leaves them, for the tests and the bench
// of the compaction along the contour.

// n pieces of length x width, piece k with index k, in columns from the
// bottom of an area area_width wide, c apart both ways, listed column by
// column: a column is as wide as its widest piece. Every turn_every-th piece
// lies turned (width along x, rotated 1); 0: none.
std::vector<TPlacedPiece> PiecesInColumns(int32_t n, int32_t length, int32_t width, int32_t c,
                                          int32_t area_width, int32_t turn_every);

// Makes source the individual of n demand pieces (order 0 .. n - 1) on a
// sheet of length x width whose layout holds placed as listed: each placed
// piece is placed, with its rotated byte as its rotation gene; the demand
// pieces placed leaves out are not. The layout arrays are source's own.
void HoldInSource(TEdgeIndividual& source, const std::vector<TPlacedPiece>& placed, int32_t n, int32_t length,
                  int32_t width);

#endif
