/*
 * Paints small drawings into an off-screen picture and checks the resulting pixels. Most tests
 * build a drawing, paint it at scale 1 so that model units equal pixels, and probe single points
 * or count colours in a region. Pictures start white where shapes are examined and red where the
 * clearing of the area is, so untouched pixels can be told from cleared ones. Text is checked by
 * the box or the darkness of its ink, because exact glyph pixels depend on the installed fonts.
 */
#include "zarn2/render/drawing_painter.h"

#include "geometry/polygon.h"
#include "project/settings/drawing_font.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/drawing_layer.h"
#include "zarn2/drawing/drawing_text.h"
#include "zarn2/drawing/fit_scale.h"
#include "zarn2/render/text_extent.h"

#include "zarn2/headless/picture.h"

#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/dc.h>

#include <functional>
#include <limits>
#include <vector>

namespace
{

// Colours are stored with red in the lowest byte and blue in the highest, the reverse of the usual
// web notation.
constexpr uint32_t k_red = 0x0000FF;
constexpr uint32_t k_green = 0x00FF00;
constexpr uint32_t k_blue = 0xFF0000;
constexpr uint32_t k_white = 0xFFFFFF;
constexpr uint32_t k_black = 0x000000;
// Fill modes as the drawing stores them. Values other than these three are hatched as well, which
// FillModes checks with 7.
constexpr int32_t k_solid = 0;
constexpr int32_t k_hatched = 1;
constexpr int32_t k_none = 2;
constexpr int32_t k_as_is = 0;
constexpr int32_t k_rotated = 1;

bool is_white(uint32_t c)
{
    return c == k_white;
}

// Blue or a blend of blue with white: full blue, red and green equal.
bool is_tint_of_blue(uint32_t c)
{
    return (c >> 16) == 0xFF && (c & 0xFF) == ((c >> 8) & 0xFF) && c != k_white;
}

// Glyph edges are blended with what lies behind them, so each channel may reach 63 of 255 before a
// pixel stops counting as ink.
bool is_dark(uint32_t c)
{
    return (c & 0xFF) < 64 && ((c >> 8) & 0xFF) < 64 && ((c >> 16) & 0xFF) < 64;
}

// Paints drawing at scale 1 without offsets into a white picture.
void paint(t_picture& picture, const t_drawing& drawing, int32_t orientation)
{
    picture.paint(
        [&](wxDC& dc)
        { paint_drawing(drawing, dc, picture.width(), picture.height(), orientation, 1.0, 1.0, 0, 0); });
}

struct Box
{
    // The starting values are reversed on purpose: the first pixel found replaces all four, and a
    // picture without ink keeps max below min.
    int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
};

// The box of the pixels that are not white.
Box ink_box(const t_picture& picture)
{
    Box b;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!is_white(picture.at(x, y)))
            {
                b.min_x = std::min(b.min_x, x);
                b.min_y = std::min(b.min_y, y);
                b.max_x = std::max(b.max_x, x);
                b.max_y = std::max(b.max_y, y);
            }
    return b;
}

// The rectangle has a red pen and a blue fill, so the frame and the inside can be judged
// separately. It covers pixels 10 to 69 in both directions, since a width of 60 starting at 10
// ends at 10 + 60 - 1.
TEST(DrawingPainterTest, FillModes)
{
    enum t_expect
    {
        solid,
        outline_only,
        hatched
    };
    struct Case
    {
        const char* why;
        int32_t fill_mode;
        t_expect expect;
    };
    const std::vector<Case> cases = {
        {"mode 0 fills solid", k_solid, solid},
        {"mode 2 draws the outline only", k_none, outline_only},
        {"mode 1 hatches", k_hatched, hatched},
        {"any other mode hatches too", 7, hatched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        drawing.add_layer("a");
        drawing.add_rectangle(0, 1, k_red, k_blue, c.fill_mode, 10, 10, 60, 60);
        t_picture picture(100, 100, k_white);
        paint(picture, drawing, k_as_is);

        EXPECT_EQ(picture.at(10, 40), k_red) << "left edge in the pen colour";
        EXPECT_EQ(picture.at(40, 10), k_red) << "top edge";
        EXPECT_EQ(picture.at(69, 40), k_red) << "right edge, between the transformed corners";
        EXPECT_EQ(picture.at(75, 40), k_white) << "nothing outside";
        // The counted region runs from 12 up to but not including 68, which is 56 pixels each way
        // and 3136 in total. It keeps clear of the frame, so a red pixel cannot disturb the
        // counts.
        const int inside = 56 * 56;
        const int blue = picture.count(12, 12, 68, 68, [](uint32_t p) { return p == k_blue; });
        const int white = picture.count(12, 12, 68, 68, is_white);
        if (c.expect == solid)
        {
            EXPECT_EQ(blue, inside);
        }
        if (c.expect == outline_only)
        {
            EXPECT_EQ(white, inside);
        }
        if (c.expect == hatched)
        {
            // The hatch is a pattern of thin lines with blended edges: the
            // line pixels are strongly blue, their edges lighter blues.
            const auto line = [](uint32_t p) { return is_tint_of_blue(p) && (p & 0xFF) < 0x40; };
            // The bounds are deliberately loose, since the exact pattern belongs to the platform:
            // more than 3136 / 20 = 156 line pixels and more than 784 white ones.
            EXPECT_GT(picture.count(12, 12, 68, 68, line), inside / 20);
            EXPECT_GT(white, inside / 4);
            EXPECT_EQ(picture.count(12, 12, 68, 68, is_tint_of_blue) + white, inside)
                << "only the fill colour, its blends and the background";
            // Hatch lines run from lower left to upper right: a line pixel's
            // neighbour up and to the right is on the line, the one down and to the right is not.
            int along = 0, across = 0;
            // The loops stop one pixel inside the counted region, because the neighbours at x + 1,
            // y - 1 and y + 1 are read too. At y = 13 the upper neighbour is row 12, still free of
            // the frame.
            for (int y = 13; y < 67; ++y)
                for (int x = 12; x < 67; ++x)
                    if (line(picture.at(x, y)))
                    {
                        along += line(picture.at(x + 1, y - 1));
                        across += line(picture.at(x + 1, y + 1));
                    }
            EXPECT_GT(along, 3 * across) << "backward diagonal hatch";
        }
    }
}

// The pens are 3 and 9 wide, so a painter that honoured them would also colour the pixels directly
// beside the outline. Both neighbours are checked, which shows a line that is too thick on either
// side.
TEST(DrawingPainterTest, OutlinesAreOnePixelWideWhateverThePenWidth)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_rectangle(0, 3, k_black, k_white, k_none, 20, 20, 40, 40);
    drawing.add_line(0, 9, k_black, 10, 80, 90, 80);
    t_picture picture(100, 100, k_white);
    paint(picture, drawing, k_as_is);
    EXPECT_EQ(picture.at(20, 40), k_black);
    EXPECT_EQ(picture.at(19, 40), k_white);
    EXPECT_EQ(picture.at(21, 40), k_white);
    EXPECT_EQ(picture.at(50, 80), k_black);
    EXPECT_EQ(picture.at(50, 79), k_white);
    EXPECT_EQ(picture.at(50, 81), k_white);
}

// Order is decided by layer first, then by kind of shape, and by order of addition only within
// that. In each row several shapes cover the pixel (50, 50), so its colour tells which was painted
// last.
TEST(DrawingPainterTest, PaintingOrder)
{
    struct Case
    {
        const char* why;
        std::function<void(t_drawing&)> fill;
        uint32_t expected_at_50_50;
    };
    // Static, so the lambdas in the table can use it without a capture. The polygon is handed over
    // by address together with a count of 1.
    static const t_polygon square = []
    {
        t_polygon p(t_vertex(40, 40, 0), t_vertex(60, 40, 0), t_vertex(60, 60, 0), t_vertex(40, 60, 0));
        p.update_bounding_box();
        return p;
    }();
    // Rows two to four add the shape that must win first, so a painter that simply followed the
    // order of addition would fail. The last row also sets a rectangle against a polygon: the
    // later layer wins although polygons come after rectangles within one layer.
    const std::vector<Case> cases = {
        {"a green line added after black rectangles is green",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_rectangle(0, 1, k_black, k_black, k_solid, 0, 0, 50, 100);
             d.add_rectangle(0, 1, k_black, k_black, k_solid, 50, 0, 50, 100);
             d.add_line(0, 1, k_green, 0, 50, 100, 50);
         },
         k_green},
        {"circles paint over the layer's rectangles, whatever the order of addition",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_circle(0, 1, k_green, k_green, k_solid, 50, 50, 10);
             d.add_rectangle(0, 1, k_black, k_black, k_solid, 0, 0, 100, 100);
         },
         k_green},
        {"polygons paint over the layer's lines and circles",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_polygon(0, &square, 1, k_blue, k_blue, k_solid);
             d.add_line(0, 1, k_green, 0, 50, 100, 50);
             d.add_circle(0, 1, k_red, k_red, k_solid, 50, 50, 30);
         },
         k_blue},
        {"a later layer paints over an earlier one entirely",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_layer("b");
             d.add_rectangle(1, 1, k_red, k_red, k_solid, 0, 0, 100, 100);
             d.add_polygon(0, &square, 1, k_blue, k_blue, k_solid);
         },
         k_red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        c.fill(drawing);
        drawing.update_extent();
        t_picture picture(100, 100, k_white);
        paint(picture, drawing, k_as_is);
        EXPECT_EQ(picture.at(50, 50), c.expected_at_50_50);
    }
}

TEST(DrawingPainterTest, TextsAreBlackAndAboveTheLayersShapes)
{
    t_drawing drawing;
    drawing.add_layer("a");
    // the text is added first and styled red, yet drawn black over the red rectangle
    drawing.add_text(0, "WWW", t_drawing_font("Sans", 20, false, true), t_drawing_pen(1, k_red),
                     t_drawing_brush(k_red, k_solid), 1, 10, 10, 0);
    drawing.add_rectangle(0, 1, k_red, k_red, k_solid, 0, 0, 200, 60);
    t_picture picture(200, 60, k_white);
    paint(picture, drawing, k_as_is);
    // Counts dark pixels rather than comparing glyphs, because the shape of the letters depends on
    // the font. The line below then asks for at least one pixel of pure black, which a dark red
    // text would not give.
    EXPECT_GT(picture.count(0, 0, 200, 60, is_dark), 50);
    EXPECT_EQ(picture.count(0, 0, 200, 60, [](uint32_t p) { return p == k_black; }) > 0, true);
    const int bluish_or_greenish = picture.count(0, 0, 200, 60,
                                                 [](uint32_t p)
                                                 {
                                                     const int r = p & 0xFF, g = (p >> 8) & 0xFF,
                                                               b = (p >> 16) & 0xFF;
                                                     // Mixing red with black lowers the red channel and
                                                     // leaves green and blue at 0, so neither can exceed
                                                     // red. Coloured fringes around the glyphs would
                                                     // break this.
                                                     return g > r || b > r;
                                                 });
    EXPECT_EQ(bluish_or_greenish, 0) << "only red, black and their mixtures";
}

// The picture starts red, so white everywhere proves that the area is cleared even when nothing
// can be drawn. The rows with a bad scale contain a black rectangle, a line and a text, none of
// which may leave a mark.
TEST(DrawingPainterTest, NothingToPaintGivesWhite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* why;
        bool with_layers;
        int32_t orientation;
        double scale;
    };
    const std::vector<Case> cases = {
        {"no layers", false, k_as_is, 1.0},         {"no layers, rotated", false, k_rotated, 1.0},
        {"an infinite scale", true, k_as_is, inf},  {"an infinite scale, rotated", true, k_rotated, inf},
        {"an undefined scale", true, k_as_is, nan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        if (c.with_layers)
        {
            drawing.add_layer("a");
            drawing.add_rectangle(0, 1, k_black, k_black, k_solid, 0, 0, 5, 5);
            drawing.add_line(0, 0, 0, 50, 50);
            drawing.add_text(0, "W", "Sans", 12, false, false, 1, 0, 0, 0, 1, 1, 1, 0);
            drawing.update_extent();
        }
        t_picture picture(60, 60, k_red);
        picture.paint([&](wxDC& dc)
                      { paint_drawing(drawing, dc, 60, 60, c.orientation, c.scale, 1.0, 0.0, 0.0); });
        EXPECT_EQ(picture.count(0, 0, 60, 60, is_white), 60 * 60);
    }
}

// Takes the scale from fit_scale instead of writing it by hand, so the two functions are tested
// together. A circle of radius 0 gives an extent with no width and no height, and the result goes
// to the painter unchanged.
TEST(DrawingPainterTest, FitOfAnExtentWithoutSizePaintsWhite)
{
    // A single point of a drawing: the fit divides by zero on both axes.
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_circle(0, 1, k_black, k_black, k_solid, 5, 5, 0);
    drawing.update_extent();
    double scale = 0;
    fit_scale(60, 60, 10, &scale, drawing);
    t_picture picture(60, 60, k_red);
    picture.paint([&](wxDC& dc) { paint_drawing(drawing, dc, 60, 60, k_as_is, scale, 1.0, 0.0, 0.0); });
    EXPECT_EQ(picture.count(0, 0, 60, 60, is_white), 60 * 60);
}

// Checks that extreme coordinates do not stop the area from being cleared; where the shapes end up
// is left open. The drawing contains no red, so a red pixel can only be one of the starting
// picture that was not painted over.
TEST(DrawingPainterTest, ExtremeScalesAndOffsetsPaintWithinRange)
{
    static const t_polygon triangle = []
    {
        t_polygon p(t_vertex(0, 0, 0), t_vertex(10, 0, 0), t_vertex(0, 10, 0));
        p.update_bounding_box();
        return p;
    }();
    struct Case
    {
        const char* why;
        double scale;
        double offset;
    };
    const std::vector<Case> cases = {
        {"a huge finite scale clamps the pixels", 1e300, 0},
        {"the tiny negative scale of an empty extent", -1.3e-305, 0},
        {"offsets beyond the pixel range", 1.0, 1e20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        drawing.add_layer("a");
        drawing.add_rectangle(0, 1, k_black, k_black, k_solid, -5, -5, 20, 20);
        drawing.add_circle(0, 1, k_black, k_black, k_solid, 5, 5, 3);
        drawing.add_polygon(0, &triangle, 1, k_black, k_blue, k_solid);
        drawing.update_extent();
        for (int32_t orientation : {k_as_is, k_rotated})
        {
            t_picture picture(30, 30, k_red);
            picture.paint(
                [&](wxDC& dc)
                { paint_drawing(drawing, dc, 30, 30, orientation, c.scale, 1.0, c.offset, c.offset); });
            EXPECT_EQ(picture.count(0, 0, 30, 30, [](uint32_t p) { return p == k_red; }), 0)
                << "the area is cleared first";
        }
    }
}

// Rotation turns the model point (x, y) into the pixel (y, x). Each shape is painted both ways and
// probed at a point and at its mirror image, so a painter that ignored the orientation, or drew
// both versions, would fail.
TEST(DrawingPainterTest, RotatedPainterExchangesTheAxes)
{
    static const t_polygon thin = []
    {
        t_polygon p(t_vertex(0, 0, 0), t_vertex(80, 0, 0), t_vertex(0, 20, 0));
        p.update_bounding_box();
        return p;
    }();
    struct Case
    {
        const char* why;
        std::function<void(t_drawing&)> fill;
        // The point has to lie inside the shape while its mirror image lies outside. For the
        // triangle, (30, 4) is inside because the slanted side is at 20 * (1 - 30 / 80) = 12.5
        // there, and (4, 30) is outside because no point lies beyond y = 20.
        int as_is_x, as_is_y; // a pixel inside as it is; exchanged when rotated
    };
    const std::vector<Case> cases = {
        {"rectangle", [](t_drawing& d) { d.add_rectangle(0, 1, k_blue, k_blue, k_solid, 10, 20, 50, 10); },
         40, 25},
        {"circle", [](t_drawing& d) { d.add_circle(0, 1, k_blue, k_blue, k_solid, 70, 20, 5); }, 70, 20},
        {"line", [](t_drawing& d) { d.add_line(0, 1, k_blue, 10, 30, 90, 30); }, 50, 30},
        {"polygon", [](t_drawing& d) { d.add_polygon(0, &thin, 1, k_blue, k_blue, k_solid); }, 30, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        drawing.add_layer("a");
        c.fill(drawing);
        drawing.update_extent();
        t_picture as_is(100, 100, k_white);
        paint(as_is, drawing, k_as_is);
        t_picture rotated(100, 100, k_white);
        paint(rotated, drawing, k_rotated);
        EXPECT_EQ(as_is.at(c.as_is_x, c.as_is_y), k_blue);
        EXPECT_EQ(as_is.at(c.as_is_y, c.as_is_x), k_white);
        EXPECT_EQ(rotated.at(c.as_is_y, c.as_is_x), k_blue);
        EXPECT_EQ(rotated.at(c.as_is_x, c.as_is_y), k_white);
    }
}

// The rotated sheet turns each text by a quarter as well: one that reads upward in the model
// becomes level, and a level one reads upward. The ink has to stay inside a box of the measured
// width and height that touches the anchor's pixel.
TEST(DrawingPainterTest, RotatedPainterTurnsTextsWithTheSheet)
{
    // anchor at model (30, 150): pixel (150, 30) when rotated
    for (double angle : {90.0, 0.0})
    {
        SCOPED_TRACE(angle);
        t_drawing drawing;
        drawing.add_layer("a");
        drawing.add_text(0, "WWW", "Sans", 16, false, false, 1, 0, 0, 0, 1, 30, 150, angle);
        t_picture picture(250, 250, k_white);
        int32_t w = 0;
        int32_t h = 0;
        picture.paint(
            [&](wxDC& dc)
            {
                const t_drawing_text& text =
                    *static_cast<const t_drawing_text*>(drawing.layer_at(0)->texts.item_at(0));
                w = text_extent_width(dc, text, 1.0);
                h = text_extent_height(dc, text, 1.0);
                paint_drawing(drawing, dc, 250, 250, k_rotated, 1.0, 1.0, 0, 0);
            });
        // Guards the checks below: with a very short text, the margin of 6 pixels and the
        // comparison of width with height would say little.
        ASSERT_GT(w, 20);
        const Box ink = ink_box(picture);
        if (angle == 90.0)
        {
            // drawn level, ending at the anchor's pixel
            EXPECT_GE(ink.min_x, 150 - w);
            EXPECT_LT(ink.max_x, 150);
            // The ink must come within 6 pixels of the anchor, which leaves room for the blank
            // space beside the last letter. Without this lower bound, a text shifted far to the
            // left could pass unnoticed.
            EXPECT_GT(ink.max_x, 150 - 6);
            EXPECT_GE(ink.min_y, 30);
            EXPECT_LT(ink.max_y, 30 + h);
            EXPECT_GT(ink.max_x - ink.min_x, ink.max_y - ink.min_y);
        }
        else
        {
            // reading upward, from w pixels below the anchor's pixel up to it
            EXPECT_GE(ink.min_x, 150);
            EXPECT_LT(ink.max_x, 150 + h);
            EXPECT_GE(ink.min_y, 30 - 1);
            EXPECT_LE(ink.max_y, 30 + w);
            EXPECT_GT(ink.max_y, 30 + w - 6);
            EXPECT_GT(ink.max_y - ink.min_y, ink.max_x - ink.min_x);
        }
    }
}

TEST(DrawingPainterTest, TextMeasures)
{
    t_picture picture(10, 10, k_white);
    picture.paint(
        [&](wxDC& dc)
        {
            const t_drawing_text empty(nullptr, t_drawing_font("Sans", 10, false, false));
            EXPECT_EQ(text_extent_width(dc, empty, 1.0), 0) << "a null text measures as empty";

            const t_drawing_text text("WW", t_drawing_font("Sans", 10, false, false));
            const int32_t w1 = text_extent_width(dc, text, 1.0);
            const int32_t h1 = text_extent_height(dc, text, 1.0);
            const int32_t w2 = text_extent_width(dc, text, 2.0);
            // This depends on the call just before: measuring at factor 2 selects a font of 10 * 2
            // = 20 points. Another measurement placed in between would change the result.
            EXPECT_EQ(dc.GetFont().GetPointSize(), 20) << "the measured font stays selected";
            EXPECT_GT(h1, 0);
            // Glyph widths are rounded to whole pixels at each size, so doubling the points does
            // not double the width exactly; 3 pixels are allowed.
            EXPECT_NEAR(w2, 2 * w1, 3) << "the font factor scales the point size";
        });
}

TEST(DrawingPainterTest, NullTextPaintsNothing)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_text(0, nullptr, "Sans", 20, false, false, 1, 0, 0, 0, 1, 5, 5, 0);
    t_picture picture(60, 60, k_white);
    paint(picture, drawing, k_as_is);
    EXPECT_EQ(picture.count(0, 0, 60, 60, is_white), 60 * 60);
}

TEST(DrawingPainterTest, PreviewPaintsIntoItsCellOnly)
{
    // The grid's preview paints as it is into a cell: clipped there, offsets from the cell's corner.
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_rectangle(0, 1, k_blue, k_blue, k_solid, 0, 0, 100, 100);
    drawing.update_extent();
    t_picture picture(100, 100, k_red);
    picture.paint(
        [&](wxDC& dc)
        {
            // The DC's own background is made red, so the white expected in the cell must come
            // from the painter and not from a brush that was already set.
            dc.SetBackground(wxBrush(wxColour(255, 0, 0)));
            dc.Clear();
            // The cell starts at (40, 30) and is 20 wide and 10 high, so it covers 40 to 59 and 30
            // to 39. With an offset of 5 the blue rectangle begins at (45, 35): (42, 32) stays
            // white and (50, 38) is blue. The rectangle is 100 wide and high, so without clipping
            // it would also colour (50, 45) and (70, 35).
            paint_drawing_as_is(drawing, dc, 40, 30, 20, 10, 5, 5, 1.0, 1.0);
        });
    EXPECT_EQ(picture.at(42, 32), k_white) << "the cell's corner lies before the offset";
    EXPECT_EQ(picture.at(50, 38), k_blue);
    EXPECT_EQ(picture.at(50, 45), k_red) << "nothing beyond the cell";
    EXPECT_EQ(picture.at(70, 35), k_red);
}

} // namespace
