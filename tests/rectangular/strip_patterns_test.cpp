/*
 * Checks the generators that fill a sheet with strips of pieces and report whether the pattern is
 * worth more than the sheet's price. The worth is the sum of the dual prices of the placed pieces.
 * Each case builds piece and stock types, calls a generator along x or y, and passes the pattern
 * to ExpectSoundPattern, which holds value, quantities and layout against each other. The last
 * test covers the loop that picks a stock type from several.
 */
#include "rectangular/plan/strip_patterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plan_test_tables.h"
#include "rectangular/model/rect_piece_type.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/rect_stock_type.h"
#include "rectangular/plan/rect_cutting_pattern.h"

namespace
{

constexpr int32_t k_cutter = 4;
constexpr int32_t k_may_turn = -255; // as the piece types are built
constexpr int32_t k_never_turn = 0;

TRectStockType StockType(int32_t length, int32_t width, int32_t trim, double price)
{
    // Stock and piece types carry the cutter width on top of their real size. Pieces in a row then
    // need no special case for the last kerf: five pieces of 500 on a sheet of 2800 take 5 x 504 =
    // 2520 out of 2804.
    TRectStockType s;
    s.length = length + k_cutter;
    s.width = width + k_cutter;
    s.trim = TTrim(trim);
    s.quantity = 5;
    s.price = price;
    return s;
}

TRectPieceType PieceType(int32_t length, int32_t width, int32_t turn)
{
    TRectPieceType t;
    t.length = length + k_cutter;
    t.width = width + k_cutter;
    t.quantity = 100;
    t.turn = turn;
    return t;
}

// The pattern's value is the dual prices of its pieces, its quantities are
// the pieces of its layout, and the layout passes the checkers on the sheet.
void ExpectSoundPattern(const TRectCuttingPattern& pattern, const std::vector<TRectPieceType>& types,
                        const std::vector<double>& duals, const TRectStockType& stock)
{
    double value = 0.0;
    int32_t pieces = 0;
    for (size_t i = 0; i < types.size(); ++i)
    {
        value += duals[i] * pattern.parts_quantity[i];
        pieces += pattern.parts_quantity[i];
    }
    // Stands before the early return, so a pattern without pieces must have a value of 0 too.
    EXPECT_NEAR(value, pattern.shadow_cost, 1e-9);
    if (pieces == 0)
        return;
    // ASSERT leaves only this helper; the test that called it goes on with its next case.
    ASSERT_NE(nullptr, pattern.layout);
    const TSheetLayout& layout = pattern.layout->layout;
    std::vector<int32_t> by_type(types.size(), 0);
    for (int32_t p = 0; p < layout.num_pieces; ++p)
    {
        const TPlacedPiece& piece = layout.pieces[p];
        ASSERT_TRUE(piece.index >= 0 && piece.index < static_cast<int32_t>(types.size()));
        ++by_type[piece.index];
        const TRectPieceType& type = types[piece.index];
        // A rotated piece has the sides of its type exchanged. The cutter width comes off again
        // below, because placed pieces are stored at their real size.
        const int32_t length = piece.rotated ? type.width : type.length;
        const int32_t width = piece.rotated ? type.length : type.width;
        EXPECT_EQ(length - k_cutter, piece.x2 - piece.x1) << "piece " << p;
        EXPECT_EQ(width - k_cutter, piece.y2 - piece.y1) << "piece " << p;
    }
    EXPECT_EQ(by_type, std::vector<int32_t>(pattern.parts_quantity, pattern.parts_quantity + types.size()));
    EXPECT_TRUE(
        PassesLayoutCheckers(layout, stock.length - k_cutter, stock.width - k_cutter, stock.trim, k_cutter));
}

} // namespace

TEST(StripPatterns, BothGeneratorsReportImprovingPatternsThatPassTheCheckers)
{
    struct Case
    {
        const char* why;
        std::vector<TRectPieceType> types;
        std::vector<double> duals;
        TRectStockType stock;
        bool along_x;
        bool improving;
        // -1 leaves the number of pieces unchecked, for the cases that mix several types.
        int32_t pieces;
    };
    const TRectStockType sheet = StockType(2800, 2070, 10, 1.0);
    // With the cutter width the sheet is 2804 x 2074 and the first piece 504 x 404, so 5 x 5 = 25
    // pieces fit, also within the trim. At 0.1 each they are worth 2.5 against the price of 1; at
    // 0.03 they are worth 0.75 and do not improve. The 400 x 500 piece gives 6 x 4 = 24 as it
    // stands and 5 x 5 = 25 turned, and 25 is expected.
    const std::vector<Case> cases = {
        {"25 pieces worth 0.1 each beat the price of 1",
         {PieceType(500, 400, k_never_turn)},
         {0.1},
         sheet,
         true,
         true,
         25},
        {"the same with the strips along y",
         {PieceType(500, 400, k_never_turn)},
         {0.1},
         sheet,
         false,
         true,
         25},
        {"turned, the pieces fit better: 6 x 4 in place of 5 x 5",
         {PieceType(400, 500, k_may_turn)},
         {0.1},
         sheet,
         true,
         true,
         25},
        {"25 pieces worth 0.03 each stay below the price",
         {PieceType(500, 400, k_never_turn)},
         {0.03},
         sheet,
         true,
         false,
         25},
        {"only turned does the piece fit the sheet: 2 along, 1 across",
         {PieceType(2000, 500, k_may_turn)},
         {1.0},
         StockType(1100, 3000, 0, 1.0),
         true,
         true,
         2},
        {"a piece that may not turn and fits only turned gives nothing",
         {PieceType(2000, 500, k_never_turn)},
         {1.0},
         StockType(1100, 3000, 0, 1.0),
         true,
         false,
         0},
        {"two types share the strips by their dual prices",
         {PieceType(500, 400, k_may_turn), PieceType(1000, 600, k_may_turn),
          PieceType(300, 250, k_never_turn)},
         {0.3, 1.1, 0.05},
         sheet,
         true,
         true,
         -1},
        {"the same across the other way",
         {PieceType(500, 400, k_may_turn), PieceType(1000, 600, k_may_turn),
          PieceType(300, 250, k_never_turn)},
         {0.3, 1.1, 0.05},
         sheet,
         false,
         true,
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t n = static_cast<int32_t>(c.types.size());
        const TPlanSizes sizes{k_cutter, 0, 0, 0};
        // A new pattern for each case, so quantities or a layout of the case before cannot pass
        // for a result.
        TRectCuttingPattern pattern(n);
        const bool improving =
            c.along_x
                ? GenerateStripPatternAlongX(c.types.data(), n, c.duals.data(), c.stock, 3, sizes, pattern)
                : GenerateStripPatternAlongY(c.types.data(), n, c.duals.data(), c.stock, 3, sizes, pattern);
        EXPECT_EQ(c.improving, improving);
        if (c.pieces >= 0)
        {
            int32_t pieces = 0;
            for (int32_t i = 0; i < n; ++i)
                pieces += pattern.parts_quantity[i];
            EXPECT_EQ(c.pieces, pieces);
        }
        EXPECT_TRUE(!improving || pattern.stock_index == 3) << "the improving pattern names its stock type";
        // Runs for patterns that do not improve as well: the one worth 0.75 must still describe
        // its 25 pieces correctly.
        ExpectSoundPattern(pattern, c.types, c.duals, c.stock);
    }
}

// The stock types are tried from the last to the first, and the first one whose pattern beats its
// price ends the search. The order of the list therefore decides, not the size of the gain.
TEST(StripPatterns, TheLoopTakesTheLastStockTypeThatImproves)
{
    const std::vector<TRectPieceType> types = {PieceType(500, 400, k_may_turn)};
    const std::vector<double> duals = {0.1};
    const TPlanSizes sizes{k_cutter, 0, 0, 0};
    struct Case
    {
        const char* why;
        std::vector<TRectStockType> stocks;
        int32_t expected;
    };
    // The 1100 x 900 sheet holds 2 x 2 = 4 pieces worth 0.4, which beats a price of 0.2 but not
    // 5.0. The 2800 x 2070 sheet would gain more, 2.5 against 1.0, yet it is the answer only when
    // the sheet after it fails. The 500 x 400 piece does not fit 300 x 300 in either position.
    const std::vector<Case> cases = {
        {"both improve: the last one is priced first",
         {StockType(2800, 2070, 10, 1.0), StockType(1100, 900, 0, 0.2)},
         1},
        {"the last sheet is too small for the piece: the one before",
         {StockType(2800, 2070, 10, 1.0), StockType(300, 300, 0, 0.1)},
         0},
        {"the last sheet is too dear: the one before",
         {StockType(2800, 2070, 10, 1.0), StockType(1100, 900, 0, 5.0)},
         0},
        {"none improves", {StockType(1100, 900, 0, 5.0)}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TRectCuttingPattern pattern(1);
        const int32_t found =
            GenerateImprovingStripPattern(types.data(), 1, duals.data(), c.stocks.data(),
                                          static_cast<int32_t>(c.stocks.size()), sizes, pattern);
        EXPECT_EQ(c.expected, found);
        EXPECT_EQ(c.expected, pattern.stock_index);
        if (found >= 0)
        {
            EXPECT_GT(pattern.shadow_cost, c.stocks[found].price);
            ExpectSoundPattern(pattern, types, duals, c.stocks[found]);
        }
        else
        {
            // When none improves the pattern must hold no layout, even though the sheet of the
            // last case has room for 4 pieces.
            EXPECT_EQ(nullptr, pattern.layout);
        }
    }
}
