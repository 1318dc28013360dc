/*
 * Checks the sheet cutting pattern, a set of quantities per piece type that may own a laid-out
 * sheet: its text dump, its clearing, and the conversion of a list of layouts into patterns. A
 * helper builds layouts on the heap and the tests hand them to a pattern or a list; a pattern that
 * holds one owns it, so the tests delete none directly. In the conversion, own indices of pieces
 * and sheets become type indices through two maps.
 */
#include "rectangular/plan/rect_cutting_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/list.h"
#include "rectangular/layout_test_support.h"
#include "rectangular/model/rect_sheet_solution.h"

namespace
{

// A sheet of the given stock index holding pieces of the given own indices.
TRectSheetSolution* SheetWithPieces(int32_t stock_index, const std::vector<int32_t>& piece_indices,
                                    double covered, double waste)
{
    TRectSheetSolution* sheet = new TRectSheetSolution();
    sheet->index_repository = stock_index;
    sheet->layout.num_pieces = static_cast<int32_t>(piece_indices.size());
    // Of a placed piece only the index is set, which is what the conversion looks up in its piece
    // map.
    sheet->layout.pieces = new TPlacedPiece[piece_indices.size()];
    for (size_t i = 0; i < piece_indices.size(); ++i)
        sheet->layout.pieces[i].index = piece_indices[i];
    sheet->covered_area_by_parts_full = covered;
    sheet->waste_surface = waste;
    return sheet;
}

} // namespace

TEST(RectCuttingPattern, DumpWritesTitleStockRepetitionsAndQuantities)
{
    TRectCuttingPattern pattern(2);
    pattern.stock_index = 2;
    pattern.repetitions = 1.5;
    pattern.parts_quantity[0] = 1;
    pattern.parts_quantity[1] = 2;
    const std::string text = CaptureDump([&](FILE* file) { pattern.Dump(file, "P"); });
    // Repetitions are printed with six decimals, and a comma and a blank follow the last quantity
    // too.
    EXPECT_EQ("P\nstock index = 2\nrepetitions = 1.500000\nparts_quantity = 1, 2, \n", text);
}

TEST(RectCuttingPattern, ClearDeletesTheLayoutAndKeepsTheQuantityArray)
{
    TRectCuttingPattern pattern(3);
    pattern.stock_index = 1;
    pattern.repetitions = 2.0;
    pattern.leftover = 10.0;
    pattern.parts_quantity[2] = 4;
    pattern.layout = SheetWithPieces(0, {0, 1}, 1.0, 1.0);
    pattern.Clear();
    EXPECT_EQ(nullptr, pattern.layout);
    EXPECT_EQ(-1, pattern.stock_index);
    EXPECT_EQ(0.0, pattern.repetitions);
    EXPECT_EQ(0.0, pattern.leftover);
    // The length must still be 3 before entry 2 is read; the 4 stored there has gone back to 0.
    ASSERT_EQ(3, pattern.count);
    EXPECT_EQ(0, pattern.parts_quantity[2]);
    // The destructor of a pattern still holding a layout frees it (checked by
    // the sanitizers).
    TRectCuttingPattern holding(1);
    holding.layout = SheetWithPieces(0, {0}, 1.0, 1.0);
}

TEST(RectCuttingPattern, LayoutsBecomePatternsThroughTheIndexMaps)
{
    // Pieces 0..4: types 1, 0, 1, -1 (unknown), 0; sheets 0..2: types 0, 0, 1.
    const int32_t piece_map[] = {1, 0, 1, -1, 0};
    const int32_t stock_map[] = {0, 0, 1};
    t_list layouts;
    // Pieces 0 to 3 give types 1, 0, 1 and none, hence the quantities {1, 2}; sheet 2 is of type
    // 1.
    TRectSheetSolution* first = SheetWithPieces(2, {0, 1, 2, 3}, 500.0, 120.0);
    // Piece 4 is of type 0, while 9 lies past the five map entries and must not be looked up;
    // sheet 1 is of type 0.
    TRectSheetSolution* second = SheetWithPieces(1, {4, 9}, 80.0, 20.0);
    layouts.append(first);
    layouts.append(second);

    t_list patterns;
    LayoutsToPatterns(layouts, 2, piece_map, 5, stock_map, 3, patterns);
    EXPECT_EQ(0, layouts.count) << "the layouts moved into the patterns";
    ASSERT_EQ(2, patterns.count);

    const TRectCuttingPattern& a = *PatternOf(patterns.node_at(0));
    EXPECT_EQ(first, a.layout) << "moved, not copied";
    EXPECT_EQ(1, a.stock_index);
    EXPECT_EQ((std::vector<int32_t>{1, 2}),
              std::vector<int32_t>(a.parts_quantity, a.parts_quantity + a.count))
        << "the unknown piece is not counted";
    // In a converted pattern these two fields hold areas: the covered area and the waste of the
    // layout.
    EXPECT_DOUBLE_EQ(500.0, a.utilized_part_length);
    EXPECT_DOUBLE_EQ(120.0, a.leftover);

    const TRectCuttingPattern& b = *PatternOf(patterns.node_at(1));
    EXPECT_EQ(second, b.layout);
    EXPECT_EQ(0, b.stock_index);
    EXPECT_EQ((std::vector<int32_t>{1, 0}),
              std::vector<int32_t>(b.parts_quantity, b.parts_quantity + b.count))
        << "a piece index beyond the map is not counted";
    EXPECT_DOUBLE_EQ(80.0, b.utilized_part_length);
    EXPECT_DOUBLE_EQ(20.0, b.leftover);
    // Must come after the last use of a and b, which refer to patterns in this list.
    FreePatternList(patterns);
    EXPECT_EQ(0, patterns.count);
}
