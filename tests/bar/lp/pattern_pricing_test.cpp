/*
 * Checks how new cutting patterns are priced and how the starting patterns are built, using bars
 * and dual values small enough to work out by hand. A pattern gains when the summed duals of its
 * pieces exceed the cost of its bar by a small margin. The greedy fill is tested alone and through
 * PriceGreedy, the exact knapsack through PriceExact, and PricePattern for the order in which it
 * tries both over several bars. The memory gate is state outside the generator, so the test that
 * sets it must also clear it. The last test covers the patterns built before there are any duals.
 */
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/lp/greedy_knapsack.h"
#include "bar/lp/knapsack_memory.h"
#include "bar/lp/pattern_generator.h"
#include "bar/lp/repository_group.h"
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace
{

// Far finer than the gain margins of 1e-5 and 1e-6 tested below, so a rounding error passes while
// a wrong threshold does not.
constexpr double k_value_tolerance = 1e-9;

TDemandGroup Group(int32_t length, int32_t count)
{
    TDemandGroup g;
    g.length = length;
    g.count = count;
    return g;
}

// Most cases rely on the default count, since they price a single bar of the group. The starting
// patterns are also tried with a count of 0.
TRepositoryGroup Stock(int32_t length, double cost, int32_t count = 10)
{
    TRepositoryGroup s;
    s.length = length;
    s.cost = cost;
    s.count = count;
    return s;
}

std::vector<int32_t> Quantities(const TCuttingPattern& p)
{
    return std::vector<int32_t>(p.parts_quantity, p.parts_quantity + p.count);
}

TEST(GreedyKnapsack, FillsByValuePerLength)
{
    struct FillCase
    {
        const char* why;
        std::vector<double> values;
        std::vector<int32_t> lengths;
        int32_t capacity;
        std::vector<int32_t> expected;
        int32_t expected_used;
        double expected_value;
    };
    // The first case compares 0.5/300 = 0.00167 with 0.6/400 = 0.0015 per unit of length, so three
    // 300s go in and the last 100 stays empty. At 1200 four 300s use everything and the 400 gets
    // no place. In the 1e-6 case the piece of length 1 would fit a hundred times into the
    // remaining 100, yet its quantity must be 0.
    const std::vector<FillCase> cases = {
        {"the denser item fills first: 0.5/300 beats 0.6/400",
         {0.6, 0.5},
         {400, 300},
         1000,
         {0, 3},
         900,
         1.5},
        {"what is left takes the next item", {0.6, 0.5}, {400, 300}, 1100, {0, 3}, 900, 1.5},
        {"a second item fills the remainder", {0.6, 0.5}, {400, 300}, 1200, {0, 4}, 1200, 2.0},
        {"equal densities: the lower item first", {0.3, 0.3}, {300, 300}, 1000, {3, 0}, 900, 0.9},
        {"densities within 1e-10 count as equal", {0.3, 0.3 + 1e-12}, {300, 300}, 1000, {3, 0}, 900, 0.9},
        {"values at or below 1e-6 are never taken", {1e-6, 0.5}, {1, 300}, 1000, {0, 3}, 900, 1.5},
        {"an item longer than the capacity is skipped", {5.0, 0.5}, {1200, 300}, 1000, {0, 3}, 900, 1.5},
        {"an item of length 0 is never taken", {1.0, 0.5}, {0, 300}, 1000, {0, 3}, 900, 1.5},
        {"counts ignore how many are wanted", {0.2}, {100}, 1000, {10}, 1000, 2.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.values.size());
        // Starting at 99 and -1 shows whether the fill writes each quantity and the used length,
        // also for items it skips.
        std::vector<int32_t> quantities(n, 99);
        int32_t used = -1;
        const double value =
            FillGreedyKnapsack(n, c.values.data(), c.lengths.data(), c.capacity, quantities.data(), used);
        EXPECT_EQ(quantities, c.expected);
        EXPECT_EQ(used, c.expected_used);
        EXPECT_NEAR(value, c.expected_value, k_value_tolerance);
    }
}

// Shared by the exact and the greedy test. PriceGreedy takes no window or blade, so its cases
// leave those three at 0.
struct PriceCase
{
    const char* why;
    std::vector<TDemandGroup> groups;
    std::vector<double> duals;
    TRepositoryGroup stock;
    // In PriceExact a leftover passes when it is at most garbage or at least reused. With 50 and
    // 200, leftovers of 60 and 120 are refused and 200 is accepted. A blade of 10 is taken off
    // first, so 60 counts as 50 and passes. With both at 0 every leftover passes.
    int32_t garbage, reused, blade;
    bool expected_found;
    std::vector<int32_t> expected; // empty: the pattern stays as it was
    double expected_value;
    double expected_leftover;
};

TEST(PatternPricing, ExactKnapsackFindsTheBestFillTheWindowAllows)
{
    const std::vector<TDemandGroup> two = {Group(400, 9), Group(300, 9)};
    // On the 1000 bar 400 + 2 x 300 is worth 0.6 + 1.0 = 1.6, more than three 300s at 1.5. In the
    // first window case one 880 leaves 120 and three 300s leave 100, both inside the window. Two
    // 300s leave 400, so their value of 1.0 is the best allowed.
    const std::vector<PriceCase> cases = {
        {"one 400 and two 300 fill the bar exactly",
         two,
         {0.6, 0.5},
         Stock(1000, 1.0),
         0,
         0,
         0,
         true,
         {1, 2},
         1.6,
         0.0},
        {"a value not above the cost by more than 1e-5 is no pattern",
         two,
         {0.6, 0.5},
         Stock(1000, 1.6 - 5e-6),
         0,
         0,
         0,
         false,
         {},
         0.0,
         0.0},
        {"duals at or below 1e-6 reach no cell",
         two,
         {1e-6, 0.0},
         Stock(1000, 0.0),
         0,
         0,
         0,
         false,
         {},
         0.0,
         0.0},
        {"a remnant inside the window is never the answer, though its value is highest",
         {Group(880, 9), Group(300, 9)},
         {2.0, 0.5},
         Stock(1000, 0.5),
         50,
         200,
         0,
         true,
         {0, 2},
         1.0,
         400.0},
        {"a remnant of 60 lies inside the window of 50 and 200",
         {Group(940, 9)},
         {2.0},
         Stock(1000, 0.5),
         50,
         200,
         0,
         false,
         {},
         0.0,
         0.0},
        {"the blade of the last cut brings that remnant down to the garbage limit",
         {Group(940, 9)},
         {2.0},
         Stock(1000, 0.5),
         50,
         200,
         10,
         true,
         {1},
         2.0,
         60.0},
        {"a remnant of exactly the reusable size is allowed",
         {Group(800, 9)},
         {2.0},
         Stock(1000, 0.5),
         50,
         200,
         0,
         true,
         {1},
         2.0,
         200.0},
        {"a group of length 0 is passed over",
         {Group(0, 9), Group(300, 9)},
         {5.0, 0.5},
         Stock(1000, 1.0),
         0,
         0,
         0,
         true,
         {0, 3},
         1.5,
         100.0},
    };
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.groups.size());
        TCuttingPattern pattern(n);
        // Marks that no expected result contains. When nothing is found, the quantity and the
        // value must still hold them, so a caller may keep its earlier pattern.
        pattern.parts_quantity[0] = 7;
        pattern.shadow_cost = -3.0;
        double value = -3.0;
        const bool found = generator.PriceExact(c.duals.data(), c.groups.data(), n, c.stock, pattern, value,
                                                c.garbage, c.reused, c.blade);
        ASSERT_EQ(found, c.expected_found);
        if (!found)
        {
            EXPECT_EQ(pattern.parts_quantity[0], 7) << "the pattern stays as it was";
            EXPECT_EQ(value, -3.0);
            continue;
        }
        EXPECT_EQ(Quantities(pattern), c.expected);
        EXPECT_NEAR(value, c.expected_value, k_value_tolerance);
        EXPECT_NEAR(pattern.shadow_cost, c.expected_value, k_value_tolerance);
        // The reported leftover does not have the blade taken off: the case with blade 10 still
        // expects 60. Leftover and used length therefore add up to the full bar.
        EXPECT_NEAR(pattern.leftover, c.expected_leftover, k_value_tolerance);
        EXPECT_NEAR(pattern.utilized_part_length, c.stock.length - c.expected_leftover, k_value_tolerance);
        EXPECT_EQ(pattern.stock_index, -1);
    }
}

TEST(PatternPricing, GreedyPricingFillsTheWholeBarAndTestsTheGain)
{
    // One piece of each is wanted, yet three 300s are expected. Greedy pricing fills the bar
    // without regard to the demand, so these counts must not be taken as limits.
    const std::vector<TDemandGroup> two = {Group(400, 1), Group(300, 1)};
    const std::vector<PriceCase> cases = {
        {"three of the denser group, value 1.5 above cost 1",
         two,
         {0.6, 0.5},
         Stock(1000, 1.0),
         0,
         0,
         0,
         true,
         {0, 3},
         1.5,
         100.0},
        {"a value within 1e-6 of the cost is no gain",
         two,
         {0.6, 0.5},
         Stock(1000, 1.5 - 5e-7),
         0,
         0,
         0,
         false,
         {0, 3},
         1.5,
         100.0},
        {"duals at or below 1e-6 give value 0",
         two,
         {1e-6, 0.0},
         Stock(1000, 0.0),
         0,
         0,
         0,
         false,
         {0, 0},
         0.0,
         1000.0},
    };
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.groups.size());
        TCuttingPattern pattern(n);
        // Set to 4 so that the -1 expected below can come from PriceGreedy alone and not from the
        // pattern's starting state.
        pattern.stock_index = 4;
        double value = -3.0;
        // Unlike PriceExact, a false result still overwrites the pattern and the value. At cost
        // 1.5 - 5e-7 the gain of 5e-7 is below the 1e-6 margin, but the three 300s are written all
        // the same.
        EXPECT_EQ(generator.PriceGreedy(c.duals.data(), c.groups.data(), n, c.stock, pattern, value),
                  c.expected_found);
        EXPECT_EQ(Quantities(pattern), c.expected) << "the fill is written whether or not it gains";
        EXPECT_NEAR(value, c.expected_value, k_value_tolerance);
        EXPECT_NEAR(pattern.shadow_cost, c.expected_value, k_value_tolerance);
        EXPECT_NEAR(pattern.leftover, c.expected_leftover, k_value_tolerance);
        EXPECT_EQ(pattern.stock_index, -1);
    }
}

// A gate receives the number of work cells asked for and answers whether they may be used. With
// this limit the 1000 bar is refused and the 300 bar is still priced, as the expected results
// show.
bool RefuseAboveSixHundredCells(int64_t cells)
{
    return cells <= 600;
}

TEST(PatternPricing, PricePatternTriesGreedyOnEveryBarBeforeExact)
{
    struct PricePatternCase
    {
        const char* why;
        std::vector<TRepositoryGroup> stocks; // shortest first
        int32_t garbage, reused;
        TKnapsackMemoryGate gate;
        // Position in stocks, or -1 when no bar gives a gain. The quantities are not compared for
        // -1.
        int32_t expected_stock;
        std::vector<int32_t> expected;
    };
    // Greedy on the 1000 bar gives 3 x 300 = 1.02, short of its cost 1.1;
    // exact gives 400 + 2 x 300 = 1.13.
    const std::vector<PricePatternCase> cases = {
        {"greedy on the shorter bar wins before exact on the longer one",
         {Stock(300, 0.3), Stock(1000, 1.1)},
         0,
         0,
         nullptr,
         0,
         {0, 1}},
        {"no greedy gain anywhere: exact from the longest bar",
         {Stock(300, 0.35), Stock(1000, 1.1)},
         0,
         0,
         nullptr,
         1,
         {1, 2}},
        {"with a leftover window only exact pricing runs",
         {Stock(300, 0.3), Stock(1000, 1.1)},
         0,
         10,
         nullptr,
         1,
         {1, 2}},
        {"no bar gains: -1", {Stock(300, 0.5), Stock(1000, 1.2)}, 0, 0, nullptr, -1, {}},
        {"work memory refused for the longest bar: the next bar is priced",
         {Stock(300, 0.3), Stock(1000, 1.1)},
         0,
         10,
         &RefuseAboveSixHundredCells,
         0,
         {0, 1}},
        {"work memory refused everywhere it is needed: no pattern",
         {Stock(1000, 1.1)},
         0,
         10,
         &RefuseAboveSixHundredCells,
         -1,
         {}},
    };
    const std::vector<TDemandGroup> groups = {Group(400, 9), Group(300, 9)};
    // Per length 0.34/300 is slightly above 0.45/400, so greedy fills with 300s and misses the
    // better mix. On the 300 bar the single piece is worth 0.34, which gains at cost 0.3 but not
    // at 0.35 or 0.5.
    const double duals[] = {0.45, 0.34};
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        SetKnapsackMemoryGate(c.gate);
        TCuttingPattern pattern(2);
        const int32_t s =
            generator.PricePattern(duals, groups.data(), 2, c.stocks.data(),
                                   static_cast<int32_t>(c.stocks.size()), pattern, c.garbage, c.reused, 0);
        // The gate was set by a free function and would outlast this case. Clearing it before the
        // checks keeps a refusal from reaching later cases or tests.
        SetKnapsackMemoryGate(nullptr);
        EXPECT_EQ(s, c.expected_stock);
        EXPECT_EQ(pattern.stock_index, -1) << "the caller sets the stock index";
        if (s >= 0)
        {
            EXPECT_EQ(Quantities(pattern), c.expected);
        }
    }
}

struct InitialCase
{
    const char* why;
    std::vector<TDemandGroup> groups;
    std::vector<TRepositoryGroup> stocks;
    int32_t garbage, reused;
    // One row per pattern: stock index, then the quantities.
    std::vector<std::vector<int32_t>> expected;
    uint8_t stop = 0; // the stop byte handed to the build
};

TEST(PatternPricing, StartingPatternsOnePerGroupThatSomeBarTakes)
{
    const std::vector<TDemandGroup> two = {Group(400, 2), Group(300, 5)};
    // With 400 first, two pieces use 800 and the remaining 200 takes no 300. If one 400 is wanted,
    // the remaining 600 takes two 300s. In the case with limits 700 and 100, a 400 on the 420 bar
    // leaves 20, less than 100, so it moves to the 1000 bar and leaves 600. A 300 on the 420 bar
    // leaves 120 and stays there although that group has no bars. Here the accepted leftovers lie
    // between the two limits, while PriceExact refuses that range.
    const std::vector<InitialCase> cases = {
        {"no window: each group first, the others cyclically into the rest",
         two,
         {Stock(1000, 1.0)},
         0,
         0,
         {{0, 2, 0}, {0, 0, 3}}},
        {"no window: the next groups fill the rest",
         {Group(400, 1), Group(300, 5)},
         {Stock(1000, 1.0)},
         0,
         0,
         {{0, 1, 2}, {0, 0, 3}}},
        {"a window: one piece of the group alone", two, {Stock(1000, 1.0)}, 0, 100, {{0, 1, 0}, {0, 0, 1}}},
        {"the first bar leaving a leftover the window allows, whatever its count",
         two,
         {Stock(420, 1.0, 0), Stock(1000, 1.0)},
         700,
         100,
         {{1, 1, 0}, {0, 0, 1}}},
        {"a garbage limit below the reusable size allows no leftover", two, {Stock(1000, 1.0)}, 50, 200, {}},
        {"a group longer than every bar gets no pattern",
         {Group(1200, 1), Group(300, 5)},
         {Stock(1000, 1.0)},
         0,
         0,
         {{0, 0, 3}}},
        {"a stop asked before the build: no pattern at all", two, {Stock(1000, 1.0)}, 0, 0, {}, 1},
    };
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A plain list that does not free its items. The loop below hands each pattern to a
        // unique_ptr, which deletes it at the end of its round, so the items must not be read
        // again afterwards.
        t_list patterns;
        const int32_t n = static_cast<int32_t>(c.groups.size());
        // Const, because the build just reads the byte through the pointer. It is set before the
        // call, so the stop case must return with the list still empty.
        const std::atomic<uint8_t> stop{c.stop};
        generator.BuildInitialPatterns(c.groups.data(), n, c.stocks.data(),
                                       static_cast<int32_t>(c.stocks.size()), patterns, c.garbage, c.reused,
                                       &stop);
        std::vector<std::vector<int32_t>> got;
        for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        {
            std::unique_ptr<TCuttingPattern> p(static_cast<TCuttingPattern*>(node->item));
            std::vector<int32_t> row = {p->stock_index};
            double used = 0.0;
            for (int32_t i = 0; i < n; ++i)
            {
                row.push_back(p->parts_quantity[i]);
                used += static_cast<double>(p->parts_quantity[i]) * c.groups[i].length;
            }
            got.push_back(row);
            // Exact comparison is fine here: counts and lengths are small whole numbers, which a
            // double holds without rounding.
            EXPECT_EQ(p->utilized_part_length, used);
            EXPECT_EQ(p->leftover, c.stocks[p->stock_index].length - used);
        }
        EXPECT_EQ(got, c.expected);
    }
}

} // namespace
