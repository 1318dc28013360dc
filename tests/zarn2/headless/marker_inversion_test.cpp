/*
 * Checks that inverting rectangles, ellipses and polygons changes exactly the pixels meant, on
 * small 12 x 12 images held in memory. Each test paints a picture, applies an invert call to it in
 * place, and turns the result into rows of characters through rows_of, so that whole pictures can
 * be compared or single rows spelled out. Rows are indexed by y first, then by x.
 */
#include "drawing/screen_shape.h"
#include "zarn2/render/marker_inversion.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <string>
#include <vector>

namespace
{

// A 12 x 12 white picture with a black pixel at (1, 1).
wxImage white_picture()
{
    wxImage picture(12, 12);
    picture.SetRGB(wxRect(0, 0, 12, 12), 255, 255, 255);
    // One pixel of the opposite colour, so that a test can see inversion work from black to white
    // as well.
    picture.SetRGB(1, 1, 0, 0, 0);
    return picture;
}

// The picture as rows of '.' (white), '#' (black) and '?' (anything else).
std::vector<std::string> rows_of(const wxImage& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.GetHeight(); ++y)
    {
        std::string row;
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            // Each channel is at most 255, so a sum of 765 means pure white and 0 means pure
            // black. A pixel with only some channels inverted becomes '?'.
            const int sum = picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y);
            row += sum == 3 * 255 ? '.' : (sum == 0 ? '#' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(MarkerInversion, ARectangleInvertsExactlyItsPixels)
{
    wxImage picture = white_picture();
    // Covers columns 1 to 3 and rows 1 to 2; the far edges, x + w and y + h, are left out.
    invert_rectangle(picture, 1, 1, 3, 2);
    const std::vector<std::string> rows = rows_of(picture);
    EXPECT_EQ(rows[0], "............");
    EXPECT_EQ(rows[1], "..##........") << "the black pixel at the corner turns white";
    EXPECT_EQ(rows[2], ".###........");
    EXPECT_EQ(rows[3], "............");
}

// Inversion undoes itself only if both calls touch the same pixels, including where the shape is
// cut off at the edge. The box at (-3, -2) of 6 x 5 leaves columns 0 to 2 and rows 0 to 2 inside.
TEST(MarkerInversion, InvertingTwiceGivesThePictureBack)
{
    struct Case
    {
        const char* why;
        int x;
        int y;
        int w;
        int h;
    };
    const std::vector<Case> cases = {
        {"inside the picture", 2, 2, 5, 4},
        {"hanging over the top left", -3, -2, 6, 5},
        {"hanging over the bottom right", 9, 10, 8, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxImage picture = white_picture();
        const std::vector<std::string> before = rows_of(picture);
        invert_rectangle(picture, c.x, c.y, c.w, c.h);
        // Without this check a call that did nothing would pass the comparison after the second
        // inversion.
        EXPECT_NE(rows_of(picture), before);
        invert_rectangle(picture, c.x, c.y, c.w, c.h);
        EXPECT_EQ(rows_of(picture), before);
        invert_ellipse(picture, c.x, c.y, c.w, c.h);
        invert_ellipse(picture, c.x, c.y, c.w, c.h);
        EXPECT_EQ(rows_of(picture), before);
    }
}

TEST(MarkerInversion, ShapesWithoutAreaOrOutsideInvertNothing)
{
    const t_screen_point line[] = {{1, 1}, {8, 8}};
    struct Case
    {
        const char* why;
        // A plain function pointer, so the lambdas cannot capture and receive the points as an
        // argument.
        void (*act)(wxImage&, const t_screen_point*);
    };
    const std::vector<Case> cases = {
        {"zero width", [](wxImage& p, const t_screen_point*) { invert_rectangle(p, 2, 2, 0, 5); }},
        {"negative height", [](wxImage& p, const t_screen_point*) { invert_rectangle(p, 2, 2, 4, -3); }},
        {"ellipse of no size", [](wxImage& p, const t_screen_point*) { invert_ellipse(p, 3, 3, 0, 0); }},
        {"wholly right of the picture",
         [](wxImage& p, const t_screen_point*) { invert_rectangle(p, 40, 2, 5, 5); }},
        {"polygon of two points",
         [](wxImage& p, const t_screen_point* pts) { invert_polygon(p, pts, 2, 0, 0); }},
        {"no points", [](wxImage& p, const t_screen_point*) { invert_polygon(p, nullptr, 4, 0, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxImage picture = white_picture();
        const std::vector<std::string> before = rows_of(picture);
        c.act(picture, line);
        EXPECT_EQ(rows_of(picture), before);
    }
}

TEST(MarkerInversion, APolygonIsFilledByTheOddEvenRule)
{
    // Two squares in one outline: 1..9 and, overlapping it, 4..7 walked the
    // same way round, so the overlap is crossed twice and stays.
    const t_screen_point outline[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1},
                                      {4, 4}, {7, 4}, {7, 7}, {4, 7}, {4, 4}};
    wxImage picture(12, 12);
    picture.SetRGB(wxRect(0, 0, 12, 12), 255, 255, 255);
    // The last two arguments shift the outline by x and y. Columns 1 to 8 become 2 to 9, and the
    // inner square's 4 to 6 become 5 to 7, the gap seen in row 5.
    invert_polygon(picture, outline, 10, 1, 0);
    const std::vector<std::string> rows = rows_of(picture);
    EXPECT_EQ(rows[0], "............");
    EXPECT_EQ(rows[2], "..########..") << "moved one pixel right";
    EXPECT_EQ(rows[5], "..###...##..") << "the doubly crossed square stays";
    EXPECT_EQ(rows[9], "............");
}

TEST(MarkerInversion, AnEllipseInvertsItsInsideButNotTheCornersOfItsBox)
{
    // Starts all white instead of using white_picture, whose black pixel at (1, 1) lies in the
    // corner checked below.
    wxImage picture(12, 12);
    picture.SetRGB(wxRect(0, 0, 12, 12), 255, 255, 255);
    invert_ellipse(picture, 1, 1, 10, 10);
    const std::vector<std::string> rows = rows_of(picture);
    EXPECT_EQ(rows[6], ".##########.") << "the middle row spans the width";
    EXPECT_EQ(rows[1].substr(1, 2), "..") << "the top left corner of the box";
    EXPECT_EQ(rows[1][6], '#') << "the top of the circle";
}

} // namespace
