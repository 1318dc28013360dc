/*
 * Checks two ways of filling one stock length with items that have a value and a length: an exact
 * fill, which also has to avoid a band of forbidden total lengths, and a greedy one that goes by
 * value per length. Tables of cases feed raw value and length arrays into a TCuttingPattern, and
 * the tests read quantities, total value (in shadow_cost), used length and leftover back from it.
 * Both table tests put stale contents into the pattern first, so the results also show whether a
 * fill cleared it or left it alone.
 */
#include "rectangular/plan/plan_knapsack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bar/lp/cutting_pattern.h"

namespace
{

struct TKnapsackCase
{
    const char* why;
    std::vector<double> values;
    std::vector<int32_t> lengths;
    int32_t capacity;
    // The rows agree with a forbidden open interval from capacity - band_a - band_b to capacity -
    // band_a: for 100, 5 and 20 it runs from 75 to 95 with both ends allowed. With both bands 0 it
    // is empty and rules nothing out.
    int32_t band_a;
    int32_t band_b;
    bool found;
    std::vector<int32_t> quantities;
    double value;
    double used;
};

} // namespace

TEST(PlanKnapsack, ExactFillChoosesTheBestLengthOutsideTheBand)
{
    const std::vector<TKnapsackCase> cases = {
        {"two of the denser item fill 90 of 100", {1.0, 2.0}, {30, 45}, 100, 0, 0, true, {0, 2}, 4.0, 90.0},
        {"the band leaves out 76..94, so 90 gives way to 75",
         {1.0, 2.0},
         {30, 45},
         100,
         5,
         20,
         true,
         {1, 1},
         3.0,
         75.0},
        {"the band's ends themselves stay allowed: 95 is outside (76..94)",
         {1.0, 2.5},
         {35, 95},
         100,
         5,
         20,
         true,
         {0, 1},
         2.5,
         95.0},
        {"of equal values the longer fill wins (80, 90 and 100 are all worth 2)",
         {1.0, 1.0},
         {40, 50},
         100,
         0,
         0,
         true,
         {0, 2},
         2.0,
         100.0},
        {"an item repeats as often as the capacity allows", {1.0}, {7}, 50, 0, 0, true, {7}, 7.0, 49.0},
        {"values at or below 1e-6 take no part: only the empty fill is left",
         {1e-7, 0.0},
         {10, 20},
         100,
         0,
         0,
         true,
         {0, 0},
         0.0,
         0.0},
        {"an item longer than the capacity is never taken",
         {5.0, 1.0},
         {120, 60},
         100,
         0,
         0,
         true,
         {0, 1},
         1.0,
         60.0},
        {"the band covers every reached length but one: 0 stays outside",
         {1.0},
         {30},
         100,
         0,
         100,
         true,
         {0},
         0.0,
         0.0},
        {"no reached length outside the band: no answer", {1.0}, {60}, 100, 10, 100, false, {}, 0.0, 0.0},
        {"a negative capacity has no answer", {1.0}, {10}, -5, 0, 0, false, {}, 0.0, 0.0},
    };
    for (const TKnapsackCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.values.size());
        TCuttingPattern pattern(n);
        // Marks that none of the expected fills produces: a failed call must leave both in place,
        // a successful one must replace them, stock_index with -1.
        pattern.stock_index = 7;
        pattern.shadow_cost = -3.0;
        const bool found =
            FillPatternExact(c.values.data(), c.lengths.data(), n, c.capacity, c.band_a, c.band_b, pattern);
        ASSERT_EQ(c.found, found);
        if (!found)
        {
            EXPECT_EQ(7, pattern.stock_index) << "the pattern is left as it was";
            EXPECT_DOUBLE_EQ(-3.0, pattern.shadow_cost);
            // A row without an answer ends here; its quantities, value and used length are not
            // compared.
            continue;
        }
        EXPECT_EQ(c.quantities, std::vector<int32_t>(pattern.parts_quantity, pattern.parts_quantity + n));
        EXPECT_DOUBLE_EQ(c.value, pattern.shadow_cost);
        EXPECT_DOUBLE_EQ(c.used, pattern.utilized_part_length);
        EXPECT_DOUBLE_EQ(c.capacity - c.used, pattern.leftover);
        EXPECT_EQ(-1, pattern.stock_index) << "the pattern is cleared first";
    }
}

TEST(PlanKnapsack, ExactFillLeavesAPatternWithTooFewQuantitiesAlone)
{
    const double values[] = {1.0, 2.0};
    const int32_t lengths[] = {30, 45};
    // Room for one quantity against two items: a fill could write index 1 past the end, so the
    // call must refuse.
    TCuttingPattern pattern(1);
    EXPECT_FALSE(FillPatternExact(values, lengths, 2, 100, 0, 0, pattern));
    EXPECT_EQ(0, pattern.parts_quantity[0]);
}

TEST(PlanKnapsack, GreedyFillTakesTheDensestItemFirst)
{
    struct Case
    {
        const char* why;
        std::vector<double> values;
        std::vector<int32_t> lengths;
        int32_t capacity;
        std::vector<int32_t> quantities;
        double value;
        double waste;
    };
    // Greedy is not optimal: in the first row 400 + 300 + 300 would fill 1000 for 1.6, but taking
    // 300 three times gives 1.5, and the last 100 fits neither item.
    const std::vector<Case> cases = {
        {"0.5/300 is denser than 0.6/400: three of the second, 100 left",
         {0.6, 0.5},
         {400, 300},
         1000,
         {0, 3},
         1.5,
         100.0},
        {"the rest after the densest item goes to the next that fits",
         {3.0, 0.5},
         {300, 80},
         1000,
         {3, 1},
         9.5,
         20.0},
        {"a worthless item is never taken", {0.0, 1.0}, {10, 600}, 1000, {0, 1}, 1.0, 400.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.values.size());
        TCuttingPattern pattern(n);
        // A stale count that must be reset: the rows expect 0, 3 and 0 for the first item, so a
        // remaining 9 would show.
        pattern.parts_quantity[0] = 9;
        FillPatternGreedy(c.values.data(), c.lengths.data(), n, c.capacity, pattern);
        EXPECT_EQ(c.quantities, std::vector<int32_t>(pattern.parts_quantity, pattern.parts_quantity + n));
        EXPECT_DOUBLE_EQ(c.value, pattern.shadow_cost);
        EXPECT_DOUBLE_EQ(c.waste, pattern.leftover);
        EXPECT_DOUBLE_EQ(c.capacity - c.waste, pattern.utilized_part_length);
    }
}
