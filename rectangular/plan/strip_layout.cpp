/*
 * Turns a list of strips into a finished sheet with placed pieces, cuts, free rectangles and area
 * figures. One routine, BuildRows, does the geometry for strips stacked downwards; strips along y
 * are built by it on the transposed sheet and then flipped back. The records collect in a
 * TStripBuild and are copied into plain arrays owned through the returned sheet. Coordinates run
 * in 64 bits until a record is stored, because a position one cutter past the edge is computed
 * before it is discarded.
 */
#include "rectangular/plan/strip_layout.h"

#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/search/guillotine_decoding.h"

#include <utility>

namespace
{

constexpr int32_t k_stage_across_sheet = 1; // trim cut of the sheet and the cuts that free strips
constexpr int32_t k_stage_in_strip = 2;     // a strip's trim cut and the cuts between its pieces
constexpr int32_t k_stage_along_piece = 3;  // the cut along a piece narrower than its strip

int64_t Min64(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

int64_t Max64(int64_t a, int64_t b)
{
    return a > b ? a : b;
}

// Records of a layout built in strips along x; the columns form is the same
// layout built on the transposed sheet and transposed back.
struct TStripBuild
{
    std::vector<TPlacedPiece> pieces;
    std::vector<TCutLine> cuts;
    std::vector<TWasteRect> wastes;

    void Cut(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t thickness, int32_t stage)
    {
        TCutLine c;
        c.x1 = static_cast<int32_t>(x1);
        c.y1 = static_cast<int32_t>(y1);
        c.x2 = static_cast<int32_t>(x2);
        c.y2 = static_cast<int32_t>(y2);
        c.thickness = static_cast<int32_t>(thickness);
        c.stage = stage;
        cuts.push_back(c);
    }

    // A cut at position p of the axis whose far end is at `end`, made only
    // where material is left behind p.
    void CutBefore(bool horizontal, int64_t p, int64_t from, int64_t to, int64_t end, int64_t cutter,
                   int32_t stage)
    {
        if (p >= end)
            return;
        // The last cut may be thinner than the cutter: with 1 unit left behind p and a cutter of
        // 3, it is recorded as 1 thick.
        const int64_t thickness = Min64(cutter, end - p);
        if (horizontal)
            Cut(from, p, to, p, thickness, stage);
        else
            Cut(p, from, p, to, thickness, stage);
    }

    // The leading trim taken off by a cut ending where the usable area starts.
    void TrimCut(bool horizontal, int64_t trim, int64_t from, int64_t to, int64_t cutter, int32_t stage)
    {
        if (trim <= 0)
            return;
        // The cut ends exactly at the trim, so the first piece starts on a clean edge. A trim of 5
        // with a cutter of 3 gives a cut at 2, 3 thick; a trim of 2 gives a cut at 0, 2 thick.
        const int64_t p = Max64(0, trim - cutter);
        if (horizontal)
            Cut(from, p, to, p, trim - p, stage);
        else
            Cut(p, from, p, to, trim - p, stage);
    }

    void Free(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    {
        // Empty or negative rectangles are normal input, since the caller steps one cutter past
        // the last piece even at the sheet edge. A piece ending at 99 on a sheet of 100 with a
        // cutter of 3 asks for 102 to 100, which is dropped.
        if (x2 <= x1 || y2 <= y1)
            return;
        TWasteRect w;
        w.x1 = static_cast<int32_t>(x1);
        w.y1 = static_cast<int32_t>(y1);
        w.x2 = static_cast<int32_t>(x2);
        w.y2 = static_cast<int32_t>(y2);
        SetExtents(w);
        wastes.push_back(w);
    }

    void Place(int64_t x1, int64_t y1, const TStripPiece& piece)
    {
        TPlacedPiece p;
        p.x1 = static_cast<int32_t>(x1);
        p.y1 = static_cast<int32_t>(y1);
        p.x2 = static_cast<int32_t>(x1 + piece.length);
        p.y2 = static_cast<int32_t>(y1 + piece.width);
        p.length = piece.length;
        p.width = piece.width;
        p.rotated = piece.rotated;
        p.index = piece.type;
        p.id = 0;
        pieces.push_back(p);
    }
};

// Example: sheet 100 x 50, top and left trim 5, cutter 3, one strip 20 wide with pieces 30 x 20
// and 40 x 12. The strip spans y 5 to 25, the pieces x 5 to 35 and 38 to 78. Beside the second
// piece (38, 20) to (78, 25) is free, behind it (81, 5) to (100, 25), and below the strip (0, 28)
// to (100, 50).
void BuildRows(int64_t length, int64_t width, const TTrim& trim, int64_t cutter,
               const std::vector<TStrip>& strips, TStripBuild& out)
{
    out.TrimCut(true, trim.top, 0, length, cutter, k_stage_across_sheet);
    int64_t y = trim.top;
    for (const TStrip& strip : strips)
    {
        const int64_t y0 = y;
        const int64_t y_end = y0 + strip.width;
        // The strip is freed before anything is cut inside it, so the later cuts need to span only
        // y0 to y_end and the sequence stays guillotine.
        out.CutBefore(true, y_end, 0, length, width, cutter, k_stage_across_sheet);
        out.TrimCut(false, trim.left, y0, y_end, cutter, k_stage_in_strip);
        int64_t x = trim.left;
        for (const TStripPiece& piece : strip.pieces)
        {
            out.Place(x, y0, piece);
            const int64_t x_end = x + piece.length;
            out.CutBefore(false, x_end, y0, y_end, length, cutter, k_stage_in_strip);
            if (piece.width < strip.width)
            {
                // This comes after the cut behind the piece, so it runs over that piece's length
                // only and ends at the strip's edge, not at the sheet's.
                out.CutBefore(true, y0 + piece.width, x, x_end, y_end, cutter, k_stage_along_piece);
                out.Free(x, y0 + piece.width + cutter, x_end, y_end);
            }
            x = x_end + cutter;
        }
        out.Free(x, y0, length, y_end);
        y = y_end + cutter;
    }
    out.Free(0, y, length, width);
}

// Swapping both corners turns horizontal cuts into vertical ones, while thickness and stage hold
// in either frame. The rotated byte is left alone because the strips' builder already set it for
// the real sheet, not for the transposed one.
void Transpose(TStripBuild& build)
{
    for (TPlacedPiece& p : build.pieces)
    {
        std::swap(p.x1, p.y1);
        std::swap(p.x2, p.y2);
        std::swap(p.length, p.width);
    }
    for (TCutLine& c : build.cuts)
    {
        std::swap(c.x1, c.y1);
        std::swap(c.x2, c.y2);
    }
    for (TWasteRect& w : build.wastes)
    {
        std::swap(w.x1, w.y1);
        std::swap(w.x2, w.y2);
        // The corners have changed since Free set the extents, so they are set again.
        SetExtents(w);
    }
}

template <typename T> T* ArrayOf(const std::vector<T>& records)
{
    // An empty list becomes a null pointer that goes with a count of 0; otherwise the array comes
    // from new[].
    if (records.empty())
        return nullptr;
    T* array = new T[records.size()];
    for (size_t i = 0; i < records.size(); ++i)
        array[i] = records[i];
    return array;
}

} // namespace

TRectSheetSolution* BuildStripLayout(int32_t sheet_length, int32_t sheet_width, const TTrim& trim,
                                     int32_t cutter_thickness, bool along_x,
                                     const std::vector<TStrip>& strips)
{
    TStripBuild build;
    if (along_x)
    {
        BuildRows(sheet_length, sheet_width, trim, cutter_thickness, strips, build);
    }
    else
    {
        // On the transposed sheet the left trim lies where BuildRows looks for the top one, so the
        // trims trade places in pairs, just as length and width do in the call below.
        const TTrim turned(trim.left, trim.top, trim.right, trim.bottom);
        BuildRows(sheet_width, sheet_length, turned, cutter_thickness, strips, build);
        Transpose(build);
    }

    TRectSheetSolution* sheet = new TRectSheetSolution();
    TSheetLayout& layout = sheet->layout;
    layout.sheet_length = sheet_length;
    layout.sheet_width = sheet_width;
    layout.pieces = ArrayOf(build.pieces);
    layout.num_pieces = static_cast<int32_t>(build.pieces.size());
    layout.offered_count = layout.num_pieces;
    layout.cuts = ArrayOf(build.cuts);
    layout.num_cuts = static_cast<int32_t>(build.cuts.size());
    layout.wastes = ArrayOf(build.wastes);
    layout.num_wastes = static_cast<int32_t>(build.wastes.size());

    double covered = 0.0;
    for (const TPlacedPiece& p : build.pieces)
    {
        // The product is taken in double because two 32-bit sides can overflow: 100000 x 50000 is
        // already 5e9.
        covered += static_cast<double>(p.length) * static_cast<double>(p.width);
        if (p.x2 > sheet->last_x)
            sheet->last_x = p.x2;
        if (p.y2 > sheet->last_y)
            sheet->last_y = p.y2;
    }
    sheet->covered_area_by_parts_full = covered;
    const double sheet_area = static_cast<double>(sheet_length) * static_cast<double>(sheet_width);
    sheet->covered_area_percent = sheet_area > 0.0 ? covered * 100.0 / sheet_area : 0.0;
    ComputeWasteAreas(layout.wastes, layout.num_wastes, sheet->waste_surface, sheet->area_max1,
                      sheet->area_max2, sheet->area_max3);
    return sheet;
}
