/*
 * Answers whether a piece of a given length and width fits on some sheet of a given use. Sizes are
 * collected per use, then reduced once to those not covered by another, which shortens the later
 * scans without changing their answers.
 */
#include "nesting/sheet_sizes.h"

#include <algorithm>

void TSheetSizes::Clear()
{
    for (std::vector<TSize>& sizes : by_use)
        sizes.clear();
}

void TSheetSizes::Add(double length, double width, uint8_t use)
{
    if (use < k_sheet_uses)
        by_use[use].push_back({length, width});
}

void TSheetSizes::Finish()
{
    for (std::vector<TSize>& sizes : by_use)
    {
        std::sort(sizes.begin(), sizes.end(),
                  [](const TSize& a, const TSize& b)
                  { return a.length > b.length || (a.length == b.length && a.width > b.width); });
        // Longest first: a size is kept only when it is wider than every
        // longer one kept before it.
        size_t kept = 0;
        // Sizes 10 x 5, 10 x 4, 8 x 5 and 6 x 7 leave 10 x 5 and 6 x 7, as the first covers the
        // two between.
        for (const TSize& size : sizes)
            if (kept == 0 || size.width > sizes[kept - 1].width)
                sizes[kept++] = size;
        sizes.resize(kept);
    }
}

bool TSheetSizes::Fits(uint8_t use, double length, double width, double along, double across) const
{
    if (use >= k_sheet_uses)
        return false;
    for (const TSize& sheet : by_use[use])
        if (length <= sheet.length + along && width <= sheet.width + across)
            return true;
    return false;
}
