#ifndef ZARN_BAR_SQUARED_PIECES_H
#define ZARN_BAR_SQUARED_PIECES_H

#include <cstdint>

struct TDemandTable;

// Replaces squared by square-ended substitutes of the first count records of
// pieces, in order: both angles 90, and the length raised by the extra kerf of
// the sharpest end (the blade across that mitre, rounded up unless within
// tolerance of a whole unit, less the blade itself) plus the space between
// cuts, rounded up the same way. A square piece gains only that space. A
// length past the longest bar the engine cuts is held just past it
// (k_max_bar_length + 1, bar_limits.h).
void BuildSquaredCopy(const TDemandTable& pieces, TDemandTable& squared, int32_t blade_width,
                      double space_between_cuts, double tolerance);

#endif
