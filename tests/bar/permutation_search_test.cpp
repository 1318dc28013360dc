/*
 * Checks three searches and a repair step of the engine on jobs small enough to count by hand.
 * PermutationSearch goes through stock orders and the subsets of pieces that fit each bar,
 * ExhaustiveOrderSearch tries orders of the pieces with first fit, and MergeBars joins two bars of
 * a finished solution. The search helper runs the first of these and copies what the tests compare
 * out of the solution, while the other two are called directly on a prepared solution.
 */
#include "tests/support/bar/bar_solution_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr int32_t k_utility_objective = 2;

// The two vectors run in parallel, one entry per bar in list order. The count starts at -1 so that
// a value never filled in cannot pass for a search with no evaluations.
struct t_search_result
{
    int32_t evaluations = -1;
    std::vector<int32_t> bar_stock;                 // stock record of each bar
    std::vector<std::vector<int32_t>> bar_contents; // demand records of each bar
    std::string fault;
};

// Sets the objective and the blade on the engine, but leaves the piece limit and the optimization
// level to the caller, who must set them beforehand. The tables and the solution live only in this
// function, so the result holds copies of the indices.
t_search_result search(TMorvek& engine, const std::vector<t_test_piece>& pieces,
                       const std::vector<t_test_stock>& stock_records, int32_t blade)
{
    engine.set_OptimizationType(k_utility_objective);
    engine.set_BladeWidth(blade);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TRepositoryTable stock;
    fill_stock(stock, stock_records);
    TBarSolution work;
    ready_solution(work, stock.count, demand.count);
    engine.PermutationSearch(work, demand, stock);
    t_search_result result;
    result.evaluations = engine.get_PermutationEvaluations();
    result.fault = check_bar_solution(work, demand, blade);
    for (const t_list_node* node = work.bars.head; node; node = node->next)
    {
        const TBar& bar = *work.BarAt(node);
        result.bar_stock.push_back(bar.stock_index);
        std::vector<int32_t> contents;
        for (int32_t k = 0; k < bar.num_utilized; ++k)
            contents.push_back(bar.pieces[k].demand_index);
        result.bar_contents.push_back(contents);
    }
    // An exact comparison works here because the lengths are integers. A mismatch replaces the
    // text from check_bar_solution, so one empty fault string covers both checks.
    if (work.total_waste_without_blade !=
        static_cast<double>(work.utilized_stock_length - work.utilized_part_length))
        result.fault = "the waste without blade is not the stock length less the placed length";
    return result;
}

// There is one stock item, so the number of evaluations is the number of non-empty subsets that
// fit it.
TEST(PermutationSearch, EvaluatesSubsetsInTableOrderAndKeepsTheFirstOfHighestUtility)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        std::vector<t_test_stock> stock;
        int32_t blade;
        int32_t max_pieces_per_bar;
        int32_t evaluations;
        std::vector<std::vector<int32_t>> contents;
    };
    // In the first case 600 + 10 + 390 = 1000 just fits, because no blade is counted behind the
    // last piece, while the three pieces together do not fit. {390, 300} wins with 5 + 5 = 10
    // against 6 for {600, 390}. In the last case {500a, 500b} fits too but is worth only 4, and
    // both pairs with the 400 are worth 6, so the earlier one stays.
    const Case cases[] = {
        {"{600}, {600, 390} (no blade behind the last piece), {600, 300}, {390}, {390, 300}, {300}",
         {{600, 90.0, 90.0, 1.0}, {390, 90.0, 90.0, 5.0}, {300, 90.0, 90.0, 5.0}},
         {{1000}},
         10,
         0,
         6,
         {{1, 2}}},
        {"a piece limit of 1: single pieces only, the first of the highest utility",
         {{600, 90.0, 90.0, 1.0}, {390, 90.0, 90.0, 5.0}, {300, 90.0, 90.0, 5.0}},
         {{1000}},
         10,
         1,
         3,
         {{1}}},
        {"{500a, 400} and {500b, 400} are worth the same: the first stays",
         {{500, 90.0, 90.0, 2.0}, {500, 90.0, 90.0, 2.0}, {400, 90.0, 90.0, 4.0}},
         {{1000}},
         0,
         0,
         6,
         {{0, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        // The limit of 0 in two of the cases leaves the subsets unrestricted; with 1 the pairs
        // drop out and three evaluations remain.
        engine.set_MaxPiecesPerBar(c.max_pieces_per_bar);
        const t_search_result r = search(engine, c.pieces, c.stock, c.blade);
        EXPECT_EQ("", r.fault);
        EXPECT_EQ(c.evaluations, r.evaluations);
        EXPECT_EQ(c.contents, r.bar_contents);
    }
}

TEST(PermutationSearch, VisitsEachDistinctStockOrderOnce)
{
    // One piece, which the first bar of every order takes: one evaluation
    // per order visited. Equal lengths are not permuted among themselves.
    struct Case
    {
        const char* why;
        std::vector<t_test_stock> stock;
        int32_t orders;
        int32_t first_bar_stock;
    };
    // The expected counts are permutations with repeats: 3!/2! = 3 for two equal lengths, 3! = 6
    // for distinct ones and 3!/3! = 1 when all are equal.
    const Case cases[] = {
        {"3000, 3000, 5000: three orders of six", {{3000}, {3000}, {5000}}, 3, 0},
        {"all distinct: every order", {{3000}, {4000}, {5000}}, 6, 0},
        {"all equal: one order", {{3000}, {3000}, {3000}}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        const t_search_result r = search(engine, {{1000, 90.0, 90.0, 1.0}}, c.stock, 0);
        EXPECT_EQ("", r.fault);
        EXPECT_EQ(c.orders, r.evaluations);
        // Only one bar may exist, since the single piece is used up by the first. This assertion
        // also guards the read of bar_stock[0] below.
        ASSERT_EQ(1u, r.bar_stock.size());
        EXPECT_EQ(c.first_bar_stock, r.bar_stock[0]) << "equal results keep the first order";
    }
}

// Both jobs exceed the bound in different ways. Of 40 pieces of 100, the pairs and triples alone
// give 780 + 9880 subsets that fit a 1000 bar. Eight distinct stock lengths have 40320 orders,
// each needing at least one evaluation, but a single order with three pieces is finished after a
// few.
TEST(PermutationSearch, TheEvaluationBoundEndsTheWholeSearch)
{
    struct Case
    {
        const char* why;
        int32_t pieces;
        std::vector<t_test_stock> stock;
        bool kept;
    };
    const Case cases[] = {
        {"the first bar alone has more subsets than the bound: nothing is kept", 40, {{1000}, {1000}}, false},
        {"early orders complete within the bound: the best of them is kept",
         3,
         {{100}, {200}, {300}, {400}, {500}, {600}, {700}, {800}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        // Level 1 keeps the bound low enough to be reached quickly, and the count must stop at
        // exactly 1000 in both cases.
        engine.set_OptimizationLevel(1);
        const t_search_result r =
            search(engine, std::vector<t_test_piece>(static_cast<size_t>(c.pieces), {100, 90.0, 90.0, 1.0}),
                   c.stock, 0);
        EXPECT_EQ("", r.fault);
        EXPECT_EQ(1000, r.evaluations) << "level 1 allows a thousand subsets";
        // Bars are kept only when at least one order was completed before the bound; an order that
        // was cut short leaves the solution empty.
        EXPECT_EQ(c.kept, !r.bar_stock.empty());
    }
}

} // namespace

namespace
{

// The first case reaches two bars as 600 + 400 and 500 + 500, both full. The second adds up to
// 1500, so two bars of 1000 are the least possible.
TEST(ExhaustiveOrderSearch, KeepsTheBestFirstFitOverAllOrdersWithinTheBound)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;
        int32_t bars; // -1: the search is refused and work stays empty
    };
    const Case cases[] = {
        {"some order of 600, 500, 400, 500 first fit fills two bars", {600, 500, 400, 500}, 2},
        {"more pieces than stock items: the order counts share primes beyond the stock's count",
         {100, 200, 300, 400, 500},
         2},
        {"ten distinct pieces have more orders than the bound", {10, 20, 30, 40, 50, 60, 70, 80, 90, 95}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        std::vector<t_test_piece> pieces;
        for (int32_t length : c.pieces)
            pieces.push_back({length});
        TDemandTable demand;
        fill_demand(demand, pieces);
        TRepositoryTable stock;
        fill_stock(stock, std::vector<t_test_stock>(3, {1000}));
        TBarSolution work;
        ready_solution(work, stock.count, demand.count);
        engine.ExhaustiveOrderSearch(work, demand, stock);
        EXPECT_EQ("", check_bar_solution(work, demand, 0));
        // Turns the -1 marker into the expected count of 0, as a refused search leaves no bars
        // behind.
        EXPECT_EQ(c.bars < 0 ? 0 : c.bars, work.bars.count);
    }
}

// The merge needs an uncut item that is shorter than the two bars together and long enough for
// their pieces. Here the pieces need 300 + 400 = 700, so 800 will do and 650 will not.
TEST(MergeBars, TwoPartlyUsedBarsMoveToOneShorterUncutItem)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_stock> stock;
        bool merged;
        int32_t stock_index; // of the one bar left when merged
    };
    const Case cases[] = {
        {"an uncut 800 holds 300 + 400", {{1000}, {1000}, {800}}, true, 2},
        {"the only uncut item is too short", {{1000}, {1000}, {650}}, false, -1},
        {"no uncut item is shorter than both bars together", {{1000}, {1000}}, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        const std::vector<t_test_piece> pieces = {{300}, {400}};
        TDemandTable demand;
        fill_demand(demand, pieces);
        TRepositoryTable stock;
        fill_stock(stock, c.stock);
        TBarSolution solution;
        ready_solution(solution, stock.count, demand.count);
        // The last argument is the waste and must agree with the contents: 1000 - 300 = 700 here
        // and 1000 - 400 = 600 for the next bar.
        append_test_bar(solution, demand, 0, 1000, {0}, 700.0);
        append_test_bar(solution, demand, 1, 1000, {1}, 600.0);
        EXPECT_EQ(c.merged, engine.MergeBars(solution, stock));
        // Runs whether or not the merge took place, so a refused merge must also leave a
        // consistent solution.
        EXPECT_EQ("", check_bar_solution(solution, demand, 0));
        if (!c.merged)
        {
            EXPECT_EQ(2, solution.bars.count);
            continue;
        }
        ASSERT_EQ(1, solution.bars.count);
        const TBar& bar = *solution.BarAt(solution.bars.head);
        EXPECT_EQ(c.stock_index, bar.stock_index);
        ASSERT_EQ(2, bar.num_utilized);
        EXPECT_EQ(1, bar.pieces[0].demand_index) << "the second bar's pieces come first";
        EXPECT_EQ(0, bar.pieces[1].demand_index);
        // The new bar leaves 800 - 700 = 100, and the stock used falls from 2000 to 800.
        EXPECT_EQ(100.0, bar.waste);
        EXPECT_EQ(800, solution.utilized_stock_length);
    }
}

} // namespace
