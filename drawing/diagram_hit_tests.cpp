/*
 * Finds the piece, waste, cut or nested part under a pixel by bringing model shapes into pixels,
 * not the pixel into the model. Rectangles and cuts go through diagram_pixel_x and diagram_pixel_y
 * and are compared as integers; a nested part becomes a temporary screen outline, tested by
 * crossing count or by radius. The conversions all take the view's offset through whole_offset, so
 * they share one pixel grid. Nothing is kept between calls: each search walks the result's array
 * in order and returns an index into it or -1.
 */
#include "drawing/diagram_hit_tests.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "drawing/int_conversion.h"
#include "drawing/screen_circle.h"
#include "drawing/screen_polygon.h"
#include "drawing/screen_transform.h"

#include <cstdlib>
#include <memory>

namespace
{

int32_t whole_offset(double offset)
{
    return truncate_to_int32(offset);
}

// trunc(a x b / d) for |a|, |b|, |d| below 2^32 with |b| <= |d|, d not 0:
// the product's magnitude fits 64 unsigned bits.
int64_t scaled_quotient(int64_t a, int64_t b, int64_t d)
{
    // The sign is worked out apart because the division runs on unsigned magnitudes, which
    // truncates towards zero: -7 x 1 / 2 gives -3.
    const bool negative = ((a < 0) != (b < 0)) != (d < 0);
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(a)) * static_cast<uint64_t>(std::llabs(b)) /
                               static_cast<uint64_t>(std::llabs(d));
    // With |b| <= |d| the quotient is no larger than |a|, so it fits the signed type again.
    const int64_t q = static_cast<int64_t>(magnitude);
    return negative ? -q : q;
}

bool polygon_contains(const t_screen_shape& outline, int32_t x, int32_t y)
{
    bool inside = false;
    if (outline.count < 1 || outline.points == nullptr)
        return false;
    // j trails i and starts at the last point, so the closing edge is tested without the first
    // point being repeated.
    for (int32_t i = 0, j = outline.count - 1; i < outline.count; j = i++)
    {
        const int64_t xi = outline.points[i].x;
        const int64_t yi = outline.points[i].y;
        const int64_t xj = outline.points[j].x;
        const int64_t yj = outline.points[j].y;
        // An edge counts from its smaller y up to, but not including, its larger y, so an outline
        // passing through a corner is counted once there. A horizontal edge never gets past this
        // line, which also keeps the divisor yj - yi from being 0.
        if ((yi <= y) != (y < yj))
            continue;
        const int64_t c = yj == yi ? 0 : scaled_quotient(xj - xi, y - yi, yj - yi);
        // Only crossings to the right of the pixel flip the answer. For the edge (0, 0) to (10, 5)
        // and y = 2 the crossing is at 10 x 2 / 5 = 4: x = 3 flips it, x = 4 does not.
        if (x < c + xi)
            inside = !inside;
    }
    return inside;
}

bool circle_contains(const t_screen_shape& outline, int32_t x, int32_t y)
{
    const int64_t r = outline.radius;
    const int64_t dx = static_cast<int64_t>(x) - outline.centre_x;
    const int64_t dy = static_cast<int64_t>(y) - outline.centre_y;
    // Beyond the radius on one axis is outside; within it the squares fit.
    if (r < 0 || std::llabs(dx) > r || std::llabs(dy) > r)
        return false;
    // With radius 5, a pixel (3, 4) from the centre gives 25 <= 25 and is inside; (4, 4) gives 32
    // and is outside.
    return dx * dx + dy * dy <= r * r;
}

// low must be the smaller end. 10 and 13 hold 11 and 12, while 10 and 11 hold nothing, so a
// rectangle one pixel step wide cannot be hit.
bool strictly_between(int32_t low, int32_t v, int32_t high)
{
    return low < v && v < high;
}

} // namespace

// Offset and scaled value are truncated separately: offset 10.7, zoom 0.5 and v = 25 give 10 + 12
// = 22, where truncating the sum 23.2 would give 23.
int32_t diagram_pixel_x(const t_diagram_view& view, double v)
{
    return model_to_screen_x(v, view.zoom, 0, whole_offset(view.offset_x));
}

int32_t diagram_pixel_y(const t_diagram_view& view, double v)
{
    return model_to_screen_y(v, view.zoom, 0.0, 0, whole_offset(view.offset_y), false);
}

double diagram_model_x(const t_diagram_view& view, int32_t pixel)
{
    return screen_to_model_x(pixel, whole_offset(view.offset_x), view.zoom);
}

double diagram_model_y(const t_diagram_view& view, int32_t pixel)
{
    return screen_to_model_y(pixel, whole_offset(view.offset_y), false, view.zoom, 0.0);
}

t_screen_shape* make_polygon_outline(const t_diagram_view& view, const t_polygon& outline, double height)
{
    t_screen_polygon* shape = new t_screen_polygon();
    shape->build(outline, whole_offset(view.offset_x), whole_offset(view.offset_y), false, 0, 0, view.zoom,
                 height);
    return shape;
}

t_screen_shape* make_circle_outline(const t_diagram_view& view, const t_circle& circle, double height)
{
    t_screen_circle* shape = new t_screen_circle();
    shape->set(circle, whole_offset(view.offset_x), whole_offset(view.offset_y), false, view.zoom, height);
    return shape;
}

bool screen_outline_contains(const t_screen_shape& outline, int32_t x, int32_t y)
{
    if (outline.kind == k_screen_shape_circle)
        return circle_contains(outline, x, y);
    return polygon_contains(outline, x, y);
}

bool shape_holds_pixel(const t_diagram_view& view, const t_shape& shape, double height, int32_t x, int32_t y)
{
    // Takes ownership of the new outline for the length of this test. A polygon wins when both
    // pointers are set; with neither, outline stays null and the answer is false.
    std::unique_ptr<t_screen_shape> outline;
    if (shape.polygon != nullptr)
        outline.reset(make_polygon_outline(view, *shape.polygon, height));
    else if (shape.circle != nullptr)
        outline.reset(make_circle_outline(view, *shape.circle, height));
    return outline != nullptr && screen_outline_contains(*outline, x, y);
}

int32_t piece_at_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& p = sheet.pieces[i];
        if (strictly_between(diagram_pixel_x(view, p.top.x.to_double()), x,
                             diagram_pixel_x(view, p.bottom.x.to_double())) &&
            strictly_between(diagram_pixel_y(view, p.top.y.to_double()), y,
                             diagram_pixel_y(view, p.bottom.y.to_double())))
            return i;
    }
    return -1;
}

int32_t waste_at_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& w = sheet.wastes[i];
        if (strictly_between(diagram_pixel_x(view, w.top.x.to_double()), x,
                             diagram_pixel_x(view, w.bottom.x.to_double())) &&
            strictly_between(diagram_pixel_y(view, w.top.y.to_double()), y,
                             diagram_pixel_y(view, w.bottom.y.to_double())))
            return i;
    }
    return -1;
}

int32_t cut_near_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        const t_cut& c = sheet.cuts[i];
        const int32_t x1 = diagram_pixel_x(view, c.top_x.to_double());
        const int32_t x2 = diagram_pixel_x(view, c.bottom_x.to_double());
        const int32_t y1 = diagram_pixel_y(view, c.top_y.to_double());
        const int32_t y2 = diagram_pixel_y(view, c.bottom_y.to_double());
        // The direction is judged in pixels, so a cut whose ends fall on the same pixel row counts
        // as horizontal whatever its model values. Any other cut is taken as vertical at x1; x2
        // plays no part there.
        if (y1 == y2)
        {
            if (strictly_between(x1, x, x2) && std::llabs(static_cast<int64_t>(y) - y1) < k_cut_pick_distance)
                return i;
        }
        else if (strictly_between(y1, y, y2) &&
                 std::llabs(static_cast<int64_t>(x) - x1) < k_cut_pick_distance)
            return i;
    }
    return -1;
}

int32_t nest_part_to_grab(const t_diagram_view& view, const t_nest_sheet& sheet, int32_t x, int32_t y)
{
    // The stored box is read as it stands, so it must be current before the search; all parts are
    // converted with this one height.
    const double height = sheet.main_shape.box.max.y;
    int32_t selected = -1;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        // Uses the same outline test for each part, so a pixel in a part's hole still counts as on
        // that part, and the nesting depth below has to decide.
        if (!shape_holds_pixel(view, part.main_shape, height, x, y))
            continue;
        // A part lying in the holes of more parts sits on top of them.
        if (selected == -1 || part.inside_other_part > sheet.pieces[selected].inside_other_part)
            selected = i;
    }
    return selected;
}
