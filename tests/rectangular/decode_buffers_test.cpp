#include "rectangular/search/decode_buffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The set has room for that many records of each kind, every one as its
// constructor makes it.
::testing::AssertionResult HoldsNewRecords(const TSheetLayout& set, int32_t wastes, int32_t pieces,
                                           int32_t cuts)
{
    if (set.wastes == nullptr || set.pieces == nullptr || set.cuts == nullptr)
        return ::testing::AssertionFailure() << "an array is missing";
    const TWasteRect fresh_waste;
    const TCutLine fresh_cut;
    const TPlacedPiece fresh_piece;
    for (int32_t i = 0; i < wastes; ++i)
        if (!(set.wastes[i] == fresh_waste && set.wastes[i].source_rect == -1))
            return ::testing::AssertionFailure() << "waste " << i;
    for (int32_t i = 0; i < pieces; ++i)
        if (!(set.pieces[i] == fresh_piece && set.pieces[i].index == 0))
            return ::testing::AssertionFailure() << "piece " << i;
    for (int32_t i = 0; i < cuts; ++i)
        if (!(set.cuts[i] == fresh_cut && set.cuts[i].stage == 0))
            return ::testing::AssertionFailure() << "cut " << i;
    return ::testing::AssertionSuccess();
}

// A search renews the best record's arrays and its work buffers once per run
// and exchanges them by pointer on every improvement: each run must find both
// sets as new records with the room it asks for, and the memory of an earlier
// run is kept while it is large enough.
TEST(DecodeBuffers, EachRunFindsNewRecordsWithTheRoomItAsks)
{
    struct TCase
    {
        int32_t wastes, pieces, cuts;
        bool best_released; // the best record's arrays freed before the run
        bool kept;          // both sets are those of the run before
        const char* reason;
    };
    const std::vector<TCase> cases = {
        {12, 2, 14, false, false, "first run: new arrays"},
        {8, 1, 8, false, true, "a smaller run: kept"},
        {12, 2, 14, false, true, "the first size again: kept"},
        {36, 8, 50, false, false, "a larger run: both sets grow"},
        {4, 0, 2, false, true, "no pieces: kept"},
        {4, 0, 2, true, false, "the best record released its arrays: both sets anew"},
    };
    TSheetLayout best;
    TDecodeBuffers buffers;
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        if (c.best_released)
            best.Clear();
        const TWasteRect* wastes_before[2] = {best.wastes, buffers.work.wastes};
        best.num_wastes = 3;
        buffers.Renew(best, c.wastes, c.pieces, c.cuts);
        EXPECT_EQ(best.num_wastes, 0);
        EXPECT_EQ(best.wastes == wastes_before[0] && buffers.work.wastes == wastes_before[1], c.kept);
        for (TSheetLayout* set : {&best, &buffers.work})
        {
            ASSERT_TRUE(HoldsNewRecords(*set, c.wastes, c.pieces, c.cuts));
            // The run fills every record it may use.
            for (int32_t i = 0; i < c.wastes; ++i)
                set->wastes[i].source_rect = 100 + i;
            for (int32_t i = 0; i < c.pieces; ++i)
                set->pieces[i].index = 200 + i;
            for (int32_t i = 0; i < c.cuts; ++i)
                set->cuts[i].stage = 300 + i;
        }
        // An improvement exchanges the sets.
        best.SwapArrays(buffers.work.pieces, buffers.work.cuts, buffers.work.wastes);
    }
}

// The first renewal of a search of a million pieces makes 16,000,008 free
// rectangles: a stop asked before it makes none, one asked before kept sets
// are made new leaves their records as they were, and either way the next
// renewal gives both sets whole, as new records.
TEST(DecodeBuffers, AStopLeavesTheSetsToTheNextRenewal)
{
    struct TCase
    {
        bool held; // both sets of a run before, marked
        int32_t wastes, pieces, cuts;
        const char* why;
    };
    const std::vector<TCase> cases = {
        {false, 12, 2, 14, "no sets yet: none made"},
        {true, 12, 2, 14, "kept sets: their records as they were"},
        {true, 36, 8, 50, "sets too small: none made"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TSheetLayout best;
        TDecodeBuffers buffers;
        if (c.held)
        {
            ASSERT_TRUE(buffers.Renew(best, 12, 2, 14));
            for (TSheetLayout* set : {&best, &buffers.work})
            {
                for (int32_t i = 0; i < 12; ++i)
                    set->wastes[i].source_rect = 100;
                for (int32_t i = 0; i < 2; ++i)
                    set->pieces[i].index = 200;
                for (int32_t i = 0; i < 14; ++i)
                    set->cuts[i].stage = 300;
            }
        }
        TRunStop stop{1};
        EXPECT_FALSE(buffers.Renew(best, c.wastes, c.pieces, c.cuts, &stop));
        if (c.held && c.wastes == 12)
        {
            int32_t made_new = 0;
            for (TSheetLayout* set : {&best, &buffers.work})
            {
                for (int32_t i = 0; i < 12; ++i)
                    made_new += set->wastes[i].source_rect != 100;
                for (int32_t i = 0; i < 2; ++i)
                    made_new += set->pieces[i].index != 200;
                for (int32_t i = 0; i < 14; ++i)
                    made_new += set->cuts[i].stage != 300;
            }
            EXPECT_EQ(made_new, 0);
        }
        else
        {
            EXPECT_EQ(best.wastes, nullptr);
            EXPECT_EQ(best.pieces, nullptr);
            EXPECT_EQ(best.cuts, nullptr);
            EXPECT_EQ(buffers.work.wastes, nullptr);
        }

        stop = 0;
        ASSERT_TRUE(buffers.Renew(best, c.wastes, c.pieces, c.cuts, &stop));
        for (TSheetLayout* set : {&best, &buffers.work})
        {
            ASSERT_TRUE(HoldsNewRecords(*set, c.wastes, c.pieces, c.cuts));
        }
    }
}

} // namespace
