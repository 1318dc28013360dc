/*
 * Pins the exact order the record sorts produce, ties included, and what PrepareInput keeps,
 * orders and prices. The helpers fill a table from short value lists and store each record's
 * original place in its index; after the sort the table is read back as indices or lengths and
 * compared with the expected list. The PrepareInput tests share prepare(), which lays out the
 * tables the engine fills. It reads the optimization type back from the engine, so the type has to
 * be set before it is called.
 */
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/lp/value_key_sort.h"
#include "bar/record_sorts.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using LengthIndex = std::vector<std::pair<int32_t, int32_t>>;

// Group and utility have defaults so that a case can write just {5} when only the length matters.
struct PieceValues
{
    int32_t length;
    int32_t group = 0;
    double utility = 0.0;
};

void make_demand(const std::vector<PieceValues>& wanted, TDemandTable& table)
{
    table.Allocate(static_cast<int32_t>(wanted.size()));
    for (int32_t i = 0; i < table.count; ++i)
    {
        table.records[i].length = wanted[static_cast<size_t>(i)].length;
        table.records[i].group = wanted[static_cast<size_t>(i)].group;
        table.records[i].utility = wanted[static_cast<size_t>(i)].utility;
        // The original place is the only thing that tells records of equal length apart after a
        // sort.
        table.records[i].index = i;
    }
}

LengthIndex length_and_index(const TDemandTable& table)
{
    LengthIndex out;
    for (int32_t i = 0; i < table.count; ++i)
        out.emplace_back(table.records[i].length, table.records[i].index);
    return out;
}

// The order of ties is part of what is pinned: the sort is not stable, and a change in how it
// partitions would show here even if the lengths still came out rising.
TEST(RecordSorts, DemandOrdersFollowTheQuicksortScheme)
{
    using Sort = void (*)(TDemandPiece*, int32_t, int32_t);
    struct Case
    {
        const char* why;
        Sort sort;
        std::vector<PieceValues> pieces;
        LengthIndex expected;
    };
    // In the third case group 0 comes first with 500, 500 and 300 (indices 1, 3, 2), then group 1
    // with 700 and 300 (indices 4, 0).
    const Case cases[] = {
        {"equal lengths come out in reverse order",
         SortDemandByLength,
         {{5}, {5}, {5}},
         {{5, 2}, {5, 1}, {5, 0}}},
        {"equal lengths are not kept in order",
         SortDemandByLength,
         {{5}, {3}, {5}, {1}, {3}},
         {{1, 3}, {3, 1}, {3, 4}, {5, 0}, {5, 2}}},
        {"group first, then falling length, then index",
         SortDemandByGroupAndLength,
         {{300, 1}, {500, 0}, {300, 0}, {500, 0}, {700, 1}},
         {{500, 1}, {500, 3}, {300, 2}, {700, 4}, {300, 0}}},
        {"group first, then falling utility",
         SortDemandByGroupAndUtility,
         {{100, 1, 9.0}, {200, 0, 1.0}, {300, 0, 4.0}, {400, 1, 2.0}},
         {{300, 2}, {200, 1}, {100, 0}, {400, 3}}},
    };
    for (const Case& c : cases)
    {
        TDemandTable table;
        make_demand(c.pieces, table);
        // Both bounds are inclusive, so the last one is count - 1.
        c.sort(table.records, 0, table.count - 1);
        EXPECT_EQ(c.expected, length_and_index(table)) << c.why;
    }
}

struct StockValues
{
    int32_t length;
    double cost = 1.0;
    int32_t group = 0;
};

void make_stock(const std::vector<StockValues>& wanted, TRepositoryTable& table)
{
    table.Allocate(static_cast<int32_t>(wanted.size()));
    for (int32_t i = 0; i < table.count; ++i)
    {
        table.records[i].length = wanted[static_cast<size_t>(i)].length;
        table.records[i].cost = wanted[static_cast<size_t>(i)].cost;
        table.records[i].group = wanted[static_cast<size_t>(i)].group;
        table.records[i].index = i;
    }
}

std::vector<int32_t> indices_of(const TRepositoryTable& table)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.count; ++i)
        out.push_back(table.records[i].index);
    return out;
}

TEST(RecordSorts, StockOrdersTreatCostsWithinToleranceAsEqual)
{
    using Sort = void (*)(TRepositoryPiece*, int32_t, int32_t, double);
    struct Case
    {
        const char* why;
        Sort sort;
        std::vector<StockValues> stock;
        std::vector<int32_t> expected; // indices
    };
    // Rising and falling orders both put the cheaper of two equal lengths first: among the 6000
    // bars of group 0, cost 0.5 precedes 1.0 and 2.0 precedes 3.0. For the unit cost, 1.0 / 2000 =
    // 0.0005 leads, and 6.0 / 6000 and 4.0 / 4000 tie at 0.001, so the shorter 4000 goes before
    // the 6000.
    const Case cases[] = {
        {"rising: group, length, cost",
         SortStockRising,
         {{6000, 2.0, 1}, {6000, 1.0, 0}, {4000, 5.0, 0}, {6000, 0.5, 0}},
         {2, 3, 1, 0}},
        {"falling: group, length falling, cost",
         SortStockFalling,
         {{4000, 1.0, 1}, {4000, 1.0, 0}, {6000, 3.0, 0}, {6000, 2.0, 0}},
         {3, 2, 1, 0}},
        {"by length falling across groups",
         SortStockByLengthFalling,
         {{4000, 1.0, 0}, {6000, 1.0, 1}},
         {1, 0}},
        {"by cost: costs 1e-6 apart are equal, so length decides",
         SortStockByCost,
         {{6000, 1.000001}, {4000, 1.0}, {5000, 0.5}},
         {2, 1, 0}},
        {"by unit cost: cost per length, then length",
         SortStockByUnitCost,
         {{6000, 6.0}, {2000, 1.0}, {4000, 4.0}},
         {1, 2, 0}},
    };
    for (const Case& c : cases)
    {
        TRepositoryTable table;
        make_stock(c.stock, table);
        // The last argument is the cost tolerance; costs 1e-6 apart lie within it.
        c.sort(table.records, 0, table.count - 1, 1e-5);
        EXPECT_EQ(c.expected, indices_of(table)) << c.why;
    }
}

TEST(RecordSorts, ValueKeyPairsCarryTheirParallelEntries)
{
    TValueKeyPair pairs[] = {{1.0, 5}, {3.0, 2}, {1.0 + 1e-11, 1}, {2.0, 7}};
    // Each entry is ten times the key of its pair, so an entry left behind by a swap no longer
    // fits its key. The values fall in the result: 3.0, then 2.0, then the two close to 1.0.
    int32_t parallel[] = {50, 20, 10, 70};
    SortValueKeyPairs(pairs, parallel, 0, 3);
    const int32_t keys[] = {2, 7, 1, 5}; // values within 1e-10 are ordered by key
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(keys[i], pairs[i].key) << i;
        EXPECT_EQ(keys[i] * 10, parallel[i]) << "the parallel entry moves with its pair";
    }
}

TEST(RecordSorts, LongRunsOfEqualRecordsSortWithoutDeepRecursion)
{
    // Sorted and equal tables are the quicksort's easy cases, but they must
    // stay so at the sizes the engine accepts.
    TDemandTable table;
    table.Allocate(200000);
    for (int32_t i = 0; i < table.count; ++i)
    {
        // Gives two interleaved runs of 100000 equal lengths each, so the sort has to both
        // separate the runs and cope with long stretches of ties.
        table.records[i].length = i % 2 == 0 ? 7 : 3;
        table.records[i].index = i;
    }
    SortDemandByLength(table.records, 0, table.count - 1);
    // Only the lengths are compared, not the order of ties. The assertion stops at the first break
    // instead of reporting each of the 200000 records.
    for (int32_t i = 1; i < table.count; ++i)
        ASSERT_LE(table.records[i - 1].length, table.records[i].length) << i;
}

// The input preparation's tables after PrepareInput, by length and cost.
struct Prepared
{
    // In the order PrepareInput takes them: rising, falling, by cost, by unit cost.
    TRepositoryTable stock[4];
    TDemandTable demand;
};

// Builds the input tables and runs PrepareInput on them. Results land in out, which has to be
// fresh, as tables not allocated here are expected to stay at count 0.
void prepare(TMorvek& engine, const std::vector<StockValues>& stock, const std::vector<PieceValues>& pieces,
             Prepared& out)
{
    TRepositoryTable input;
    make_stock(stock, input);
    // As the run driver does: the cost orders exist only for the cost objective.
    int32_t type = 0;
    engine.get_OptimizationType(type);
    for (int32_t t = 0; t < (type == 1 ? 4 : 2); ++t)
        out.stock[t].Allocate(input.count);
    make_demand(pieces, out.demand);
    // The demand goes in sorted by rising length; PrepareInput returns it falling within each
    // group.
    if (out.demand.count > 1)
        SortDemandByLength(out.demand.records, 0, out.demand.count - 1);
    engine.PrepareInput(input, out.stock[0], out.stock[1], out.stock[2], out.stock[3], out.demand);
}

std::vector<int32_t> lengths_of(const TRepositoryTable& table)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.count; ++i)
        out.push_back(table.records[i].length);
    return out;
}

std::vector<int32_t> lengths_of(const TDemandTable& table)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.count; ++i)
        out.push_back(table.records[i].length);
    return out;
}

TEST(PrepareInput, DropsWhatCanNeverBeUsedAndOrdersTheRest)
{
    struct Case
    {
        const char* why;
        int32_t type;
        std::vector<StockValues> stock;
        std::vector<PieceValues> pieces;
        std::vector<int32_t> rising, falling, demand;
    };
    // In the first case the 2000 bar cannot hold the shortest piece, 2500, and the 7000 piece does
    // not fit the longest bar, 6000. Three pieces need at most three bars, so two of five equal
    // ones go. Under the cost objective one piece needs at most one bar of each cost, which drops
    // one of the two bars at 1.0 and leaves the bar at 2.0.
    const Case cases[] = {
        {"stock shorter than every piece and pieces longer than every bar go",
         0,
         {{6000}, {2000}},
         {{2500}, {7000}},
         {6000},
         {6000},
         {2500}},
        {"identical bars beyond the piece count go",
         0,
         {{5000}, {5000}, {5000}, {5000}, {5000}},
         {{100}, {200}, {300}},
         {5000, 5000, 5000},
         {5000, 5000, 5000},
         {300, 200, 100}},
        {"bars of other costs are not identical under the cost objective",
         1,
         {{5000, 1.0}, {5000, 2.0}, {5000, 1.0}},
         {{100}},
         {5000, 5000},
         {5000, 5000},
         {100}},
        {"groups order both stock tables first",
         0,
         {{4000, 1.0, 1}, {6000, 1.0, 0}, {5000, 1.0, 0}, {7000, 1.0, 1}},
         {{100, 1}, {300, 0}, {200, 1}, {50, 0}},
         {5000, 6000, 4000, 7000},
         {6000, 5000, 7000, 4000},
         {300, 50, 200, 100}},
        {"nothing to cut keeps one bar of a run", 0, {{5000}, {5000}}, {}, {5000}, {5000}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_OptimizationType(c.type);
        Prepared p;
        prepare(engine, c.stock, c.pieces, p);
        EXPECT_EQ(c.rising, lengths_of(p.stock[0]));
        EXPECT_EQ(c.falling, lengths_of(p.stock[1]));
        EXPECT_EQ(c.demand, lengths_of(p.demand));
    }
}

// Under types 0 and 2 the given costs are replaced by the bar's length, so minimizing cost there
// amounts to minimizing material used.
TEST(PrepareInput, PricesBarsByLengthUnlessCostIsTheObjective)
{
    for (int32_t type : {0, 1, 2})
    {
        SCOPED_TRACE(type);
        TMorvek engine;
        engine.set_OptimizationType(type);
        Prepared p;
        prepare(engine, {{6000, 4.0}, {5000, 3.5}}, {{100}}, p);
        const int32_t tables = type == 1 ? 4 : 2;
        for (int32_t t = 0; t < tables; ++t)
            for (int32_t i = 0; i < p.stock[t].count; ++i)
            {
                const TRepositoryPiece& r = p.stock[t].records[i];
                EXPECT_EQ(type == 1 ? (r.length == 6000 ? 4.0 : 3.5) : r.length, r.cost) << "table " << t;
            }
        if (type == 1)
        {
            // The two cost orders disagree on purpose: 3.5 is below 4.0, so the 5000 is the
            // cheaper bar, yet 4.0 / 6000 is about 0.00067 against 3.5 / 5000 = 0.0007, so the
            // 6000 is cheaper per length.
            EXPECT_EQ((std::vector<int32_t>{5000, 6000}), lengths_of(p.stock[2])) << "by cost";
            EXPECT_EQ((std::vector<int32_t>{6000, 5000}), lengths_of(p.stock[3])) << "by unit cost";
        }
        else
            EXPECT_EQ(0, p.stock[2].count) << "the cost orders stay empty";
    }
}

TEST(PrepareInput, NotesWhetherCostsAndUtilitiesDiffer)
{
    struct Case
    {
        const char* why;
        int32_t type;
        double second_cost;
        double second_utility;
        uint8_t costs_equal, utilities_equal;
    };
    // A flag stays at 1 when its values do not count for the objective: costs 1.0 and 5.0 still
    // report equal under type 0.
    const Case cases[] = {
        {"costs 1e-6 apart differ, although the sorts treat them as equal", 1, 1.000001, 0.0, 0, 1},
        {"equal costs", 1, 1.0, 0.0, 1, 1},
        {"costs are not looked at under the material objective", 0, 5.0, 0.0, 1, 1},
        {"utilities differ under the utility objective", 2, 1.0, 3.0, 1, 0},
    };
    for (const Case& c : cases)
    {
        TMorvek engine;
        engine.set_OptimizationType(c.type);
        Prepared p;
        // The first bar has cost 1.0 and the first piece utility 0.0 in every case, so the second
        // values alone decide the flags.
        prepare(engine, {{6000, 1.0}, {5000, c.second_cost}}, {{100, 0, 0.0}, {200, 0, c.second_utility}}, p);
        EXPECT_EQ(c.costs_equal, engine.get_AllStockCostsEqual()) << c.why;
        EXPECT_EQ(c.utilities_equal, engine.get_AllUtilitiesEqual()) << c.why;
    }
}

} // namespace
