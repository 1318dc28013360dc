/*
 * Checks how the pieces of an already filled bar are put in order and how a solution is measured
 * again with the pieces' real angles. The first test pins the permutation table, whose row order
 * settles ties in ReorderPiecesInBars. The others build a solution by hand with append_test_bar,
 * run one call on it and compare the bar's order, its leftover or both. Where an engine is used,
 * it and the demand table are filled from the same vector, so a demand index means the same piece
 * in both. check_bar_solution then confirms in nearly all of them that the sums still agree with
 * the bars.
 */
#include "tests/support/bar/bar_solution_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/permutation_table.h"
#include "bar/square_bar_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{

constexpr double k_pi = 3.141592653589793;
constexpr double k_length_tolerance = 1e-9;

std::vector<int32_t> demand_indices_of(const TBar& bar)
{
    std::vector<int32_t> indices;
    for (int32_t k = 0; k < bar.num_utilized; ++k)
        indices.push_back(bar.pieces[k].demand_index);
    return indices;
}

// The solution must hold at least one bar, because the result of BarAt is dereferenced at once.
// The reference points at the solution's own bar, so the tests fetch it after the call under test,
// which may remove bars.
const TBar& first_bar(const TBarSolution& solution)
{
    return *solution.BarAt(solution.bars.head);
}

// The first PermutationCounts[k] rows may move only places 0 to k - 1. For k = 2, rows 0 and 1
// qualify, {0, 1, 2} and {1, 0, 2}, while row 2, {0, 2, 1}, already moves place 2.
TEST(PermutationTable, EachPrefixHoldsEveryOrderOfItsPositionsOnce)
{
    // The exact sequence matters and not just the set of rows, because orders of equal length are
    // settled by which row comes first.
    const int32_t first_rows[6][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(first_rows[r][i], PermutationTable.rows[r][i]) << "row " << r << " place " << i;
    for (int32_t k = 0; k <= k_permutation_places; ++k)
    {
        SCOPED_TRACE(k);
        std::set<std::vector<int32_t>> orders;
        for (int32_t r = 0; r < PermutationCounts[k]; ++r)
        {
            const int32_t* row = PermutationTable.rows[r];
            std::vector<int32_t> prefix(row, row + k);
            // Sorting a copy leaves prefix in row order for the set below. The sorted copy must
            // read 0, 1, ..., k - 1, which rules out a missing or repeated position.
            std::vector<int32_t> sorted = prefix;
            std::sort(sorted.begin(), sorted.end());
            for (int32_t i = 0; i < k; ++i)
                EXPECT_EQ(i, sorted[static_cast<size_t>(i)]) << "row " << r << " is an order of 0.." << k - 1;
            for (int32_t i = k; i < k_permutation_places; ++i)
                EXPECT_EQ(i, row[i]) << "row " << r << " keeps place " << i;
            orders.insert(prefix);
        }
        // A set drops duplicates, so its size reaches the row count only when the prefixes all
        // differ.
        EXPECT_EQ(static_cast<size_t>(PermutationCounts[k]), orders.size()) << "no order twice";
    }
}

TEST(OrderSquareBars, LongestFirstOnlyInBarsOfSquarePieces)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces; // the bar holds them in this order
        std::vector<int32_t> expected;    // demand indices after ordering
    };
    // The first case ends with lengths 500, 500, 400, 300. The second brings the 6 to the front
    // and expects the equal fives as 1, 0, so callers cannot rely on equal pieces keeping their
    // order.
    const Case cases[] = {
        {"square pieces: longest first", {{300}, {500}, {500}, {400}}, {1, 2, 3, 0}},
        {"equal pieces may change places", {{5}, {5}, {6}}, {2, 1, 0}},
        {"one angled piece keeps the bar's order", {{300}, {500, 45.0, 90.0}}, {0, 1}},
        {"square means exactly 90", {{300}, {500, 90.000001, 90.0}}, {0, 1}},
        {"one piece", {{300}}, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TDemandTable demand;
        fill_demand(demand, c.pieces);
        TBarSolution solution;
        ready_solution(solution, 1, demand.count);
        std::vector<int32_t> all;
        for (int32_t i = 0; i < demand.count; ++i)
            all.push_back(i);
        append_test_bar(solution, demand, 0, 100000, all, 0.0);
        OrderSquareBarsByLength(solution, demand);
        EXPECT_EQ(c.expected, demand_indices_of(first_bar(solution)));
        EXPECT_EQ("", check_bar_solution(solution, demand, 0)) << "only the order changes";
    }
}

// Two mitred pieces without turns: P (90, 45) and Q (135, 90). P then Q
// share the 45/135 cut (kerf 10 / cos 45, overlap Width / tan 45 = 100);
// Q then P meet square to square (kerf 10).
const double k_shared_cut_occupied = 800.0 + 10.0 / std::cos(45.0 * k_pi / 180.0) - 100.0;
const double k_square_cut_occupied = 810.0;

TEST(ReorderPiecesInBars, KeepsTheShortestOrderAndItsLeftover)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        std::vector<int32_t> bar;      // demand indices in bar order
        // True also when the order stays and only the leftover is corrected, as in the second
        // case, where 180 becomes 275.858.
        bool changed;                  // what the call reports
        std::vector<int32_t> expected; // bar order afterwards
        double waste;                  // the bar's leftover afterwards (-1: as it was)
    };
    const t_test_piece p = {400, 90.0, 45.0};
    const t_test_piece q = {400, 135.0, 90.0};
    const Case cases[] = {
        {"square junction first: the shared cut is shorter",
         {p, q},
         {1, 0},
         true,
         {0, 1},
         1000.0 - k_shared_cut_occupied - 10.0},
        {"already the shortest: kept, and its leftover follows the fit",
         {p, q},
         {0, 1},
         true,
         {0, 1},
         1000.0 - k_shared_cut_occupied - 10.0},
        {"square start and matching junctions: not tried",
         {{400, 90.0, 45.0}, {400, 45.0, 90.0}},
         {0, 1},
         false,
         {0, 1},
         -1.0},
        {"one piece", {p}, {0}, false, {0}, -1.0},
        {"six pieces: too many orders",
         {p, q, p, q, p, q},
         {1, 0, 3, 2, 5, 4},
         false,
         {1, 0, 3, 2, 5, 4},
         -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        // With turns off, a piece cannot be flipped to make its angles match, so only the order
        // can shorten the bar.
        engine.set_OxRotationAllowed(0);
        engine.set_OyRotationAllowed(0);
        engine.set_OzRotationAllowed(0);
        engine.set_Width(100);
        engine.set_BladeWidth(10);
        set_pieces(engine, c.pieces);
        TDemandTable demand;
        fill_demand(demand, c.pieces);
        TBarSolution solution;
        ready_solution(solution, 1, demand.count);
        // The value is 180 and serves as the starting leftover in each case, even for the bar of
        // 3000. Finding it again afterwards shows that the call left the field alone.
        const double old_waste = 1000.0 - k_square_cut_occupied - 10.0;
        // Six pieces of 400 need 2400 before any cuts, so that case gets a longer bar; one or two
        // pieces fit into 1000.
        append_test_bar(solution, demand, 0, c.bar.size() > 2 ? 3000 : 1000, c.bar, old_waste);
        EXPECT_EQ(c.changed, engine.ReorderPiecesInBars(solution));
        const TBar& bar = first_bar(solution);
        EXPECT_EQ(c.expected, demand_indices_of(bar));
        EXPECT_NEAR(c.waste < 0.0 ? old_waste : c.waste, bar.waste, k_length_tolerance);
        EXPECT_EQ("", check_bar_solution(solution, demand, 10)) << "the sums follow the bar";
    }
}

TEST(ReorderPiecesInBars, EqualOrdersKeepTheFirstInTheTable)
{
    // Both orders take the same length: the first order in the table (the
    // bar's own) stays.
    TMorvek engine;
    engine.set_OxRotationAllowed(0);
    engine.set_OyRotationAllowed(0);
    engine.set_OzRotationAllowed(0);
    const std::vector<t_test_piece> pieces = {{400, 60.0, 60.0}, {300, 60.0, 60.0}};
    set_pieces(engine, pieces);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TBarSolution solution;
    ready_solution(solution, 1, 2);
    // Table rows are places within the bar, so row {0, 1} stands for the order the bar came with,
    // here demand 1 then 0. Starting from {1, 0} tells a kept order from a fall back to demand
    // order.
    append_test_bar(solution, demand, 0, 1000, {1, 0}, 300.0);
    // True does not mean a new order here: the next check expects the order that was passed in.
    EXPECT_TRUE(engine.ReorderPiecesInBars(solution)) << "its own order is shorter than the bar";
    EXPECT_EQ((std::vector<int32_t>{1, 0}), demand_indices_of(first_bar(solution)));
}

// The angle of a far end whose cut across a blade of 1, with unmatched ends
// charged, leaves 2 - leftover of a bar 2 units longer than the piece.
double end_angle_leaving(double leftover)
{
    // A cut at angle a takes 1 / sin(a) with a blade of 1, and 1 / sin(a) = 2 - leftover is solved
    // for a. A leftover of 0 gives 30 degrees. Keep leftover at 1 or below: just above it the
    // argument of asin passes 1 and the result is NaN.
    return std::asin(1.0 / (2.0 - leftover)) * 180.0 / k_pi;
}

TEST(ReevaluateSolution, ATinyLeftoverIsWasteButNotAWastingBar)
{
    struct Case
    {
        const char* why;
        int32_t piece_length;
        double leftover;
        int32_t num_wastes;
    };
    // The cut takes 1.9999995 in both cases: 1000 - 998 - 1.9999995 = 0.0000005 and 1000 - 997 -
    // 1.9999995 = 1.0000005.
    const Case cases[] = {
        {"within 1e-6 of nothing", 998, 0.0000005, 0},
        {"a unit more", 997, 1.0000005, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_BladeWidth(1);
        engine.set_CutNotMatchedAngles(1);
        // The angle is the same for both cases and only the length differs. Passing c.leftover
        // would push asin out of its range in the second case.
        const std::vector<t_test_piece> pieces = {{c.piece_length, 90.0, end_angle_leaving(0.0000005)}};
        set_pieces(engine, pieces);
        TDemandTable demand;
        fill_demand(demand, pieces);
        TBarSolution solution;
        ready_solution(solution, 1, 1);
        append_test_bar(solution, demand, 0, 1000, {0}, 0.0);
        engine.ReevaluateSolution(solution, demand);
        const TBar& bar = first_bar(solution);
        EXPECT_NEAR(c.leftover, bar.waste, 1e-9);
        // The tiny leftover is not rounded to 0 and stays in the solution's sum; only num_wastes
        // ignores it.
        EXPECT_GT(bar.waste, 0.0);
        EXPECT_EQ(bar.waste, solution.waste);
        EXPECT_EQ(c.num_wastes, solution.num_wastes);
        EXPECT_EQ("", check_bar_solution(solution, demand, 1));
    }
}

TEST(ReevaluateSolution, PiecesThatNoLongerFitAreUnplaced)
{
    // The squared pass put 480 + 480 into a bar of 1000 (leftover 40, garbage).
    // The real pieces share their 45/135 cut (overlap Width / tan 45 = 100),
    // so the leftover becomes 140, inside the window 50..500: the fit gives
    // the second piece back. A lone 700 with a mitre leaves 300, also inside
    // the window, so its bar has nothing left.
    TMorvek engine;
    engine.set_Width(100);
    engine.set_BladeWidth(0);
    engine.set_MaxGarbageWaste(50);
    engine.set_MinReusedWaste(500);
    // The utilities 4, 1 and 2 give a different sum for each choice of pieces, so a final utility
    // of 1 can only mean that piece 1 alone is left.
    const std::vector<t_test_piece> pieces = {
        {700, 90.0, 45.0, 4.0}, {480, 90.0, 45.0, 1.0}, {480, 135.0, 90.0, 2.0}};
    set_pieces(engine, pieces);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TBarSolution solution;
    ready_solution(solution, 2, 3);
    // The bar that will be emptied goes in first, so the surviving bar has to move from position 1
    // to 0 and utilized_stocks[0] has to follow.
    append_test_bar(solution, demand, 1, 1000, {0}, 300.0);
    append_test_bar(solution, demand, 0, 1000, {1, 2}, 40.0);
    engine.ReevaluateSolution(solution, demand);
    ASSERT_EQ(1, solution.bars.count) << "the emptied bar leaves the solution";
    const TBar& bar = first_bar(solution);
    EXPECT_EQ((std::vector<int32_t>{1}), demand_indices_of(bar));
    EXPECT_EQ(0, solution.repository_index_where_a_demand_piece_is_placed[1]);
    EXPECT_EQ(-1, solution.repository_index_where_a_demand_piece_is_placed[2]) << "given back";
    EXPECT_EQ(-1, solution.repository_index_where_a_demand_piece_is_placed[0]) << "its bar is gone";
    EXPECT_EQ(-1, solution.utilized_stocks[1]);
    EXPECT_EQ(0, solution.utilized_stocks[0]) << "the remaining bar's position";
    // 1000 - 480 = 520 lies above the window's upper end of 500, so piece 1 may stay alone in its
    // bar.
    EXPECT_EQ(520.0, bar.waste);
    EXPECT_EQ(1.0, solution.utility);
    EXPECT_EQ(1000, solution.utilized_stock_length);
    EXPECT_EQ(1.0, solution.cost);
    EXPECT_EQ("", check_bar_solution(solution, demand, 0));
}

TEST(ReevaluateSolution, EveryPieceBackGivesTheRealLeftoverAndTurns)
{
    // With turns allowed the real pieces share their cut; nothing is lost and
    // the bar's placed length is that of the real pieces.
    TMorvek engine;
    engine.set_Width(100);
    const std::vector<t_test_piece> pieces = {{480, 90.0, 45.0}, {480, 90.0, 45.0}};
    set_pieces(engine, pieces);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TBarSolution solution;
    ready_solution(solution, 1, 2);
    // 40 is 1000 - 960, the leftover without a shared cut. It has to become 1000 - (960 - 100) =
    // 140.
    append_test_bar(solution, demand, 0, 1000, {0, 1}, 40.0);
    engine.ReevaluateSolution(solution, demand);
    ASSERT_EQ(1, solution.bars.count);
    const TBar& bar = first_bar(solution);
    EXPECT_EQ((std::vector<int32_t>{0, 1}), demand_indices_of(bar));
    EXPECT_NEAR(140.0, bar.waste, k_length_tolerance) << "the second piece turned to share the 45 cut";
    // Adding the three flags accepts a turn about whichever axis, as long as there is just one.
    EXPECT_EQ(1, bar.pieces[1].Ox + bar.pieces[1].Oy + bar.pieces[1].Oz) << "one turn";
    // The pieces' own lengths are added, 480 + 480, without taking off the 100 they share.
    EXPECT_EQ(960, solution.utilized_part_length);
    EXPECT_EQ("", check_bar_solution(solution, demand, 0));
}

} // namespace
