#ifndef ZARN_NESTING_PART_PREPARATION_H
#define ZARN_NESTING_PART_PREPARATION_H

#include <cstdint>

struct TNestPart;
struct TNestStockList;

// After every part and stock is prepared: decides for every part hole that allows
// filling whether anything could go into it (a part in some kept rotation, grown
// by the cutter, or a stock hole no larger than the hole's box) and writes the
// verdict to _AllowFillHole of the given hole and of that hole in every kept
// rotation. Holes without AllowFillHole are not touched. A part whose holes
// lie in each other (TNestPart::hole_parents) has every hole decided: a hole
// is free only where everything holding it is, and an island (a hole inside
// a hole, material again) is taken by the raster exactly where the hole it
// stands in is free. tol: the engine's precision. The part preparation
// operations themselves are members of TNestPart.
void ResolveHoleFill(TNestPart* parts, int32_t part_count, const TNestStockList& stocks, double tol);

#endif
