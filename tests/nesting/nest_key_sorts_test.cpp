/*
 * Checks two sorts that order keys by several fields with a tolerance on the value and move
 * parallel arrays in step. The range is given by its first and last index, both inclusive. One
 * sort puts larger values first within a class, the other smaller values first within an index.
 */
#include "nesting/nest_key_sorts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

TEST(KeySorts, ClassValueIndexOrderAndParallelArrays)
{
    // The fixed seed gives the same keys on each run.
    std::mt19937 random(7);
    const int32_t n = 200;
    std::vector<TClassValueKey> keys(n);
    std::vector<int32_t> first(n), second(n);
    for (int32_t i = 0; i < n; i++)
    {
        // Few classes and few distinct values, some within the tolerance of each other.
        keys[i] = {i, static_cast<int32_t>(random() % 3),
                   static_cast<double>(random() % 5) + (random() % 2) * 1e-9};
        first[i] = i;
        second[i] = 1000 + i;
    }
    // Every index equals its starting position, so original[keys[i].index] finds the key as it was
    // before sorting.
    const std::vector<TClassValueKey> original = keys;
    SortKeysByClassValueIndex(keys.data(), first.data(), second.data(), 0, n - 1, 1e-6);
    for (int32_t i = 0; i < n; i++)
    {
        EXPECT_EQ(first[i], keys[i].index) << "the parallel arrays move with the keys";
        EXPECT_EQ(second[i], 1000 + keys[i].index);
        EXPECT_EQ(original[keys[i].index].value, keys[i].value);
        if (i == 0)
            continue;
        // Values differ by at most 1e-9 or by nearly 1, so ties at 1e-6 form clear groups and
        // checking neighbours is enough.
        const TClassValueKey& a = keys[i - 1];
        const TClassValueKey& b = keys[i];
        ASSERT_LE(a.class_id, b.class_id) << i;
        if (a.class_id < b.class_id)
            continue;
        ASSERT_GE(a.value, b.value - 1e-6) << "larger values first" << i;
        if (std::abs(a.value - b.value) <= 1e-6)
        {
            ASSERT_LT(a.index, b.index) << "ties by index" << i;
        }
    }
}

TEST(KeySorts, IndexValueAux)
{
    // Index 0 leads, then the three keys of index 1: the two values near 2.0 tie and go by second,
    // 3 before 9, and 5.0 follows.
    std::vector<TIndexValueKey> keys = {
        {2, 1.0, 0}, {1, 5.0, 1}, {1, 2.0, 9}, {1, 2.0000000001, 3}, {0, 9.0, 4}};
    std::vector<int32_t> parallel = {0, 1, 2, 3, 4};
    SortKeysByIndexValueAux(keys.data(), parallel.data(), 0, 4, 1e-6);
    const std::vector<int32_t> expected_second = {4, 3, 9, 1, 0};
    const std::vector<int32_t> expected_parallel = {4, 3, 2, 1, 0};
    for (size_t i = 0; i < keys.size(); i++)
    {
        EXPECT_EQ(keys[i].second, expected_second[i]) << i;
        EXPECT_EQ(parallel[i], expected_parallel[i]) << i;
    }
}

TEST(KeySorts, EmptyAndSingleRanges)
{
    TClassValueKey one = {5, 0, 1.0};
    SortKeysByClassValueIndex(&one, nullptr, nullptr, 0, 0, 1e-6);
    SortKeysByClassValueIndex(nullptr, nullptr, nullptr, 0, -1, 1e-6);
    EXPECT_EQ(one.index, 5);
}

} // namespace
