/*
 * Supplies the parts shared by the result drawings: outlines of polygons and circles moved by an
 * offset, the box a nested sheet is placed by, and the size and caption texts. The drawing code
 * uses the box for both shift and spacing, so the two agree.
 */
#include "zarn2/dxf/results_dxf_drawing.h"

#include "geometry/bounding_box.h"
#include "geometry/circle.h"
#include "geometry/measure.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "geometry/xml_text.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/nest_sheet.h"
#include "zarn2/dxf/dxf_writer.h"

#include <memory>

void add_dxf_outline(t_dxf_writer& writer, const char* layer, int32_t colour, const t_shape& shape, double dx,
                     double dy)
{
    // A polygon takes precedence over a circle, and a shape with neither draws nothing.
    if (shape.polygon != nullptr)
    {
        const t_polygon& polygon = *shape.polygon;
        writer.add_polyline(layer, colour);
        for (int32_t i = 0; i < polygon.count; ++i)
        {
            // Entry i describes the edge leaving vertex i. Moving the outline changes only
            // coordinates, so the angles are passed unchanged.
            const t_arc& edge = polygon.arcs[i];
            writer.add_vertex(edge.is_arc != 0, edge.direction, polygon.vertices[i].x + dx,
                              polygon.vertices[i].y + dy, edge.start_angle, edge.end_angle);
        }
    }
    else if (shape.circle != nullptr)
        writer.add_circle(layer, colour, shape.circle->centre.x + dx, shape.circle->centre.y + dy,
                          shape.circle->radius);
}

t_bounding_box dxf_nest_sheet_box(const t_nest_sheet& sheet)
{
    const t_bounding_box& box = sheet.main_shape.box;
    // A box whose minimum exceeds its maximum has no usable size; the zero box then gives no shift
    // and no height.
    if (box.min.x <= box.max.x && box.min.y <= box.max.y)
        return box;
    return t_bounding_box(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
}

std::string dxf_size_text(const t_measure& length, const t_measure& width)
{
    // The texts are owned here and released with delete[] on return, after the string has copied
    // them.
    const std::unique_ptr<char[]> length_text(length.to_text());
    const std::unique_ptr<char[]> width_text(width.to_text());
    return std::string(length_text.get()) + "x" + width_text.get();
}

std::string dxf_sheet_caption(const char* size_text, const char* label, int32_t quantity,
                              const t_dxf_export_options& options)
{
    std::string caption;
    if (size_text != nullptr)
        caption = size_text;
    // A colon is put in only when something precedes: size 100x50, label A and quantity 3 give
    // "100x50:A:3x", and without a size "A:3x". With no part chosen the caption is empty.
    if (options.export_sheet_label != 0 && label != nullptr && label[0] != '\0')
        caption += (caption.empty() ? "" : ":") + std::string(label);
    if (options.export_sheet_quantity != 0)
    {
        char count[k_int_text_size];
        format_int(count, sizeof count, quantity);
        caption += (caption.empty() ? "" : ":") + std::string(count) + "x";
    }
    return caption;
}
