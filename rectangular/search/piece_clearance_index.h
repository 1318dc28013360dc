#ifndef ZARN_RECTANGULAR_PIECE_CLEARANCE_INDEX_H
#define ZARN_RECTANGULAR_PIECE_CLEARANCE_INDEX_H

#include <cstdint>
#include <vector>

#include "rectangular/model/sheet_layout.h"

// The pieces of one layout in a grid of square cells, so that the clearance
// test of the compaction (PieceClearOfLaterPieces) looks only at the pieces
// near the place tried instead of at every later piece. Engine units. The
// index keeps no pointer to the layout: Build copies what it needs, and a
// change of the layout's pieces afterwards is not seen. Reusable: Build again
// for another layout keeps the arrays' room. Not copyable.
class TPieceClearanceIndex
{
  public:
    TPieceClearanceIndex() = default;
    TPieceClearanceIndex(const TPieceClearanceIndex&) = delete;
    TPieceClearanceIndex& operator=(const TPieceClearanceIndex&) = delete;

    // Files every piece of layout.
    void Build(const TSheetLayout& layout);
    // The answer of PieceClearOfLaterPieces (layout, i, x, y, gap) for the
    // layout of the last Build: piece i with its lower corner at (x, y) keeps
    // gap from every piece after it in the list. i must be a piece of it.
    bool ClearOfLaterPieces(int32_t i, int32_t x, int32_t y, int32_t gap) const;

  private:
    // One piece as the test reads it, in doubled units so that centres are
    // whole: the sums x1 + x2 and y1 + y2 and the extents the test adds.
    struct TEntry
    {
        int64_t centre_x, centre_y;
        int64_t length, width;
    };

    // The cells, along one axis, that the doubled interval [low, high] meets:
    // [first, last]; false when it misses the grid.
    bool CellRange(int64_t low, int64_t high, int64_t origin, int64_t cells, int32_t& first,
                   int32_t& last) const;
    // The cells an entry is filed in, of the grid as it stands: columns
    // [c1, c2], rows [r1, r2].
    void EntryCells(const TEntry& entry, int32_t& c1, int32_t& c2, int32_t& r1, int32_t& r2) const;

    std::vector<TEntry> entries; // per piece, by list position
    int64_t origin_x = 0, origin_y = 0;
    int64_t cell = 1; // side of a cell, doubled units
    int64_t columns = 0, rows = 0;
    // The pieces of each cell (row-major), rising in list position:
    // cell_pieces[cell_start[k]] .. cell_pieces[cell_start[k + 1] - 1].
    std::vector<int32_t> cell_start;
    std::vector<int32_t> cell_pieces;
};

#endif
