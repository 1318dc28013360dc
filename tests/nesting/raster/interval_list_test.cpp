/*
 * Checks an integer interval list: merging touching neighbours, uniting or appending another list
 * under a shift, editing by index, and copying. The tests build a list with Fill, run an operation
 * and compare the result through Contents, which also verifies tail and count at that moment. The
 * bool test parameter decides in Use whether the list draws its nodes from the fixture's pool.
 */
#include "nesting/raster/interval_list.h"

#include "interval_runs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// Every case runs once with the general allocator and once with a node pool.
class IntervalListTest : public ::testing::TestWithParam<bool>
{
  protected:
    // Held by the fixture, so it outlives the lists, which are locals of the test bodies.
    TIntervalNodePool pool;
    // Called while the list is still empty, so that all its nodes come from one allocator.
    void Use(TIntervalList& list)
    {
        if (GetParam())
            list.pool = &pool;
    }
};

struct MergeCase
{
    const char* why;
    Runs input;
    Runs expected;
};

TEST_P(IntervalListTest, MergeTouching)
{
    // In the chain case the first node grows as it swallows the next ones: {0, 2} with {1, 4}
    // gives {0, 4}, {4, 4} touches that end, and {3, 9} starts before it, so one node {0, 9} is
    // left.
    const std::vector<MergeCase> cases = {
        {"a shared end point joins", {{1, 3}, {3, 5}}, {{1, 5}}},
        {"a gap of one unit stays apart", {{1, 3}, {4, 5}}, {{1, 3}, {4, 5}}},
        {"a contained interval disappears", {{1, 6}, {2, 4}}, {{1, 6}}},
        {"a chain collapses into its first node", {{0, 2}, {1, 4}, {4, 4}, {3, 9}}, {{0, 9}}},
        {"the tail moves back when the last node merges", {{0, 1}, {5, 6}, {6, 8}}, {{0, 1}, {5, 8}}},
        {"an empty list stays empty", {}, {}},
    };
    for (const auto& c : cases)
    {
        TIntervalList list;
        Use(list);
        Fill(list, c.input);
        list.MergeTouching();
        EXPECT_EQ(Contents(list), c.expected) << c.why;
    }
}

struct UnionCase
{
    const char* why;
    Runs self;
    Runs source;
    // Added to both ends of each source interval; self is not moved. {3, 5} with shift 5 becomes
    // {8, 10}, which meets {10, 12} and gives {8, 12}.
    int32_t shift;
    Runs expected;
};

TEST_P(IntervalListTest, UnionShifted)
{
    const std::vector<UnionCase> cases = {
        {"a shifted interval bridges into its right neighbour",
         {{0, 2}, {10, 12}},
         {{3, 5}},
         5,
         {{0, 2}, {8, 12}}},
        {"9 and 10 do not meet", {{0, 2}, {10, 12}}, {{3, 4}}, 5, {{0, 2}, {8, 9}, {10, 12}}},
        {"equal starts merge to the larger end", {{4, 6}}, {{4, 9}}, 0, {{4, 9}}},
        {"equal starts, this one longer", {{4, 9}}, {{2, 3}}, 2, {{4, 9}}},
        {"a source interval past the end is appended shifted", {{0, 2}}, {{1, 3}}, 10, {{0, 2}, {11, 13}}},
        {"into an empty list", {}, {{1, 3}, {7, 8}}, -1, {{0, 2}, {6, 7}}},
        {"an empty source only normalises", {{0, 2}, {2, 5}}, {}, 3, {{0, 5}}},
        {"sources interleave",
         {{0, 1}, {10, 11}, {20, 21}},
         {{0, 1}, {10, 11}},
         5,
         {{0, 1}, {5, 6}, {10, 11}, {15, 16}, {20, 21}}},
    };
    for (const auto& c : cases)
    {
        TIntervalList self;
        TIntervalList source;
        // Only self may get the pool, so the pooled run also unites lists whose nodes come from
        // different allocators.
        Use(self);
        Fill(self, c.self);
        Fill(source, c.source);
        self.UnionShifted(source, c.shift);
        EXPECT_EQ(Contents(self), c.expected) << c.why;
        EXPECT_EQ(Contents(source), c.source) << c.why << ": the source is left alone";
    }
}

TEST_P(IntervalListTest, UnionWithItselfIsSafe)
{
    TIntervalList list;
    Use(list);
    Fill(list, {{0, 2}, {6, 7}});
    // The list is read as source while it is being changed. The shifted copies are {2, 4} and {8,
    // 9}: the first touches {0, 2}, the second stays one unit away from {6, 7}. Copies already
    // inserted must not be shifted again.
    list.UnionShifted(list, 2);
    EXPECT_EQ(Contents(list), (Runs{{0, 4}, {6, 7}, {8, 9}}));
}

TEST_P(IntervalListTest, AppendShifted)
{
    // Joining happens at the seam: {0, 1} shifted by 4 is {4, 5} and extends {0, 4} to {0, 5},
    // while {3, 5} becomes {7, 9} and stays a node of its own.
    const std::vector<UnionCase> cases = {
        {"meeting ends join into one node", {{0, 5}}, {{5, 9}}, 0, {{0, 9}}},
        {"a gap of one unit stays two nodes", {{0, 4}}, {{5, 9}}, 0, {{0, 4}, {5, 9}}},
        {"the shift applies to every appended interval", {{0, 4}}, {{0, 1}, {3, 5}}, 4, {{0, 5}, {7, 9}}},
        {"onto an empty list", {}, {{1, 2}}, 3, {{4, 5}}},
        {"an empty source changes nothing", {{0, 4}}, {}, 7, {{0, 4}}},
    };
    for (const auto& c : cases)
    {
        TIntervalList self;
        TIntervalList source;
        Use(self);
        Fill(self, c.self);
        Fill(source, c.source);
        self.AppendShifted(source, c.shift);
        EXPECT_EQ(Contents(self), c.expected) << c.why;
    }
}

TEST_P(IntervalListTest, IndexedEdits)
{
    TIntervalList list;
    Use(list);
    list.InsertAt(0, {1, 2}, 0);
    EXPECT_EQ(Contents(list), (Runs{{1, 2}})) << "insert into an empty list appends";
    // The last argument is a shift added to the interval, so {0, 0} is stored as {-5, -5}. Indexed
    // edits neither sort nor merge, and an index past the end appends.
    list.InsertAt(0, {0, 0}, -5);
    list.InsertAt(1, {3, 4}, 1);
    list.InsertAt(9, {9, 9}, 0);
    EXPECT_EQ(Contents(list), (Runs{{-5, -5}, {4, 5}, {1, 2}, {9, 9}}));

    list.SetAt(-3, {7, 7});
    list.SetAt(2, {8, 8});
    list.SetAt(4, {6, 6});
    EXPECT_EQ(Contents(list), (Runs{{7, 7}, {4, 5}, {8, 8}, {9, 9}}))
        << "below 1 is the head, past the end nothing";

    list.RemoveAt(4);
    list.RemoveAt(-1);
    EXPECT_EQ(list.count, 4) << "out-of-range removals are ignored";
    list.RemoveAt(3);
    EXPECT_EQ(Contents(list), (Runs{{7, 7}, {4, 5}, {8, 8}})) << "removing the last node moves the tail";
    list.RemoveAt(0);
    EXPECT_EQ(Contents(list), (Runs{{4, 5}, {8, 8}}));

    // The node is taken from the list itself, so it matches the list's allocator once it is linked
    // in.
    TIntervalNode* node = list.NewNode();
    node->interval = {1, 1};
    list.InsertNodeAt(1, node);
    TIntervalNode* last = list.NewNode();
    last->interval = {20, 21};
    list.InsertNodeAt(50, last);
    EXPECT_EQ(Contents(list), (Runs{{4, 5}, {1, 1}, {8, 8}, {20, 21}}));

    list.RemoveAll();
    EXPECT_EQ(Contents(list), Runs{});
    EXPECT_EQ(list.head, nullptr);
}

TEST_P(IntervalListTest, RemovingTheOnlyNodeEmptiesTheList)
{
    TIntervalList list;
    Use(list);
    list.Append(3, 4);
    // The node is head and tail at once, so both pointers must be cleared; a stale tail would make
    // the next Append link to a removed node.
    list.RemoveAt(0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);
    list.Append(5, 6);
    EXPECT_EQ(Contents(list), (Runs{{5, 6}})) << "the list is usable again";
}

TEST_P(IntervalListTest, CopiesAreDeep)
{
    TIntervalList a;
    Use(a);
    Fill(a, {{0, 1}, {4, 6}});
    TIntervalList b(a);
    EXPECT_EQ(b.pool, nullptr) << "a copy constructed list never borrows a pool";
    a.head->interval.start = -9;
    EXPECT_EQ(Contents(b), (Runs{{0, 1}, {4, 6}}));

    TIntervalList c;
    Use(c);
    // The target starts with more nodes than the source has, so the assignment must also drop the
    // surplus.
    Fill(c, {{10, 20}, {30, 40}, {50, 60}});
    c = b;
    EXPECT_EQ(Contents(c), (Runs{{0, 1}, {4, 6}}));
    c = c;
    EXPECT_EQ(Contents(c), (Runs{{0, 1}, {4, 6}})) << "self-assignment keeps the list";
}

// The lambda names the two runs, so a failure tells which allocator it belongs to.
INSTANTIATE_TEST_SUITE_P(Allocators, IntervalListTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Pooled" : "Plain"; });

} // namespace
