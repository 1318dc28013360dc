#include "rectangular/plan/production_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "plan_test_tables.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/solution.h"

namespace
{

constexpr int32_t k_cutter = 4;

const TPieceRun k_type_a{500, 400, 30};  // 25 per sheet
const TPieceRun k_type_b{1000, 600, 10}; // 6 per sheet

TSheetRun Sheets(int32_t count, double price)
{
    return {2800, 2070, count, 10, price};
}

// Runs the plan with a result whose maps span the tables.
struct TPlanRun
{
    TPlanTables tables;
    TSolution result;
    TRectDemandTable leftover_demand;
    TRectStockTable leftover_stock;

    TPlanRun(const std::vector<TPieceRun>& pieces, const std::vector<TSheetRun>& sheets,
             int32_t maximal_cut_length = 0)
        : tables(pieces, sheets)
    {
        leftover_demand.Init();
        leftover_stock.Init();
        result.num_parts = tables.demand.count;
        result.num_stocks = tables.stock.count;
        result.Reset();
        const TPlanSizes sizes{k_cutter, 0, 0, maximal_cut_length};
        BuildProductionPlan(tables.demand, tables.stock, sizes, result, leftover_demand, leftover_stock);
    }
    ~TPlanRun()
    {
        leftover_demand.Release();
        leftover_stock.Release();
    }
    TPlanRun(const TPlanRun&) = delete;
    TPlanRun& operator=(const TPlanRun&) = delete;

    std::vector<int32_t> LeftoverPieceIndices() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < leftover_demand.count; ++i)
            out.push_back(leftover_demand.pieces[i].index);
        return out;
    }
    std::vector<int32_t> LeftoverSheetIndices() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < leftover_stock.count; ++i)
            out.push_back(leftover_stock.sheets[i].index);
        return out;
    }
};

std::vector<int32_t> Range(int32_t from, int32_t to)
{
    std::vector<int32_t> out;
    for (int32_t i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

// Every sheet passes the layout checkers on its stock record; every stock
// record and every piece is used at most once and carries its own id; the
// maps and the totals agree with the sheets.
void ExpectConsistent(const TPlanRun& run)
{
    const TSolution& result = run.result;
    std::set<int32_t> sheets_used, pieces_used;
    double covered = 0.0, waste = 0.0;
    int32_t wastes = 0;
    for (int32_t s = 0; s < result.sheets.count; ++s)
    {
        SCOPED_TRACE(s);
        const TRectSheetSolution& sheet = *result.SheetAt(s);
        const int32_t stock_index = sheet.index_repository;
        ASSERT_TRUE(stock_index >= 0 && stock_index < run.tables.stock.count);
        const TRectRepositoryPiece& record = run.tables.stock.sheets[stock_index];
        EXPECT_TRUE(PassesLayoutCheckers(sheet.layout, record.length, record.width, record.trim, k_cutter));
        EXPECT_TRUE(sheets_used.insert(stock_index).second) << "sheet " << stock_index << " used twice";
        EXPECT_EQ(s, result.sheet_index_of_a_repository_piece[stock_index]);
        for (int32_t p = 0; p < sheet.layout.num_pieces; ++p)
        {
            const TPlacedPiece& piece = sheet.layout.pieces[p];
            ASSERT_TRUE(piece.index >= 0 && piece.index < run.tables.demand.count);
            EXPECT_TRUE(pieces_used.insert(piece.index).second) << "piece " << piece.index << " used twice";
            EXPECT_EQ(run.tables.demand.pieces[piece.index].id, piece.id);
            EXPECT_EQ(run.tables.demand.pieces[piece.index].length, piece.x2 - piece.x1);
            EXPECT_EQ(stock_index, result.repository_index_where_a_demand_piece_is_placed[piece.index]);
        }
        covered += sheet.covered_area_by_parts_full;
        waste += sheet.waste_surface;
        wastes += sheet.layout.num_wastes;
    }
    for (int32_t i = 0; i < run.tables.demand.count; ++i)
        EXPECT_TRUE(pieces_used.count(i) > 0 ||
                    result.repository_index_where_a_demand_piece_is_placed[i] == -1)
            << "piece " << i << " is mapped but not cut";
    for (int32_t i = 0; i < run.tables.stock.count; ++i)
        EXPECT_TRUE(sheets_used.count(i) > 0 || result.sheet_index_of_a_repository_piece[i] == -1)
            << "sheet " << i << " is mapped but not cut";
    EXPECT_DOUBLE_EQ(covered, result.covered_area);
    EXPECT_DOUBLE_EQ(waste, result.waste);
    EXPECT_EQ(wastes, result.num_wastes);
    // Nothing is both cut and left over.
    for (int32_t index : run.LeftoverPieceIndices())
        EXPECT_EQ(0u, pieces_used.count(index)) << "piece " << index << " cut and left over";
    for (int32_t index : run.LeftoverSheetIndices())
        EXPECT_EQ(0u, sheets_used.count(index)) << "sheet " << index << " cut and left over";
}

// The stock indices of the sheets in result order and the pieces on each.
std::vector<std::vector<int32_t>> SheetsAndPieceCounts(const TSolution& result)
{
    std::vector<std::vector<int32_t>> out;
    for (int32_t s = 0; s < result.sheets.count; ++s)
        out.push_back({result.SheetAt(s)->index_repository, result.SheetAt(s)->layout.num_pieces});
    return out;
}

} // namespace

TEST(ProductionPlan, TwoTypesAreCoveredInTwoPasses)
{
    struct Case
    {
        const char* why;
        double price;
    };
    const std::vector<Case> cases = {
        {"priced sheets: the LP gives 1.2 and 1.667, then 1 and 1", 1.0},
        {"free sheets cost nothing: phase one's basis is the plan", 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TPlanRun run({k_type_a, k_type_b}, {Sheets(10, c.price)});
        // Pass 1: one sheet of each pattern (25 A, 6 B); pass 2 with 5 A and 4
        // B left: one more of each.
        const std::vector<std::vector<int32_t>> expected = {{0, 25}, {1, 6}, {2, 5}, {3, 4}};
        EXPECT_EQ(expected, SheetsAndPieceCounts(run.result));
        EXPECT_EQ(0, run.leftover_demand.count);
        EXPECT_EQ(Range(4, 10), run.LeftoverSheetIndices());
        ExpectConsistent(run);
    }
}

TEST(ProductionPlan, TypesWithoutAUsablePatternAreLeftOverWhole)
{
    struct Case
    {
        const char* why;
        std::vector<TPieceRun> pieces;
        std::vector<TSheetRun> sheets;
        int32_t maximal_cut_length;
        std::vector<std::vector<int32_t>> sheets_cut;
        std::vector<int32_t> leftover_pieces;
        std::vector<int32_t> leftover_sheets;
    };
    const std::vector<Case> cases = {
        {"a third type longer than every sheet stays out of the LP",
         {k_type_a, k_type_b, {3000, 100, 2}},
         {Sheets(10, 1.0)},
         0,
         {{0, 25}, {1, 6}, {2, 5}, {3, 4}},
         Range(40, 42),
         Range(4, 10)},
        {"a type whose only sheet is too long for the maximal cut has no layout",
         {k_type_a, {2000, 2000, 3}},
         {{1000, 800, 2, 0, 1.0}, {3000, 2500, 2, 0, 1.0}},
         2000,
         // 504 x 404 into 1004 x 804: one piece per small sheet, and the
         // LP's 30 repetitions cut both. Then only the large sheets are left,
         // too long for the maximal cut either way: no type has a layout.
         {{0, 1}, {1, 1}},
         Range(2, 33),
         Range(2, 4)},
        {"no type has a pattern: nothing is cut, everything is left over",
         {{3000, 100, 2}},
         {Sheets(3, 1.0)},
         0,
         {},
         Range(0, 2),
         Range(0, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TPlanRun run(c.pieces, c.sheets, c.maximal_cut_length);
        EXPECT_EQ(c.sheets_cut, SheetsAndPieceCounts(run.result));
        EXPECT_EQ(c.leftover_pieces, run.LeftoverPieceIndices());
        EXPECT_EQ(c.leftover_sheets, run.LeftoverSheetIndices());
        ExpectConsistent(run);
    }
}

TEST(ProductionPlan, TheStockBoundsTheSheetsCut)
{
    // The LP wants 2.4 sheets of A and 1.667 of B but only two sheets exist:
    // the first pattern takes both, B is left over whole.
    TPlanRun run({{500, 400, 60}, k_type_b}, {Sheets(2, 1.0)});
    const std::vector<std::vector<int32_t>> expected = {{0, 25}, {1, 25}};
    EXPECT_EQ(expected, SheetsAndPieceCounts(run.result));
    EXPECT_EQ(Range(50, 70), run.LeftoverPieceIndices());
    EXPECT_EQ(0, run.leftover_stock.count);
    ExpectConsistent(run);
}
