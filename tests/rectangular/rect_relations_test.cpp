/*
 * Checks three relations between cuts and rectangles against small tables: whether two cuts
 * continue each other across a crossing kerf, which rectangle has fewer sides below a threshold,
 * and whether two rectangles overlap. Two helpers turn corner coordinates into records, and a loop
 * in each test passes the rows to the function under test. A failing row prints its own text.
 */
#include "rectangular/model/rect_relations.h"

#include <gtest/gtest.h>

#include <vector>

#include "rectangular/model/placed_piece.h"

namespace
{

TCutLine Cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness)
{
    TCutLine c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = thickness;
    return c;
}

// Length and width are derived from the corners, so the two descriptions of one rectangle agree:
// Rect(0, 0, 50, 300) has length 50 and width 300.
TWasteRect Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TWasteRect r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.length = x2 - x1;
    r.width = y2 - y1;
    return r;
}

TEST(RectRelations, CollinearCutsJoinOnlyAcrossOneCrossingKerf)
{
    struct Case
    {
        const char* why;
        TCutLine a, b, crossing;
        bool joins;
    };
    // A horizontal cut at y = 300 ending at x = 500, a vertical cut of kerf 4 at
    // x = 500, and the continuation from x = 504.
    const std::vector<Case> cases = {
        {"horizontal cuts on both sides of a vertical kerf", Cut(0, 300, 500, 300, 4),
         Cut(504, 300, 900, 300, 4), Cut(500, 0, 500, 600, 4), true},
        {"in either order", Cut(504, 300, 900, 300, 4), Cut(0, 300, 500, 300, 4), Cut(500, 0, 500, 600, 4),
         true},
        {"vertical cuts on both sides of a horizontal kerf", Cut(200, 0, 200, 400, 5),
         Cut(200, 405, 200, 900, 5), Cut(0, 400, 1000, 400, 5), true},
        {"a gap wider than the kerf", Cut(0, 300, 500, 300, 4), Cut(510, 300, 900, 300, 4),
         Cut(500, 0, 500, 600, 4), false},
        {"not on one line", Cut(0, 300, 500, 300, 4), Cut(504, 310, 900, 310, 4), Cut(500, 0, 500, 600, 4),
         false},
        {"the crossing cut does not reach the line", Cut(0, 300, 500, 300, 4), Cut(504, 300, 900, 300, 4),
         Cut(500, 0, 500, 200, 4), false},
        {"the crossing cut is parallel", Cut(0, 300, 500, 300, 4), Cut(504, 300, 900, 300, 4),
         Cut(500, 300, 504, 300, 4), false},
        {"the crossing cut lies elsewhere", Cut(0, 300, 500, 300, 4), Cut(504, 300, 900, 300, 4),
         Cut(700, 0, 700, 600, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutsJoinAcrossCut(c.a, c.b, c.crossing), c.joins) << c.why;
}

TEST(RectRelations, FewerSidesBelowTheThresholdRankFirst)
{
    struct Case
    {
        const char* why;
        TWasteRect a, b;
        // -1 when a has fewer sides below the threshold, 1 when it has more, 0 when the counts are
        // equal.
        int32_t order;
    };
    // With threshold 100, 99 x 1000 and 2000 x 1 each have one side below it, so they tie although
    // their sizes differ widely.
    const std::vector<Case> cases = {
        {"both sides usable against one narrow side", Rect(0, 0, 200, 300), Rect(0, 0, 50, 300), -1},
        {"one narrow side against two", Rect(0, 0, 50, 300), Rect(0, 0, 50, 60), -1},
        {"two narrow sides against none", Rect(0, 0, 10, 10), Rect(0, 0, 500, 500), 1},
        {"as many, whatever the sizes", Rect(0, 0, 99, 1000), Rect(0, 0, 2000, 1), 0},
        {"a side equal to the threshold is not below it", Rect(0, 0, 100, 100), Rect(0, 0, 99, 100), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareBySidesBelow(c.a, c.b, 100), c.order) << c.why;
}

TEST(RectRelations, OverlapByCentresLeavesTouchingRectanglesApart)
{
    struct Case
    {
        const char* why;
        TWasteRect b;
        bool overlap;
    };
    // a spans (100, 100)-(300, 200).
    const std::vector<Case> cases = {
        {"inside", Rect(150, 120, 160, 130), true},
        {"crossing one corner", Rect(290, 190, 400, 400), true},
        {"touching on the right", Rect(300, 100, 400, 200), false},
        {"touching below", Rect(100, 200, 300, 250), false},
        {"beside, overlapping only along x", Rect(150, 250, 200, 300), false},
        {"odd extents: one unit of overlap", Rect(299, 150, 302, 151), true},
    };
    // The centre of a is (200, 150). In the odd-extent row b runs from 299 to 302, so its centre
    // is 300.5: the distance 100.5 is one less than the half lengths 100 + 1.5, which still counts
    // as overlap.
    const TWasteRect a = Rect(100, 100, 300, 200);
    for (const Case& c : cases)
    {
        // The relation is symmetric, so each row is asked with the arguments in both orders.
        EXPECT_EQ(OverlapByCentres(a, c.b), c.overlap) << c.why;
        EXPECT_EQ(OverlapByCentres(c.b, a), c.overlap) << c.why << ", the other way round";
    }
    // The two argument types may differ. This piece shares x 200 to 250 and y 150 to 200 with a.
    TPlacedPiece piece;
    piece.x1 = 200;
    piece.y1 = 150;
    piece.x2 = 250;
    piece.y2 = 400;
    EXPECT_TRUE(OverlapByCentres(piece, a)) << "a piece against a free rectangle";
}

} // namespace
