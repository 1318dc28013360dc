/*
 * Runs RemoveInvalidPieces over a table of small piece lists on a 100 x 100 sheet. Each row names
 * the positions expected to go and their total area; the loop builds a layout from it, makes the
 * call and checks three results: the reported indexes, the pieces left in the layout and the
 * returned area.
 */
#include "rectangular/model/layout_validation.h"

#include "rectangular/model/sheet_layout.h"
#include "rectangular/model/trim.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Corners only, so that the rows of the table stay short.
struct TBox
{
    int32_t x1, y1, x2, y2;
};

// The engine's last check of a 100 x 100 sheet: which pieces it takes off
// (by position in the list; the own index of the piece at position i is
// 10 + i) and the area they had. A piece is compared with the pieces kept
// before it in the order of their left edges, the list order among equal
// edges.
TEST(RemoveInvalidPieces, TakesOffThePiecesThatLeaveTheSheetOrMeetAnEarlierOne)
{
    struct TCase
    {
        const char* why;
        std::vector<TBox> pieces;
        TTrim trim;
        std::vector<int32_t> taken_off;
        double area;
    };
    // Areas count the whole removed piece, not just its overlap: x 20 to 80 by y 25 to 70 gives 60
    // * 45 = 2700. In the last row the pieces contribute 20 * 20 = 400, 0 for the one without
    // width, and 11 * 5 = 55, together 455; the fourth starts at x = 20, clear of the trim of 10,
    // and stays.
    const std::vector<TCase> cases = {
        {"four pieces that only touch",
         {{0, 0, 50, 50}, {50, 0, 100, 50}, {0, 50, 50, 100}, {50, 50, 100, 100}},
         TTrim(),
         {},
         0.0},
        {"equal left edges: the one listed later goes",
         {{0, 0, 50, 50}, {0, 40, 50, 90}},
         TTrim(),
         {1},
         2500.0},
        {"the smaller left edge stays, wherever it is listed",
         {{10, 0, 60, 50}, {0, 0, 40, 50}},
         TTrim(),
         {0},
         2500.0},
        {"across two kept pieces it meets the upper one",
         {{0, 0, 60, 30}, {0, 60, 60, 90}, {20, 25, 80, 70}},
         TTrim(),
         {2},
         2700.0},
        {"across two kept pieces it meets only the lower one",
         {{0, 0, 60, 30}, {0, 60, 60, 90}, {20, 35, 80, 65}},
         TTrim(),
         {2},
         1800.0},
        {"between two kept pieces, touching both",
         {{0, 0, 60, 30}, {0, 60, 60, 90}, {20, 30, 80, 60}},
         TTrim(),
         {},
         0.0},
        {"a piece taken off takes no other one off",
         {{0, 0, 50, 50}, {0, 20, 50, 70}, {0, 60, 50, 100}},
         TTrim(),
         {1},
         2500.0},
        {"a piece that ended where the next begins is passed",
         {{0, 0, 50, 50}, {50, 10, 100, 40}, {60, 45, 90, 80}},
         TTrim(),
         {},
         0.0},
        {"a thin kept piece below a wide one still counts",
         {{0, 0, 60, 50}, {0, 50, 60, 55}, {30, 52, 90, 70}},
         TTrim(),
         {2},
         1080.0},
        {"in the trim, without width, beyond the sheet",
         {{0, 20, 20, 40}, {30, 30, 30, 40}, {90, 90, 101, 95}, {20, 50, 40, 70}},
         TTrim(0, 10, 0, 0),
         {0, 1, 2},
         455.0},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TSheetLayout layout;
        layout.sheet_length = 100;
        layout.sheet_width = 100;
        layout.num_pieces = int32_t(c.pieces.size());
        layout.pieces = new TPlacedPiece[c.pieces.size()];
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            // Length and width are not filled in, so the expected areas can only come from the
            // corners.
            TPlacedPiece& p = layout.pieces[i];
            p.x1 = c.pieces[i].x1;
            p.y1 = c.pieces[i].y1;
            p.x2 = c.pieces[i].x2;
            p.y2 = c.pieces[i].y2;
            // Offset by 10 so that a position reported in place of the piece's own index cannot
            // pass unnoticed.
            p.index = 10 + int32_t(i);
        }
        std::vector<int32_t> removed;
        const double area = RemoveInvalidPieces(layout, 100, 100, c.trim, removed);
        std::vector<int32_t> expected_removed;
        std::vector<int32_t> expected_kept;
        // Both expected lists are built in list order, and the comparisons below are sensitive to
        // order. For taken_off = {1} among three pieces this gives removed {11} and kept {10, 12}.
        for (int32_t i = 0; i < int32_t(c.pieces.size()); ++i)
        {
            bool off = false;
            for (int32_t k : c.taken_off)
                off = off || k == i;
            (off ? expected_removed : expected_kept).push_back(10 + i);
        }
        EXPECT_EQ(removed, expected_removed);
        std::vector<int32_t> kept;
        // Reads up to the updated num_pieces, so the kept pieces must have been moved together at
        // the front and the count reduced.
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            kept.push_back(layout.pieces[i].index);
        EXPECT_EQ(kept, expected_kept) << "the pieces kept, in their order";
        EXPECT_DOUBLE_EQ(area, c.area);
    }
}

} // namespace
