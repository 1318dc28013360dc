#include "nesting/raster/raster_grid.h"

#include <algorithm>
#include <vector>

namespace
{

// The sheet rows of a fit test, read once per test. Row t blocks every part
// that uses it when it lies outside the grid or has no interval; a negative t
// becomes a large unsigned index, so one compare tests both ends (the fit
// test runs millions of times per run and this test once per node and row).
struct TSheetRows
{
    const TIntervalList* rows;
    uint32_t count;

    explicit TSheetRows(const TRasterGrid& sheet)
        : rows(sheet.rows), count(sheet.num_rows > 0 ? static_cast<uint32_t>(sheet.num_rows) : 0u)
    {
    }
    // Row t, or null when it blocks.
    const TIntervalList* Open(int32_t t) const
    {
        const uint32_t u = static_cast<uint32_t>(t);
        return u < count && rows[u].head ? &rows[u] : nullptr;
    }
};

bool BlockRow(int32_t& skip_x, int32_t& skip_y)
{
    skip_x = 0;
    skip_y = 1;
    return true;
}

// Where the last look-up of one node or part row stopped in its sheet row:
// node is the first interval whose end lies right of the value looked up
// (null: none). Every interval before it ends at or left of that value, and
// within a scan row each look-up of the same node or part row asks for a
// larger value (the offsets tried only grow), so resuming here finds the same
// answer as walking from the row's head. The cursor counts only in the scan
// row whose epoch it carries.
struct TRowCursor
{
    const TIntervalNode* node;
    uint32_t epoch;
};

// Cursors of one scan row: one per part row (its first interval) and one per
// outline node. Valid while the sheet is not changed and the scan stays on one
// row, where every offset tried lies right of the one before. Reset for a new
// scan row only raises the epoch: clearing every cursor per row cost more than
// the fit tests on a filling sheet.
struct TScanCursors
{
    std::vector<TRowCursor> rows;
    std::vector<TRowCursor> nodes;
    uint32_t epoch = 0;

    void Reset(const TRasterGrid& part)
    {
        const TRowCursor unset = {nullptr, 0};
        const size_t row_count = part.num_rows > 0 ? size_t(part.num_rows) : 0;
        const size_t node_count = part.num_nodes > 0 ? size_t(part.num_nodes) : 0;
        if (rows.size() < row_count)
            rows.resize(row_count, unset);
        if (nodes.size() < node_count)
            nodes.resize(node_count, unset);
        if (++epoch == 0)
        {
            // Wrapped: stamps of 2^32 rows ago would read as current.
            std::fill(rows.begin(), rows.end(), unset);
            std::fill(nodes.begin(), nodes.end(), unset);
            epoch = 1;
        }
    }
};

// The fit tests of a scan row that walk from the sheet rows' heads before the
// cursors take over. The first test of a row without a start column lies left
// of the sheet's border column and only moves onto it; on a filling sheet most
// rows end at the next test, and keeping cursors for those two cost more than
// the walks they spare (the rows are short there).
constexpr int32_t k_plain_tests = 2;

// Scratch of the scans of this thread, kept between calls to spare the allocations.
TScanCursors& ThreadScanCursors()
{
    thread_local TScanCursors cursors;
    return cursors;
}

// The first interval of row whose end lies right of q. With kResume the walk
// starts where cursor (of the scan row's epoch) stopped and cursor is moved;
// without, it starts at the row's head and no cursor is touched.
template <bool kResume>
const TIntervalNode* FirstEndingAfter(const TIntervalList& row, int32_t q, TRowCursor* cursor, uint32_t epoch)
{
    const TIntervalNode* s = row.head;
    if (kResume && cursor->epoch == epoch)
        s = cursor->node;
    while (s && s->interval.end <= q)
        s = s->next;
    if (kResume)
        *cursor = TRowCursor{s, epoch};
    return s;
}

// CollidesAt with the part's nodes taken in the order of nodes (a permutation
// of part.nodes); with kResume every row walk resumes from cursors (not null).
// Inlined into the scan on purpose: as a call it cost a third more than the
// test itself on a filling sheet.
template <bool kResume>
[[gnu::always_inline]] inline bool Collides(const TRasterGrid& sheet, const TRasterGrid& part, int32_t dx,
                                            int32_t dy, int32_t& skip_x, int32_t& skip_y,
                                            TScanCursors* cursors, const TRasterNode* nodes)
{
    const uint32_t epoch = kResume ? cursors->epoch : 0;
    const TSheetRows sheet_rows(sheet);
    // Node pre-test: worth it when the nodes are fewer than the rows. The
    // verdict does not depend on the order in which the nodes are tried.
    if (part.num_rows > part.num_nodes && part.num_nodes > 0)
    {
        for (int32_t i = 0; i < part.num_nodes; i++)
        {
            const TRasterNode& node = nodes[i];
            const int32_t px = node.x + dx;
            const TIntervalList* row = sheet_rows.Open(node.row + dy);
            if (!row)
                return BlockRow(skip_x, skip_y);
            const TIntervalNode* s =
                FirstEndingAfter<kResume>(*row, px, kResume ? &cursors->nodes[i] : nullptr, epoch);
            if (s)
            {
                if (s->interval.start < px)
                {
                    skip_x = s->interval.end - node.x;
                    skip_y = 0;
                    return true;
                }
            }
            else if (row->tail->interval.start < px)
            {
                // Right of the sheet; a node exactly on a one-unit border interval is free.
                return BlockRow(skip_x, skip_y);
            }
        }
    }

    for (int32_t r = 0; r < part.num_rows; r++)
    {
        const TIntervalNode* p = part.rows[r].head;
        if (!p)
            continue;
        const TIntervalList* row = sheet_rows.Open(r + dy);
        if (!row)
            return BlockRow(skip_x, skip_y);
        // The first interval resumes from the row's cursor; the later ones
        // from where the one before stopped.
        const TIntervalNode* cursor =
            kResume ? FirstEndingAfter<true>(*row, p->interval.start + dx, &cursors->rows[r], epoch)
                    : row->head;
        for (; p; p = p->next)
        {
            const int32_t p0 = p->interval.start + dx;
            const int32_t p1 = p->interval.end + dx;
            while (cursor && cursor->interval.end <= p0)
                cursor = cursor->next;
            if (!cursor)
                return BlockRow(skip_x, skip_y);
            if (cursor->interval.start < p1)
            {
                skip_x = cursor->interval.end - p->interval.start;
                skip_y = 0;
                return true;
            }
        }
    }
    return false;
}

// The part's nodes in the order in which the scan's pre-test tries them: from
// the lowest part row up, each row from left to right (the grid's own order
// follows the outline). Any order gives the same verdict, and every skip only
// passes offsets at which its node collides, so the scan finds the same first
// fit; but on a sheet filled from the bottom left the lowest nodes meet the
// filled rows first, and the leftmost of them is pushed furthest right, so
// fewer nodes and fit tests end each scan row (a fifth fewer instructions in
// the scans of irr-hand1 at level 100). A thread's copy, valid until its
// next call; the grid's nodes when the pre-test is not taken.
const TRasterNode* NodesBottomUp(const TRasterGrid& part)
{
    if (!(part.num_rows > part.num_nodes && part.num_nodes > 0))
        return part.nodes;
    thread_local std::vector<TRasterNode> nodes;
    nodes.assign(part.nodes, part.nodes + part.num_nodes);
    std::sort(nodes.begin(), nodes.end(),
              [](const TRasterNode& a, const TRasterNode& b)
              { return a.row < b.row || (a.row == b.row && a.x < b.x); });
    return nodes.data();
}

// What one fit test of a scan row tells the scan.
enum class TScanStep
{
    fits,     // the part fits at x
    row_ends, // nothing more fits in this row
    moves,    // x moved on to the next offset worth trying
};

// One fit test at (x, y); x moves on to the next offset worth trying when the
// part collides there but something may still fit further right in the row.
template <bool kResume>
[[gnu::always_inline]] inline TScanStep TryOffset(const TRasterGrid& sheet, const TRasterGrid& part,
                                                  int32_t& x, int32_t y, TScanCursors* cursors,
                                                  const TRasterNode* nodes)
{
    int32_t skip_x = 0;
    int32_t skip_y = 0;
    if (!Collides<kResume>(sheet, part, x, y, skip_x, skip_y, cursors, nodes))
        return TScanStep::fits;
    if (skip_y >= 1)
        return TScanStep::row_ends;
    x = skip_x;
    return TScanStep::moves;
}

// The fit tests of scan row y from x up to x_limit; true with x the first
// offset that fits. The first k_plain_tests tests are written out ahead of the
// loop with cursors: most rows of a filling sheet end within them, and
// counting the tests in one loop cost the plain tests about 5 % more
// instructions on a job of short rows (irr-hand1) than they cost alone.
[[gnu::always_inline]] inline bool ScanRow(const TRasterGrid& sheet, const TRasterGrid& part, int32_t& x,
                                           int32_t y, int32_t x_limit, const TRasterNode* nodes)
{
    static_assert(k_plain_tests == 2, "the plain tests are written out below");
    if (x > x_limit)
        return false;
    TScanStep step = TryOffset<false>(sheet, part, x, y, nullptr, nodes);
    if (step != TScanStep::moves)
        return step == TScanStep::fits;
    if (x > x_limit)
        return false;
    step = TryOffset<false>(sheet, part, x, y, nullptr, nodes);
    if (step != TScanStep::moves)
        return step == TScanStep::fits;
    if (x > x_limit)
        return false;
    TScanCursors& cursors = ThreadScanCursors();
    cursors.Reset(part);
    do
    {
        step = TryOffset<true>(sheet, part, x, y, &cursors, nodes);
        if (step != TScanStep::moves)
            return step == TScanStep::fits;
    } while (x <= x_limit);
    return false;
}

} // namespace

bool TRasterGrid::CollidesAt(const TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy,
                             int32_t& skip_x, int32_t& skip_y)
{
    return Collides<false>(sheet, part, dx, dy, skip_x, skip_y, nullptr, part.nodes);
}

bool TRasterGrid::Scan(const TRasterGrid& sheet, const TRasterGrid& part, int32_t x_limit, int32_t y_limit,
                       int32_t& x_out, int32_t& y_out)
{
    int32_t y = part.LowerBoundY >= 0 ? part.LowerBoundY : 0;
    if (y > y_limit)
        return false;
    const TRasterNode* nodes = NodesBottomUp(part);
    for (;;)
    {
        int32_t x = (part.LowerBoundY == -1 || y == part.LowerBoundY) ? part.LowerBoundX : 0;
        if (ScanRow(sheet, part, x, y, x_limit, nodes))
        {
            x_out = x;
            y_out = y;
            return true;
        }
        if (y >= y_limit)
            return false;
        y++;
    }
}

bool TRasterGrid::FindLowestPosition(const TRasterGrid& sheet, TRasterGrid& part, int32_t& x, int32_t& y,
                                     int32_t& row_limit)
{
    int32_t fx = 0;
    int32_t fy = 0;
    if (!Scan(sheet, part, sheet.L - part.L, row_limit, fx, fy))
        return false;
    x = fx;
    y = fy;
    part.LowerBoundX = fx;
    part.LowerBoundY = fy;
    row_limit = fy;
    return true;
}

bool TRasterGrid::FindPositionWithin(const TRasterGrid& sheet, const TRasterGrid& part, int32_t x_limit,
                                     int32_t y_limit, int32_t& x, int32_t& y)
{
    return Scan(sheet, part, x_limit, y_limit, x, y);
}

void TRasterGrid::StampAt(TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy)
{
    for (int32_t r = 0; r < part.num_rows; r++)
    {
        const int32_t t = r + dy;
        if (t < 0)
            continue;
        if (t >= sheet.num_rows)
            break;
        sheet.rows[t].UnionShifted(part.rows[r], dx);
    }
}

int32_t TRasterGrid::PairDistance(const TRasterGrid& a, const TRasterGrid& b, int32_t dy)
{
    const int32_t n = a.num_rows - dy < b.num_rows ? a.num_rows - dy : b.num_rows;
    int32_t distance = 0;
    for (int32_t r = 0; r < n; r++)
    {
        if (r + dy < 0)
            continue;
        const TIntervalNode* a_last = a.rows[r + dy].tail;
        const TIntervalNode* b_first = b.rows[r].head;
        if (a_last && b_first && a_last->interval.end - b_first->interval.start > distance)
            distance = a_last->interval.end - b_first->interval.start;
    }
    return distance;
}

void TRasterGrid::BuildPair(TRasterGrid& out, const TRasterGrid& a, const TRasterGrid& b, int32_t dx,
                            int32_t dy)
{
    if (&out == &a || &out == &b)
    {
        TRasterGrid pair;
        BuildPair(pair, a, b, dx, dy);
        out.PrepareRows(pair.num_rows);
        for (int32_t r = 0; r < out.num_rows; r++)
            out.rows[r] = pair.rows[r];
        return;
    }
    const int32_t n = a.num_rows > b.num_rows + dy ? a.num_rows : b.num_rows + dy;
    out.PrepareRows(n);
    for (int32_t r = 0; r < a.num_rows && r < out.num_rows; r++)
        out.rows[r] = a.rows[r];
    for (int32_t r = 0; r < b.num_rows; r++)
    {
        const int32_t t = r + dy;
        if (t < 0 || t >= out.num_rows)
            continue;
        out.rows[t].AppendShifted(b.rows[r], dx);
    }
}
