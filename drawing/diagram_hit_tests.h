#ifndef ZARN_DRAWING_DIAGRAM_HIT_TESTS_H
#define ZARN_DRAWING_DIAGRAM_HIT_TESTS_H

#include <cstdint>

class t_screen_shape;
struct t_circle;
struct t_nest_part;
struct t_nest_sheet;
struct t_polygon;
struct t_shape;
struct t_sheet_result;

// What lies under a pixel of the diagram panel. Pixels of model values are
// px(v) = trunc(offset_x) + trunc(v x zoom), likewise in y, without
// mirroring; every test is strict, so a pixel on a piece's border line lies
// in no piece. Outline tests are taken in 64 bits, so a view panned or
// zoomed far away (pixels tens of thousands apart) answers as a near one.
// Pure functions; any thread.
struct t_diagram_view
{
    double offset_x; // pixel of model x 0, before truncation
    double offset_y;
    double zoom; // pixels per model unit
};

// A pixel is this close (exclusive) to a cut's line to pick the cut.
constexpr int32_t k_cut_pick_distance = 6;

int32_t diagram_pixel_x(const t_diagram_view& view, double v);
int32_t diagram_pixel_y(const t_diagram_view& view, double v);
double diagram_model_x(const t_diagram_view& view, int32_t pixel);
double diagram_model_y(const t_diagram_view& view, int32_t pixel);

// New pixel outlines, owned by the caller: a polygon built with the sheet
// height given, a circle with its centre at (px, py) of the model centre and
// radius trunc(r x zoom).
t_screen_shape* make_polygon_outline(const t_diagram_view& view, const t_polygon& outline, double height);
t_screen_shape* make_circle_outline(const t_diagram_view& view, const t_circle& circle, double height);

// Even-odd crossing rule over the outline's points (kind 0), or inside the
// circle, border included (kind 1).
bool screen_outline_contains(const t_screen_shape& outline, int32_t x, int32_t y);
// The shape's outline as drawn holds the pixel; holes are not looked at.
bool shape_holds_pixel(const t_diagram_view& view, const t_shape& shape, double height, int32_t x, int32_t y);

// The first piece whose rectangle holds the pixel; -1 none.
int32_t piece_at_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y);
// The first waste whose rectangle holds the pixel; -1 none.
int32_t waste_at_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y);
// The first cut whose line passes closer than k_cut_pick_distance, within
// its length; -1 none.
int32_t cut_near_pixel(const t_diagram_view& view, const t_sheet_result& sheet, int32_t x, int32_t y);
// The part under the pointer, which a left press grabs and a right click
// acts on: among the parts whose outline holds the pixel, the one lying in
// the holes of the most others, the first among equals; -1 none.
int32_t nest_part_to_grab(const t_diagram_view& view, const t_nest_sheet& sheet, int32_t x, int32_t y);

#endif
