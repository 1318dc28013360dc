/*
 * Checks the pattern that fills one sheet with a grid of a single piece type. Each case hands
 * BuildHomogeneousPattern a stock table, a piece type and the plan sizes, then compares the stock
 * index, the quantity and the strip direction. Where a layout is expected, its pieces, covered
 * area and free area are checked too, with the cutter thickness taken off the table sizes again.
 */
#include "rectangular/plan/homogeneous_pattern.h"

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

// Adding one cutter to both piece and sheet makes the grid a plain division: n pieces have n - 1
// cuts between them, so n * 500 + (n - 1) * 4 <= 2780 is the same as n * 504 <= 2784, which gives
// 5.
constexpr int32_t k_cutter = 4;

// A stock type as the plan holds it: one cutter thickness added to both sizes.
TRectStockType StockType(int32_t length, int32_t width, int32_t trim)
{
    TRectStockType s;
    s.length = length + k_cutter;
    s.width = width + k_cutter;
    // The trim counts on both sides of each extent: with 10, the held 2804 x 2074 leaves 2784 x
    // 2054.
    s.trim = TTrim(trim);
    s.quantity = 10;
    s.price = 1.0;
    return s;
}

// Takes the finished size and holds it with the cutter added, so 500 x 400 becomes 504 x 404.
TRectPieceType PieceType(int32_t length, int32_t width, int32_t quantity)
{
    TRectPieceType t;
    t.length = length + k_cutter;
    t.width = width + k_cutter;
    t.quantity = quantity;
    return t;
}

// In rows the second piece shares its y1 with the first, in columns its x1. The value none also
// stands for a pattern that has a quantity but no layout.
enum class TExpectedLayout
{
    none,
    rows_along_x,
    columns_along_y,
};

} // namespace

TEST(HomogeneousPattern, GridOfOneTypeOnTheFirstLargeEnoughStockType)
{
    struct Case
    {
        const char* why;
        std::vector<TRectStockType> stocks;
        TRectPieceType type;
        // The larger of break length and right trim is kept free. With 300 in place of 10, 2804 -
        // 10 - 300 = 2494 remains, which takes 4 pieces of 504.
        int32_t break_length;
        // The same along y against the bottom trim: 2074 - 10 - 300 = 1764 takes 4 pieces of 404.
        int32_t break_width;
        // Zero sets no limit. For the 2800 x 2070 sheet, 2500 is too short for cuts along the
        // length but enough along the width, so columns are laid; 2000 is too short for either.
        int32_t maximal_cut_length;
        // It is -1 when no stock type is large enough.
        int32_t stock_index;
        // The smaller of demand and grid: a demand of 7 against 25 places gives 7.
        int32_t quantity;
        TExpectedLayout layout;
    };
    const TRectStockType sheet = StockType(2800, 2070, 10);
    // The stock type is chosen by its size before trimming. In the last case the held 604 x 504 is
    // large enough for 504 x 404, so index 0 is chosen, but trims of 100 leave a length of 404 and
    // the quantity is 0. In the case of three stock types both index 1 and index 2 are large
    // enough, and the earlier one wins.
    const std::vector<Case> cases = {
        {"504 x 404 into 2784 x 2054: 5 x 5",
         {sheet},
         PieceType(500, 400, 100),
         0,
         0,
         0,
         0,
         25,
         TExpectedLayout::rows_along_x},
        {"a break length of 300 beats the right trim: 4 x 5",
         {sheet},
         PieceType(500, 400, 100),
         300,
         0,
         0,
         0,
         20,
         TExpectedLayout::rows_along_x},
        {"a break width of 300 beats the bottom trim: 5 x 4",
         {sheet},
         PieceType(500, 400, 100),
         0,
         300,
         0,
         0,
         20,
         TExpectedLayout::rows_along_x},
        {"a demand below the grid is the quantity",
         {sheet},
         PieceType(500, 400, 7),
         0,
         0,
         0,
         0,
         7,
         TExpectedLayout::rows_along_x},
        {"a maximal cut length not below the sheet length keeps rows",
         {sheet},
         PieceType(500, 400, 100),
         0,
         0,
         2804,
         0,
         25,
         TExpectedLayout::rows_along_x},
        {"a maximal cut length below the length but not the width: columns",
         {sheet},
         PieceType(500, 400, 100),
         0,
         0,
         2500,
         0,
         25,
         TExpectedLayout::columns_along_y},
        {"a maximal cut length below both sizes: counted, but no layout",
         {sheet},
         PieceType(500, 400, 100),
         0,
         0,
         2000,
         0,
         25,
         TExpectedLayout::none},
        {"no stock type is long enough",
         {sheet},
         PieceType(3000, 100, 5),
         0,
         0,
         0,
         -1,
         0,
         TExpectedLayout::none},
        {"the piece is never turned to fit",
         {sheet},
         PieceType(2000, 2500, 5),
         0,
         0,
         0,
         -1,
         0,
         TExpectedLayout::none},
        {"the first stock type in table order that is large enough",
         {StockType(1000, 800, 0), StockType(3000, 2000, 0), StockType(1500, 1500, 0)},
         PieceType(1200, 700, 100),
         0,
         0,
         0,
         1,
         2 * 2,
         TExpectedLayout::rows_along_x},
        {"trims leave no room for the piece: nothing",
         {StockType(600, 500, 100)},
         PieceType(500, 400, 10),
         0,
         0,
         0,
         0,
         0,
         TExpectedLayout::none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const TPlanSizes sizes{k_cutter, c.break_length, c.break_width, c.maximal_cut_length};
        TRectCuttingPattern pattern(2);
        // The type built is number 1 of 2, so a quantity put under the wrong type shows up. The 99
        // plays the part of an earlier pattern's leftover.
        pattern.parts_quantity[0] = 99;
        BuildHomogeneousPattern(c.type, 1, c.stocks.data(), static_cast<int32_t>(c.stocks.size()), sizes,
                                pattern);
        EXPECT_EQ(c.stock_index, pattern.stock_index);
        EXPECT_EQ(0, pattern.parts_quantity[0]) << "the pattern is cleared first";
        EXPECT_EQ(c.quantity, pattern.parts_quantity[1]);
        // Being usable goes with having a layout, not with the quantity: a maximal cut length of
        // 2000 counts 25 pieces and is still not usable.
        EXPECT_EQ(c.layout != TExpectedLayout::none, IsUsablePattern(pattern));
        if (c.layout == TExpectedLayout::none)
        {
            EXPECT_EQ(nullptr, pattern.layout);
            continue;
        }
        ASSERT_NE(nullptr, pattern.layout);
        // Cases that expect index -1 expect no layout either and have left the loop by now, so the
        // index is in range.
        const TRectStockType& stock = c.stocks[c.stock_index];
        const TSheetLayout& layout = pattern.layout->layout;
        EXPECT_EQ(c.quantity, layout.num_pieces);
        EXPECT_TRUE(PassesLayoutCheckers(layout, stock.length - k_cutter, stock.width - k_cutter, stock.trim,
                                         k_cutter));
        for (int32_t p = 0; p < layout.num_pieces; ++p)
        {
            // Length and width differ in the cases that reach this line, so a turned piece would
            // show the wrong length.
            EXPECT_EQ(c.type.length - k_cutter, layout.pieces[p].x2 - layout.pieces[p].x1) << "never turned";
            EXPECT_EQ(1, layout.pieces[p].index) << "pieces carry their type";
        }
        // The pieces lie in full rows (or columns) from the trimmed corner: the
        // first piece at the corner, and the pieces of the first row along the
        // strip direction.
        EXPECT_EQ(stock.trim.left, layout.pieces[0].x1);
        EXPECT_EQ(stock.trim.top, layout.pieces[0].y1);
        const bool rows = c.layout == TExpectedLayout::rows_along_x;
        if (layout.num_pieces > 1)
        {
            EXPECT_EQ(rows ? layout.pieces[0].y1 : layout.pieces[0].x1,
                      rows ? layout.pieces[1].y1 : layout.pieces[1].x1);
        }
        const double piece_area = static_cast<double>(c.type.length - k_cutter) * (c.type.width - k_cutter);
        // The covered area leaves the cutter out: 25 pieces of 500 x 400 make 5,000,000.
        EXPECT_DOUBLE_EQ(c.quantity * piece_area, pattern.layout->covered_area_by_parts_full);
        double free_area = 0.0;
        for (int32_t w = 0; w < layout.num_wastes; ++w)
            free_area += static_cast<double>(layout.wastes[w].length) * layout.wastes[w].width;
        EXPECT_DOUBLE_EQ(free_area, pattern.layout->waste_surface) << "the free rectangles make the waste";
        EXPECT_GT(layout.num_wastes, 0) << "the row ends and the far side are free";
    }
}
