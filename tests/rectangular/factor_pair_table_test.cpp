/*
 * Checks a table of factor pairs that Ensure builds up to a given count and List hands out count
 * by count. Pairs copies one list into a vector, which is compared with literal pairs for small
 * counts and with the trial division of TriedDivisors for counts up to 4000. The other tests grow,
 * clear and stop a single table, and compare list addresses to see that lists already built stay
 * in place.
 */
#include "rectangular/search/factor_pair_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace
{

// A null list gives an empty vector, so tests that must tell a missing list apart compare List
// with nullptr themselves.
std::vector<std::pair<int32_t, int32_t>> Pairs(const TFactorPairTable& table, int32_t k)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    const TFactorPairList* list = table.List(k);
    for (int32_t i = 0; list != nullptr && i < list->count; ++i)
        out.emplace_back(list->pairs[i].a, list->pairs[i].b);
    return out;
}

using PairList = std::vector<std::pair<int32_t, int32_t>>;

TEST(FactorPairTable, EnsureSixListsEveryDivisorInIncreasingA)
{
    TFactorPairTable table;
    table.Ensure(6);
    ASSERT_EQ(table.count, 6);
    // No list belongs to count 0: its slot exists but stays null.
    EXPECT_EQ(table.lists[0], nullptr);
    EXPECT_EQ(Pairs(table, 1), (PairList{{1, 1}}));
    EXPECT_EQ(Pairs(table, 2), (PairList{{1, 2}, {2, 1}}));
    EXPECT_EQ(Pairs(table, 3), (PairList{{1, 3}, {3, 1}}));
    // The root of a square is paired with itself once, so {2, 2} appears a single time.
    EXPECT_EQ(Pairs(table, 4), (PairList{{1, 4}, {2, 2}, {4, 1}}));
    EXPECT_EQ(Pairs(table, 5), (PairList{{1, 5}, {5, 1}}));
    EXPECT_EQ(Pairs(table, 6), (PairList{{1, 6}, {2, 3}, {3, 2}, {6, 1}}));
    EXPECT_EQ(table.List(7), nullptr);
}

TEST(FactorPairTable, GrowingKeepsTheExistingListsAndShrinkingDoesNothing)
{
    TFactorPairTable table;
    table.Ensure(4);
    const TFactorPairList* four = table.List(4);
    table.Ensure(12);
    EXPECT_EQ(table.List(4), four) << "lists built before are kept, not rebuilt";
    EXPECT_EQ(Pairs(table, 12), (PairList{{1, 12}, {2, 6}, {3, 4}, {4, 3}, {6, 2}, {12, 1}}));
    table.Ensure(3);
    EXPECT_EQ(table.count, 12);
    table.Clear();
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.lists, nullptr);
    table.Ensure(2); // usable again after Clear
    EXPECT_EQ(Pairs(table, 2), (PairList{{1, 2}, {2, 1}}));
}

// Every divisor tried on every count: the table's content written the plain
// way, to hold the table's own building to.
PairList TriedDivisors(int32_t k)
{
    // Trying a upwards gives the pairs in increasing a, which matters because vectors compare in
    // order. For 6, the values 1, 2, 3 and 6 divide.
    PairList out;
    for (int32_t a = 1; a <= k; ++a)
        if (k % a == 0)
            out.emplace_back(a, k / a);
    return out;
}

TEST(FactorPairTable, EveryCountHoldsTheDivisorsTriedOneByOneWhateverStepsBuiltIt)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> ensures;
    };
    // Every sequence must end at 4000, the count asserted below. Going from 996 to 997 adds the
    // list of one prime, {1, 997} and {997, 1}; the step to 1024 ends on the square of 32.
    const std::vector<Case> cases = {
        {"one call builds every count", {4000}},
        {"growing in steps starts each step past the counts built", {1, 97, 1000, 1001, 2048, 4000}},
        {"a step of one prime and one square", {996, 997, 999, 1024, 4000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TFactorPairTable table;
        for (int32_t n : c.ensures)
            table.Ensure(n);
        ASSERT_EQ(table.count, 4000);
        for (int32_t k = 1; k <= table.count; ++k)
            ASSERT_EQ(Pairs(table, k), TriedDivisors(k)) << "count " << k;
    }
}

TEST(FactorPairTable, AStopBuildsNoListButKeepsThoseBuilt)
{
    TFactorPairTable table;
    table.Ensure(10);
    const TFactorPairList* ten = table.List(10);
    // A nonzero value is a raised stop, set before the call. The count must then stay at 10,
    // because callers may walk from 1 to count and expect a list at each.
    TRunStop stop{1};
    table.Ensure(100000, &stop);
    EXPECT_EQ(table.count, 10);
    EXPECT_EQ(table.List(10), ten);
    EXPECT_EQ(table.List(11), nullptr);
    stop = 0;
    table.Ensure(20, &stop);
    EXPECT_EQ(Pairs(table, 20), TriedDivisors(20)) << "the table grows again once the stop is gone";
}

} // namespace
