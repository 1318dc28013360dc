#include "rectangular/search/piece_row_sort.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "rectangular/search/contour_placement.h"

namespace
{

// Pieces per leaf of the tree: a leaf is read piece by piece.
constexpr int32_t k_block = 16;

using TBounds = TRowSortWork::TBounds;

const TBounds k_no_bounds = {INT32_MAX, INT32_MAX, INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN};

TBounds BoundsOf(const TPlacedPiece& piece)
{
    const int64_t centre_x = static_cast<int64_t>(piece.x1) + piece.x2;
    const int64_t centre_y = static_cast<int64_t>(piece.y1) + piece.y2;
    return TBounds{piece.x1,
                   piece.y1,
                   centre_x - piece.length,
                   centre_x + piece.length,
                   centre_y - piece.width,
                   centre_y + piece.width};
}

TBounds Merge(const TBounds& a, const TBounds& b)
{
    return TBounds{std::min(a.min_x1, b.min_x1), std::min(a.min_y1, b.min_y1), std::min(a.low_x, b.low_x),
                   std::max(a.high_x, b.high_x), std::min(a.low_y, b.low_y),   std::max(a.high_y, b.high_y)};
}

// False when no piece within bounds can come before piece a by
// PieceRowOrder: that needs one beside a across y (its doubled centre within
// the two widths of a's) that starts no further right, or one beside it
// across x that starts no higher.
bool SomeMayComeBefore(const TPlacedPiece& a, const TBounds& bounds)
{
    const int64_t centre_x = static_cast<int64_t>(a.x1) + a.x2;
    const int64_t centre_y = static_cast<int64_t>(a.y1) + a.y2;
    const bool in_row =
        bounds.min_x1 <= a.x1 && bounds.low_y < centre_y + a.width && bounds.high_y > centre_y - a.width;
    const bool in_column =
        bounds.min_y1 <= a.y1 && bounds.low_x < centre_x + a.length && bounds.high_x > centre_x - a.length;
    return in_row || in_column;
}

// The exchange sort with the tree: pieces before `active` are done and left
// out of the bounds.
class TRowSorter
{
  public:
    TRowSorter(TSheetLayout& layout, TRowSortWork& work)
        : pieces(layout.pieces), n(layout.num_pieces), work(work)
    {
        const int32_t blocks = (n + k_block - 1) / k_block;
        work.leaves = 1;
        while (work.leaves < blocks)
            work.leaves *= 2;
        work.nodes.assign(2 * static_cast<size_t>(work.leaves), k_no_bounds);
        for (int32_t b = 0; b < blocks; ++b)
            work.nodes[static_cast<size_t>(work.leaves + b)] = BlockBounds(b);
        for (int32_t node = work.leaves - 1; node >= 1; --node)
            work.nodes[static_cast<size_t>(node)] = Merge(work.nodes[static_cast<size_t>(2 * node)],
                                                          work.nodes[static_cast<size_t>(2 * node + 1)]);
    }

    bool Sort(const TRunStop* stop)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            if (StopAskedAtStep(stop, i))
                return false;
            active = i + 1;
            Refresh(i / k_block);
            TPlacedPiece carried = pieces[i];
            int32_t from = i + 1;
            while (from < n)
            {
                const int32_t k = FindBefore(carried, from);
                if (k < 0)
                    break;
                std::swap(carried, pieces[k]);
                Refresh(k / k_block);
                from = k + 1;
            }
            pieces[i] = carried;
        }
        return true;
    }

  private:
    TBounds BlockBounds(int32_t block) const
    {
        TBounds bounds = k_no_bounds;
        const int32_t end = std::min(n, (block + 1) * k_block);
        for (int32_t k = std::max(block * k_block, active); k < end; ++k)
            bounds = Merge(bounds, BoundsOf(pieces[k]));
        return bounds;
    }

    void Refresh(int32_t block)
    {
        int32_t node = work.leaves + block;
        work.nodes[static_cast<size_t>(node)] = BlockBounds(block);
        for (node /= 2; node >= 1; node /= 2)
            work.nodes[static_cast<size_t>(node)] = Merge(work.nodes[static_cast<size_t>(2 * node)],
                                                          work.nodes[static_cast<size_t>(2 * node + 1)]);
    }

    // The first of pieces[first .. end) that comes before a, or -1.
    int32_t ScanBefore(const TPlacedPiece& a, int32_t first, int32_t end) const
    {
        for (int32_t k = first; k < end; ++k)
            if (PieceRowOrder(a, pieces[k]) == 1)
                return k;
        return -1;
    }

    // The first block from first_block on, within the node's blocks [low,
    // high), holding a piece that comes before a: that piece, or -1.
    int32_t SearchTree(const TPlacedPiece& a, int32_t node, int32_t low, int32_t high,
                       int32_t first_block) const
    {
        if (high <= first_block || low * k_block >= n ||
            !SomeMayComeBefore(a, work.nodes[static_cast<size_t>(node)]))
            return -1;
        if (high - low == 1)
            return ScanBefore(a, low * k_block, std::min(n, high * k_block));
        const int32_t middle = (low + high) / 2;
        const int32_t found = SearchTree(a, 2 * node, low, middle, first_block);
        return found >= 0 ? found : SearchTree(a, 2 * node + 1, middle, high, first_block);
    }

    // The first piece from position from on that comes before a, or -1.
    int32_t FindBefore(const TPlacedPiece& a, int32_t from) const
    {
        const int32_t block = from / k_block;
        const int32_t found = ScanBefore(a, from, std::min(n, (block + 1) * k_block));
        return found >= 0 ? found : SearchTree(a, 1, 0, work.leaves, block + 1);
    }

    TPlacedPiece* pieces;
    int32_t n;
    TRowSortWork& work;
    int32_t active = 0;
};

} // namespace

bool SortPiecesIntoRows(TSheetLayout& layout, TRowSortWork& work, const TRunStop* stop)
{
    if (layout.num_pieces < 2)
        return true;
    TRowSorter sorter(layout, work);
    return sorter.Sort(stop);
}

void SortPiecesIntoRows(TSheetLayout& layout)
{
    TRowSortWork work;
    SortPiecesIntoRows(layout, work);
}
