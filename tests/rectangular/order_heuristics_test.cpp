/*
 * Checks the orders in which pieces are offered to the search and the sorts of stock, demand,
 * areas and placed pieces. The range sorts take a first and a last index, both inclusive, and work
 * in place; the group orders take a count and write the whole order themselves. Companion arrays
 * move with the sorted entries, so the tests start them as the identity and read from them where
 * each entry came from. The expected orders are worked out by hand from small tables.
 */
#include "rectangular/search/order_heuristics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// The default fit_count of 0 makes the first sort key equal for all pieces built that way, which
// leaves the order to their sizes.
TRectDemandPiece Piece(int32_t length, int32_t width, int32_t fit_count = 0)
{
    TRectDemandPiece p;
    p.length = length;
    p.width = width;
    p.fit_count = fit_count;
    return p;
}

std::vector<uint32_t> Identity(size_t n)
{
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    return order;
}

// Piece 2 is the smallest but has the lowest fit count, so it leads in each case. Among the others
// the areas are 200000, 360000, 70000 and 97500 for pieces 0, 1, 3 and 4, which gives 1, 0, 4, 3;
// by longer side, 500, 600, 700 and 650 give 3, 4, 1, 0.
TEST(OrderHeuristics, SortOrderByFitThenSizeKeys)
{
    const std::vector<TRectDemandPiece> pieces = {Piece(500, 400, 2), Piece(600, 600, 2), Piece(300, 200, 1),
                                                  Piece(100, 700, 2), Piece(650, 150, 2)};
    struct Case
    {
        const char* why;
        // The four sorts share one signature, so the table can hold them as plain function
        // pointers.
        void (*sort)(const TRectDemandPiece*, uint32_t*, const uint8_t*, int32_t, int32_t);
        std::vector<uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"fit ascending, then area descending", SortOrderByFitAndArea, {2, 1, 0, 4, 3}},
        {"fit ascending, then longer side descending", SortOrderByFitAndLongerSide, {2, 3, 4, 1, 0}},
        {"fit ascending, then shorter side descending", SortOrderByFitAndShorterSide, {2, 1, 0, 4, 3}},
        {"fit ascending, then length, then width descending", SortOrderByFitAndSides, {2, 4, 1, 0, 3}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> order = Identity(pieces.size());
        // The last argument is an index, not a count, hence the minus one.
        c.sort(pieces.data(), order.data(), nullptr, 0, static_cast<int32_t>(order.size()) - 1);
        EXPECT_EQ(order, c.expected) << c.why;
    }
    // The example of three pieces.
    std::vector<uint32_t> order = Identity(3);
    SortOrderByFitAndArea(pieces.data(), order.data(), nullptr, 0, 2);
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 0}));
}

// Only places 1 and 2 are given. Piece 3 has the largest area and would come first in a full sort,
// so its staying last shows that the sort keeps to its bounds.
TEST(OrderHeuristics, SortsOnlyTheGivenRange)
{
    const std::vector<TRectDemandPiece> pieces = {Piece(1, 1), Piece(2, 2), Piece(3, 3), Piece(4, 4)};
    std::vector<uint32_t> order = Identity(4);
    SortOrderByFitAndArea(pieces.data(), order.data(), nullptr, 1, 2);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 2, 1, 3}));
}

TEST(OrderHeuristics, GroupOrders)
{
    // A, A, A of area 10 and B, B of area 20.
    const std::vector<TRectDemandPiece> pieces = {Piece(2, 5), Piece(2, 5), Piece(2, 5), Piece(4, 5),
                                                  Piece(4, 5)};
    // The fill value 99 is no valid index: the group orders must write the order from the table
    // and not rely on what the array held.
    std::vector<uint32_t> order(5, 99);
    OrderGroupsByTotalArea(pieces.data(), order.data(), nullptr, 5);
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 4, 0, 1, 2})) << "total 40 of B before 30 of A";
    OrderGroupsByCountAndArea(pieces.data(), order.data(), nullptr, 5);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 3, 4})) << "three pieces before two";

    // Four groups: bubble passes move whole blocks past several others.
    const std::vector<TRectDemandPiece> more = {Piece(1, 1), Piece(3, 3), Piece(3, 3), Piece(2, 2),
                                                Piece(2, 2), Piece(2, 2), Piece(5, 5)};
    std::vector<uint32_t> by_area(7);
    // Group totals are 1, 18, 12 and 25 in table order, so the groups come out as 25, 18, 12, 1,
    // each with its pieces in table order.
    OrderGroupsByTotalArea(more.data(), by_area.data(), nullptr, 7);
    EXPECT_EQ(by_area, (std::vector<uint32_t>{6, 1, 2, 3, 4, 5, 0}));
    std::vector<uint32_t> by_count(7);
    // The group of three leads, then the pair; the two single pieces tie on count, and area 25
    // goes before area 1.
    OrderGroupsByCountAndArea(more.data(), by_count.data(), nullptr, 7);
    EXPECT_EQ(by_count, (std::vector<uint32_t>{3, 4, 5, 1, 2, 6, 0}));

    // Both areas are 4 but the sizes differ, so these are two groups with a tie and not one group.
    const std::vector<TRectDemandPiece> equal_totals = {Piece(2, 2), Piece(1, 4)};
    std::vector<uint32_t> kept(2);
    OrderGroupsByTotalArea(equal_totals.data(), kept.data(), nullptr, 2);
    EXPECT_EQ(kept, (std::vector<uint32_t>{0, 1})) << "equal totals keep table order";
}

TEST(OrderHeuristics, SingleGroupOrTinyTablesKeepIdentity)
{
    const std::vector<TRectDemandPiece> pieces = {Piece(3, 3), Piece(3, 3), Piece(3, 3)};
    std::vector<uint32_t> order(3, 7);
    OrderGroupsByCountAndArea(pieces.data(), order.data(), nullptr, 3);
    EXPECT_EQ(order, Identity(3));
    order.assign(1, 7);
    OrderGroupsByTotalArea(pieces.data(), order.data(), nullptr, 1);
    EXPECT_EQ(order, Identity(1));
    // With a count of 0 the null order must not be touched; returning at all is the check.
    OrderGroupsByTotalArea(pieces.data(), nullptr, nullptr, 0);
}

// The group orders exchange neighbouring groups until none moves, in time
// growing with the square of the groups: a stop asked before makes no
// exchange, and the groups stay in table order.
TEST(OrderHeuristics, AStopAskedBeforeTheGroupOrdersExchangesNothing)
{
    // Groups of rising area, which both orders turn round.
    std::vector<TRectDemandPiece> pieces;
    // Areas rise from 2 to 1000 in 500 groups of one piece. Turning them round by exchanging
    // neighbours takes 500 * 499 / 2 = 124750 exchanges, so a stop that was ignored could not go
    // unnoticed.
    for (int32_t i = 0; i < 500; ++i)
        pieces.push_back(Piece(1 + i, 2));
    TRunStop stop{1};
    for (auto order_groups : {&OrderGroupsByTotalArea, &OrderGroupsByCountAndArea})
    {
        // Filled with 7 so that the identity found after the stopped call must have been written
        // by that call: even a stopped order is a valid one.
        std::vector<uint32_t> order(pieces.size(), 7);
        order_groups(pieces.data(), order.data(), nullptr, int32_t(pieces.size()), &stop);
        EXPECT_EQ(order, Identity(pieces.size()));
        // A null stop lets the exchanges run to the end. The array is reused, since each call
        // starts again from table order.
        order_groups(pieces.data(), order.data(), nullptr, int32_t(pieces.size()), nullptr);
        EXPECT_EQ(order[0], 499u) << "without the stop the largest group comes first";
    }
}

// Priority ascending, then area ascending, then index ascending. Of the three records with
// priority 1, the two of area 10000 come first as index 2 and 4, then the one of area 40000; with
// priority 2, area 2500 goes before 10000.
TEST(EngineSorts, StockRecordsByPriorityAreaAndIndex)
{
    std::vector<TRectRepositoryPiece> records(5);
    // Columns are priority, length, width and index.
    const int32_t data[][4] = {
        {2, 100, 100, 0}, {1, 200, 200, 1}, {1, 100, 100, 4}, {1, 100, 100, 2}, {2, 50, 50, 3}};
    for (size_t i = 0; i < records.size(); ++i)
    {
        records[i].priority = data[i][0];
        records[i].length = data[i][1];
        records[i].width = data[i][2];
        records[i].index = data[i][3];
    }
    std::vector<uint32_t> map = Identity(5);
    SortStockRecords(records.data(), map.data(), 0, 4);
    std::vector<int32_t> indices;
    for (const TRectRepositoryPiece& r : records)
        indices.push_back(r.index);
    EXPECT_EQ(indices, (std::vector<int32_t>{2, 4, 1, 3, 0}));
    EXPECT_EQ(map, (std::vector<uint32_t>{3, 2, 1, 4, 0})) << "the map moves with the records";
    // The map is optional: a null pointer must be accepted.
    SortStockRecords(records.data(), nullptr, 0, 4);
}

// Here the larger piece goes first among equal fit counts, the reverse of the stock records: 30 x
// 30 before 20 x 20, both with fit count 1. The map and the bytes must make the same moves, or
// they would describe other pieces than the records beside them.
TEST(EngineSorts, DemandRecordsMoveTheirCompanions)
{
    std::vector<TRectDemandPiece> records = {Piece(10, 10, 3), Piece(30, 30, 1), Piece(20, 20, 1),
                                             Piece(5, 5, 0)};
    for (size_t i = 0; i < records.size(); ++i)
        records[i].index = static_cast<int32_t>(i);
    std::vector<uint32_t> map = Identity(4);
    std::vector<uint8_t> bytes = {10, 11, 12, 13};
    SortDemandRecords(records.data(), map.data(), bytes.data(), 0, 3);
    std::vector<int32_t> indices;
    for (const TRectDemandPiece& r : records)
        indices.push_back(r.index);
    EXPECT_EQ(indices, (std::vector<int32_t>{3, 1, 2, 0}));
    EXPECT_EQ(map, (std::vector<uint32_t>{3, 1, 2, 0}));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{13, 11, 12, 10}));
}

TEST(EngineSorts, AreasWithinToleranceCountAsEqual)
{
    // 1000.0005 and 1000.0 count as equal (0.01) and end in partition order.
    // Areas through integer sizes cannot differ by 0.0005; the area sort shares
    // the scheme and shows the tolerance.
    std::vector<double> areas = {5.0, 1000.0005, 1000.0, 2.0};
    std::vector<uint32_t> companion = Identity(4);
    SortAreasAscending(areas.data(), companion.data(), 0, 3);
    EXPECT_EQ(areas[0], 2.0);
    EXPECT_EQ(areas[1], 5.0);
    EXPECT_EQ(companion[0], 3u);
    EXPECT_EQ(companion[1], 0u);
    // The order of the two nearly equal areas is left open; it is enough that both their
    // companions are still there.
    EXPECT_TRUE(std::is_permutation(companion.begin(), companion.end(), Identity(4).begin()));

    // A larger random table ends sorted within the tolerance, with the companions intact.
    std::vector<double> many;
    // The added 0, 0.004 or 0.008 stays below the tolerance, so values with the same whole part
    // count as equal while different whole parts do not.
    for (int i = 0; i < 300; ++i)
        many.push_back((i * 7919) % 101 + (i % 3) * 0.004);
    std::vector<uint32_t> ids = Identity(many.size());
    std::vector<double> original = many;
    SortAreasAscending(many.data(), ids.data(), 0, static_cast<int32_t>(many.size()) - 1);
    // Neighbours may step down by up to 0.008 within a group of equals, so a strict check for
    // ascending order would be wrong here.
    for (size_t i = 1; i < many.size(); ++i)
        EXPECT_LE(many[i - 1], many[i] + 0.01) << i;
    // Exact equality holds because the sort moves values without computing new ones; each id has
    // to lead back to the value beside it.
    for (size_t i = 0; i < many.size(); ++i)
        EXPECT_EQ(original[ids[i]], many[i]);
}

TEST(EngineSorts, QsortComparators)
{
    // The smallest and largest 32-bit integers are included because a comparator that subtracts
    // would overflow on them and return the wrong sign. The smallest is written as a difference
    // since its positive literal does not fit an int.
    std::vector<int32_t> ints = {5, -2147483647 - 1, 2147483647, 0, -3};
    std::qsort(ints.data(), ints.size(), sizeof(int32_t), CompareIntAscending);
    EXPECT_EQ(ints, (std::vector<int32_t>{-2147483647 - 1, -3, 0, 5, 2147483647}));
    std::vector<double> reals = {1.5, 3.0, -1.0, 3.0};
    std::qsort(reals.data(), reals.size(), sizeof(double), CompareDoubleDescending);
    EXPECT_EQ(reals, (std::vector<double>{3.0, 3.0, 1.5, -1.0}));
}

TEST(EngineSorts, PlacedPieceIndices)
{
    TSheetLayout layout;
    layout.num_pieces = 4;
    layout.pieces = new TPlacedPiece[4];
    const int32_t data[][4] = {{100, 0, 200, 50}, {0, 10, 50, 20}, {100, 60, 300, 80}, {100, 90, 300, 200}};
    for (int32_t i = 0; i < 4; ++i)
    {
        TPlacedPiece& p = layout.pieces[i];
        p.x1 = data[i][0];
        p.y1 = data[i][1];
        p.x2 = data[i][2];
        p.y2 = data[i][3];
        // Length and width are kept in step with the corners, so the result does not depend on
        // which of them the sort reads.
        p.length = p.x2 - p.x1;
        p.width = p.y2 - p.y1;
    }
    std::vector<int32_t> indices = {0, 1, 2, 3};
    std::vector<int32_t> companion = {10, 11, 12, 13};
    // Sorts the indices and leaves the layout alone. Pieces 0, 2 and 3 share x1 = 100; 2 and 3 are
    // 200 long against 100, and 3 is 110 wide against 20, which gives 3, 2, 0 after piece 1.
    SortPlacedPieceIndices(layout, indices.data(), companion.data(), 0, 3, true);
    EXPECT_EQ(indices, (std::vector<int32_t>{1, 3, 2, 0})) << "x1, then longer along x, then wider";
    EXPECT_EQ(companion, (std::vector<int32_t>{11, 13, 12, 10}));
    // Starts from the order the call above left. Along y the y1 values 0, 10, 60 and 90 differ, so
    // they alone decide, and the companion may be null.
    SortPlacedPieceIndices(layout, indices.data(), nullptr, 0, 3, false);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3}));
}

} // namespace
