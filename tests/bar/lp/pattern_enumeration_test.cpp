/*
 * Runs the pattern generator's enumeration and coverage search on small cutting problems worked
 * out by hand and compares the listed patterns and their repetitions. EnumeratePatterns fills an
 * empty list, and SolveByEnumeration must fill a second empty list with the same patterns and then
 * set repetitions. SolveByCoverageSearch instead receives patterns that the test has prepared.
 * Within a test one generator serves all cases in turn, so a result that depended on an earlier
 * case would show up. The lists own their patterns, including those the generator allocates.
 */
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/lp/pattern_generator.h"
#include "bar/lp/repository_group.h"
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TDemandGroup Group(int32_t length, int32_t count)
{
    TDemandGroup g;
    g.length = length;
    g.count = count;
    return g;
}

TRepositoryGroup Stock(int32_t length, double cost, int32_t count)
{
    TRepositoryGroup s;
    s.length = length;
    s.cost = cost;
    s.count = count;
    return s;
}

// A pattern list that deletes its patterns.
struct Patterns
{
    t_list list;
    // Deletes the items but not the nodes, so reading n->next after the delete is still valid. The
    // generator's patterns end here too, so they must come from a plain new.
    ~Patterns()
    {
        for (t_list_node* n = list.head; n != nullptr; n = n->next)
            delete static_cast<TCuttingPattern*>(n->item);
    }
    // The number of quantities sets the pattern's size, so it must equal the number of demand
    // groups in the case.
    void Add(int32_t stock, const std::vector<int32_t>& quantities)
    {
        TCuttingPattern* p = new TCuttingPattern(static_cast<int32_t>(quantities.size()));
        p->stock_index = stock;
        for (size_t i = 0; i < quantities.size(); ++i)
            p->parts_quantity[i] = quantities[i];
        list.append(p);
    }
    // One row per pattern: the stock index, then the quantities.
    std::vector<std::vector<int32_t>> Rows() const
    {
        std::vector<std::vector<int32_t>> rows;
        for (t_list_node* n = list.head; n != nullptr; n = n->next)
        {
            const TCuttingPattern* p = static_cast<const TCuttingPattern*>(n->item);
            std::vector<int32_t> row = {p->stock_index};
            row.insert(row.end(), p->parts_quantity, p->parts_quantity + p->count);
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<double> Repetitions() const
    {
        std::vector<double> reps;
        for (t_list_node* n = list.head; n != nullptr; n = n->next)
            reps.push_back(static_cast<const TCuttingPattern*>(n->item)->repetitions);
        return reps;
    }
};

struct EnumerationCase
{
    const char* why;
    std::vector<TDemandGroup> groups;
    std::vector<TRepositoryGroup> stocks;
    std::vector<std::vector<int32_t>> expected_patterns;
    // Per demand group, the index of the last listed pattern that holds the group. With 300 and
    // 1200 on a 1000 bar the 300 is last seen in pattern 1. The 1200 is in no pattern and has 0,
    // which is also the value the test starts from.
    std::vector<int32_t> expected_last;
    // True does not promise that the demand is covered: the case with the 1200 piece expects true
    // with all repetitions 0.
    bool expected_result;
    std::vector<double> expected_repetitions;
};

TEST(PatternEnumeration, ListsEveryPatternAndCoversAtLeastCost)
{
    // In the second case the 700 bar takes two 300s, or one 400 and one 300. The 1000 bar could
    // hold three 300s but stops at the two wanted. One bar of 400 + 2 x 300 at 1.5 then beats two
    // 700 bars at 2.0. For the product bound, each pattern may be cut up to 19 times: even 20
    // choices each give 8,000 for three patterns, while 19 each already give 130,321 for four.
    const std::vector<EnumerationCase> cases = {
        {"five 300s on a 1000 bar: the one pattern of three, cut twice",
         {Group(300, 5)},
         {Stock(1000, 1.0, 9)},
         {{0, 3}},
         {0},
         true,
         {2.0}},
        {"two stock groups: every pattern of the first comes before those of the second",
         {Group(400, 1), Group(300, 2)},
         {Stock(700, 1.0, 9), Stock(1000, 1.5, 9)},
         {{0, 0, 2}, {0, 1, 1}, {1, 0, 2}, {1, 1, 2}},
         {3, 3},
         true,
         {0.0, 0.0, 0.0, 1.0}},
        {"a last group that fits no piece leaves the empty pattern listed",
         {Group(300, 1), Group(1200, 1)},
         {Stock(1000, 1.0, 9)},
         {{0, 0, 0}, {0, 1, 0}},
         {1, 0},
         true,
         {0.0, 0.0}},
        {"of covers of equal cost the first one found stays",
         {Group(600, 19)},
         {Stock(700, 1.0, 99), Stock(800, 1.0, 99), Stock(900, 1.0, 99)},
         {{0, 1}, {1, 1}, {2, 1}},
         {2},
         true,
         {0.0, 0.0, 19.0}},
        {"the product bound passes 100,000 at the fourth pattern: no search",
         {Group(600, 19)},
         {Stock(700, 1.0, 99), Stock(800, 1.0, 99), Stock(900, 1.0, 99), Stock(1000, 1.0, 99)},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
         {3},
         false,
         {0.0, 0.0, 0.0, 0.0}},
        {"a cheaper bar holding fewer pieces can win",
         {Group(300, 3)},
         {Stock(700, 1.0, 9), Stock(1000, 3.0, 9)},
         {{0, 2}, {1, 3}},
         {1},
         true,
         {2.0, 0.0}},
    };
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.groups.size());
        const int32_t s = static_cast<int32_t>(c.stocks.size());
        {
            Patterns listed;
            std::vector<int32_t> last(n, 0);
            generator.EnumeratePatterns(c.groups.data(), n, c.stocks.data(), s, listed.list, last.data());
            EXPECT_EQ(listed.Rows(), c.expected_patterns);
            EXPECT_EQ(last, c.expected_last);
        }
        // A fresh list, because the solver enumerates for itself. The patterns are compared for a
        // false result as well, where the repetitions must all be 0.
        Patterns solved;
        EXPECT_EQ(generator.SolveByEnumeration(c.groups.data(), n, c.stocks.data(), s, solved.list, 1),
                  c.expected_result);
        EXPECT_EQ(solved.Rows(), c.expected_patterns) << "the enumerated patterns stay listed";
        EXPECT_EQ(solved.Repetitions(), c.expected_repetitions);
    }
}

TEST(PatternEnumeration, StopsAddingAfter1001Patterns)
{
    // The first bar alone has more than enough patterns: beside 0 to 12 pieces of 10, at least 80
    // pieces of 11 still fit, which makes at least 13 x 81 = 1,053 choices.
    const std::vector<TDemandGroup> groups = {Group(10, 100), Group(11, 100), Group(12, 100)};
    const std::vector<TRepositoryGroup> stocks = {Stock(1000, 1.0, 9), Stock(2000, 1.0, 9)};
    TPatternGenerator generator;
    Patterns listed;
    std::vector<int32_t> last(3, 0);
    generator.EnumeratePatterns(groups.data(), 3, stocks.data(), 2, listed.list, last.data());
    EXPECT_EQ(listed.list.count, 1001);
    for (const auto& row : listed.Rows())
        EXPECT_EQ(row[0], 0) << "the cap is reached inside the first stock group";
    Patterns solved;
    EXPECT_FALSE(generator.SolveByEnumeration(groups.data(), 3, stocks.data(), 2, solved.list, 200));
    EXPECT_EQ(solved.list.count, 1001);
}

struct CoverageCase
{
    const char* why;
    std::vector<TDemandGroup> groups;
    std::vector<TRepositoryGroup> stocks;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> patterns; // stock index, quantities
    int32_t level;
    bool expected_result;
    // In the order the patterns were added. Left empty for the case that is cut off, since
    // repetitions are compared just when the search returns true.
    std::vector<double> expected_repetitions;
};

TEST(PatternEnumeration, CoverageSearchKeepsTheFullestThenCheapest)
{
    // Coverage counts before cost, and full coverage is not required for true: two bars of three
    // give 6 of the 9 wanted 300s. With four wanted, a second bar of three would make six, so one
    // bar of three and one of one are used. In the last case the three patterns can be repeated in
    // 176,851 ways with at most 100 pieces in total, far above the 10,000 allowed.
    const std::vector<CoverageCase> cases = {
        {"three 300s from the only bar of one group and one from the other cover 1200 of the wanted four",
         {Group(300, 4)},
         {Stock(1000, 1.0, 1), Stock(400, 1.0, 1)},
         {{0, {3}}, {1, {1}}},
         1,
         true,
         {1.0, 1.0}},
        {"of equal coverings the cheaper bar stays",
         {Group(300, 3)},
         {Stock(1000, 5.0, 1), Stock(1000, 2.0, 1)},
         {{0, {3}}, {1, {3}}},
         1,
         true,
         {0.0, 1.0}},
        {"never more pieces than wanted: one bar of three for four wanted, the rest in ones",
         {Group(300, 4)},
         {Stock(1000, 1.0, 5)},
         {{0, {3}}, {0, {1}}},
         1,
         true,
         {1.0, 1.0}},
        {"never more bars than a stock group has",
         {Group(300, 9)},
         {Stock(1000, 1.0, 2)},
         {{0, {3}}},
         1,
         true,
         {2.0}},
        {"more than 10,000 complete assignments at level 1: cut off",
         {Group(10, 100)},
         {Stock(100, 1.0, 100), Stock(100, 1.0, 100), Stock(100, 1.0, 100)},
         {{0, {1}}, {1, {1}}, {2, {1}}},
         1,
         false,
         {}},
    };
    TPatternGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Patterns patterns;
        for (const auto& p : c.patterns)
            patterns.Add(p.first, p.second);
        const bool result = generator.SolveByCoverageSearch(
            c.groups.data(), static_cast<int32_t>(c.groups.size()), c.stocks.data(),
            static_cast<int32_t>(c.stocks.size()), patterns.list, c.level);
        EXPECT_EQ(result, c.expected_result);
        if (c.expected_result)
        {
            EXPECT_EQ(patterns.Repetitions(), c.expected_repetitions);
        }
    }
}

} // namespace
