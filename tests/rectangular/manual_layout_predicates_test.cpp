// Geometric tests shared by the manual layout editor's edits.

#include <vector>

#include <gtest/gtest.h>

#include "rectangular/layout_test_support.h"
#include "rectangular/editor/manual_layout_predicates.h"

// Pins down the geometric tests with small tables of numbers: whether a cut is made beside a
// piece, whether a cut borders a rectangle and on which side, and whether one cut ends on another.
// The functions are called directly, with no editor or layout behind them. Throughout, a kerf
// takes up room on the high side of its cut's coordinate, so a cut at 100 with a kerf of 5 covers
// 100 to 105.
TEST(ManualLayoutPredicates, DecideCut)
{
    struct Case
    {
        const char* name; // why the case exists
        int32_t p, W, L, H, side, b, c;
        bool cut;
    };
    // The answer does not simply grow with the gap. With a kerf of 5 and a break of 20, gaps of 3
    // and 5 are cut, a gap of 20 is not, and a gap of 400 is cut again. A low trim comes off
    // first: 633 - 600 - 30 leaves 3, which is cut, while 650 leaves 20, which is lost.
    const std::vector<Case> cases = {
        {"room for kerf and break: cut", 600, 1000, 0, 0, 0, 20, 5, true},
        {"gap equal to the break: no cut, the gap is lost", 600, 620, 0, 0, 0, 20, 5, false},
        {"gap narrower than a kerf: still cut", 600, 603, 0, 0, 0, 20, 5, true},
        {"gap of exactly one kerf: cut", 600, 605, 0, 0, 0, 20, 5, true},
        {"piece fills the waste: no cut", 600, 600, 0, 0, 0, 20, 5, false},
        {"high trim, piece low: cut when the trim leaves room", 600, 1000, 0, 30, 0, 20, 5, true},
        {"high trim, piece low: no room", 600, 625, 0, 30, 0, 20, 5, false},
        {"low trim, piece low: trim distance counts before the piece", 600, 700, 30, 0, 0, 20, 5, true},
        {"low trim, piece low: gap narrower than a kerf is cut", 600, 633, 30, 0, 0, 20, 5, true},
        {"low trim, piece low: gap below kerf and break is lost", 600, 650, 30, 0, 0, 20, 5, false},
        {"high trim, piece high: cut below the piece", 600, 1000, 0, 30, 1, 20, 5, true},
        {"high trim, piece high: too tight", 600, 650, 0, 30, 1, 20, 5, false},
        {"low trim, piece high", 600, 650, 30, 0, 1, 20, 5, true},
        {"low trim, piece high: no room", 600, 630, 30, 0, 1, 20, 5, false},
        {"both trims", 600, 700, 30, 30, 0, 20, 5, true},
        {"both trims: no room", 600, 650, 30, 30, 1, 20, 5, false},
        {"an unknown side makes no cut", 600, 1000, 0, 0, 2, 20, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideCut(c.p, c.W, c.L, c.H, c.side, c.b, c.c), c.cut) << c.name;
}

TEST(ManualLayoutPredicates, CutBordersRectSides)
{
    struct Case
    {
        const char* name;
        TCutLine cut;
        int32_t x1, y1, x2, y2;
        bool borders;
        int32_t side;
    };
    // Sides are numbered 0 for low y, 1 for high x, 2 for high y and 3 for low x. A rectangle
    // after the cut must start exactly at 105, so 104 fails. The corner case shares only the point
    // y = 500 with the cut, and a shared point is not a border.
    const std::vector<Case> cases = {
        {"rectangle after a vertical kerf: its low-x side", MakeCut(100, 0, 100, 500, 5), 105, 0, 300, 200,
         true, 3},
        {"rectangle ending at a vertical cut: its high-x side", MakeCut(100, 0, 100, 500, 5), 0, 100, 100,
         200, true, 1},
        {"rectangle after a horizontal kerf: its low-y side", MakeCut(0, 50, 400, 50, 5), 10, 55, 300, 200,
         true, 0},
        {"rectangle ending at a horizontal cut: its high-y side", MakeCut(0, 50, 400, 50, 5), 10, 0, 300, 50,
         true, 2},
        {"touching only at a corner does not border", MakeCut(100, 0, 100, 500, 5), 105, 500, 300, 700, false,
         -1},
        {"a gap of part of a kerf does not border", MakeCut(100, 0, 100, 500, 5), 104, 0, 300, 200, false,
         -1},
    };
    for (const Case& c : cases)
    {
        // Starting at -1 lets the table also check that side still reads -1 when the answer is no.
        int32_t side = -1;
        EXPECT_EQ(CutBordersRect(c.cut, c.x1, c.y1, c.x2, c.y2, side), c.borders) << c.name;
        EXPECT_EQ(side, c.side) << c.name;
    }
}

TEST(ManualLayoutPredicates, CutEndsOnCut)
{
    struct Case
    {
        const char* name;
        TCutLine a, b;
        bool ends;
    };
    const TCutLine s = MakeCut(0, 300, 1000, 300, 5);
    // The horizontal cut covers y from 300 to 305, so a vertical cut may end at 300 or start at
    // 305, but not at 306. It must also lie within the cut's length: x = 1005 is past the end at
    // 1000.
    const std::vector<Case> cases = {
        {"vertical cut ending on the horizontal cut from above", MakeCut(500, 0, 500, 300, 5), s, true},
        {"vertical cut starting after the horizontal kerf", MakeCut(500, 305, 500, 600, 5), s, true},
        {"vertical cut starting one unit too far", MakeCut(500, 306, 500, 600, 5), s, false},
        {"vertical cut past the end of the horizontal cut", MakeCut(1005, 0, 1005, 300, 5), s, false},
        {"horizontal cut ending on a vertical cut", MakeCut(0, 200, 500, 200, 5),
         MakeCut(500, 0, 500, 600, 5), true},
        {"horizontal cut starting after a vertical kerf", MakeCut(505, 200, 900, 200, 5),
         MakeCut(500, 0, 500, 600, 5), true},
        {"parallel cuts never end on each other", MakeCut(0, 295, 1000, 295, 5), s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutEndsOnCut(c.a, c.b, 5), c.ends) << c.name;
}

TEST(ManualLayoutPredicates, CutEndsOnCutUsesTheEditorsKerfForTheFarSide)
{
    // The far side is found with the editor's cutter thickness, not the cut's own.
    const TCutLine s = MakeCut(0, 300, 1000, 300, 3);
    // The start at 305 equals 300 + 5, so it matches only when 5 is passed. The cut's own kerf of
    // 3 would put the far side at 303.
    const TCutLine below = MakeCut(500, 305, 500, 600, 3);
    EXPECT_TRUE(CutEndsOnCut(below, s, 5));
    EXPECT_FALSE(CutEndsOnCut(below, s, 3));
}
