/*
 * Checks a record that tells whether a single free rectangle covers a wanted length and width
 * together. Build reads an array of rectangles and sets valid, Holds answers from that build, and
 * Forget clears valid until the next one. The tests cover the limits of a fit and a rebuild after
 * a rectangle has shrunk.
 */
#include "rectangular/search/free_rect_reach.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The corner at the origin keeps x2 and y2 equal to the extents. Negative sizes pass through
// unchanged, so Rect(-4, 300) ends at x2 = -4, left of its start.
TWasteRect Rect(int32_t length, int32_t width)
{
    TWasteRect r;
    r.x1 = 0;
    r.y1 = 0;
    r.x2 = length;
    r.y2 = width;
    r.length = length;
    r.width = width;
    return r;
}

// Both extents must come from the same rectangle. With 900 x 50 and 100 x 800 the largest length
// is 900 and the largest width 800, yet 300 x 300 is refused: one is too narrow, the other too
// short.
TEST(FreeRectReach, HoldsExactlyWhatOneRectangleCoversInBothExtents)
{
    struct Case
    {
        const char* why;
        std::vector<TWasteRect> rects;
        int32_t length, width;
        bool held;
    };
    // A fit is inclusive: 300 x 200 holds itself but not one unit more either way. Among the three
    // of length 500 the widest stands in the middle, so keeping just the first or the last would
    // fail.
    const std::vector<Case> cases = {
        {"no rectangle holds nothing", {}, 1, 1, false},
        {"a rectangle of exactly the size holds it", {Rect(300, 200)}, 300, 200, true},
        {"one unit too long", {Rect(300, 200)}, 301, 200, false},
        {"one unit too wide", {Rect(300, 200)}, 300, 201, false},
        {"a long narrow and a short wide one do not make a large one",
         {Rect(900, 50), Rect(100, 800)},
         300,
         300,
         false},
        {"the same two hold a long narrow piece", {Rect(900, 50), Rect(100, 800)}, 850, 40, true},
        {"and a short wide one", {Rect(900, 50), Rect(100, 800)}, 90, 700, true},
        {"of equal lengths the wider counts, whichever comes first",
         {Rect(500, 100), Rect(500, 400), Rect(500, 200)},
         500,
         400,
         true},
        {"a rectangle between two others on neither extreme still counts",
         {Rect(1000, 10), Rect(400, 400), Rect(10, 1000)},
         400,
         400,
         true},
        {"a covered rectangle changes nothing", {Rect(600, 600), Rect(300, 300)}, 600, 600, true},
        {"rectangles a kerf made negative hold no piece", {Rect(-4, 300), Rect(300, -4)}, 1, 1, false},
        {"beside a negative one the others still count", {Rect(-4, 300), Rect(200, 100)}, 200, 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TFreeRectReach reach;
        EXPECT_FALSE(reach.valid);
        // With no rectangles the count is 0, and the build must still end valid and hold nothing.
        reach.Build(c.rects.data(), static_cast<int32_t>(c.rects.size()));
        EXPECT_TRUE(reach.valid);
        EXPECT_EQ(reach.Holds(c.length, c.width), c.held);
    }
}

TEST(FreeRectReach, BuildTakesTheRectanglesAsTheyStandNow)
{
    std::vector<TWasteRect> rects = {Rect(800, 600), Rect(200, 100)};
    TFreeRectReach reach;
    reach.Build(rects.data(), 2);
    EXPECT_TRUE(reach.Holds(700, 500));
    reach.Forget();
    EXPECT_FALSE(reach.valid);
    // A placement took most of the large rectangle.
    rects[0] = Rect(800, 150);
    reach.Build(rects.data(), 2);
    // Neither 800 x 150 nor 200 x 100 is 500 wide any more, while 700 x 150 still fits the first.
    EXPECT_FALSE(reach.Holds(700, 500));
    EXPECT_TRUE(reach.Holds(700, 150));
}

} // namespace
