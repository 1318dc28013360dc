/*
 * Tests the separate steps of the sheet search on small hand-made input: choosing candidates,
 * giving a member its first genes, mutating it and sorting a population. Each test defines its
 * parts through the component and calls Prepare, which also writes the orientation tables, so no
 * raster is built. Steps that draw random numbers are checked by seeding rand and comparing what
 * it returns next or what the member then holds.
 */
#include "nesting/sheet_search.h"

#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

const double k_tol = 1e-6;

// Parts defined through the component and prepared as a run does, with the
// orientation tables the grid builders would write (one variant per kept
// rotation, and its mirror image when allowed).
class SheetSearch : public ::testing::Test
{
  protected:
    TTrueShapeOptimizer o;

    // Vertex 0 stays unset and is counted on to be the origin. With a step of 90 an oblong
    // rectangle keeps two rotations and a square one, because further turns give the same outline
    // again.
    void AddRectangle(int32_t p, double w, double h, double step, uint8_t mirror)
    {
        o.SetPart(p, 0, 4, 0, mirror, 0, p, 0, 0, 0, step, 0, 0);
        o.SetPartVertex(p, 1, 0, w, 0);
        o.SetPartVertex(p, 2, 0, w, h);
        o.SetPartVertex(p, 3, 0, 0, h);
    }

    // Works on the parts and stocks defined so far, so it has to follow the last AddRectangle and
    // AddStock.
    void Prepare()
    {
        TNestingEngine& e = o.engine;
        for (int32_t p = 0; p < e.parts.count; p++)
        {
            TNestPart& part = e.parts.parts[p];
            part.ComputeAreas(k_tol);
            if (part.type == 1)
                part.PrepareCircleRotations(e.parameters);
            else
                part.PreparePolygonRotations(e.parameters, 0, nullptr);
            part.AllocateOrientationTables();
            // The count starts at 0 and doubles as the write index. For an oblong part that may be
            // mirrored the entries are 0 plain, 0 mirrored, 90 plain, 90 mirrored, and the gene
            // lists in the tests are read in this order.
            part.num_positions_1x = 0;
            for (int32_t r = 0; r < part.num_rotations; r++)
            {
                for (int32_t m = 0; m <= part.allow_mirror; m++)
                {
                    TNestOrientation& entry = part.index_grid[part.num_positions_1x++];
                    entry.grid_index = 0;
                    entry.relative_rotation_index = r;
                    entry.mirrored = static_cast<uint8_t>(m);
                }
            }
        }
        for (int32_t s = 0; s < e.stocks.count; s++)
            e.stocks.stocks[s].ComputeAreas(k_tol);
    }

    void AddStock(int32_t s, double l, double w)
    {
        o.SetStock(s, 0, 4, 0, 0, 0, 0, 0, 0, 0);
        o.SetStockVertex(s, 1, 0, l, 0);
        o.SetStockVertex(s, 2, 0, l, w);
        o.SetStockVertex(s, 3, 0, 0, w);
    }
};

TEST_F(SheetSearch, CandidatesAreCappedPerGroupBySheetArea)
{
    o.set_NumberOfParts(7);
    // Each has area 100 on a stock of 250, and 250 / 100 = 2.5 allows two of this group as
    // candidates.
    for (int32_t p = 0; p < 4; p++)
        AddRectangle(p, 10, 10, 0, 0); // area 100
    AddRectangle(4, 5, 4, 90, 0);      // area 20, two kept rotations
    AddRectangle(5, 5, 4, 90, 0);
    o.SetPart(6, 1, 0, 0, 0, 0, 6, 0, 0, 2, 0, 0, 0);
    o.set_NumberOfStocks(1);
    AddStock(0, 25, 10); // area 250
    Prepare();
    TNestingEngine& e = o.engine;
    // The reset comes before the entries made below. With one stock the value 1 means unplaced,
    // while 0 puts a part on stock 0.
    e.results.ResetForRun(7, 1);
    const int32_t order[7] = {0, 1, 2, 3, 4, 5, 6};
    const int32_t groups[7] = {0, 0, 0, 0, 1, 1, 2};
    std::copy(groups, groups + 7, e.parts.group_numbers);
    const int32_t stock_order[1] = {0};
    int32_t candidates[7];
    // The starting values -1 and 9 are none of the expected results, so an output left unwritten
    // fails its check.
    int32_t count = -1;
    uint8_t all_circles = 9, no_multi = 9;

    e.results.part_sheet[1] = 0; // placed already
    uint8_t refused[7] = {0, 0, 0, 0, 0, 0, 0};
    refused[5] = 1;
    SelectSheetCandidates(e.results, e.parts, e.stocks, order, stock_order, 0, candidates, count, all_circles,
                          no_multi, k_tol, refused);
    // Group 0: parts 0, 2, 3 unplaced, two fit the area 250; group 1: part 4
    // (part 5 refused); group 2: the circle.
    EXPECT_EQ((std::vector<int32_t>{0, 2, 4, 6}), std::vector<int32_t>(candidates, candidates + count));
    EXPECT_EQ(0, all_circles);
    EXPECT_EQ(0, no_multi) << "part 4 has two kept rotations";

    // Now only the circle is left: it makes the list all circles and has no second rotation to
    // try. With nullptr for the refused parts nothing is held back.
    for (int32_t p = 0; p < 6; p++)
        e.results.part_sheet[p] = 0;
    SelectSheetCandidates(e.results, e.parts, e.stocks, order, stock_order, 0, candidates, count, all_circles,
                          no_multi, k_tol, nullptr);
    EXPECT_EQ(1, count);
    EXPECT_EQ(1, all_circles);
    EXPECT_EQ(1, no_multi);
}

TEST_F(SheetSearch, InitialMembersFollowTheStrategyTable)
{
    o.set_NumberOfParts(2);
    AddRectangle(0, 10, 4, 90, 1); // kept rotations 0 and 90, mirrored twins: 4 variants
    AddRectangle(1, 6, 6, 90, 1);  // a square keeps one rotation: 2 variants
    Prepare();
    const int32_t candidates[2] = {0, 1};
    TSheetSolution member;
    member.Allocate(o.engine.parts.parts, candidates, 2);
    // A gene switches one variant of the part's orientation table on or off, so there are as many
    // genes as variants: 2 rotations x 2 sides for part 0, 1 x 2 for part 1.
    ASSERT_EQ(4, member.gene_counts[0]);
    ASSERT_EQ(2, member.gene_counts[1]);
    auto genes = [&](int32_t i)
    { return std::vector<uint8_t>(member.genes[i], member.genes[i] + member.gene_counts[i]); };

    // Rotation 0 of part 0 is 10 wide and 4 high, rotation 90 is 4 wide and 10 high. The lowest is
    // therefore gene 0 and the narrowest gene 2.
    member.InitMember(0, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ(0, member.scan_mode);
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0, 0}), genes(0)) << "strategy 0: the lowest rotation (height 4)";
    member.InitMember(1, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 0, 0}), genes(0)) << "strategy 1: with its mirrored twin";
    member.InitMember(2, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 1, 0}), genes(0)) << "strategy 2: the narrowest rotation";
    member.InitMember(8, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1, 0}), genes(0)) << "strategy 8: lowest, then quarter turns";
    member.InitMember(12, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1, 0}), genes(0)) << "strategy 12: every unmirrored one";
    EXPECT_EQ((std::vector<uint8_t>{1, 0}), genes(1));
    member.InitMember(13, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 1}), genes(0));
    EXPECT_EQ(0, member.scan_mode);
    member.InitMember(14, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ(1, member.scan_mode) << "members 14 to 26 use the second scan";
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0, 0}), genes(0)) << "member 14 repeats strategy 0";

    // Members from 27 on are random but draw only from rand().
    srand(99);
    member.InitMember(30, o.engine.parts.parts, candidates, k_tol);
    const std::vector<uint8_t> first = genes(0);
    const uint8_t scan = member.scan_mode;
    srand(99);
    member.InitMember(30, o.engine.parts.parts, candidates, k_tol);
    EXPECT_EQ(first, genes(0));
    EXPECT_EQ(scan, member.scan_mode);
    // A random member may hold the candidates either way round, so the order is sorted first and
    // only checked to hold each of them once.
    std::vector<int32_t> order(member.order, member.order + 2);
    std::sort(order.begin(), order.end());
    EXPECT_EQ((std::vector<int32_t>{0, 1}), order);
}

TEST_F(SheetSearch, MutationDrawsOnlyWhatTheMemberAllows)
{
    o.set_NumberOfParts(5);
    for (int32_t p = 0; p < 5; p++)
        AddRectangle(p, 10 + p, 4, 90, 1);
    Prepare();
    const int32_t candidates[5] = {0, 1, 2, 3, 4};
    TSheetSolution member;
    member.Allocate(o.engine.parts.parts, candidates, 5);
    // Member 13 starts with all genes on, so a gene found at 0 later must have been flipped.
    member.InitMember(13, o.engine.parts.parts, candidates, k_tol);

    srand(3);
    // The first number after the seed serves as a probe: if Mutate draws nothing, the next rand
    // returns it again; if it draws, a later number of the sequence comes.
    const int first = rand();
    srand(3);
    member.Mutate(5, 0, 1);
    EXPECT_EQ(first, rand()) << "a member up to 26 with no multi-rotation draws nothing";
    srand(3);
    member.Mutate(5, 0, 0);
    EXPECT_NE(first, rand()) << "with rotations to choose it draws the scan flip";

    int flips = 0;
    srand(11);
    for (int i = 0; i < 200; i++)
    {
        member.Mutate(30, 0, 0);
        std::vector<int32_t> order(member.order, member.order + 5);
        std::sort(order.begin(), order.end());
        ASSERT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4}), order) << "the order stays a permutation";
        for (int32_t c = 0; c < 5; c++)
        {
            // Adds up the genes that are off after each round, not single flips: one gene off for
            // ten rounds counts ten. A sum above 0 is enough to show that genes change.
            for (int32_t g = 0; g < member.gene_counts[c]; g++)
                flips += member.genes[c][g] == 0;
        }
    }
    EXPECT_GT(flips, 0) << "members from 27 on flip genes";
}

TEST_F(SheetSearch, SortPutsTheBestLayoutsFirst)
{
    o.set_NumberOfParts(1);
    AddRectangle(0, 4, 4, 0, 0);
    Prepare();
    const int32_t candidates[1] = {0};
    struct TMember
    {
        int32_t placed;
        double area;
        double max_y;
    };
    // Two layouts tie at area 10 and two at 20, each with a different max y, and the two empty
    // ones keep the extent they were created with.
    const std::vector<TMember> members = {{1, 10, 5}, {0, 0, 0},  {1, 20, 9},
                                          {1, 10, 3}, {1, 20, 2}, {0, 0, 0}};
    std::vector<TSheetSolution> solutions(members.size());
    for (size_t i = 0; i < members.size(); i++)
    {
        solutions[i].Allocate(o.engine.parts.parts, candidates, 1);
        solutions[i].placed = members[i].placed;
        solutions[i].placed_area = members[i].area;
        if (members[i].placed)
        {
            solutions[i].extent.min = t_point(0, 0);
            solutions[i].extent.max = t_point(4, members[i].max_y);
        }
    }
    // Both bounds are inclusive, so the six solutions are sorted from 0 to 5.
    SortSolutions(solutions.data(), 0, static_cast<int32_t>(solutions.size()) - 1, o.engine.parameters);
    // Placed area decides the order; a larger max y only counts as equal, so
    // ties in area keep no guaranteed order; empty layouts go last.
    const std::vector<double> expected = {20, 20, 10, 10, 0, 0};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_DOUBLE_EQ(expected[i], solutions[i].placed_area) << i;
}

} // namespace
