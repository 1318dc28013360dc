/*
 * Checks how first fit and best fit put pieces into stock bars and how the finished solution adds
 * up. Small hand-worked jobs go through run_fill, which builds the tables, resets the solution and
 * calls the chosen fill; the test then walks the bar list and rebuilds totals and placements from
 * it to compare with the solution's own figures. Further tests cover an empty demand and a stop
 * byte. The last one runs larger pseudo-random jobs and compares each piece's bar with a plain
 * walk over the stock.
 */
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/first_fit_fill.h"
#include "bar/morvek.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace
{

// The first value calls the free function, which gets the piece limit and blade as arguments. The
// other two go through a TMorvek, which has them from its setters, so those cases also check that
// the engine passes its own settings on.
enum class Fill
{
    first,
    best,
    first_engine
};

struct ExpectedBar
{
    // Identifies the stock bar by length; together with the position in the list this shows which
    // bars were kept.
    int32_t stock_length;
    std::vector<int32_t> pieces; // lengths in bar order
    double waste;
    // What the last cut took from the bar, from 0 up to the full blade. With 395 left and a blade
    // of 5, a piece of 395 takes 0, one of 393 takes 2, and both leave a waste of 0.
    double last_blade_thick;
    // Counts stock rows including the empty ones, so it can differ from the position in the list:
    // with stock 500, 700, 1000 and one piece of 600, the bar at position 0 has number 1.
    int32_t bar_number;
};

struct FillCase
{
    const char* why;
    Fill fill;
    std::vector<int32_t> stock; // lengths in table order
    std::vector<int32_t> pieces;
    int32_t blade;
    // Zero means no limit.
    int32_t max_pieces;
    std::vector<ExpectedBar> bars;
    // Number of bars expected to end with a waste above 0; a bar filled to its end is not counted.
    int32_t num_wastes;
};

// The demand table belongs to the caller because the bars refer to pieces by index and the test
// looks the lengths up after this returns. The stock table is gone by then, so later checks have
// to take stock length, cost and row from the bars themselves.
void run_fill(const FillCase& c, TBarSolution& work, TDemandTable& demand)
{
    TRepositoryTable stock;
    stock.Allocate(static_cast<int32_t>(c.stock.size()));
    for (int32_t i = 0; i < stock.count; ++i)
    {
        stock.records[i].length = c.stock[static_cast<size_t>(i)];
        // The cost differs from row to row, and is never 0, so a dropped bar that was still
        // charged would show in the total: keeping only row 1 of three must give 3.0, not 2.0 +
        // 3.0 + 4.0.
        stock.records[i].cost = 2.0 + i;
        stock.records[i].index = i;
    }
    demand.Allocate(static_cast<int32_t>(c.pieces.size()));
    for (int32_t i = 0; i < demand.count; ++i)
    {
        demand.records[i].length = c.pieces[static_cast<size_t>(i)];
        demand.records[i].utility = 0.5;
        demand.records[i].index = i;
    }
    // The sizes go in before Reset, and the fill comes after it; keep that order when adding a
    // job.
    work.allocated_num_stock = stock.count;
    work.allocated_num_parts = demand.count;
    work.Reset();
    TMorvek engine;
    engine.set_BladeWidth(c.blade);
    engine.set_MaxPiecesPerBar(c.max_pieces);
    if (c.fill == Fill::first)
        FirstFitFill(work, demand, stock, c.max_pieces, c.blade);
    else if (c.fill == Fill::best)
        engine.BestFitFill(work, demand, stock);
    else
        engine.FirstFitFillEngine(work, demand, stock);
}

TEST(FirstFitFill, PlacesPiecesAndClosesTheSolution)
{
    // The best fit rows are easiest to follow by slack. With 400, 500 and 1000 and no blade, 360
    // goes to the 400 and 470 to the 500, leaving 40 and 30. The piece of 20 would then leave 20
    // in the first and 10 in the second, so it joins the 500, where first fit would have chosen
    // the 400.
    const FillCase cases[] = {
        {"a piece that fills what the blade left takes no blade",
         Fill::first,
         {1000},
         {600, 395},
         5,
         0,
         {{1000, {600, 395}, 0.0, 0.0, 0}},
         0},
        {"a piece that fits without its full blade takes the rest",
         Fill::first,
         {1000},
         {600, 393},
         5,
         0,
         {{1000, {600, 393}, 0.0, 2.0, 0}},
         0},
        {"a piece longer than what is left stays unplaced",
         Fill::first,
         {1000},
         {600, 397},
         5,
         0,
         {{1000, {600}, 395.0, 5.0, 0}},
         1},
        {"bars that stay empty are dropped and numbers keep their gaps",
         Fill::first,
         {500, 700, 1000},
         {600},
         5,
         0,
         {{700, {600}, 95.0, 5.0, 1}},
         1},
        {"a piece limit of 1 sends later pieces to later bars",
         Fill::first,
         {1000, 1000},
         {100, 100, 100},
         0,
         1,
         {{1000, {100}, 900.0, 0.0, 0}, {1000, {100}, 900.0, 0.0, 1}},
         2},
        {"best fit: the first piece takes the first fitting bar, later ones the least slack",
         Fill::best,
         {500, 700, 1000},
         {600, 450, 450},
         5,
         0,
         {{500, {450}, 45.0, 5.0, 0}, {700, {600}, 95.0, 5.0, 1}, {1000, {450}, 545.0, 5.0, 2}},
         3},
        {"best fit takes the tighter bar where first fit takes the first",
         Fill::best,
         {400, 500, 1000},
         {360, 470, 20},
         0,
         0,
         {{400, {360}, 40.0, 0.0, 0}, {500, {470, 20}, 10.0, 0.0, 1}},
         2},
        {"the engine's first fit uses its own limit and blade",
         Fill::first_engine,
         {1000, 1000},
         {600, 393, 300},
         5,
         2,
         {{1000, {600, 393}, 0.0, 2.0, 0}, {1000, {300}, 695.0, 5.0, 1}},
         1},
    };
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarSolution work;
        TDemandTable demand;
        run_fill(c, work, demand);
        // Has to stop the test on a mismatch, since the walk below uses the list position as an
        // index into the expected bars.
        ASSERT_EQ(static_cast<int32_t>(c.bars.size()), work.bars.count);
        int64_t placed = 0, stock = 0;
        double waste = 0.0, cost = 0.0, utility = 0.0;
        // Starts at -1, the value the solution holds for an unplaced piece, so pieces found in no
        // bar are compared as well.
        std::vector<int32_t> placement(static_cast<size_t>(demand.count), -1);
        int32_t position = 0;
        for (const t_list_node* node = work.bars.head; node; node = node->next, ++position)
        {
            const TBar& bar = *work.BarAt(node);
            const ExpectedBar& e = c.bars[static_cast<size_t>(position)];
            std::vector<int32_t> lengths;
            for (int32_t k = 0; k < bar.num_utilized; ++k)
            {
                const int32_t d = bar.pieces[k].demand_index;
                lengths.push_back(demand.records[d].length);
                placement[static_cast<size_t>(d)] = bar.stock_index;
            }
            EXPECT_EQ(e.stock_length, bar.length) << "bar " << position;
            EXPECT_EQ(e.pieces, lengths) << "bar " << position;
            EXPECT_EQ(e.waste, bar.waste) << "bar " << position;
            EXPECT_EQ(e.last_blade_thick, bar.last_blade_thick) << "bar " << position;
            EXPECT_EQ(e.bar_number, bar.bar_number) << "bar " << position;
            // This maps a stock row to its place in the list after empty bars are dropped, which
            // is not the bar number: for the lone 600 in the 700 bar, row 1 maps to 0.
            EXPECT_EQ(position, work.utilized_stocks[bar.stock_index]) << "bar " << position;
            placed += bar.utilized_part_length;
            stock += bar.length;
            waste += bar.waste;
            cost += bar.cost;
            utility += bar.utility;
        }
        EXPECT_EQ(placed, work.utilized_part_length);
        EXPECT_EQ(stock, work.utilized_stock_length);
        EXPECT_DOUBLE_EQ(waste, work.waste) << "unused bars count neither waste";
        EXPECT_DOUBLE_EQ(cost, work.cost) << "nor cost";
        EXPECT_DOUBLE_EQ(utility, work.utility);
        // Here the blade's share counts as waste too. For 600 and 393 in a bar of 1000 this is 7,
        // while the ordinary waste is 0.
        EXPECT_EQ(static_cast<double>(stock - placed), work.total_waste_without_blade);
        EXPECT_EQ(c.num_wastes, work.num_wastes);
        for (int32_t d = 0; d < demand.count; ++d)
            EXPECT_EQ(placement[static_cast<size_t>(d)],
                      work.repository_index_where_a_demand_piece_is_placed[d])
                << "piece " << d;
    }
}

TEST(FirstFitFill, NothingToPlaceLeavesNoBars)
{
    // The stock is there but the demand is empty, so both bars stay unused and must add neither
    // waste nor cost. The fill given here is replaced in the loop.
    FillCase c{"", Fill::first, {1000, 500}, {}, 5, 0, {}, 0};
    for (Fill fill : {Fill::first, Fill::best})
    {
        c.fill = fill;
        TBarSolution work;
        TDemandTable demand;
        run_fill(c, work, demand);
        EXPECT_EQ(0, work.bars.count);
        EXPECT_EQ(0.0, work.waste);
        EXPECT_EQ(0.0, work.cost);
        EXPECT_EQ(0, work.num_wastes);
        // A stock row without a bar in the list reads -1.
        EXPECT_EQ(-1, work.utilized_stocks[0]);
    }
}

// A stop byte is polled before each piece: set, it leaves the pieces
// unplaced and the solution closed as one with nothing placed; clear, the
// fill places as without one.
TEST(FirstFitFill, AStopSeenBeforeAPieceLeavesItAndTheRestUnplaced)
{
    for (const uint8_t stopped : {uint8_t{0}, uint8_t{1}})
    {
        SCOPED_TRACE(stopped ? "stopped" : "not stopped");
        TRepositoryTable stock;
        stock.Allocate(2);
        const int32_t lengths[] = {1000, 500};
        for (int32_t i = 0; i < stock.count; ++i)
        {
            stock.records[i].length = lengths[i];
            stock.records[i].cost = 2.0 + i;
            stock.records[i].index = i;
        }
        TDemandTable demand;
        demand.Allocate(2);
        for (int32_t i = 0; i < demand.count; ++i)
        {
            demand.records[i].length = 400;
            demand.records[i].index = i;
        }
        TBarSolution work;
        work.allocated_num_stock = stock.count;
        work.allocated_num_parts = demand.count;
        work.Reset();
        // The byte is set before the call and does not change during it, so the stopped run must
        // end before its first piece.
        const std::atomic<uint8_t> stop{stopped};
        FirstFitFill(work, demand, stock, 0, 5, &stop);
        if (stopped)
        {
            EXPECT_EQ(0, work.bars.count);
            EXPECT_EQ(0.0, work.waste);
            EXPECT_EQ(0.0, work.cost);
            EXPECT_EQ(0, work.num_wastes);
            EXPECT_EQ(-1, work.utilized_stocks[0]);
            EXPECT_EQ(-1, work.repository_index_where_a_demand_piece_is_placed[0]);
            continue;
        }
        ASSERT_EQ(1, work.bars.count);
        EXPECT_EQ(2, work.BarAt(work.bars.head)->num_utilized);
        // Both pieces fit the first bar: 1000 - 405 - 405 = 190. The second bar stays empty, so
        // the cost is that of row 0 alone.
        EXPECT_EQ(190.0, work.waste);
        EXPECT_EQ(2.0, work.cost);
    }
}

} // namespace

namespace
{

// Every piece in the first bar, in table order, with room for it: the walk
// over the bars that the fill's search must match.
std::vector<int32_t> first_fit_by_walking(const std::vector<int32_t>& stock,
                                          const std::vector<int32_t>& pieces, int32_t blade,
                                          int32_t max_pieces)
{
    std::vector<double> room(stock.begin(), stock.end());
    std::vector<int32_t> held(stock.size(), 0);
    std::vector<int32_t> bar_of_piece;
    for (int32_t length : pieces)
    {
        int32_t chosen = -1;
        // The test on chosen ends the walk at the first bar that fits. A piece needs room for its
        // length only, not for the blade.
        for (size_t k = 0; k < stock.size() && chosen < 0; ++k)
            if (room[k] >= length && (max_pieces == 0 || held[k] < max_pieces))
                chosen = static_cast<int32_t>(k);
        bar_of_piece.push_back(chosen);
        if (chosen < 0)
            continue;
        // When the rest cannot hold the full blade the bar is closed at 0 instead of going
        // negative: 395 left and a piece of 393 with blade 5 gives 0, not -3. Piece lengths here
        // start at 1, so a closed bar takes nothing more.
        room[chosen] = room[chosen] >= length + blade ? room[chosen] - length - blade : 0.0;
        ++held[chosen];
    }
    return bar_of_piece;
}

} // namespace

TEST(FirstFitFill, ManyBarsTakeThePiecesAsAWalkOverTheBarsWould)
{
    struct Case
    {
        const char* why;
        int32_t bars, pieces, blade, max_pieces;
    };
    const Case cases[] = {
        {"more bars than a power of two, no limit", 37, 300, 3, 0},
        {"a piece limit closes bars with room left", 50, 260, 0, 2},
        {"too few bars: pieces left over", 9, 120, 7, 0},
        {"one bar", 1, 20, 1, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fixed seed, restarted for each case, keeps the jobs the same from run to run. Stock
        // lengths are drawn before piece lengths from one stream, so changing the number of bars
        // changes the pieces too.
        uint32_t s = 7;
        const auto next = [&s]()
        {
            s = s * 1103515245u + 12345u;
            // The shift leaves 24 bits, so the value is never negative and the remainders below
            // stay in range: 500 to 1999 for bars, 1 to 700 for pieces.
            return static_cast<int32_t>(s >> 8);
        };
        std::vector<int32_t> stock, pieces;
        for (int32_t k = 0; k < c.bars; ++k)
            stock.push_back(500 + next() % 1500);
        for (int32_t p = 0; p < c.pieces; ++p)
            pieces.push_back(1 + next() % 700);
        TDemandTable demand;
        demand.Allocate(c.pieces);
        for (int32_t p = 0; p < c.pieces; ++p)
        {
            demand.records[p].length = pieces[static_cast<size_t>(p)];
            demand.records[p].index = p;
        }
        TRepositoryTable table;
        table.Allocate(c.bars);
        for (int32_t k = 0; k < c.bars; ++k)
        {
            table.records[k].length = stock[static_cast<size_t>(k)];
            table.records[k].index = k;
        }
        TBarSolution work;
        work.num_stock = work.allocated_num_stock = c.bars;
        work.num_parts = work.allocated_num_parts = c.pieces;
        work.Reset();
        FirstFitFill(work, demand, table, c.max_pieces, c.blade);
        // Pieces that found no bar are -1 on both sides. With 50 bars and a limit of 2, at least
        // 160 of the 260 pieces must come out that way.
        const std::vector<int32_t> expected = first_fit_by_walking(stock, pieces, c.blade, c.max_pieces);
        for (int32_t p = 0; p < c.pieces; ++p)
            EXPECT_EQ(expected[static_cast<size_t>(p)],
                      work.repository_index_where_a_demand_piece_is_placed[p])
                << "piece " << p;
    }
}
