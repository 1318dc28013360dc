#include "rectangular/search/factor_pair_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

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
    EXPECT_EQ(table.lists[0], nullptr);
    EXPECT_EQ(Pairs(table, 1), (PairList{{1, 1}}));
    EXPECT_EQ(Pairs(table, 2), (PairList{{1, 2}, {2, 1}}));
    EXPECT_EQ(Pairs(table, 3), (PairList{{1, 3}, {3, 1}}));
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

} // namespace
