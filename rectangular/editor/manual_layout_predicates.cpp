/*
 * Stateless integer geometry that the editor uses to relate cuts, wastes and pieces. A cut
 * occupies the band from its coordinate to that coordinate plus its thickness, and rectangles
 * touch it only by exact equality with one of the band's edges. Sides are numbered 0 low y, 1 high
 * x, 2 high y, 3 low x, and the merging of wastes depends on that numbering.
 */
#include "rectangular/editor/manual_layout_predicates.h"

#include <algorithm>

#include "geometry/plane.h"

// side is written only when the result is true. A vertical cut at x 50, thickness 4, gives side 3
// for a rectangle starting at 54 and side 1 for one ending at 50.
bool CutBordersRect(const TCutLine& cut, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& side)
{
    if (!cut.IsHorizontal())
    {
        bool overlap = int_intervals_overlap(cut.y1, cut.y2, y1, y2);
        if (cut.x1 + cut.thickness == x1 && overlap)
        {
            side = 3;
            return true;
        }
        if (cut.x1 == x2 && overlap)
        {
            side = 1;
            return true;
        }
        return false;
    }
    bool overlap = int_intervals_overlap(cut.x1, cut.x2, x1, x2);
    if (cut.y1 + cut.thickness == y1 && overlap)
    {
        side = 0;
        return true;
    }
    if (cut.y1 == y2 && overlap)
    {
        side = 2;
        return true;
    }
    return false;
}

bool CutBordersRect(const TCutLine& cut, const TPlacedPiece& piece, int32_t& side)
{
    return CutBordersRect(cut, piece.x1, piece.y1, piece.x2, piece.y2, side);
}

bool CutBordersRect(const TCutLine& cut, const TWasteRect& waste, int32_t& side)
{
    return CutBordersRect(cut, waste.x1, waste.y1, waste.x2, waste.y2, side);
}

bool CutEndsOnCut(const TCutLine& a, const TCutLine& b, int32_t cutter_thickness)
{
    const int32_t T = cutter_thickness;
    // a must start at b's far edge or stop at its near edge. Shifting a by its own thickness
    // either way also accepts a cut flush with an end of b: for b over 0..100, a at x 0, thickness
    // 4, passes through 4.
    if (!a.IsHorizontal() && b.IsHorizontal())
        return (a.y1 == b.y1 + T || a.y2 == b.y1) && (in_open_range(a.x1 + a.thickness, b.x1, b.x2) ||
                                                      in_open_range(a.x1 - a.thickness, b.x1, b.x2));
    if (a.IsHorizontal() && !b.IsHorizontal())
        return (a.x1 == b.x1 + T || a.x2 == b.x1) && (in_open_range(a.y1 + a.thickness, b.y1, b.y2) ||
                                                      in_open_range(a.y1 - a.thickness, b.y1, b.y2));
    return false;
}

bool WasteWithinCutSpan(const TCutLine& cut, const TWasteRect& waste)
{
    if (cut.IsHorizontal())
        return in_closed_range(waste.x1, cut.x1, cut.x2) && in_closed_range(waste.x2, cut.x1, cut.x2);
    return in_closed_range(waste.y1, cut.y1, cut.y2) && in_closed_range(waste.y2, cut.y1, cut.y2);
}

// Tells whether a piece of size p at the low (0) or high (1) end of an extent W gets a cut.
// Without trims the remainder must exceed c + b, or be positive and at most c, so that the cut
// consumes it. For p 100, c 4, b 10, W 103 and 120 pass, while 100 and 110 fail.
bool DecideCut(int32_t p, int32_t W, int32_t low_trim, int32_t high_trim, int32_t side, int32_t b, int32_t c)
{
    if (side != 0 && side != 1)
        return false;
    const int32_t L = low_trim;
    const int32_t H = high_trim;
    if (L == 0 && H == 0)
        return W > p + c + b || (p < W && W <= p + c);
    if (L != 0 && H != 0)
        return std::max(c + b, L) + p < W - std::max(c + b, H);
    if (side == 0)
    {
        if (L == 0)
            return W - std::max(c + b, H) > p;
        // A trim on the piece's own side first shifts it by g, then the same remainder test
        // applies behind it.
        const int32_t g = std::max(c + b, L);
        return W > g + p + c + b || (g + p < W && W <= g + p + c);
    }
    if (L == 0)
    {
        const int32_t rest = W - std::max(c + b, H);
        return rest > p + c + b || (p < rest && rest <= p + c);
    }
    return W - std::max(c + b, L) > p;
}

// Corners run 0 low x and low y, 1 high x, 2 both high, 3 high y. A point exactly on the
// rounded-down centre counts as high.
int32_t InsertionCorner(const TWasteRect& waste, int32_t x1, int32_t y1)
{
    const int32_t cx = (waste.x1 + waste.x2) / 2;
    const int32_t cy = (waste.y1 + waste.y2) / 2;
    if (y1 < cy)
        return x1 < cx ? 0 : 1;
    return x1 >= cx ? 2 : 3;
}
