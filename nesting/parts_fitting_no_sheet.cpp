// Why a part stayed unplaced: too large for every sheet.
#include "nesting/nesting_engine.h"

#include <algorithm>
#include <vector>

namespace
{

struct TBoxSize
{
    double length; // along the raster rows (x)
    double width;  // across them (y)
};

// The sizes of the usable stocks in the engine frame that no other stock
// exceeds in both length and width: a part that fits none of these fits no
// stock. A stock left out of the run (no outline) counts as none.
std::vector<TBoxSize> LargestStockBoxes(const TNestStockList& stocks)
{
    std::vector<TBoxSize> sizes;
    for (int32_t s = 0; s < stocks.count; s++)
    {
        const TNestStock& stock = stocks.stocks[s];
        if (stock.normalised_circle)
            sizes.push_back({stock.normalised_circle->box.max.x, stock.normalised_circle->box.max.y});
        else if (stock.normalised_polygon)
            sizes.push_back({stock.normalised_polygon->box.max.x, stock.normalised_polygon->box.max.y});
    }
    std::sort(sizes.begin(), sizes.end(),
              [](const TBoxSize& a, const TBoxSize& b)
              { return a.length > b.length || (a.length == b.length && a.width > b.width); });
    std::vector<TBoxSize> largest;
    for (const TBoxSize& size : sizes)
        if (largest.empty() || size.width > largest.back().width)
            largest.push_back(size);
    return largest;
}

// The box size of rotation r of a part as the placement scans it: grown by
// the cutter, or with cutter type 1 the part itself.
TBoxSize ScannedBox(const TNestPart& part, int32_t r, bool plain)
{
    if (part.type == k_outline_circle)
    {
        const t_circle* circle = plain ? part.normalised_circle : part.offset_circle;
        return circle ? TBoxSize{circle->box.max.x, circle->box.max.y} : TBoxSize{0.0, 0.0};
    }
    const t_polygon* polygon = plain ? (part.normalised_polygons ? &part.normalised_polygons[r] : nullptr)
                                     : (part.offset_polygons ? &part.offset_polygons[r] : nullptr);
    return polygon ? TBoxSize{polygon->box.max.x, polygon->box.max.y} : TBoxSize{0.0, 0.0};
}

} // namespace

// A part whose scanned box, in every kept rotation, is longer than every
// stock by more than one x unit or wider by more than one raster row cannot
// be placed: its raster would need more columns or rows than the sheet's.
// Parts that might still fit by their boxes keep no reason.
void TNestingEngine::MarkPartsFittingNoSheet()
{
    if (!refused_parts || !results.part_sheet)
        return;
    const std::vector<TBoxSize> largest = LargestStockBoxes(stocks);
    const double tol = parameters.precision;
    const double along = (scale > 0.0 ? 1.0 / scale : 0.0) + tol;
    const double across = parameters.resolution + tol;
    const bool plain = parameters.ScansPlainOutlines();
    for (int32_t i = 0; i < parts.count && i < results.num_parts; i++)
    {
        const TNestPart& part = parts.parts[i];
        if (refused_parts[i] || results.part_sheet[i] != results.num_stocks || part.num_rotations < 1)
            continue;
        bool fits_some = false;
        for (int32_t r = 0; r < part.num_rotations && !fits_some; r++)
        {
            const TBoxSize box = ScannedBox(part, r, plain);
            for (const TBoxSize& sheet : largest)
                if (box.length <= sheet.length + along && box.width <= sheet.width + across)
                {
                    fits_some = true;
                    break;
                }
        }
        if (!fits_some)
            refused_parts[i] = k_part_fits_no_sheet;
    }
}
