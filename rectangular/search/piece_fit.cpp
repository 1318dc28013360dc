/*
 * Decides whether a piece can be cut from a free rectangle, and picks from an offered table the
 * pieces to start with. Both axes go through the same one-dimensional test once the trims at
 * touched sheet edges are known. The overload taking records swaps the sides for orientation 1 and
 * hands plain values to the other one. SelectFittingPieces tests the head of a run on behalf of
 * the whole run, marks what it takes, then derives the capacity by area and copies the marked
 * records out.
 */
#include "rectangular/search/piece_fit.h"

#include "geometry/tolerance.h"
#include "rectangular/search/order_heuristics.h"

#include <cmath>

namespace
{

// Fit along one axis: extent p of the piece in a free extent reduced by the
// leading trim to a; trailing allowance m; remainders up to one cutter width vanish.
bool FitsAlong(int64_t p, int64_t a, int64_t m, int64_t cutter)
{
    // With a = 100, m = 24 and cutter = 4, sizes up to 76 leave room behind them, 77 to 95 do not
    // fit, and 96 to 100 fit again.
    return p <= a - m || (a - cutter <= p && p <= a);
}

} // namespace

bool PieceFitsInWaste(int32_t px, int32_t py, const TWasteRect& rect, int32_t sheet_length,
                      int32_t sheet_width, const TTrim& trim, int32_t cutter_thickness,
                      int32_t minimal_break_length_2d, int32_t minimal_break_width)
{
    if (px > rect.length || py > rect.width)
        return false;

    // 64-bit sums: the signed comparisons of 32-bit values without overflow.
    int64_t left = rect.x1 == 0 ? trim.left : 0;
    int64_t top = rect.y1 == 0 ? trim.top : 0;
    int64_t right = rect.x2 == sheet_length ? trim.right : 0;
    int64_t bottom = rect.y2 == sheet_width ? trim.bottom : 0;
    int64_t cutter = cutter_thickness;

    // The larger of trailing trim and cut plus break applies, not their sum: cutter 4, break 20
    // and right trim 30 give mx = 30.
    int64_t ax = rect.length - left;
    int64_t mx = cutter + minimal_break_length_2d;
    if (right > mx)
        mx = right;
    int64_t ay = rect.width - top;
    int64_t my = cutter + minimal_break_width;
    if (bottom > my)
        my = bottom;
    return FitsAlong(px, ax, mx, cutter) && FitsAlong(py, ay, my, cutter);
}

bool PieceFitsInWaste(const TRectDemandPiece& piece, const TWasteRect& rect, int32_t orientation,
                      const TRectRepositoryPiece& sheet, const TRectangularParameters& parameters)
{
    int32_t px = orientation == 1 ? piece.width : piece.length;
    int32_t py = orientation == 1 ? piece.length : piece.width;
    return PieceFitsInWaste(px, py, rect, sheet.length, sheet.width, sheet.trim, parameters.cutter_thickness,
                            parameters.minimal_break_length_2d, parameters.minimal_break_width);
}

void SelectFittingPieces(const TRectDemandPiece* offered, int32_t count, const TWasteRect& rect,
                         TRectDemandPiece* out, int32_t& out_count, int32_t& out_capacity,
                         const TRectRepositoryPiece& sheet, const TRectangularParameters& parameters)
{
    out_count = 0;
    out_capacity = 0;
    if (count <= 0)
        return;
    const double sheet_area = static_cast<double>(sheet.length) * sheet.width;

    // Per offered piece: 0 not taken, 1 taken unrotated, 2 taken turned. Per run:
    // its piece area and the number of its pieces taken.
    uint8_t* taken = new uint8_t[count];
    double* run_area = new double[count];
    uint32_t* run_taken = new uint32_t[count];
    int32_t runs = 0;
    int32_t total_taken = 0;

    int32_t i = 0;
    while (i < count)
    {
        const TRectDemandPiece& head = offered[i];
        uint8_t how = 0;
        // Unrotated is tried first, so a piece that fits both ways is not turned.
        if (PieceFitsInWaste(head, rect, 0, sheet, parameters))
            how = 1;
        else if (head.allow_rotation != 0 && PieceFitsInWaste(head, rect, 1, sheet, parameters))
            how = 2;
        if (how == 0)
        {
            taken[i++] = 0;
            continue;
        }
        const double area = static_cast<double>(head.length) * head.width;
        double sum = 0.0;
        int32_t in_run = 0;
        int32_t j = i;
        for (; j < count; ++j)
        {
            const TRectDemandPiece& p = offered[j];
            bool same = p.length == head.length && p.width == head.width &&
                        (how == 2 || p.allow_rotation == head.allow_rotation);
            if (!same)
                break;
            // The area limit holds within one run, as sum restarts at each head: on a sheet of
            // area 100, a run of five pieces of area 30 has three taken.
            if (sum + area <= sheet_area)
            {
                sum += area;
                taken[j] = how;
                ++in_run;
            }
            else
                taken[j] = 0;
        }
        run_area[runs] = area;
        run_taken[runs] = static_cast<uint32_t>(in_run);
        ++runs;
        total_taken += in_run;
        i = j;
    }

    if (total_taken > 0)
    {
        // run_taken moves along, so each count stays with its area; taken keeps table order for
        // the copy below.
        SortAreasAscending(run_area, run_taken, 0, runs - 1);
        double remaining = sheet_area;
        int32_t capacity = 0;
        for (int32_t r = 0; r < runs && remaining > 0.01; ++r)
        {
            // Rounding up counts a last piece that only partly fits the remaining area. With sheet
            // area 100, two pieces of 30 leave 40, then ceil(40 / 50) adds one of two pieces of
            // 50: capacity is 3 although four are taken.
            double fit = std::ceil(remaining / run_area[r]);
            int32_t n = fit < static_cast<double>(run_taken[r]) ? static_cast<int32_t>(fit)
                                                                : static_cast<int32_t>(run_taken[r]);
            capacity += n;
            remaining -= n * run_area[r];
        }
        int32_t k = 0;
        for (int32_t t = 0; t < count; ++t)
        {
            if (taken[t] == 0)
                continue;
            out[k] = offered[t];
            if (taken[t] == 2)
            {
                // Both sizes are read from offered, since out[k].length is overwritten before the
                // width is set.
                out[k].length = offered[t].width;
                out[k].width = offered[t].length;
                out[k].pre_rotated = 1;
            }
            ++k;
        }
        out_count = total_taken;
        out_capacity = capacity;
    }
    delete[] taken;
    delete[] run_area;
    delete[] run_taken;
}
