/*
 * Builds small grids by hand and checks what TRasterGrid does with them after rasterising:
 * copying, mirroring, resizing, clearing and dumping. Rows and nodes are set directly, so the
 * expected results follow from simple arithmetic on L and num_rows. Several tests also fix which
 * fields an operation carries over, resets or leaves to the caller, notably the LowerBoundX and
 * LowerBoundY hints, right_extent and scale.
 */
#include "grid_builders.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

// Captures the dump in memory. open_memstream brings buffer and size up to date on a flush or
// close, so the stream is closed before the text is read; the buffer then belongs to the caller
// and is released with free.
std::string DumpText(const TRasterGrid& grid)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    grid.Dump(stream);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(RasterGrid, NewGridIsEmpty)
{
    TRasterGrid grid;
    EXPECT_EQ(grid.num_rows, 0);
    EXPECT_EQ(grid.num_nodes, 0);
    EXPECT_EQ(grid.LowerBoundX, -1);
    EXPECT_EQ(grid.LowerBoundY, -1);
    EXPECT_EQ(grid.step, 1.0);
    EXPECT_EQ(grid.scale, 1.0);
    EXPECT_EQ(grid.right_extent, 0.0);
    EXPECT_EQ(DumpText(grid),
              "num rows = 0: polygon nodes = 0=\nL = 0\nW = 0\nLowerBoundX = -1\nLowerBoundY = -1\n"
              "step = 1.000000\nscale = 1.000000\n");
}

TEST(RasterGrid, CopiesAreDeepAndResetTheHints)
{
    TRasterGrid source;
    SetRows(source, 12, {{{0, 3}, {6, 12}}, {{2, 9}}});
    SetNodes(source, {{0, 0}, {1, 9}});
    source.LowerBoundX = 4;
    source.LowerBoundY = 1;
    source.step = 0.5;
    source.scale = 3.0;
    source.right_extent = 12.0;

    TRasterGrid copy(source);
    // The source is changed after the copy, in a list node and in the node array, so a copy
    // sharing either of them would show -1 or 99 below.
    source.rows[0].head->interval.start = -1;
    source.nodes[0].x = 99;
    EXPECT_EQ(AllRows(copy), (std::vector<Runs>{{{0, 3}, {6, 12}}, {{2, 9}}}));
    EXPECT_EQ(copy.nodes[0].x, 0);
    EXPECT_EQ(copy.LowerBoundX, -1);
    EXPECT_EQ(copy.LowerBoundY, -1);
    EXPECT_EQ(copy.step, 0.5);
    EXPECT_EQ(copy.scale, 3.0);
    EXPECT_EQ(copy.right_extent, 12.0);
    EXPECT_EQ(copy.L, 12);

    // Assignment over a grid of the same shape reuses its arrays and empties its rows first.
    TRasterGrid target;
    SetRows(target, 5, {{{1, 1}, {3, 3}}, {{4, 5}}});
    SetNodes(target, {{0, 1}, {1, 1}});
    const TIntervalList* row_array = target.rows;
    const TRasterNode* node_array = target.nodes;
    target = copy;
    EXPECT_EQ(target.rows, row_array);
    EXPECT_EQ(target.nodes, node_array);
    EXPECT_EQ(AllRows(target), AllRows(copy));

    // Assignment empties the target's rows before filling them, so without special care for the
    // same object the source would be lost here.
    target = target;
    EXPECT_EQ(AllRows(target), AllRows(copy)) << "self-assignment keeps the grid";
}

TEST(RasterGrid, MirrorXKeepsRowsOrdered)
{
    TRasterGrid source;
    SetRows(source, 10, {{{0, 2}, {5, 6}, {9, 10}}, {}});
    SetNodes(source, {{0, 0}, {1, 7}});
    source.right_extent = 10.0;
    TRasterGrid mirrored;
    mirrored.right_extent = 3.0;
    mirrored.MirrorX(source);
    // Each x becomes L - x and the ends swap: with L = 10, (0, 2) turns into (8, 10) and (9, 10)
    // into (0, 1). The list must therefore be built in reverse to keep its intervals rising.
    EXPECT_EQ(AllRows(mirrored), (std::vector<Runs>{{{0, 1}, {4, 5}, {8, 10}}, {}}));
    EXPECT_EQ(mirrored.nodes[0].x, 10);
    EXPECT_EQ(mirrored.nodes[1].x, 3);
    EXPECT_EQ(mirrored.right_extent, 3.0) << "left for the caller";

    TRasterGrid twice;
    twice.MirrorX(mirrored);
    EXPECT_EQ(AllRows(twice), AllRows(source)) << "mirroring twice restores the rows";
    // Source and target are one grid here, so an interval must not be overwritten before it has
    // been read.
    twice.MirrorX(twice);
    EXPECT_EQ(AllRows(twice), AllRows(mirrored)) << "mirroring in place";
}

TEST(RasterGrid, MirrorYReversesRows)
{
    TRasterGrid source;
    SetRows(source, 10, {{{0, 10}}, {{0, 6}}, {{0, 2}}});
    SetNodes(source, {{0, 0}, {2, 2}});
    source.LowerBoundY = 1;
    TRasterGrid mirrored;
    mirrored.MirrorY(source);
    EXPECT_EQ(AllRows(mirrored), (std::vector<Runs>{{{0, 2}}, {{0, 6}}, {{0, 10}}}));
    // Row r moves to num_rows - 1 - r for nodes as well as for intervals: of 3 rows, 0 becomes 2
    // and 2 becomes 0.
    EXPECT_EQ(mirrored.nodes[0].row, 2);
    EXPECT_EQ(mirrored.nodes[1].row, 0);
    EXPECT_EQ(mirrored.LowerBoundY, -1);
    EXPECT_EQ(mirrored.L, 10);
}

TEST(RasterGrid, ResizeRowsKeepsLowerRows)
{
    TRasterGrid grid;
    SetRows(grid, 10, {{{0, 1}}, {{2, 3}}, {{4, 5}}});
    grid.ResizeRows(4);
    EXPECT_EQ(AllRows(grid), (std::vector<Runs>{{{0, 1}}, {{2, 3}}, {{4, 5}}, {}}));
    grid.ResizeRows(2);
    EXPECT_EQ(AllRows(grid), (std::vector<Runs>{{{0, 1}}, {{2, 3}}}));
    // Growing and shrinking may replace the row array, and a row without its pool could not take a
    // new interval, so an append tests the link.
    grid.rows[1].Append(7, 8);
    EXPECT_EQ(RowRuns(grid, 1), (Runs{{2, 3}, {7, 8}})) << "resized rows still draw from the grid's pool";
    grid.ResizeRows(0);
    EXPECT_EQ(grid.num_rows, 0);
    EXPECT_EQ(grid.rows, nullptr);
}

TEST(RasterGrid, RightExtentAndClear)
{
    TRasterGrid grid;
    SetRows(grid, 40, {{{0, 5}, {20, 31}}, {}, {{3, 40}}});
    grid.UpdateRightExtent();
    // The largest interval end over the rows, here 40 from the last one; the empty row in between
    // must not disturb the search.
    EXPECT_EQ(grid.right_extent, 40.0);
    grid.scale = 7.0;
    grid.step = 2.0;
    grid.Clear();
    EXPECT_EQ(grid.num_rows, 0);
    EXPECT_EQ(grid.num_nodes, 0);
    EXPECT_EQ(grid.step, 1.0);
    EXPECT_EQ(grid.scale, 7.0) << "Clear only frees; Reset returns to the empty grid";
    grid.Reset();
    EXPECT_EQ(grid.scale, 1.0);
}

TEST(RasterGrid, DumpFormat)
{
    TRasterGrid grid;
    SetRows(grid, 10, {{{0, 2}, {5, 10}}, {}});
    SetNodes(grid, {{0, 0}, {1, 10}});
    grid.step = 0.5;
    // An interval row prints its index and pairs, and an empty row just its index. A node line
    // holds index, row and x, so the second node reads 1 1 10.
    EXPECT_EQ(DumpText(grid),
              "num rows = 2: 0: (0 2)(5 10)\n1: \npolygon nodes = 2=\n0 0 0\n1 1 10\n"
              "L = 10\nW = 2\nLowerBoundX = -1\nLowerBoundY = -1\nstep = 0.500000\nscale = 1.000000\n");
}

TEST(RasterGrid, DumpToFileAppends)
{
    const std::string path = own_temp_path("raster_dump.txt");
    // DumpToFile appends, so a file left by an earlier run would add its text to the two dumps
    // expected below.
    std::remove(path.c_str());
    TRasterGrid grid;
    grid.DumpToFile(path.c_str());
    grid.DumpToFile(path.c_str());
    FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file))
        text += buffer;
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(text, DumpText(grid) + DumpText(grid));
    grid.DumpToFile("/nonexistent-folder/dump.txt"); // silently nothing
}

} // namespace
