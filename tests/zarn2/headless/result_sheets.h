#ifndef ZARN_TESTS_ZARN2_HEADLESS_RESULT_SHEETS_H
#define ZARN_TESTS_ZARN2_HEADLESS_RESULT_SHEETS_H

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/measure.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/drawing_layer.h"
#include "zarn2/drawing/drawing_text.h"
#include "zarn2/drawing/text_measurer.h"

#include <cstring>
#include <string>
#include <vector>

// Result records made on the spot for the drawing tests.

inline t_measure measure_of(double v)
{
    t_measure m;
    m = v;
    return m;
}

inline t_measure_point point_of(double x, double y)
{
    return t_measure_point(measure_of(x), measure_of(y));
}

// A piece at (x, y), L along x and H along y.
inline t_placed_piece piece_at(double x, double y, double L, double H)
{
    t_placed_piece p;
    p.length = measure_of(L);
    p.width = measure_of(H);
    p.top = point_of(x, y);
    p.bottom = point_of(x + L, y + H);
    return p;
}

// A waste at (x, y), L along x (its length) and H along y (its width).
inline t_waste waste_at(double x, double y, double L, double H)
{
    t_waste w;
    w.length = measure_of(L);
    w.width = measure_of(H);
    w.top = point_of(x, y);
    w.bottom = point_of(x + L, y + H);
    return w;
}

inline t_cut cut_of(double x1, double y1, double x2, double y2)
{
    t_cut c;
    c.top_x = measure_of(x1);
    c.top_y = measure_of(y1);
    c.bottom_x = measure_of(x2);
    c.bottom_y = measure_of(y2);
    return c;
}

// A rectangular layout on a sheet of L x H whose usable area is the whole sheet.
inline void set_board(t_sheet_result& sheet, double L, double H)
{
    sheet.sheet.length = measure_of(L);
    sheet.sheet.width = measure_of(H);
    sheet.sheet.usable_top = point_of(0, 0);
    sheet.sheet.usable_bottom = point_of(L, H);
    sheet.quantity = 1;
}

template <typename T> T* record_block(const std::vector<T>& records)
{
    if (records.empty())
        return nullptr;
    T* block = new T[records.size()];
    for (size_t i = 0; i < records.size(); ++i)
        block[i] = records[i];
    return block;
}

inline void set_layout(t_sheet_result& sheet, const std::vector<t_placed_piece>& pieces,
                       const std::vector<t_cut>& cuts, const std::vector<t_waste>& wastes)
{
    // also sets area_covered to 0
    sheet.clear_arrays();
    sheet.pieces = record_block(pieces);
    sheet.num_pieces = static_cast<int32_t>(pieces.size());
    sheet.cuts = record_block(cuts);
    sheet.num_cuts = static_cast<int32_t>(cuts.size());
    sheet.wastes = record_block(wastes);
    sheet.num_wastes = static_cast<int32_t>(wastes.size());
}

// An axis-parallel rectangle outline with its box up to date.
inline t_shape rectangle_shape(double x, double y, double L, double H)
{
    t_shape shape(new t_polygon(t_vertex(x, y, 0), t_vertex(x + L, y, 0), t_vertex(x + L, y + H, 0),
                                t_vertex(x, y + H, 0)));
    shape.update_bounding_box();
    return shape;
}

inline t_shape circle_shape(double cx, double cy, double r)
{
    t_shape shape(new t_circle(cx, cy, r));
    shape.update_bounding_box();
    return shape;
}

inline t_item_shape hole_of(const t_shape& shape)
{
    t_item_shape hole;
    hole.shape = shape;
    return hole;
}

// A part with a rectangular outline, one hole per entry of holes, at depth.
inline t_nest_part nest_part_of(const t_shape& outline, const std::vector<t_shape>& holes, int32_t depth,
                                int32_t colour)
{
    t_nest_part part;
    part.main_shape = outline;
    part.inside_other_part = depth;
    part.color = colour;
    std::vector<t_item_shape> hole_records;
    for (const t_shape& h : holes)
        hole_records.push_back(hole_of(h));
    part.holes = record_block(hole_records);
    part.num_holes = static_cast<int32_t>(hole_records.size());
    return part;
}

inline void set_nest_layout(t_nest_sheet& sheet, const t_shape& outline,
                            const std::vector<t_nest_part>& parts, const std::vector<t_shape>& holes)
{
    sheet.main_shape = outline;
    delete[] sheet.pieces;
    sheet.pieces = record_block(parts);
    sheet.num_pieces = static_cast<int32_t>(parts.size());
    std::vector<t_item_shape> hole_records;
    for (const t_shape& h : holes)
        hole_records.push_back(hole_of(h));
    delete[] sheet.holes;
    sheet.holes = record_block(hole_records);
    sheet.num_holes = static_cast<int32_t>(hole_records.size());
    sheet.quantity = 1;
}

// A text of a drawing as the tests compare it.
struct t_placed_text
{
    std::string text;
    double x;
    double y;
    double angle;
};

inline std::vector<t_placed_text> texts_of(const t_drawing& drawing, int32_t layer)
{
    std::vector<t_placed_text> out;
    const t_drawing_layer* l = drawing.layer_at(layer);
    if (l == nullptr)
        return out;
    for (const t_list_node* n = l->texts.head; n != nullptr; n = n->next)
    {
        const t_drawing_text* t = static_cast<const t_drawing_text*>(n->item);
        out.push_back({t->text_or_empty(), t->x, t->y, t->angle});
    }
    return out;
}

// Fixed pixel sizes: every byte of a text char_width wide, every line height high.
class t_fixed_measurer : public t_text_measurer
{
  public:
    t_fixed_measurer(int32_t char_width, int32_t line_height) : per_char(char_width), line(line_height) {}
    int32_t text_width(const t_drawing_text& text, double font_factor) override
    {
        return static_cast<int32_t>(per_char * font_factor * std::strlen(text.text_or_empty()));
    }
    int32_t text_height(const t_drawing_text&, double font_factor) override
    {
        return static_cast<int32_t>(line * font_factor);
    }

  private:
    int32_t per_char;
    int32_t line;
};

#endif
