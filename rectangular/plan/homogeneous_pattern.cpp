/*
 * Builds the simplest cutting pattern, one piece type repeated in a grid on one stock sheet. It
 * picks a stock type, counts how many enlarged pieces the rooms of plan_sizes.h hold, caps that by
 * the demand and passes equal strips to BuildStripLayout. Counting uses sizes with the cutter
 * added, while areas and the layout use sizes without it. The plan calls IsUsablePattern
 * afterwards, because several early exits leave a pattern without a layout.
 */
#include "rectangular/plan/homogeneous_pattern.h"

#include "rectangular/model/rect_piece_type.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/rect_stock_type.h"
#include "rectangular/plan/rect_cutting_pattern.h"
#include "rectangular/plan/strip_layout.h"
#include "rectangular/search/guillotine_decoding.h"

#include <vector>

namespace
{

// Strips of up to per_strip pieces, count pieces in all; strip and piece
// sizes without the cutter.
std::vector<TStrip> GridStrips(int64_t count, int64_t per_strip, int32_t strip_width, int32_t piece_length,
                               int32_t type_number)
{
    std::vector<TStrip> strips;
    // The last strip takes the remainder: 12 pieces at 5 per strip give strips of 5, 5 and 2.
    // per_strip must be at least 1 or the loop would not end; the caller ensures this by returning
    // on a zero quantity.
    for (int64_t left = count; left > 0; left -= per_strip)
    {
        TStrip strip;
        strip.width = strip_width;
        const int64_t n = left < per_strip ? left : per_strip;
        for (int64_t k = 0; k < n; ++k)
            strip.pieces.push_back({piece_length, strip_width, type_number, 0});
        strips.push_back(strip);
    }
    return strips;
}

} // namespace

void BuildHomogeneousPattern(const TRectPieceType& type, int32_t type_number, const TRectStockType* stocks,
                             int32_t stock_count, const TPlanSizes& sizes, TRectCuttingPattern& pattern)
{
    pattern.Clear();
    if (type_number < 0 || type_number >= pattern.count)
        return;
    int32_t s = -1;
    // Only outer sizes are compared here. The trims enter through the rooms below and can still
    // bring the count to 0.
    for (int32_t k = 0; k < stock_count && s < 0; ++k)
        if (stocks[k].length >= type.length && stocks[k].width >= type.width)
            s = k;
    if (s < 0)
        return;
    const TRectStockType& stock = stocks[s];
    pattern.stock_index = s;

    const int32_t c = sizes.cutter_thickness;
    const int32_t sheet_length = stock.length - c;
    const int32_t sheet_width = stock.width - c;
    const int32_t piece_length = type.length - c;
    const int32_t piece_width = type.width - c;
    // A piece without area is never cut.
    const bool has_area = piece_length >= 1 && piece_width >= 1;
    const int64_t room_x = RoomAlongX(stock, sizes);
    const int64_t room_y = RoomAlongY(stock, sizes);
    const int64_t along_x = has_area && room_x > 0 ? CountOrZero(room_x, type.length) : 0;
    const int64_t along_y = has_area && room_y > 0 ? CountOrZero(room_y, type.width) : 0;
    const int64_t fits = along_x * along_y;
    // With cutter 5, a 1000 by 500 sheet without trims or breaks has rooms 1005 and 505. A 195 by
    // 95 piece counts as 200 by 100, so 5 x 5 = 25 fit, and a demand of 12 lowers the quantity to
    // 12.
    const int64_t quantity = fits < type.quantity ? fits : (type.quantity > 0 ? type.quantity : 0);
    pattern.parts_quantity[type_number] = static_cast<int32_t>(quantity);
    const double covered = static_cast<double>(quantity) * piece_length * piece_width;
    pattern.utilized_part_length = covered;
    pattern.leftover = static_cast<double>(sheet_length) * sheet_width - covered;
    // Stock type and areas are already set here, but no layout is built, so IsUsablePattern
    // rejects the pattern.
    if (quantity < 1)
        return;
    if (StripsAlongXAllowed(stock, sizes))
        pattern.layout =
            BuildStripLayout(sheet_length, sheet_width, stock.trim, c, true,
                             GridStrips(quantity, along_x, piece_width, piece_length, type_number));
    else if (StripsAlongYAllowed(stock, sizes))
        // Columns: strips along y, as wide as the piece is long.
        pattern.layout =
            BuildStripLayout(sheet_length, sheet_width, stock.trim, c, false,
                             GridStrips(quantity, along_y, piece_length, piece_width, type_number));
}

bool IsUsablePattern(const TRectCuttingPattern& pattern)
{
    return pattern.stock_index >= 0 && pattern.layout != nullptr && pattern.layout->layout.num_pieces > 0;
}
