/*
 * Manages the storage of a raster grid: its rows of intervals and its corner nodes, and how they
 * are copied, resized, mirrored and dumped. Copying and mirroring follow one path: PrepareRows
 * empties or replaces the row array, the intervals are rebuilt from the source with nodes of this
 * grid's own pool, then CopyNodes and CopyHeader bring over the rest. Because the target is
 * emptied first, a source that is the target itself needs separate handling.
 */
#include "nesting/raster/raster_grid.h"

TRasterGrid::TRasterGrid()
    : rows(nullptr), num_rows(0), nodes(nullptr), num_nodes(0), L(0), W(0), LowerBoundX(-1), LowerBoundY(-1),
      step(1.0), scale(1.0), right_extent(0.0)
{
}

// Delegating first gives the assignment null arrays and zero counts, which it compares and frees.
TRasterGrid::TRasterGrid(const TRasterGrid& other) : TRasterGrid()
{
    *this = other;
}

TRasterGrid& TRasterGrid::operator=(const TRasterGrid& other)
{
    // PrepareRows would empty the very rows about to be read.
    if (this == &other)
        return *this;
    PrepareRows(other.num_rows);
    for (int32_t r = 0; r < num_rows; r++)
    {
        for (const TIntervalNode* n = other.rows[r].head; n; n = n->next)
            rows[r].AppendCopy(n->interval);
    }
    CopyNodes(other);
    CopyHeader(other);
    // CopyHeader leaves this field alone, so it is copied here.
    right_extent = other.right_extent;
    return *this;
}

TRasterGrid::~TRasterGrid()
{
    // The rows must give their nodes back while the pool, a member destroyed after this body,
    // still exists.
    Clear();
}

void TRasterGrid::Reset()
{
    Clear();
    L = 0;
    W = 0;
    LowerBoundX = -1;
    LowerBoundY = -1;
    step = 1.0;
    scale = 1.0;
    right_extent = 0.0;
}

void TRasterGrid::FreeRows()
{
    delete[] rows; // each list returns its nodes to the pool
    rows = nullptr;
    num_rows = 0;
}

void TRasterGrid::Clear()
{
    FreeRows();
    delete[] nodes;
    nodes = nullptr;
    num_nodes = 0;
    step = 1.0;
}

TIntervalList* TRasterGrid::NewRows(int32_t n)
{
    TIntervalList* out = new TIntervalList[n];
    // The pool has to be set before a list receives its first node, since nodes go back to where
    // the list's pool points.
    for (int32_t i = 0; i < n; i++)
        out[i].pool = &pool;
    return out;
}

void TRasterGrid::PrepareRows(int32_t n)
{
    if (rows && n == num_rows)
    {
        for (int32_t r = 0; r < num_rows; r++)
            rows[r].Destroy();
        return;
    }
    FreeRows();
    if (n > 0)
    {
        rows = NewRows(n);
        num_rows = n;
    }
}

void TRasterGrid::ResizeRows(int32_t n)
{
    if (n < 1)
    {
        FreeRows();
        return;
    }
    TIntervalList* resized = NewRows(n);
    // Both arrays draw on the same pool, and the old rows must live until their intervals are
    // copied. Growing from 3 to 5 rows leaves rows 3 and 4 empty.
    for (int32_t r = 0; r < n && r < num_rows; r++)
        resized[r] = rows[r];
    FreeRows();
    rows = resized;
    num_rows = n;
}

void TRasterGrid::CopyHeader(const TRasterGrid& source)
{
    L = source.L;
    W = source.W;
    step = source.step;
    scale = source.scale;
    // A hint tells Scan where to start; one found for the source's shape could skip free offsets
    // of a mirrored one.
    LowerBoundX = -1;
    LowerBoundY = -1;
}

void TRasterGrid::CopyNodes(const TRasterGrid& source)
{
    if (num_nodes != source.num_nodes)
    {
        delete[] nodes;
        nodes = source.num_nodes > 0 ? new TRasterNode[source.num_nodes] : nullptr;
        num_nodes = source.num_nodes > 0 ? source.num_nodes : 0;
    }
    for (int32_t i = 0; i < num_nodes; i++)
        nodes[i] = source.nodes[i];
}

void TRasterGrid::UpdateRightExtent()
{
    right_extent = 0.0;
    for (int32_t r = 0; r < num_rows; r++)
    {
        // In an ordered row of separate intervals the tail has the largest end, so one look per
        // row is enough.
        const TIntervalNode* last = rows[r].tail;
        if (last && last->interval.end > right_extent)
            right_extent = last->interval.end;
    }
}

void TRasterGrid::MirrorX(const TRasterGrid& source)
{
    if (this == &source)
    {
        TRasterGrid copy(source);
        MirrorX(copy);
        return;
    }
    PrepareRows(source.num_rows);
    for (int32_t r = 0; r < num_rows; r++)
    {
        // Walking the source in order and inserting at the head keeps the row ordered.
        for (const TIntervalNode* n = source.rows[r].head; n; n = n->next)
        {
            TIntervalNode* node = rows[r].NewNode();
            // The ends swap roles: with L = 100, (10 30) becomes (70 90), and a following (50 60)
            // becomes (40 50), inserted ahead of it.
            node->interval.start = source.L - n->interval.end;
            node->interval.end = source.L - n->interval.start;
            rows[r].InsertNodeAt(0, node);
        }
    }
    CopyNodes(source);
    for (int32_t i = 0; i < num_nodes; i++)
        nodes[i].x = source.L - nodes[i].x;
    CopyHeader(source);
}

void TRasterGrid::MirrorY(const TRasterGrid& source)
{
    if (this == &source)
    {
        TRasterGrid copy(source);
        MirrorY(copy);
        return;
    }
    PrepareRows(source.num_rows);
    for (int32_t r = 0; r < num_rows; r++)
    {
        // Only the row order flips; x stays as it is, so appending keeps each row ordered. With 5
        // rows, row 0 takes source row 4.
        for (const TIntervalNode* n = source.rows[num_rows - 1 - r].head; n; n = n->next)
            rows[r].AppendCopy(n->interval);
    }
    CopyNodes(source);
    for (int32_t i = 0; i < num_nodes; i++)
        nodes[i].row = source.num_rows - 1 - nodes[i].row;
    CopyHeader(source);
}

void TRasterGrid::Dump(FILE* file) const
{
    std::fprintf(file, "num rows = %d: ", num_rows);
    for (int32_t r = 0; r < num_rows; r++)
    {
        std::fprintf(file, "%d: ", r);
        for (const TIntervalNode* n = rows[r].head; n; n = n->next)
            std::fprintf(file, "(%d %d)", n->interval.start, n->interval.end);
        std::fprintf(file, "\n");
    }
    std::fprintf(file, "polygon nodes = %d=\n", num_nodes);
    for (int32_t i = 0; i < num_nodes; i++)
        std::fprintf(file, "%d %d %d\n", i, nodes[i].row, nodes[i].x);
    std::fprintf(file, "L = %d\nW = %d\n", L, W);
    std::fprintf(file, "LowerBoundX = %d\nLowerBoundY = %d\n", LowerBoundX, LowerBoundY);
    std::fprintf(file, "step = %lf\nscale = %lf\n", step, scale);
}

void TRasterGrid::DumpToFile(const char* path) const
{
    FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    Dump(file);
    std::fclose(file);
}
