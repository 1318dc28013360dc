/*
 * Checks how an individual's gene arrays are made, read, copied and dropped. The cases cover the
 * run lengths derived from piece sizes and rotation genes, the difference between copying the
 * genes and copying the whole record, and the state after a release or a stopped allocation. Each
 * case sets offered_count before it allocates, and writes genes only afterwards.
 */
#include "rectangular/search/edge_individual.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Entry k of a run array tells how many pieces in a row, from position k on, are laid with the
// same size. Pieces 0 to 3 all lie 200 x 100 and piece 4 is 300 long, which gives 4, 3, 2, 1, 1.
TEST(EdgeIndividual, RunLengthsFollowTheOrderAndTheGenes)
{
    std::vector<TRectDemandPiece> pieces(5);
    // Each row is length, width and whether the piece may turn.
    const int32_t sizes[5][3] = {{200, 100, 1}, {100, 200, 1}, {200, 100, 1}, {200, 100, 0}, {300, 100, 1}};
    for (int32_t k = 0; k < 5; ++k)
    {
        pieces[k].length = sizes[k][0];
        pieces[k].width = sizes[k][1];
        pieces[k].allow_rotation = static_cast<uint8_t>(sizes[k][2]);
    }
    TEdgeIndividual ind;
    ind.layout.offered_count = 5;
    ind.AllocateGenes();
    ind.rotation_genes[1] = 1; // laid 200 x 100 like pieces 0 and 2
    ind.ComputeRuns(pieces.data());
    EXPECT_EQ(std::vector<uint32_t>(ind.run_same, ind.run_same + 5), (std::vector<uint32_t>{4, 3, 2, 1, 1}));
    // Entry 3 is still 1: a run counts its own first piece even when that piece may not turn.
    EXPECT_EQ(std::vector<uint32_t>(ind.run_turnable, ind.run_turnable + 5),
              (std::vector<uint32_t>{3, 2, 1, 1, 1}))
        << "piece 3 may not turn, so the turnable run stops before it";
}

TEST(EdgeIndividual, CopiesKeepTheirOwnArraysAndReleaseForgetsEverything)
{
    TEdgeIndividual a;
    a.layout.sheet_length = 1000;
    a.layout.sheet_width = 500;
    a.layout.offered_count = 3;
    a.capacity = 3;
    a.AllocateWork();
    a.order[0] = 2;
    a.order[2] = 0;
    a.direction_genes[1] = 1;
    a.rule_bit = 1;
    a.pair_flag = 1;
    a.covered_area = 1234.0;
    a.area_max2 = 7.0;
    a.layout.num_wastes = 2;

    TEdgeIndividual b;
    b.layout.offered_count = 3;
    b.AllocateGenes();
    // The genes go into arrays b already has, made for the same number of pieces; rule bit and
    // sheet size come along.
    b.CopyGenes(a);
    EXPECT_EQ(b.order[0], 2u);
    EXPECT_EQ(b.direction_genes[1], 1);
    EXPECT_EQ(b.rule_bit, 1);
    EXPECT_EQ(b.layout.sheet_length, 1000);
    EXPECT_EQ(b.covered_area, 0.0) << "the gene copy leaves the summary";
    EXPECT_EQ(b.layout.num_wastes, 0);
    // The full copy brings the summary too, so b now counts 2 wastes with no array behind them:
    // the count must not be used to index it.
    b.CopyFrom(a);
    EXPECT_EQ(b.covered_area, 1234.0);
    EXPECT_EQ(b.area_max2, 7.0);
    EXPECT_EQ(b.layout.num_wastes, 2);
    EXPECT_EQ(b.layout.wastes, nullptr) << "layout arrays are never copied";
    EXPECT_NE(b.order, a.order);
    // The sheet is 1000 x 500 = 500000, so 1234 covered gives 0.2468 percent.
    EXPECT_DOUBLE_EQ(a.CoveredPercent(), 1234.0 * 100.0 / 500000.0);

    a.Release();
    EXPECT_EQ(a.order, nullptr);
    EXPECT_EQ(a.layout.wastes, nullptr);
    EXPECT_EQ(a.covered_area, 0.0);
    EXPECT_EQ(a.CoveredPercent(), 0.0);
}

// Every member of a population holds six arrays of a record per piece. A
// stop asked before they are made leaves the member without any (a member
// with some of them would be half an encoding); without the stop the next
// allocation gives the genes of a new member.
TEST(EdgeIndividual, AStopBeforeTheGenesLeavesNoGeneArray)
{
    TEdgeIndividual ind;
    ind.layout.offered_count = 4;
    // Allocated once first, so the null pointers below show that the stopped call also drops
    // arrays already held.
    ASSERT_TRUE(ind.AllocateGenes());
    TRunStop stop{1};
    EXPECT_FALSE(ind.AllocateGenes(&stop));
    EXPECT_EQ(ind.order, nullptr);
    EXPECT_EQ(ind.rotation_genes, nullptr);
    EXPECT_EQ(ind.placed_flags, nullptr);
    EXPECT_EQ(ind.run_same, nullptr);
    EXPECT_EQ(ind.run_turnable, nullptr);
    EXPECT_EQ(ind.direction_genes, nullptr);
    stop = 0;
    ASSERT_TRUE(ind.AllocateGenes(&stop));
    for (int32_t k = 0; k < 4; ++k)
    {
        // A new member takes the pieces in their given order, with no gene set.
        EXPECT_EQ(ind.order[k], uint32_t(k));
        EXPECT_EQ(ind.rotation_genes[k] + ind.direction_genes[k], 0);
        EXPECT_EQ(ind.placed_flags[k], 255);
        EXPECT_EQ(ind.run_same[k] + ind.run_turnable[k], 2u);
    }
}

} // namespace
