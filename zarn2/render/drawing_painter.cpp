/*
 * Paints a drawing's layers onto a device context, upright or with the axes exchanged. The
 * paint_drawing overloads choose between the two public painters, which differ only in the
 * t_pixel_map they build. paint_layers then clips, clears and walks the layers, handing that map
 * to one helper per kind of shape, so the helpers share a single rule for placing points. Texts
 * need more than the map when the axes are exchanged, because their angle and starting point
 * change as well.
 */
#include "zarn2/render/drawing_painter.h"

#include "drawing/drawing.h"
#include "drawing/drawing_circle.h"
#include "drawing/drawing_layer.h"
#include "drawing/drawing_line.h"
#include "drawing/drawing_polygon.h"
#include "drawing/drawing_rectangle.h"
#include "drawing/drawing_text.h"
#include "drawing/int_conversion.h"
#include "drawing/screen_polygon.h"
#include "drawing/screen_transform.h"
#include "zarn2/render/paint_tools.h"
#include "zarn2/render/text_extent.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

namespace
{

// The text at this exact angle stays horizontal in the rotated painter.
constexpr double k_upright_angle = 90.0;

// Where the painters put model points: the screen transform without mirroring,
// axes exchanged for the rotated painter.
struct t_pixel_map
{
    bool swapped;
    int32_t origin_x;
    int32_t origin_y;
    int32_t offset_x;
    int32_t offset_y;
    double scale;
    double height; // extent max y, or max x when swapped; unused without mirroring

    // With scale 2 and no origin or offset, model (10, 4) lands on pixel (20, 8), or on (8, 20)
    // when swapped. Mirroring is switched off by the last argument of model_to_screen_y.
    wxPoint at(double x, double y) const
    {
        const double across = swapped ? y : x;
        const double down = swapped ? x : y;
        return wxPoint(model_to_screen_x(across, scale, origin_x, offset_x),
                       model_to_screen_y(down, scale, height, origin_y, offset_y, false));
    }
};

int32_t difference(int32_t a, int32_t b)
{
    // Subtracts in 64 bits, since two valid pixels can lie further apart than int32_t reaches:
    // 2000000000 minus -2000000000 is 4000000000, which is clamped to 2147483647.
    return clamp_to_int32(static_cast<int64_t>(a) - b);
}

// List items are untyped, so the cast here and in the helpers below relies on the caller passing
// the list of the matching kind.
void paint_rectangles(wxDC& dc, const t_list& rectangles, const t_pixel_map& map)
{
    for (const t_list_node* e = rectangles.head; e != nullptr; e = e->next)
    {
        const t_drawing_rectangle& r = *static_cast<const t_drawing_rectangle*>(e->item);
        dc.SetBrush(fill_brush(r.style.brush));
        dc.SetPen(outline_pen(r.style.pen.colour));
        // the size between transformed corners, so neighbours share their pixel edges
        const wxPoint a = map.at(r.x, r.y);
        // At scale 3, x 1.5 and width 1.5 give edges at 4 and 9, so 5 pixels, and a neighbour
        // starting at 3.0 begins at 9. Scaling the width alone would give 4 and leave a gap. When
        // swapped, the model height becomes the pixel width through the same two corners.
        const wxPoint b = map.at(r.x + r.width, r.y + r.height);
        dc.DrawRectangle(a.x, a.y, difference(b.x, a.x), difference(b.y, a.y));
    }
}

void paint_circles(wxDC& dc, const t_list& circles, const t_pixel_map& map)
{
    for (const t_list_node* e = circles.head; e != nullptr; e = e->next)
    {
        const t_drawing_circle& c = *static_cast<const t_drawing_circle*>(e->item);
        dc.SetBrush(fill_brush(c.style.brush));
        dc.SetPen(outline_pen(c.style.pen.colour));
        // Truncated before doubling, so the box is an even number of pixels wide: radius 2.5 at
        // scale 3 gives 7 and a box of 14. Held in 64 bits so that 2 * r and the corner cannot
        // overflow before they are clamped.
        const int64_t r = truncate_to_int32(c.radius * map.scale);
        const wxPoint centre = map.at(c.centre_x, c.centre_y);
        dc.DrawEllipse(clamp_to_int32(centre.x - r), clamp_to_int32(centre.y - r), clamp_to_int32(2 * r),
                       clamp_to_int32(2 * r));
    }
}

void paint_lines(wxDC& dc, const t_list& lines, const t_pixel_map& map)
{
    for (const t_list_node* e = lines.head; e != nullptr; e = e->next)
    {
        const t_drawing_line& l = *static_cast<const t_drawing_line*>(e->item);
        dc.SetPen(outline_pen(l.pen.colour));
        dc.DrawLine(map.at(l.x1, l.y1), map.at(l.x2, l.y2));
    }
}

void paint_polygons(wxDC& dc, const t_list& polygons, const t_pixel_map& map)
{
    // Kept outside the loop so its storage is reused from one polygon to the next.
    std::vector<wxPoint> points;
    for (const t_list_node* e = polygons.head; e != nullptr; e = e->next)
    {
        const t_drawing_polygon& p = *static_cast<const t_drawing_polygon*>(e->item);
        // The outline does its own mapping instead of calling map.at, and a new one is made for
        // each polygon. Both build calls take the offsets x first but the origins y first.
        t_screen_polygon outline;
        if (map.swapped)
            outline.build_swapped(*p.outline, map.offset_x, map.offset_y, false, map.origin_y, map.origin_x,
                                  map.scale, map.height);
        else
            outline.build(*p.outline, map.offset_x, map.offset_y, false, map.origin_y, map.origin_x,
                          map.scale, map.height);
        dc.SetBrush(fill_brush(p.style.brush));
        dc.SetPen(outline_pen(p.style.pen.colour));
        // An outline without points is skipped, but its brush and pen are already selected by
        // then.
        if (outline.count < 1)
            continue;
        points.resize(static_cast<size_t>(outline.count));
        for (int32_t i = 0; i < outline.count; ++i)
            points[static_cast<size_t>(i)] = wxPoint(outline.points[i].x, outline.points[i].y);
        dc.DrawPolygon(outline.count, points.data(), 0, 0, wxODDEVEN_RULE);
    }
}

void paint_texts(wxDC& dc, const t_list& texts, const t_pixel_map& map, double font_factor)
{
    // Runs for a layer without texts too, which is what replaces the last outline's colour with
    // black before painting ends.
    dc.SetPen(outline_pen(k_colour_black));
    dc.SetTextForeground(colour_from_drawing(k_colour_black));
    for (const t_list_node* e = texts.head; e != nullptr; e = e->next)
    {
        const t_drawing_text& t = *static_cast<const t_drawing_text*>(e->item);
        const wxPoint anchor = map.at(t.x, t.y);
        if (!map.swapped)
        {
            // The font has to be selected before the text is drawn; the swapped path below gets
            // this from its measuring call.
            dc.SetFont(text_entity_font(t, font_factor));
            dc.DrawRotatedText(text_entity_string(t), anchor.x, anchor.y, t.angle);
            continue;
        }
        // turned with the sheet, each text covers the same span as unrotated;
        // measuring leaves the text's font selected
        const int32_t w = text_extent_width(dc, t, font_factor);
        // An exact comparison, so 89.999 takes the other branch. With a width of 60, an upright
        // text anchored at x 200 starts at 140 and ends at 200. A text at angle 0 anchored at y
        // 100 is turned to 90, starts at 160 and runs up to 100.
        if (t.angle == k_upright_angle)
            dc.DrawText(text_entity_string(t), difference(anchor.x, w), anchor.y);
        else
            dc.DrawRotatedText(text_entity_string(t), anchor.x,
                               clamp_to_int32(static_cast<int64_t>(anchor.y) + w), t.angle + k_upright_angle);
    }
}

void clear_white(wxDC& dc)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
}

void paint_layers(const t_drawing& drawing, wxDC& dc, int32_t clip_w, int32_t clip_h, const t_pixel_map& map,
                  double font_factor)
{
    // Set before clearing, so that only the clip rectangle turns white and the rest of the page or
    // window stays as it was.
    dc.SetClippingRegion(map.origin_x, map.origin_y, clip_w, clip_h);
    clear_white(dc);
    // Leaves the pen black when the loop below is skipped or finds no layer.
    dc.SetPen(outline_pen(k_colour_black));
    // an infinite or undefined scale (the fit of an extent without size) has no pixels to give
    if (std::isfinite(map.scale))
    {
        for (const t_list_node* node = drawing.layers.head; node != nullptr; node = node->next)
        {
            const t_drawing_layer& layer = *static_cast<const t_drawing_layer*>(node->item);
            paint_rectangles(dc, layer.rectangles, map);
            paint_circles(dc, layer.circles, map);
            paint_lines(dc, layer.lines, map);
            paint_polygons(dc, layer.polygons, map);
            paint_texts(dc, layer.texts, map, font_factor);
        }
    }
    // Removes the clipping altogether, including any region the caller had set before the call.
    dc.DestroyClippingRegion();
}

} // namespace

void paint_drawing(const t_drawing& drawing, wxDC& dc, int32_t clip_w, int32_t clip_h, int32_t orientation,
                   double scale, double font_factor, double offset_x, double offset_y)
{
    // Truncation moves both signs toward zero: 3.7 becomes 3 and -3.7 becomes -3. The integer
    // offsets then select the overload below.
    paint_drawing(drawing, dc, clip_w, clip_h, orientation, scale, font_factor, truncate_to_int32(offset_x),
                  truncate_to_int32(offset_y));
}

void paint_drawing(const t_drawing& drawing, wxDC& dc, int32_t clip_w, int32_t clip_h, int32_t orientation,
                   double scale, double font_factor, int32_t offset_x, int32_t offset_y)
{
    if (drawing.layers.count == 0)
    {
        // No clipping is set on this path, so clip_w and clip_h do not limit the clearing. The two
        // painters called directly with such a drawing clear only their clip rectangle.
        clear_white(dc);
        return;
    }
    if (orientation == 0)
        paint_drawing_as_is(drawing, dc, 0, 0, clip_w, clip_h, offset_x, offset_y, scale, font_factor);
    else
        paint_drawing_rotated(drawing, dc, 0, 0, clip_w, clip_h, offset_x, offset_y, scale, font_factor);
}

void paint_drawing_as_is(const t_drawing& drawing, wxDC& dc, int32_t origin_x, int32_t origin_y,
                         int32_t clip_w, int32_t clip_h, int32_t offset_x, int32_t offset_y, double scale,
                         double font_factor)
{
    // The initialisers follow the field order of t_pixel_map. Four neighbouring fields share one
    // type, so a changed order there would still compile and misplace everything.
    const t_pixel_map map = {false, origin_x, origin_y, offset_x, offset_y, scale, drawing.extent.max.y};
    paint_layers(drawing, dc, clip_w, clip_h, map, font_factor);
}

void paint_drawing_rotated(const t_drawing& drawing, wxDC& dc, int32_t origin_x, int32_t origin_y,
                           int32_t clip_w, int32_t clip_h, int32_t offset_x, int32_t offset_y, double scale,
                           double font_factor)
{
    // Only the flag and the extent differ from the unrotated map: model x runs down the page here,
    // so its maximum takes the place of the height.
    const t_pixel_map map = {true, origin_x, origin_y, offset_x, offset_y, scale, drawing.extent.max.x};
    paint_layers(drawing, dc, clip_w, clip_h, map, font_factor);
}
