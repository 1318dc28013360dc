#include "rectangular/model/layout_validation.h"

#include "rectangular/model/sheet_layout.h"
#include "rectangular/model/trim.h"

#include <algorithm>
#include <utility>

namespace
{

bool InsideUsableArea(const TPlacedPiece& p, int32_t length, int32_t width, const TTrim& trim)
{
    const int64_t x_max = int64_t(length) - trim.right;
    const int64_t y_max = int64_t(width) - trim.bottom;
    return p.x2 > p.x1 && p.y2 > p.y1 && p.x1 >= trim.left && p.y1 >= trim.top && p.x2 <= x_max &&
           p.y2 <= y_max;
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
    // range is still open. Those all cross the sweep line, so any two of them
    // share some x and, both kept, no y: ordered by their top edge (y1) they
    // are disjoint, and the piece can only meet the last of them that starts
    // above its bottom edge: each piece of a column a thousand pieces high
    // costs a search among them, not a walk over them.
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
    struct TOpenPiece
    {
        int32_t y1, y2;
    };
    std::vector<TOpenPiece> open; // by y1
    open.reserve(order.size());
    // (x2, y1) of every open piece, the one that closes first on top.
    std::vector<std::pair<int32_t, int32_t>> closing;
    closing.reserve(order.size());
    const auto closes_later = [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b)
    { return a.first > b.first; };
    const auto by_top = [](const TOpenPiece& a, int32_t y) { return a.y1 < y; };
    for (int32_t i : order)
    {
        const TPlacedPiece& p = layout.pieces[i];
        while (!closing.empty() && closing.front().first <= p.x1)
        {
            const int32_t y1 = closing.front().second;
            std::pop_heap(closing.begin(), closing.end(), closes_later);
            closing.pop_back();
            open.erase(std::lower_bound(open.begin(), open.end(), y1, by_top));
        }
        // The first open piece that starts at or below p's bottom edge; the
        // one before it is the only one p may meet.
        const auto below = std::lower_bound(open.begin(), open.end(), p.y2, by_top);
        if (below != open.begin() && (below - 1)->y2 > p.y1)
        {
            drop[size_t(i)] = 1;
            continue;
        }
        open.insert(below, TOpenPiece{p.y1, p.y2});
        closing.emplace_back(p.x2, p.y1);
        std::push_heap(closing.begin(), closing.end(), closes_later);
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
