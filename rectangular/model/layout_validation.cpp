#include "rectangular/model/layout_validation.h"

#include "rectangular/model/sheet_layout.h"
#include "rectangular/model/trim.h"

#include <algorithm>

namespace
{

bool InsideUsableArea(const TPlacedPiece& p, int32_t length, int32_t width, const TTrim& trim)
{
    const int64_t x_max = int64_t(length) - trim.right;
    const int64_t y_max = int64_t(width) - trim.bottom;
    return p.x2 > p.x1 && p.y2 > p.y1 && p.x1 >= trim.left && p.y1 >= trim.top && p.x2 <= x_max &&
           p.y2 <= y_max;
}

bool Overlap(const TPlacedPiece& a, const TPlacedPiece& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

} // namespace

double RemoveInvalidPieces(TSheetLayout& layout, int32_t length, int32_t width, const TTrim& trim,
                           std::vector<int32_t>& removed)
{
    const int32_t n = layout.num_pieces;
    if (n < 1 || layout.pieces == nullptr)
        return 0.0;
    std::vector<char> drop(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i)
        drop[size_t(i)] = InsideUsableArea(layout.pieces[i], length, width, trim) ? 0 : 1;

    // Sweep by left edge: a piece is compared only with kept pieces whose x
    // range is still open, so a full sheet of small pieces stays fast.
    std::vector<int32_t> order;
    for (int32_t i = 0; i < n; ++i)
        if (!drop[size_t(i)])
            order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b)
              {
                  return layout.pieces[a].x1 < layout.pieces[b].x1 ||
                         (layout.pieces[a].x1 == layout.pieces[b].x1 && a < b);
              });
    std::vector<int32_t> open;
    for (int32_t i : order)
    {
        const TPlacedPiece& p = layout.pieces[i];
        open.erase(
            std::remove_if(open.begin(), open.end(), [&](int32_t k) { return layout.pieces[k].x2 <= p.x1; }),
            open.end());
        bool clash = false;
        for (int32_t k : open)
            if (Overlap(layout.pieces[k], p))
            {
                clash = true;
                break;
            }
        if (clash)
            drop[size_t(i)] = 1;
        else
            open.push_back(i);
    }

    double area = 0.0;
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const TPlacedPiece& p = layout.pieces[i];
        if (drop[size_t(i)])
        {
            removed.push_back(p.index);
            area += (double(p.x2) - double(p.x1)) * (double(p.y2) - double(p.y1));
            continue;
        }
        if (kept != i)
            layout.pieces[kept] = p;
        ++kept;
    }
    layout.num_pieces = kept;
    return area;
}
