/*
 * Decides whether two finished sheets, or two stocks, agree bit for bit. Both comparisons check
 * kinds and counts before outlines and stop at the first difference. They share one hole
 * comparison that takes a single count, so the two hole counts must have been found equal before
 * it is reached.
 */
#include "nesting/laid_alike.h"

#include "geometry/double_bits.h"
#include "geometry/same_bits.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock.h"

namespace
{

// The hole's outline and what it asks for; the caller's value is not looked at.
bool SameHoles(const t_item_shape* a, const t_item_shape* b, int32_t count)
{
    // With an array missing on either side, the answer is true only if both are missing, whatever
    // the count says.
    if (a == nullptr || b == nullptr)
        return a == b;
    for (int32_t h = 0; h < count; h++)
    {
        if (a[h].AllowFillHole != b[h].AllowFillHole || a[h]._AllowFillHole != b[h]._AllowFillHole ||
            double_bits(a[h].trim) != double_bits(b[h].trim) || !same_bits(a[h].shape, b[h].shape))
            return false;
    }
    return true;
}

bool PiecesLaidAlike(const TNestPlacedPiece& a, const TNestPlacedPiece& b)
{
    return a.kind == b.kind && a.num_holes == b.num_holes && same_bits(a.polygon, b.polygon) &&
           same_bits(a.circle, b.circle) && SameHoles(a.holes, b.holes, a.num_holes);
}

} // namespace

bool SheetsLaidAlike(const TNestSheetResult& a, const TNestSheetResult& b)
{
    // After this test either both arrays exist or neither does, so the loop need only look at
    // a.pieces.
    if (a.count != b.count || (a.pieces == nullptr) != (b.pieces == nullptr))
        return false;
    for (int32_t k = 0; a.pieces != nullptr && k < a.count; k++)
    {
        if (!PiecesLaidAlike(a.pieces[k], b.pieces[k]))
            return false;
    }
    return true;
}

bool StocksCutAlike(const TNestStock& a, const TNestStock& b)
{
    return a.type == b.type && a.num_holes == b.num_holes &&
           double_bits(a.TrimMargin) == double_bits(b.TrimMargin) &&
           same_bits(a.initial_polygon, b.initial_polygon) && same_bits(a.initial_circle, b.initial_circle) &&
           SameHoles(a.holes, b.holes, a.num_holes);
}
