#include "nesting/raster_grid.h"

#include <vector>

namespace
{

// A sheet row at index t, or null when the row is outside the sheet grid.
const TIntervalList* SheetRow(const TRasterGrid& sheet, int32_t t)
{
    if (t < 0 || t >= sheet.num_rows)
        return nullptr;
    return &sheet.rows[t];
}

bool BlockRow(int32_t& skip_x, int32_t& skip_y)
{
    skip_x = 0;
    skip_y = 1;
    return true;
}

// Where the last look-up in one sheet row stopped: node is the first interval
// whose end lies right of query (null: none). Every interval before it ends
// at or left of query, so a later look-up at query or right of it finds the
// same answer resuming here as walking from the row's head.
struct TRowCursor
{
    const TIntervalNode* node;
    int32_t query;
    bool set;
};

// Cursors of one scan row: one per part row (its first interval) and one per
// outline node. Valid while the sheet is not changed and the scan stays on one
// row, where every offset tried lies right of the one before.
struct TScanCursors
{
    std::vector<TRowCursor> rows;
    std::vector<TRowCursor> nodes;

    void Reset(const TRasterGrid& part)
    {
        const TRowCursor unset = {nullptr, 0, false};
        rows.assign(part.num_rows > 0 ? part.num_rows : 0, unset);
        nodes.assign(part.num_nodes > 0 ? part.num_nodes : 0, unset);
    }
};

// The first interval of row whose end lies right of q.
const TIntervalNode* FirstEndingAfter(const TIntervalList& row, int32_t q, TRowCursor* cursor)
{
    const TIntervalNode* s = row.head;
    if (cursor && cursor->set && cursor->query <= q)
        s = cursor->node;
    while (s && s->interval.end <= q)
        s = s->next;
    if (cursor)
        *cursor = TRowCursor{s, q, true};
    return s;
}

// CollidesAt, resuming every row walk from cursors when given.
bool Collides(const TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy, int32_t& skip_x,
              int32_t& skip_y, TScanCursors* cursors)
{
    // Node pre-test: worth it when the nodes are fewer than the rows.
    if (part.num_rows > part.num_nodes && part.num_nodes > 0)
    {
        for (int32_t i = 0; i < part.num_nodes; i++)
        {
            const TRasterNode& node = part.nodes[i];
            const int32_t px = node.x + dx;
            const TIntervalList* row = SheetRow(sheet, node.row + dy);
            if (!row || !row->head)
                return BlockRow(skip_x, skip_y);
            const TIntervalNode* s = FirstEndingAfter(*row, px, cursors ? &cursors->nodes[i] : nullptr);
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
        const TIntervalList* row = SheetRow(sheet, r + dy);
        if (!row || !row->head)
            return BlockRow(skip_x, skip_y);
        // The first interval resumes from the row's cursor; the later ones
        // from where the one before stopped.
        const TIntervalNode* cursor =
            FirstEndingAfter(*row, p->interval.start + dx, cursors ? &cursors->rows[r] : nullptr);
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

} // namespace

bool TRasterGrid::CollidesAt(const TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy,
                             int32_t& skip_x, int32_t& skip_y)
{
    return Collides(sheet, part, dx, dy, skip_x, skip_y, nullptr);
}

bool TRasterGrid::Scan(const TRasterGrid& sheet, const TRasterGrid& part, int32_t x_limit, int32_t y_limit,
                       int32_t& x_out, int32_t& y_out)
{
    int32_t y = part.LowerBoundY >= 0 ? part.LowerBoundY : 0;
    if (y > y_limit)
        return false;
    // Scratch of the scans of this thread, kept between calls to spare the allocations.
    thread_local TScanCursors cursors;
    for (;;)
    {
        int32_t x = (part.LowerBoundY == -1 || y == part.LowerBoundY) ? part.LowerBoundX : 0;
        cursors.Reset(part);
        while (x <= x_limit)
        {
            int32_t skip_x = 0;
            int32_t skip_y = 0;
            if (!Collides(sheet, part, x, y, skip_x, skip_y, &cursors))
            {
                x_out = x;
                y_out = y;
                return true;
            }
            if (skip_y >= 1)
                break;
            x = skip_x;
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
