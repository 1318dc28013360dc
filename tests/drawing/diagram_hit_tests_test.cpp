// What lies under a pixel of the diagram: pieces, wastes and cuts of a
// rectangular sheet, parts of a true-shape sheet, also far from the view.

#include "drawing/diagram_hit_tests.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "drawing/screen_shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

t_measure value(double v)
{
    t_measure m;
    m = v;
    return m;
}

// Offset 10.7 (10 whole pixels) and 2 pixels per unit on both axes.
const t_diagram_view k_view = {10.7, 10.7, 2.0};

// One piece (0, 0)-(50, 20), pixels 10..110 x 10..50; a vertical cut right of
// it at x = 50 and a horizontal one below it at y = 20, each 30 long; a waste
// (50, 0)-(80, 20).
void make_sheet(t_sheet_result& sheet)
{
    sheet.resize_pieces(1);
    sheet.pieces[0].top.x = value(0);
    sheet.pieces[0].top.y = value(0);
    sheet.pieces[0].bottom.x = value(50);
    sheet.pieces[0].bottom.y = value(20);
    sheet.resize_cuts(2);
    sheet.cuts[0].top_x = value(50);
    sheet.cuts[0].top_y = value(0);
    sheet.cuts[0].bottom_x = value(50);
    sheet.cuts[0].bottom_y = value(30);
    sheet.cuts[1].top_x = value(0);
    sheet.cuts[1].top_y = value(20);
    sheet.cuts[1].bottom_x = value(30);
    sheet.cuts[1].bottom_y = value(20);
    sheet.resize_wastes(1);
    sheet.wastes[0].top.x = value(50);
    sheet.wastes[0].top.y = value(0);
    sheet.wastes[0].bottom.x = value(80);
    sheet.wastes[0].bottom.y = value(20);
}

TEST(DiagramHitTests, RectanglesHoldOnlyPixelsStrictlyInside)
{
    t_sheet_result sheet;
    make_sheet(sheet);
    struct click
    {
        const char* why;
        int32_t x, y;
        int32_t piece, waste;
    };
    const std::vector<click> clicks = {
        {"inside the piece", 60, 30, 0, -1},
        {"on the piece's left border line", 10, 30, -1, -1},
        {"on the line between piece and waste", 110, 30, -1, -1},
        {"on the piece's bottom line", 60, 50, -1, -1},
        {"inside the waste", 120, 30, -1, 0},
        {"beside everything", 200, 30, -1, -1},
    };
    for (const click& c : clicks)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.piece, piece_at_pixel(k_view, sheet, c.x, c.y));
        EXPECT_EQ(c.waste, waste_at_pixel(k_view, sheet, c.x, c.y));
    }
}

TEST(DiagramHitTests, ACutIsPickedFromFewerThanSixPixelsAway)
{
    t_sheet_result sheet;
    make_sheet(sheet);
    // The vertical cut runs at pixel x 110 from y 10 to 70, the horizontal
    // one at pixel y 50 from x 10 to 70.
    struct click
    {
        const char* why;
        int32_t x, y;
        int32_t cut;
    };
    const std::vector<click> clicks = {
        {"5 pixels right of the vertical cut", 115, 60, 0},
        {"5 pixels left of it", 105, 60, 0},
        {"6 pixels right of it", 116, 60, -1},
        {"level with the vertical cut's end", 112, 70, -1},
        {"5 pixels below the horizontal cut", 40, 55, 1},
        {"6 pixels above it", 40, 44, -1},
        {"beyond the horizontal cut's end", 70, 50, -1},
    };
    for (const click& c : clicks)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.cut, cut_near_pixel(k_view, sheet, c.x, c.y));
    }
}

void set_square(t_nest_part& part, double x, double y, double side, int32_t inside_other_part)
{
    part.main_shape = t_shape(new t_polygon(t_vertex(x, y, 0), t_vertex(x + side, y, 0),
                                            t_vertex(x + side, y + side, 0), t_vertex(x, y + side, 0)));
    part.main_shape.update_bounding_box();
    part.inside_other_part = inside_other_part;
}

TEST(DiagramHitTests, APressInAHoleGrabsThePartLyingInIt)
{
    // Part 0 is a frame 0..100 whose hole (not tested) holds part 1, 40..60;
    // part 2 lies beside both, and part 3 lies in the same hole as part 1.
    t_nest_sheet sheet;
    sheet.main_shape = t_shape(
        new t_polygon(t_vertex(0, 0, 0), t_vertex(300, 0, 0), t_vertex(300, 200, 0), t_vertex(0, 200, 0)));
    sheet.main_shape.update_bounding_box();
    sheet.num_pieces = 4;
    sheet.allocate_pieces();
    set_square(sheet.pieces[0], 0, 0, 100, 0);
    set_square(sheet.pieces[1], 40, 40, 20, 1);
    set_square(sheet.pieces[2], 150, 0, 50, 0);
    set_square(sheet.pieces[3], 45, 45, 10, 1);
    const t_diagram_view view = {0, 0, 1};
    struct click
    {
        const char* why;
        int32_t x, y;
        int32_t grabbed;
    };
    const std::vector<click> clicks = {
        {"in the hole the part lying in it wins over the frame", 42, 42, 1},
        {"among parts in the same hole the first in order wins", 50, 50, 1},
        {"on the frame only", 10, 10, 0},
        {"a part by itself", 170, 20, 2},
        {"free space", 250, 150, -1},
    };
    for (const click& c : clicks)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.grabbed, nest_part_to_grab(view, sheet, c.x, c.y));
    }
}

TEST(DiagramHitTests, OutlinesFarFromTheClickAnswerAsNearOnes)
{
    // 32-bit squares and products wrap at these distances: 65536 squared is
    // 2^32, which wraps to 0 and would put the click inside the circle.
    struct click
    {
        const char* why;
        t_diagram_view view;
        int32_t x, y;
        bool circle_holds;
    };
    const std::vector<click> clicks = {
        {"a circle panned 65536 pixels away", {65536, 0, 1}, 0, 0, false},
        {"a circle panned about 70000 pixels away", {70000, 70000, 1}, 0, 0, false},
        {"the circle's own centre after the same pan", {70000, 70000, 1}, 70000, 70000, true},
        {"the circle's rim, border included", {70000, 70000, 1}, 70010, 70000, true},
    };
    const t_circle circle(0, 0, 10);
    for (const click& c : clicks)
    {
        SCOPED_TRACE(c.why);
        std::unique_ptr<t_screen_shape> outline(make_circle_outline(c.view, circle, 0));
        EXPECT_EQ(c.circle_holds, screen_outline_contains(*outline, c.x, c.y));
    }

    // A triangle below its diagonal, zoomed to 70000 pixels a side: the
    // crossing products reach 70000 x 60000.
    const t_polygon triangle(t_vertex(0, 0, 0), t_vertex(70, 70, 0), t_vertex(0, 70, 0));
    const t_diagram_view zoomed = {0, 0, 1000};
    std::unique_ptr<t_screen_shape> outline(make_polygon_outline(zoomed, triangle, 70));
    EXPECT_TRUE(screen_outline_contains(*outline, 35000, 60000)) << "left of the diagonal";
    EXPECT_FALSE(screen_outline_contains(*outline, 65000, 60000)) << "right of the diagonal";
    EXPECT_FALSE(screen_outline_contains(*outline, -5, 60000)) << "left of the triangle";
}

TEST(DiagramHitTests, PixelsAndModelValuesUseTheWholeOffset)
{
    const t_diagram_view view = {20.9, -3.5, 4.0};
    EXPECT_EQ(20 + 502, diagram_pixel_x(view, 125.5));
    EXPECT_EQ(-3 + 160, diagram_pixel_y(view, 40));
    EXPECT_DOUBLE_EQ(125.5, diagram_model_x(view, 522));
    EXPECT_DOUBLE_EQ(40.0, diagram_model_y(view, 157));
}

} // namespace
