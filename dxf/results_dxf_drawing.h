#ifndef ZARN_DXF_RESULTS_DXF_DRAWING_H
#define ZARN_DXF_RESULTS_DXF_DRAWING_H

#include <cstdint>
#include <string>

struct t_bounding_box;
struct t_dxf_export_options;
struct t_measure;
struct t_nest_sheet;
struct t_shape;
class t_dxf_writer;

// What the result exports share: the DXF colours of their entities, outlines
// handed to the writer and the caption texts.

constexpr int32_t k_dxf_colour_outline = 0;    // every outline and text
constexpr int32_t k_dxf_colour_sheet_hole = 1; // holes of a true-shape sheet
constexpr int32_t k_dxf_colour_part_hole = 5;  // holes of a placed part

// The outline moved by (dx, dy): a polygon as a chain, vertex i carrying its
// edge record i, or a circle. Nothing for an empty shape.
void add_dxf_outline(t_dxf_writer& writer, const char* layer, int32_t colour, const t_shape& shape, double dx,
                     double dy);

// The true-shape sheet's frame: its outline's stored box. A sheet without an
// outline (its box still empty) lies at the origin with no size, so that its
// parts keep their own coordinates.
t_bounding_box dxf_nest_sheet_box(const t_nest_sheet& sheet);

// "length" "x" "width", each as the dimension prints.
std::string dxf_size_text(const t_measure& length, const t_measure& width);

// A sheet's caption: size_text when given (null for none), then with
// export_sheet_label a non-empty label, then with export_sheet_quantity the
// quantity and "x"; ":" between the parts. Empty when nothing applies.
std::string dxf_sheet_caption(const char* size_text, const char* label, int32_t quantity,
                              const t_dxf_export_options& options);

#endif
