/*
 * Supplies the small steps that guillotine decoders share: making free rectangles, appending cuts,
 * ranking candidates, testing whether a block fits and writing placed pieces. Both rectangle
 * builders finish through SetExtents, so length and width agree with the corners they set.
 * ComputeMargins turns a free rectangle and the sheet's trims into the figures that
 * BlockInsideUsableArea compares a block with. Nothing is kept between calls; the arrays and
 * counts belong to the caller.
 */
#include "rectangular/search/guillotine_decoding.h"

#include "geometry/tolerance.h"
#include "rectangular/search/piece_fit.h"

namespace
{

const double k_area_tolerance = 0.01;

} // namespace

void SetExtents(TWasteRect& r)
{
    // Not clamped: corners that have crossed give a negative extent, which ComputeWasteAreas
    // relies on to skip the rectangle.
    r.length = r.x2 - r.x1;
    r.width = r.y2 - r.y1;
}

TWasteRect MakeFreeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TWasteRect& like,
                        int32_t source)
{
    // The copy brings over the cuts, stage and strip; its extents still belong to like until
    // SetExtents runs.
    TWasteRect r = like;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    SetExtents(r);
    r.source_rect = source;
    return r;
}

TWasteRect WholeSheetRect(int32_t length, int32_t width)
{
    TWasteRect r;
    r.x2 = length;
    r.y2 = width;
    SetExtents(r);
    r.stage = 0;
    r.strip = 0;
    // Cut indices from AppendCut start at 0 for an empty array, so -1 cannot be mistaken for a
    // cut.
    r.top_cut = -1;
    r.left_cut = -1;
    r.bottom_cut = -1;
    r.right_cut = -1;
    r.source_rect = -1;
    return r;
}

int32_t AppendCut(TCutLine* cuts, int32_t& count, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t thickness, int32_t stage, int32_t cut_count)
{
    // The caller must have room for cuts[count]; nothing here checks or grows the array.
    TCutLine& cut = cuts[count];
    cut.Init();
    cut.x1 = x1;
    cut.y1 = y1;
    cut.x2 = x2;
    cut.y2 = y2;
    cut.thickness = thickness;
    cut.stage = stage;
    cut.cut_count = cut_count;
    return count++;
}

int64_t CountOrZero(int64_t extent, int64_t step)
{
    return step == 0 ? 0 : extent / step;
}

bool CandidateBeatsBest(bool has_best, double best_area, double best_score, double area, double score)
{
    if (!has_best)
        return true;
    // With a best area of 100, a candidate area of 99.5 wins whatever its score, while 100.005
    // counts as equal and needs a strictly larger score.
    const int32_t by_area = compare_with_tolerance(area, best_area, k_area_tolerance);
    if (by_area < 0)
        return true;
    return by_area == 0 && best_score < score;
}

void ComputeWasteAreas(const TWasteRect* rects, int32_t count, double& free_area, double& area_max1,
                       double& area_max2, double& area_max3)
{
    free_area = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        // A remainder narrower than the kerf is left in place with a negative
        // extent until empty rectangles are dropped; it holds no free area.
        if (rects[i].length <= 0 || rects[i].width <= 0)
            continue;
        const double s = static_cast<double>(rects[i].length) * static_cast<double>(rects[i].width);
        free_area += s;
        // Each branch shifts the smaller values down before writing. Areas 6, 9, 9 give (6, 0, 0),
        // then (9, 6, 0), then (9, 9, 6).
        const int32_t vs1 = compare_with_tolerance(s, area_max1, k_area_tolerance);
        if (vs1 > 0)
        {
            area_max3 = area_max2;
            area_max2 = area_max1;
            area_max1 = s;
        }
        else if (vs1 == 0)
        {
            area_max3 = area_max2;
            area_max2 = area_max1;
        }
        else
        {
            const int32_t vs2 = compare_with_tolerance(s, area_max2, k_area_tolerance);
            if (vs2 > 0)
            {
                area_max3 = area_max2;
                area_max2 = s;
            }
            else if (vs2 == 0)
                area_max3 = area_max2;
            else if (compare_with_tolerance(s, area_max3, k_area_tolerance) > 0)
                area_max3 = s;
        }
    }
}

TRectMargins ComputeMargins(const TWasteRect& r, const TRectRepositoryPiece& sheet,
                            const TRectangularParameters& params)
{
    const int32_t c = params.cutter_thickness;
    TRectMargins m;
    m.lx = 0;
    // With a cutter of 4 and a minimal break of 20, a left trim of 10 becomes a margin of 24,
    // while a trim of 30 stays 30.
    if (r.x1 == 0 && sheet.trim.left > 0)
        m.lx = sheet.trim.left > c + params.minimal_break_length_2d ? sheet.trim.left
                                                                    : c + params.minimal_break_length_2d;
    m.ly = 0;
    if (r.y1 == 0 && sheet.trim.top > 0)
        m.ly =
            sheet.trim.top > c + params.minimal_break_width ? sheet.trim.top : c + params.minimal_break_width;
    m.usable = r.x1 + m.lx <= r.x2 && r.y1 + m.ly <= r.y2;
    m.ux = r.length - m.lx;
    m.uy = r.width - m.ly;
    // Trailing trims are not yet taken off ux and uy; BlockInsideUsableArea subtracts them.
    m.tr = r.x2 == sheet.length ? sheet.trim.right : 0;
    m.tb = r.y2 == sheet.width ? sheet.trim.bottom : 0;
    return m;
}

bool BlockInsideUsableArea(const TRectMargins& m, int64_t block_length, int64_t block_width)
{
    return block_length <= static_cast<int64_t>(m.ux) - m.tr &&
           block_width <= static_cast<int64_t>(m.uy) - m.tb;
}

bool BlockFitsInWaste(const TWasteRect& r, int64_t block_length, int64_t block_width,
                      const TRectRepositoryPiece& sheet, const TRectangularParameters& params)
{
    TRectDemandPiece block;
    block.length = static_cast<int32_t>(block_length);
    block.width = static_cast<int32_t>(block_width);
    return PieceFitsInWaste(block, r, 0, sheet, params);
}

void FillPlacedPiece(TPlacedPiece& placed, int32_t x1, int32_t y1, int32_t d0, int32_t d1,
                     const TRectDemandPiece& piece, uint8_t rotation_gene)
{
    placed.x1 = x1;
    placed.y1 = y1;
    placed.x2 = x1 + d0;
    placed.y2 = y1 + d1;
    placed.length = d0;
    placed.width = d1;
    // Two turns cancel: gene 1 on a piece offered turned (1) gives 0.
    placed.rotated = static_cast<uint8_t>((rotation_gene + piece.pre_rotated) % 2);
    placed.index = piece.index;
    placed.id = piece.id;
}
