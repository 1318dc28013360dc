#ifndef ZARN_TESTS_RECTANGULAR_PLAN_TEST_TABLES_H
#define ZARN_TESTS_RECTANGULAR_PLAN_TEST_TABLES_H

// Demand and stock tables for the production plan's tests, built from runs of
// equal records, and the layout checkers applied to one planned sheet.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/sheet_layout.h"
#include "tests/support/rectangular/layout_checks.h"

struct TPieceRun
{
    int32_t length;
    int32_t width;
    int32_t count;
};

struct TSheetRun
{
    int32_t length;
    int32_t width;
    int32_t count;
    int32_t trim; // on all four edges
    double price;
};

constexpr uint64_t k_first_piece_id = 1000;
constexpr uint64_t k_first_sheet_id = 500;

// Owns a demand and a stock table whose records carry their positions as own
// indices and ids counted from k_first_piece_id and k_first_sheet_id.
struct TPlanTables
{
    TRectDemandTable demand;
    TRectStockTable stock;

    TPlanTables(const std::vector<TPieceRun>& pieces, const std::vector<TSheetRun>& sheets)
    {
        demand.Init();
        stock.Init();
        int32_t n = 0;
        for (const TPieceRun& run : pieces)
            n += run.count;
        demand.pieces = n > 0 ? new TRectDemandPiece[n] : nullptr;
        for (const TPieceRun& run : pieces)
            for (int32_t k = 0; k < run.count; ++k)
            {
                TRectDemandPiece& p = demand.pieces[demand.count];
                p.length = run.length;
                p.width = run.width;
                p.allow_rotation = 1;
                p.index = demand.count;
                p.id = k_first_piece_id + static_cast<uint64_t>(demand.count);
                ++demand.count;
            }
        int32_t m = 0;
        for (const TSheetRun& run : sheets)
            m += run.count;
        stock.sheets = m > 0 ? new TRectRepositoryPiece[m] : nullptr;
        for (const TSheetRun& run : sheets)
            for (int32_t k = 0; k < run.count; ++k)
            {
                TRectRepositoryPiece& s = stock.sheets[stock.count];
                s.length = run.length;
                s.width = run.width;
                s.trim = TTrim(run.trim);
                s.price = run.price;
                s.index = stock.count;
                s.id = k_first_sheet_id + static_cast<uint64_t>(stock.count);
                ++stock.count;
            }
    }
    ~TPlanTables()
    {
        demand.Release();
        stock.Release();
    }
    TPlanTables(const TPlanTables&) = delete;
    TPlanTables& operator=(const TPlanTables&) = delete;
};

// The layout lies inside the sheet less its trims, its pieces do not overlap
// and keep the cutter between them, and its cuts form a guillotine tree.
inline ::testing::AssertionResult PassesLayoutCheckers(const TSheetLayout& layout, int32_t length,
                                                       int32_t width, const TTrim& trim, int32_t cutter)
{
    if (layout.sheet_length != length || layout.sheet_width != width)
        return ::testing::AssertionFailure()
               << "the layout is " << layout.sheet_length << " x " << layout.sheet_width << ", the sheet "
               << length << " x " << width;
    const layout_checks::TCheckLayout check = layout_checks::FromSheetLayout(layout, trim);
    ::testing::AssertionResult result = layout_checks::CheckInsideTrimmedSheet(check);
    if (result)
        result = layout_checks::CheckNoOverlap(check);
    if (result)
        result = layout_checks::CheckBladeGaps(check, cutter);
    if (result)
        result = layout_checks::CheckGuillotineCuts(check);
    return result;
}

#endif
