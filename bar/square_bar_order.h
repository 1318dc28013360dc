#ifndef ZARN_BAR_SQUARE_BAR_ORDER_H
#define ZARN_BAR_SQUARE_BAR_ORDER_H

struct TBarSolution;
struct TDemandTable;

// Puts the pieces of every bar whose pieces are all cut square, longest first.
// Square means both angles exactly 90.0 in demand (the engine's own table,
// indexed by the pieces' demand_index); a bar with one angled piece, with
// fewer than two pieces or naming a record demand lacks keeps its order.
// Pieces of equal length may change places: the order is not stable. Only
// the order changes.
void OrderSquareBarsByLength(TBarSolution& solution, const TDemandTable& demand);

#endif
