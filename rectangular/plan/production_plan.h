#ifndef ZARN_RECTANGULAR_PRODUCTION_PLAN_H
#define ZARN_RECTANGULAR_PRODUCTION_PLAN_H

#include <cstdint>

#include "rectangular/plan/plan_sizes.h"

struct t_list;
struct TRectPieceType;
struct TRectStockType;
struct TRectDemandTable;
struct TRectStockTable;
class TSolution;

// The LP of the plan over a list of patterns (rect_cutting_pattern.h) whose
// quantities run over the type_count piece types: the rows are the piece types
// some pattern holds, each to be covered at least by its quantity field (the
// remaining demand); the columns are the patterns, each costing the price of
// its stock type. Solved by the bar engine's simplex solver, built for this
// call only. Every pattern's repetitions become the value of its basic column
// when that is above 1e-6, else 0. Returns the solver's answer: 1 solved (also
// when it stopped at its pivot limit), 0 infeasible (every repetition 0).
int32_t SolvePatternLP(t_list& patterns, const TRectPieceType* types, int32_t type_count,
                       const TRectStockType* stocks, int32_t stock_count);

// The production plan: covers as much of the demand as it can with sheets cut
// in homogeneous patterns whose repetitions a linear programme chooses, and
// leaves the rest of the demand and the stock to the searches.
//
// demand and stock are the engine's sorted tables (own indices and ids are
// taken from them); result has its index arrays (Reset) over the own indices.
// Pass after pass, every piece type with a usable homogeneous pattern is a row
// of the LP (a type without one, whatever the cause, stays out of it and is
// left over whole); every pattern repeated at least once (its LP value as it
// is, truncated, as far as the sheets of its stock type and the remaining
// demand of its types allow) gives that many sheets: copies of its layout on
// the next free sheets of its stock type, each piece taking the own index and
// id of the next free demand record of its type. Sheets are appended to result
// with both maps (sheet positions from 0 over the sheets of this plan) and the
// covered area, waste count and waste area added. The passes stop when no
// pattern is usable, a pass cuts no sheet, no pattern stays repeated at least
// once for the second time, or the demand or the stock is used up.
//
// leftover_demand and leftover_stock (initialised tables; they are released
// first) receive copies of the records not consumed, in table order.
void BuildProductionPlan(const TRectDemandTable& demand, const TRectStockTable& stock,
                         const TPlanSizes& sizes, TSolution& result, TRectDemandTable& leftover_demand,
                         TRectStockTable& leftover_stock);

#endif
