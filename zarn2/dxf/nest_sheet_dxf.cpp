/*
 * Draws one nested sheet, its holes, caption and parts, into a writer at a chosen height. The
 * sheet's bounding box gives a single shift that is applied to each outline, so the parts keep
 * their place on the sheet. The export function sets units and extents and draws at height 0,
 * while a caller that stacks sheets passes its own offset and sets the extents itself.
 */
#include "zarn2/dxf/results_dxf_export.h"

#include "geometry/bounding_box.h"
#include "geometry/item_shape.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "zarn2/dxf/dxf_writer.h"
#include "zarn2/dxf/results_dxf_drawing.h"

void write_nest_sheet_dxf(t_dxf_writer& writer, const t_nest_sheet& sheet,
                          const t_dxf_export_options& options, double y_offset, double caption_factor)
{
    const t_bounding_box box = dxf_nest_sheet_box(sheet);
    // The shift brings the box's lower left corner to (0, y_offset). With a minimum of (5, 3) and
    // an offset of 100, dx is -5 and dy is 97, so a point at y 3 lands at 100.
    const double dx = -box.min.x;
    const double dy = y_offset - box.min.y;
    const double height = box.max.y - box.min.y;
    const double fh = options.font_height;
    if (options.export_sheet != 0)
    {
        const char* layer = options.sheet_layer_name.text;
        add_dxf_outline(writer, layer, k_dxf_colour_outline, sheet.main_shape, dx, dy);
        for (int32_t i = 0; i < sheet.num_holes; ++i)
            add_dxf_outline(writer, layer, k_dxf_colour_sheet_hole, sheet.holes[i].shape, dx, dy);
    }
    // Unlike a rectangular sheet's, the caption does not depend on the sheet
    // being written.
    const std::string caption = dxf_sheet_caption(nullptr, sheet.label.text, sheet.quantity, options);
    // The text is placed from the sheet's top edge: height 100, fh 10, factor 1.5 and offset 0
    // give y 105.
    if (!caption.empty())
        writer.add_text(options.text_layer_name.text, caption.c_str(), k_dxf_colour_outline, 0.0,
                        height + (caption_factor - 1.0) * fh + y_offset, fh, height, 0.0);
    const char* parts_layer = options.parts_layer_name.text;
    for (int32_t p = 0; p < sheet.num_pieces; ++p)
    {
        const t_nest_part& part = sheet.pieces[p];
        add_dxf_outline(writer, parts_layer, k_dxf_colour_outline, part.main_shape, dx, dy);
        for (int32_t i = 0; i < part.num_holes; ++i)
            add_dxf_outline(writer, parts_layer, k_dxf_colour_part_hole, part.holes[i].shape, dx, dy);
    }
}

void export_nest_sheet_dxf(t_dxf_writer& writer, const t_nest_sheet& sheet,
                           const t_dxf_export_options& options)
{
    const t_bounding_box box = dxf_nest_sheet_box(sheet);
    writer.set_units(options.measurement_unit);
    // The extents are the size of the box moved to the origin, which matches the shift used when
    // drawing; the caption is not counted.
    writer.set_extents(0.0, 0.0, box.max.x - box.min.x, box.max.y - box.min.y);
    write_nest_sheet_dxf(writer, sheet, options, 0.0, k_dxf_caption_factor);
}
