// Why a part stays unplaced, told by the sheets its box fits.
#include "nesting/nesting_engine.h"

namespace
{

// The box size of rotation r of a part as the placement scans it: grown by
// the cutter, or with cutter type 1 the part itself.
TSheetSizes::TSize ScannedBox(const TNestPart& part, int32_t r, bool plain)
{
    if (part.type == k_outline_circle)
    {
        const t_circle* circle = plain ? part.normalised_circle : part.offset_circle;
        return circle ? TSheetSizes::TSize{circle->box.max.x, circle->box.max.y}
                      : TSheetSizes::TSize{0.0, 0.0};
    }
    const t_polygon* polygon = plain ? (part.normalised_polygons ? &part.normalised_polygons[r] : nullptr)
                                     : (part.offset_polygons ? &part.offset_polygons[r] : nullptr);
    return polygon ? TSheetSizes::TSize{polygon->box.max.x, polygon->box.max.y}
                   : TSheetSizes::TSize{0.0, 0.0};
}

} // namespace

// A stock the run keeps is measured in the engine frame it was normalised
// to; one left out before that (its outlines cannot be cut as drawn) by its
// outline as given, turned a quarter when the engine frame is.
void TNestingEngine::NoteStockSize(int32_t i, uint8_t use)
{
    const TNestStock& stock = stocks.stocks[i];
    if (stock.normalised_circle || stock.normalised_polygon)
    {
        sheet_sizes.Add(stock.NormalisedLength(), stock.NormalisedWidth(), use);
        return;
    }
    const t_bounding_box* box = nullptr;
    if (stock.type == k_outline_circle && stock.initial_circle)
        box = &stock.initial_circle->box;
    else if (stock.type == k_outline_polygon && stock.initial_polygon)
        box = &stock.initial_polygon->box;
    if (!box || !(box->L >= 0.0) || !(box->W >= 0.0))
        return;
    if (frame_turned)
        sheet_sizes.Add(box->W, box->L, use);
    else
        sheet_sizes.Add(box->L, box->W, use);
}

// A part whose scanned box, in every kept rotation, is longer than a stock by
// more than along or wider by more than across cannot be laid on it. The
// reasons go from the part to the sheets: 0 when some sheet the run uses
// could take it (left over for want of room or by a stop), else whether the
// sheets it fits are beyond the raster or cannot be cut, else it is larger
// than every sheet.
uint8_t TNestingEngine::WhyNoSheetTakes(const TNestPart& part, double along, double across) const
{
    const bool plain = parameters.ScansPlainOutlines();
    bool fits[k_sheet_uses] = {false, false, false};
    for (int32_t r = 0; r < part.num_rotations && !fits[k_sheet_usable]; r++)
    {
        const TSheetSizes::TSize box = ScannedBox(part, r, plain);
        for (uint8_t use = 0; use < k_sheet_uses; use++)
            if (!fits[use])
                fits[use] = sheet_sizes.Fits(use, box.length, box.width, along, across);
    }
    if (fits[k_sheet_usable])
        return 0;
    if (fits[k_sheet_beyond_raster])
        return k_part_beyond_raster;
    if (fits[k_sheet_outline_refused])
        return k_part_fits_unusable_sheets;
    return k_part_fits_no_sheet;
}

// Measured as drawn: no placement lays a piece beyond its sheet's edge, so
// a part left unplaced whose every box is larger than a sheet by more than
// the precision did not fit it, however close the raster's rounding came.
uint8_t TNestingEngine::WhyLeftOut(const TNestPart& part) const
{
    return WhyNoSheetTakes(part, parameters.precision, parameters.precision);
}

// One x unit of slack along the rows and one row across them, as the raster
// rounds.
bool TNestingEngine::RasterMightTake(const TNestPart& part, double x_units_per_unit) const
{
    const double along = (x_units_per_unit > 0.0 ? 1.0 / x_units_per_unit : 0.0) + parameters.precision;
    const double across = parameters.resolution + parameters.precision;
    return WhyNoSheetTakes(part, along, across) == 0;
}

void TNestingEngine::MarkPartsNoSheetTakes()
{
    if (!refused_parts || !results.part_sheet)
        return;
    for (int32_t i = 0; i < parts.count && i < results.num_parts; i++)
    {
        const TNestPart& part = parts.parts[i];
        if (refused_parts[i] || results.part_sheet[i] != results.num_stocks || part.num_rotations < 1)
            continue;
        refused_parts[i] = WhyLeftOut(part);
    }
}
