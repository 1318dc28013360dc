/*
 * Turns a stock type and the plan settings into usable room and permitted strip directions, which
 * the pattern builder uses for counting and layout.
 */
#include "rectangular/plan/plan_sizes.h"

#include "rectangular/model/rect_stock_type.h"

namespace
{
int64_t Larger(int64_t a, int64_t b)
{
    return a > b ? a : b;
}
} // namespace

int64_t RoomAlongX(const TRectStockType& stock, const TPlanSizes& sizes)
{
    // Trim and break share the far edge, so only the larger counts: a right trim of 10 and a break
    // of 25 take 25, not 35.
    return static_cast<int64_t>(stock.length) - stock.trim.left -
           Larger(stock.trim.right, sizes.minimal_break_length);
}

int64_t RoomAlongY(const TRectStockType& stock, const TPlanSizes& sizes)
{
    return static_cast<int64_t>(stock.width) - stock.trim.top -
           Larger(stock.trim.bottom, sizes.minimal_break_width);
}

bool StripsAlongXAllowed(const TRectStockType& stock, const TPlanSizes& sizes)
{
    return sizes.maximal_cut_length == 0 || sizes.maximal_cut_length >= stock.length;
}

bool StripsAlongYAllowed(const TRectStockType& stock, const TPlanSizes& sizes)
{
    return sizes.maximal_cut_length == 0 || sizes.maximal_cut_length >= stock.width;
}
