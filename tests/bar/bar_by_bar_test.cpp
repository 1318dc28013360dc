#include "tests/support/bar/bar_solution_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

constexpr double k_pi = 3.141592653589793;

// A bar as the heuristics left it: its stock record and its pieces.
struct t_built_bar
{
    int32_t stock_index;
    std::vector<int32_t> demand_indices;
};

std::vector<t_built_bar> bars_of(const TBarSolution& solution)
{
    std::vector<t_built_bar> bars;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        const TBar& bar = *solution.BarAt(node);
        t_built_bar built{bar.stock_index, {}};
        for (int32_t k = 0; k < bar.num_utilized; ++k)
            built.demand_indices.push_back(bar.pieces[k].demand_index);
        bars.push_back(built);
    }
    return bars;
}

TEST(BarByBar, OneFillerRunGivesIdenticalBarsOneNumber)
{
    // Four 3000s fill a 6000 bar two at a time: one run of the filler gives
    // the pattern and its repetition, two bars sharing number 0.
    TMorvek engine;
    set_square_pieces(engine, {3000, 3000, 3000, 3000});
    set_stock(engine, std::vector<t_test_stock>(10, {6000}));
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(0, engine.get_WinningHeuristic()) << "the repeated pattern is stored first and never beaten";
    ASSERT_EQ(2u, run.bars.size());
    EXPECT_EQ(0, run.bars[0].number);
    EXPECT_EQ(0, run.bars[1].number);
    EXPECT_NE(run.bars[0].repository_index, run.bars[1].repository_index);
    EXPECT_EQ(4, run.placed);
}

TEST(BarByBar, RepeatedPatternsTakeNoMoreBarsThanItemsRemain)
{
    // The pattern (3000, 3000) would repeat three times; two items are left.
    TMorvek engine;
    TDemandTable demand;
    fill_demand(demand, std::vector<t_test_piece>(6, {3000}));
    TRepositoryTable stock;
    fill_stock(stock, {{6000}, {6000}});
    TBarSolution work;
    ready_solution(work, stock.count, demand.count);
    engine.FillRepeatedPatterns(work, stock, demand);
    EXPECT_EQ("", check_bar_solution(work, demand, 0));
    ASSERT_EQ(2, work.bars.count);
    EXPECT_EQ(12000, work.utilized_part_length);
    EXPECT_EQ(12000, work.utilized_stock_length);
}

TEST(BarByBar, ChoosingTheStockLengthTakesTheLeastWaste)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_stock> stock; // rising
        std::vector<int32_t> pieces;
        std::vector<t_built_bar> bars;
    };
    const Case cases[] = {
        {"the shorter item leaves less", {{5000}, {5000}, {6000}}, {4000}, {{0, {0}}}},
        {"the longer item leaves less", {{5000}, {6000}}, {5500}, {{1, {0}}}},
        {"equal wastes go to the earlier item; each pass cuts an uncut one",
         {{700}, {1000}, {1000}},
         {1000, 700},
         {{0, {1}}, {1, {0}}}},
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
        fill_stock(stock, c.stock);
        TBarSolution work;
        ready_solution(work, stock.count, demand.count);
        engine.FillChoosingStockLength(work, demand, stock, 1000000000);
        EXPECT_EQ("", check_bar_solution(work, demand, 0));
        const std::vector<t_built_bar> bars = bars_of(work);
        ASSERT_EQ(c.bars.size(), bars.size());
        for (size_t b = 0; b < bars.size(); ++b)
        {
            EXPECT_EQ(c.bars[b].stock_index, bars[b].stock_index) << "bar " << b;
            EXPECT_EQ(c.bars[b].demand_indices, bars[b].demand_indices) << "bar " << b;
        }
    }
}

// The mitre angle whose cut across a blade of 1 takes the given length.
double mitre_taking(double kerf)
{
    return std::asin(1.0 / kerf) * 180.0 / k_pi;
}

TEST(BarByBar, TrialWastesWithinTheToleranceKeepTheEarlierItem)
{
    // Without turns, each pair below fits its bar only through its shared
    // mitre cut, whose kerf is set by the mitre angle; any other junction
    // costs the space between cuts and does not fit. The 813 bar's trial leaves
    // 10.000005, the 913 bar's 10.000001: less, but not beyond 1e-5, so the
    // earlier (shorter) item wins. A 914 bar would leave 11.000001 and lose.
    const double a = mitre_taking(1.999995);
    const double b = mitre_taking(1.999999);
    TMorvek engine;
    engine.set_OxRotationAllowed(0);
    engine.set_OyRotationAllowed(0);
    engine.set_OzRotationAllowed(0);
    engine.set_BladeWidth(1);
    engine.set_SpaceBetweenCuts(100.0);
    TDemandTable demand;
    fill_demand(demand, {{400, 60.0, a}, {400, 180.0 - a, 60.0}, {450, 60.0, b}, {450, 180.0 - b, 60.0}});
    TRepositoryTable stock;
    fill_stock(stock, {{813}, {913}});
    TBarSolution work;
    ready_solution(work, stock.count, demand.count);
    engine.FillChoosingStockLength(work, demand, stock, 1000000000);
    EXPECT_EQ("", check_bar_solution(work, demand, 1));
    const std::vector<t_built_bar> bars = bars_of(work);
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(0, bars[0].stock_index) << "the first bar comes from the earlier item";
    EXPECT_EQ((std::vector<int32_t>{0, 1}), bars[0].demand_indices);
    EXPECT_NEAR(10.000005, work.BarAt(work.bars.head)->waste, 1e-9);
    EXPECT_EQ(1, bars[1].stock_index);
    EXPECT_EQ((std::vector<int32_t>{2, 3}), bars[1].demand_indices);
}

TEST(BarByBar, StockInOrderPassesOverItemsTooShortForAnyPiece)
{
    TMorvek engine;
    TDemandTable demand;
    fill_demand(demand, {{600}, {300}});
    TRepositoryTable stock;
    fill_stock(stock, {{250}, {1000}, {1000}});
    TBarSolution work;
    ready_solution(work, stock.count, demand.count);
    engine.FillStockInOrder(work, demand, stock);
    EXPECT_EQ("", check_bar_solution(work, demand, 0));
    const std::vector<t_built_bar> bars = bars_of(work);
    ASSERT_EQ(1u, bars.size());
    EXPECT_EQ(1, bars[0].stock_index);
    EXPECT_EQ((std::vector<int32_t>{1, 0}), bars[0].demand_indices)
        << "the exact fill lists its last piece first";
}

TEST(BarByBar, TheOrderSearchStopsAfterTheGenerationsWithoutImprovementAllowed)
{
    // One mitred candidate: every order is the same, so no generation ever
    // improves and the search runs exactly the allowed generations. Each
    // generation draws 8 x (two positions and one flip) random numbers after
    // the search's srand, which the next number drawn shows.
    struct Case
    {
        const char* why;
        int32_t limit;
    };
    const Case cases[] = {
        {"0: the starting orders only, the search still ends", 0},
        {"3", 3},
        {"the default", 10},
    };
    constexpr int32_t k_draws_per_generation = 8 * 3;
    constexpr int32_t k_seed = 7;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_RandomSeed(k_seed);
        engine.set_MaxStepsWithoutImprovement(c.limit);
        TDemandTable demand;
        fill_demand(demand, {{500, 45.0, 90.0}});
        TRepositoryTable stock;
        fill_stock(stock, {{1000}});
        TBarSolution work;
        ready_solution(work, stock.count, demand.count);
        engine.FillStockInOrder(work, demand, stock);
        const int next = std::rand();
        EXPECT_EQ(1, work.bars.count);
        std::srand(k_seed);
        for (int32_t i = 0; i < c.limit * k_draws_per_generation; ++i)
            std::rand();
        EXPECT_EQ(std::rand(), next);
    }
}

} // namespace
