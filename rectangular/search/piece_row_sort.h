#ifndef ZARN_RECTANGULAR_PIECE_ROW_SORT_H
#define ZARN_RECTANGULAR_PIECE_ROW_SORT_H

#include <cstdint>
#include <vector>

#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"

// The work arrays of SortPiecesIntoRows: a tree over the piece list whose
// nodes bound the pieces below them. A search keeps one from layout to
// layout; what it holds between two sorts means nothing. Not copyable.
struct TRowSortWork
{
    // What the pieces of a stretch of the list reach, for ruling out that
    // any of them comes before a given piece by PieceRowOrder: the smallest
    // x1 and y1, and the smallest and largest of the doubled centre minus
    // and plus the extent along each axis.
    struct TBounds
    {
        int32_t min_x1, min_y1;
        int64_t low_x, high_x, low_y, high_y;
    };
    std::vector<TBounds> nodes; // heap order, node 1 the whole list
    int32_t leaves = 0;         // leaf blocks of the tree, a power of two

    TRowSortWork() = default;
    TRowSortWork(const TRowSortWork&) = delete;
    TRowSortWork& operator=(const TRowSortWork&) = delete;
};

// Sorts the layout's pieces by exchange with PieceRowOrder: for i < j, pieces
// i and j change places when PieceRowOrder (i, j) is 1, i rising, j rising
// for each i. The order is not a strict one (pieces apart on both axes keep
// their places whatever their order), so the result is that exchange's, kept
// on purpose: the compaction re-seats the pieces in this order. The tree
// skips the stretches of the list where no exchange can come. False when the
// run's stop (stop may be null) ended it: the pieces are then in some order
// between the two.
bool SortPiecesIntoRows(TSheetLayout& layout, TRowSortWork& work, const TRunStop* stop = nullptr);
// The same with work arrays of its own, for a single sort.
void SortPiecesIntoRows(TSheetLayout& layout);

#endif
