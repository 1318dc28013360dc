#include "rectangular/search/piece_clearance_index.h"

#include <algorithm>
#include <cmath>

namespace
{

int64_t Magnitude(int64_t value)
{
    return value < 0 ? -value : value;
}

// Whether two pieces, given by doubled centres and extents along one axis,
// come closer than gap there. The clearance test of the compaction compares
// the centres' distance with half the extents plus gap in halves, with a
// tolerance of 0.01: every value there is a multiple of one half, so "more
// than 0.01 below" is "below", and doubled it is this whole-number test.
bool Closer(int64_t centre_a, int64_t extent_a, int64_t centre_b, int64_t extent_b, int64_t gap)
{
    return Magnitude(centre_a - centre_b) < extent_a + extent_b + 2 * gap;
}

// Cells a grid of side `side` needs along a doubled span.
int64_t CellsAlong(int64_t span, int64_t side)
{
    return span / side + 1;
}

} // namespace

bool TPieceClearanceIndex::CellRange(int64_t low, int64_t high, int64_t origin, int64_t cells, int32_t& first,
                                     int32_t& last) const
{
    low = std::max(low, origin);
    high = std::min(high, origin + cells * cell - 1);
    if (low > high)
        return false;
    first = static_cast<int32_t>((low - origin) / cell);
    last = static_cast<int32_t>((high - origin) / cell);
    return true;
}

void TPieceClearanceIndex::EntryCells(const TEntry& entry, int32_t& c1, int32_t& c2, int32_t& r1,
                                      int32_t& r2) const
{
    // Every entry lies within the grid: the ranges are never empty.
    CellRange(entry.centre_x - Magnitude(entry.length), entry.centre_x + Magnitude(entry.length), origin_x,
              columns, c1, c2);
    CellRange(entry.centre_y - Magnitude(entry.width), entry.centre_y + Magnitude(entry.width), origin_y,
              rows, r1, r2);
}

void TPieceClearanceIndex::Build(const TSheetLayout& layout)
{
    const int32_t n = layout.num_pieces > 0 ? layout.num_pieces : 0;
    entries.resize(static_cast<size_t>(n));
    columns = 0;
    rows = 0;
    cell_start.assign(1, 0);
    cell_pieces.clear();
    if (n == 0)
        return;

    int64_t max_x = INT64_MIN;
    int64_t max_y = INT64_MIN;
    origin_x = INT64_MAX;
    origin_y = INT64_MAX;
    std::vector<int64_t> extents(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        const TPlacedPiece& piece = layout.pieces[i];
        TEntry& entry = entries[static_cast<size_t>(i)];
        entry.centre_x = static_cast<int64_t>(piece.x1) + piece.x2;
        entry.centre_y = static_cast<int64_t>(piece.y1) + piece.y2;
        entry.length = piece.length;
        entry.width = piece.width;
        const int64_t reach_x = Magnitude(entry.length);
        const int64_t reach_y = Magnitude(entry.width);
        origin_x = std::min(origin_x, entry.centre_x - reach_x);
        origin_y = std::min(origin_y, entry.centre_y - reach_y);
        max_x = std::max(max_x, entry.centre_x + reach_x);
        max_y = std::max(max_y, entry.centre_y + reach_y);
        extents[static_cast<size_t>(i)] = 2 * std::max(reach_x, reach_y);
    }
    const int64_t span_x = max_x - origin_x;
    const int64_t span_y = max_y - origin_y;

    // Cells of about a common piece's size, so that a place tried meets a few
    // cells of a few pieces each; but never more than about 12 cells a piece,
    // whatever the sizes (a few large pieces among many small ones).
    const size_t middle = extents.size() / 2;
    std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(middle), extents.end());
    const int64_t budget = 4 * static_cast<int64_t>(n);
    cell = std::max<int64_t>(extents[middle], 1);
    cell = std::max(cell, static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(span_x) *
                                                                   static_cast<double>(span_y) / budget))));
    cell = std::max(cell, std::max(span_x, span_y) / budget + 1);

    // Pieces that lie on each other (never in a layout a search made) could
    // file a piece in most cells: the cells grow until the pieces file at
    // most 64 entries each on average.
    std::vector<int32_t>& counts = cell_start;
    while (true)
    {
        columns = CellsAlong(span_x, cell);
        rows = CellsAlong(span_y, cell);
        int64_t filed = 0;
        for (const TEntry& entry : entries)
        {
            int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
            EntryCells(entry, c1, c2, r1, r2);
            filed += static_cast<int64_t>(c2 - c1 + 1) * (r2 - r1 + 1);
        }
        if (filed <= 64 * static_cast<int64_t>(n) + 1024)
            break;
        cell *= 2;
    }

    // Counting, then filling in list order, so each cell's list rises.
    counts.assign(static_cast<size_t>(columns * rows) + 1, 0);
    for (const TEntry& entry : entries)
    {
        int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
        EntryCells(entry, c1, c2, r1, r2);
        for (int32_t r = r1; r <= r2; ++r)
            for (int32_t c = c1; c <= c2; ++c)
                ++counts[static_cast<size_t>(r * columns + c) + 1];
    }
    for (size_t k = 1; k < counts.size(); ++k)
        counts[k] += counts[k - 1];
    cell_pieces.resize(static_cast<size_t>(counts.back()));
    std::vector<int32_t> fill(counts.begin(), counts.end() - 1);
    for (int32_t i = 0; i < n; ++i)
    {
        const TEntry& entry = entries[static_cast<size_t>(i)];
        int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
        EntryCells(entry, c1, c2, r1, r2);
        for (int32_t r = r1; r <= r2; ++r)
            for (int32_t c = c1; c <= c2; ++c)
                cell_pieces[static_cast<size_t>(fill[static_cast<size_t>(r * columns + c)]++)] = i;
    }
}

bool TPieceClearanceIndex::ClearOfLaterPieces(int32_t i, int32_t x, int32_t y, int32_t gap) const
{
    const TEntry& piece = entries[static_cast<size_t>(i)];
    const int64_t centre_x = 2 * static_cast<int64_t>(x) + piece.length;
    const int64_t centre_y = 2 * static_cast<int64_t>(y) + piece.width;
    // A piece that comes closer than gap has its own cells within this reach
    // of the centre tried.
    const int64_t reach_x = Magnitude(piece.length + 2 * static_cast<int64_t>(gap));
    const int64_t reach_y = Magnitude(piece.width + 2 * static_cast<int64_t>(gap));
    int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    if (!CellRange(centre_x - reach_x, centre_x + reach_x, origin_x, columns, c1, c2) ||
        !CellRange(centre_y - reach_y, centre_y + reach_y, origin_y, rows, r1, r2))
        return true;
    for (int32_t r = r1; r <= r2; ++r)
    {
        for (int32_t c = c1; c <= c2; ++c)
        {
            const size_t k = static_cast<size_t>(r * columns + c);
            const auto begin = cell_pieces.begin() + cell_start[k];
            const auto end = cell_pieces.begin() + cell_start[k + 1];
            // Only the pieces after i count.
            for (auto it = std::upper_bound(begin, end, i); it != end; ++it)
            {
                const TEntry& other = entries[static_cast<size_t>(*it)];
                if (Closer(centre_x, piece.length, other.centre_x, other.length, gap) &&
                    Closer(centre_y, piece.width, other.centre_y, other.width, gap))
                    return false;
            }
        }
    }
    return true;
}
