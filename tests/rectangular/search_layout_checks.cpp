/*
 * Checks a finished sheet layout from its coordinates alone and adds up the areas it covers.
 * LayoutProblems goes through pieces, then free rectangles, then cuts, and returns at the first
 * one that breaks a rule, so each stage runs only when the earlier ones have passed. Its rectangle
 * comparisons go through Overlap in 64-bit coordinates. The three area sums rely on the layout's
 * counts matching its arrays and check nothing themselves.
 */
#include "search_layout_checks.h"

#include <sstream>

namespace
{

// Open interiors of [ax1, ax2) x [ay1, ay2) and [bx1, bx2) x [by1, by2) meet.
bool Overlap(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2, int64_t bx1, int64_t by1, int64_t bx2,
             int64_t by2)
{
    // Strict comparisons let rectangles share an edge: 0..300 and 300..600 do not meet. A
    // rectangle of zero thickness strictly inside another still counts as meeting it, which is how
    // a cut of thickness 0 through a piece is caught.
    return ax1 < bx2 && bx1 < ax2 && ay1 < by2 && by1 < ay2;
}

} // namespace

double PieceArea(const TSheetLayout& layout)
{
    double sum = 0.0;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        sum += static_cast<double>(layout.pieces[i].length) * layout.pieces[i].width;
    return sum;
}

double FreeArea(const TSheetLayout& layout)
{
    double sum = 0.0;
    for (int32_t i = 0; i < layout.num_wastes; ++i)
        sum += static_cast<double>(layout.wastes[i].length) * layout.wastes[i].width;
    return sum;
}

double KerfArea(const TSheetLayout& layout)
{
    double sum = 0.0;
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const TCutLine& c = layout.cuts[i];
        // One of the two differences is 0 for an axis-parallel cut, so their sum is its length:
        // (300,0)-(300,500) with thickness 4 adds 500 * 4 = 2000.
        sum += (static_cast<double>(c.x2 - c.x1) + (c.y2 - c.y1)) * c.thickness;
    }
    return sum;
}

std::string LayoutProblems(const TSheetLayout& layout, const TRectRepositoryPiece& sheet)
{
    // The stream doubles as the error flag: tellp() stays 0 until a problem is written, which also
    // keeps the inner loops from adding a second message.
    std::ostringstream out;
    const int32_t length = sheet.length;
    const int32_t width = sheet.width;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = layout.pieces[i];
        if (p.x2 - p.x1 != p.length || p.y2 - p.y1 != p.width || p.length < 0 || p.width < 0)
            out << "piece " << i << " has inconsistent extents";
        else if (p.x1 < sheet.trim.left || p.y1 < sheet.trim.top || p.x2 > length - sheet.trim.right ||
                 p.y2 > width - sheet.trim.bottom)
            out << "piece " << i << " (" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2
                << ") leaves the usable sheet";
        // Starting at i + 1 compares each pair once.
        for (int32_t j = i + 1; j < layout.num_pieces && out.tellp() == 0; ++j)
        {
            const TPlacedPiece& q = layout.pieces[j];
            if (Overlap(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1, q.x2, q.y2))
                out << "pieces " << i << " and " << j << " overlap";
        }
        if (out.tellp() != 0)
            return out.str();
    }
    for (int32_t w = 0; w < layout.num_wastes; ++w)
    {
        const TWasteRect& r = layout.wastes[w];
        // Free rectangles are held to the full sheet, not to the area inside the trims as pieces
        // are.
        if (r.x2 - r.x1 != r.length || r.y2 - r.y1 != r.width || r.x1 < 0 || r.y1 < 0 || r.x2 > length ||
            r.y2 > width || r.length < 0 || r.width < 0)
            out << "free rectangle " << w << " (" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2
                << ") is not a rectangle on the sheet";
        for (int32_t i = 0; i < layout.num_pieces && out.tellp() == 0; ++i)
        {
            const TPlacedPiece& p = layout.pieces[i];
            if (Overlap(p.x1, p.y1, p.x2, p.y2, r.x1, r.y1, r.x2, r.y2))
                out << "free rectangle " << w << " overlaps piece " << i;
        }
        for (int32_t v = w + 1; v < layout.num_wastes && out.tellp() == 0; ++v)
        {
            const TWasteRect& s = layout.wastes[v];
            if (Overlap(r.x1, r.y1, r.x2, r.y2, s.x1, s.y1, s.x2, s.y2))
                out << "free rectangles " << w << " and " << v << " overlap";
        }
        if (out.tellp() != 0)
            return out.str();
    }
    for (int32_t k = 0; k < layout.num_cuts; ++k)
    {
        const TCutLine& c = layout.cuts[k];
        const bool horizontal = c.y1 == c.y2;
        const bool vertical = c.x1 == c.x2;
        if (!horizontal && !vertical)
            out << "cut " << k << " is neither horizontal nor vertical";
        else if (c.x1 < 0 || c.y1 < 0 || c.x2 > length || c.y2 > width || c.x1 > c.x2 || c.y1 > c.y2 ||
                 c.thickness < 0)
            out << "cut " << k << " leaves the sheet";
        // The kerf: thickness units after the cut's line.
        const int64_t kx2 = vertical && !horizontal ? static_cast<int64_t>(c.x1) + c.thickness : c.x2;
        // The kerf grows towards larger coordinates only: a horizontal cut at y = 150 with
        // thickness 4 takes 150..154, so a piece may end at 150 or start at 154.
        const int64_t ky2 = horizontal ? static_cast<int64_t>(c.y1) + c.thickness : c.y2;
        for (int32_t i = 0; i < layout.num_pieces && out.tellp() == 0; ++i)
        {
            const TPlacedPiece& p = layout.pieces[i];
            if (Overlap(p.x1, p.y1, p.x2, p.y2, c.x1, c.y1, kx2, ky2))
                out << "cut " << k << " runs through piece " << i;
        }
        if (out.tellp() != 0)
            return out.str();
    }
    return out.str();
}
