/*
 * Checks how two sheet layouts are ranked and how the genes of a layout are allocated, copied and
 * compared. The ranking test builds both layouts of a case through Layout() and expects a strict
 * answer from IsBetterSolution, so a tie is false. The gene test fills one solution by hand,
 * copies it into a second one allocated from the same parts and candidates, and then changes the
 * copy step by step to show what SameGenes looks at.
 */
#include "nesting/sheet_solution.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A layout with the given placed count, area and extent top (empty extent when nothing is placed).
void Layout(TSheetSolution& s, int32_t placed, double area, double top)
{
    s.placed = placed;
    s.placed_area = area;
    s.extent.reset();
    if (placed > 0)
    {
        const double size[2] = {1.0, top};
        // The item is 1 wide and lies at the origin, so the extent's upper y is exactly top.
        s.extent.extend_by_placed_item(size, 0, 0, 0.0, 0.0, 1e-9);
    }
}

struct BetterCase
{
    const char* why;
    int32_t a_placed;
    double a_area, a_top;
    int32_t b_placed;
    double b_area, b_top;
    bool a_better;
};

TEST(SheetSolution, IsBetterSolution)
{
    // Area is compared first and the extent decides on a tie. Areas 10 and 10.0000001 must count
    // as a tie, or the second layout would win by its area although it reaches 6 instead of 4.
    const std::vector<BetterCase> cases = {
        {"both empty: neither is better", 0, 0.0, 0.0, 0, 0.0, 0.0, false},
        {"something beats nothing, whatever its extent", 1, 5.0, 99.0, 0, 0.0, 0.0, true},
        {"nothing never beats something", 0, 0.0, 0.0, 1, 5.0, 1.0, false},
        {"more placed area wins", 2, 10.0, 50.0, 3, 9.0, 5.0, true},
        {"less placed area loses", 3, 9.0, 5.0, 2, 10.0, 50.0, false},
        {"equal areas: the lower extent wins", 2, 10.0, 4.0, 2, 10.0000001, 6.0, true},
        {"equal areas: the higher extent loses", 2, 10.0, 6.0, 2, 10.0, 4.0, false},
        {"equal areas and heights: not better", 2, 10.0, 4.0, 2, 10.0, 4.0000001, false},
    };
    TNestingParameters parameters;
    for (const auto& c : cases)
    {
        TSheetSolution a, b;
        Layout(a, c.a_placed, c.a_area, c.a_top);
        Layout(b, c.b_placed, c.b_area, c.b_top);
        EXPECT_EQ(IsBetterSolution(a, b, parameters), c.a_better) << c.why;
    }

    // A placed layout whose extent was never widened counts as better on equal areas.
    TSheetSolution a, b;
    Layout(a, 1, 3.0, 0.0);
    // Layout() has just widened the extent, so it is emptied again while the placed count and the
    // area stay.
    a.extent.reset();
    Layout(b, 1, 3.0, 1.0);
    EXPECT_TRUE(IsBetterSolution(a, b, parameters));
}

TEST(SheetSolution, AllocateCopyAndCompareGenes)
{
    std::vector<TNestPart> parts(3);
    parts[0].num_rotations = 4;
    parts[0].allow_mirror = 1;
    parts[1].num_rotations = 2;
    parts[2].num_rotations = 0;
    const int32_t candidates[3] = {2, 0, 1};

    TSheetSolution a;
    a.Allocate(parts.data(), candidates, 3);
    ASSERT_EQ(a.count, 3);
    EXPECT_EQ(std::vector<int32_t>(a.order, a.order + 3), (std::vector<int32_t>{0, 1, 2}));
    // Slot i belongs to part candidates[i] and holds rotations times two if mirroring is allowed:
    // part 2 gives 0, part 0 gives 4 * 2 = 8, part 1 gives 2.
    EXPECT_EQ(std::vector<int32_t>(a.gene_counts, a.gene_counts + 3), (std::vector<int32_t>{0, 8, 2}));
    EXPECT_EQ(a.genes[0], nullptr) << "no array for a candidate without orientations";
    a.genes[1][5] = 1;
    a.order[0] = 2;
    a.order[2] = 0;
    a.scan_mode = 1;
    a.placed = 1;
    a.pieces[0].index = 7;
    a.pieces[0].mirrored = 1;
    a.pieces[0].position = t_point(3, 4);
    a.pieces[0].polygon = new t_polygon(3);
    a.placed_area = 6.0;
    const double size[2] = {2.0, 3.0};
    a.extent.extend_by_placed_item(size, 0, 0, 1.0, 1.0, 1e-9);

    TSheetSolution b;
    b.Allocate(parts.data(), candidates, 3);
    EXPECT_FALSE(b.SameGenes(a));
    b.CopyFrom(a);
    EXPECT_TRUE(b.SameGenes(a));
    EXPECT_EQ(b.order[0], 2);
    EXPECT_EQ(b.placed, 1);
    EXPECT_EQ(b.pieces[0].index, 7);
    EXPECT_EQ(b.pieces[0].mirrored, 1);
    EXPECT_EQ(b.pieces[0].position.y, 4.0);
    EXPECT_EQ(b.pieces[0].polygon, nullptr) << "the outlines are not copied";
    EXPECT_EQ(b.placed_area, 6.0);
    // The item of height 3 was placed at y = 1, so the copied extent ends at 4.
    EXPECT_EQ(b.extent.max.y, 4.0);

    b.order[0] = 1;
    b.order[1] = 2;
    EXPECT_TRUE(b.SameGenes(a)) << "the order is not compared";
    b.genes[1][5] = 0;
    EXPECT_FALSE(b.SameGenes(a));
    b.genes[1][5] = 1;
    b.scan_mode = 0;
    EXPECT_FALSE(b.SameGenes(a)) << "the scan mode is part of the genes";

    b.Clear();
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.genes, nullptr);
    b.AllocateWithoutGenes(parts.data(), candidates, 3);
    EXPECT_EQ(b.genes, nullptr);
    // The order is filled in as 0, 1, 2 even when no genes are allocated.
    EXPECT_EQ(b.order[2], 2);
}

} // namespace
