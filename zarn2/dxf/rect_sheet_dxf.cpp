/*
 * Draws one rectangular sheet with its caption, its placed pieces and up to three text lines in
 * each piece. The vertical offset is added to each y coordinate, so the same code serves a single
 * drawing and a stack of sheets. The export function adds units and extents for a sheet drawn
 * alone at offset 0.
 */
#include "zarn2/dxf/results_dxf_export.h"

#include "geometry/measure.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/placed_piece.h"
#include "project/results/sheet_result.h"
#include "zarn2/dxf/dxf_writer.h"
#include "zarn2/dxf/results_dxf_drawing.h"

#include <string>
#include <vector>

namespace
{

// Baselines of a piece's text lines about its middle c, in fh: one line
// sits below c, two and three lines spread around it.
const double k_one_line[1] = {-0.5};
// With text fh high the two lines cover -1.1 to -0.1 and 0.1 to 1.1, evenly about c.
const double k_two_lines[2] = {0.1, -1.1};
// The lines are 1.1 fh apart and together reach from -1.6 to 1.6.
const double k_three_lines[3] = {0.6, -0.5, -1.6};

void add_piece_texts(t_dxf_writer& writer, const t_placed_piece& piece, const t_dxf_export_options& options,
                     double y_offset, double sheet_width)
{
    // The order here, size, label, customer, is the order from top to bottom. Three entries at
    // most can be added, which the longest offset table just covers; a fourth kind of line would
    // need a new table.
    std::vector<std::string> lines;
    if (options.export_parts_size != 0)
        lines.push_back(dxf_size_text(piece.length, piece.width));
    if (options.export_parts_label != 0 && !piece.label.is_empty())
        lines.push_back(piece.label.text);
    if (options.export_customer_name != 0 && !piece.customer.is_empty())
        lines.push_back(piece.customer.text);
    // Without this an empty list would pick the three-line table for nothing.
    if (lines.empty())
        return;
    const double* offsets = lines.size() == 1 ? k_one_line : lines.size() == 2 ? k_two_lines : k_three_lines;
    // The corners are added as exact measures before halving.
    const double middle = ((piece.top.y + piece.bottom.y) / 2).to_double() + y_offset;
    const double fh = options.font_height;
    // For corners at y 100 and 300, offset 0 and fh 20 the middle is 200, and two lines get y 202
    // and 178.
    for (size_t i = 0; i < lines.size(); ++i)
        writer.add_text(options.text_layer_name.text, lines[i].c_str(), k_dxf_colour_outline,
                        piece.top.x.to_double(), middle + offsets[i] * fh, fh, sheet_width, 0.0);
}

} // namespace

void write_rect_sheet_dxf(t_dxf_writer& writer, const t_sheet_result& sheet,
                          const t_dxf_export_options& options, double y_offset, double caption_factor)
{
    const double length = sheet.sheet.length.to_double();
    const double width = sheet.sheet.width.to_double();
    if (options.export_sheet != 0)
    {
        // The sheet runs from its offset up to offset plus width, with its length along x.
        writer.add_rectangle(options.sheet_layer_name.text, 0.0, width + y_offset, length, y_offset);
        // A switched-off size is passed on as null, not as this empty text, because the caption
        // tests the pointer to decide whether a size is present.
        const std::string size = options.export_sheet_size != 0
                                     ? dxf_size_text(sheet.sheet.length, sheet.sheet.width)
                                     : std::string();
        const std::string caption = dxf_sheet_caption(options.export_sheet_size != 0 ? size.c_str() : nullptr,
                                                      sheet.sheet.label.text, sheet.quantity, options);
        // The caption is written only along with the sheet, starting from its top edge: width 100,
        // fh 10, factor 1.5 and offset 0 give y 105.
        if (!caption.empty())
            writer.add_text(options.text_layer_name.text, caption.c_str(), k_dxf_colour_outline, 0.0,
                            width + (caption_factor - 1.0) * options.font_height + y_offset,
                            options.font_height, width, 0.0);
    }
    // Pieces are drawn even when the sheet is not. Their coordinates are relative to the sheet's
    // corner, so only y needs the offset.
    for (int32_t p = 0; p < sheet.num_pieces; ++p)
    {
        const t_placed_piece& piece = sheet.pieces[p];
        writer.add_rectangle(options.parts_layer_name.text, piece.top.x.to_double(),
                             piece.top.y.to_double() + y_offset, piece.bottom.x.to_double(),
                             piece.bottom.y.to_double() + y_offset);
        add_piece_texts(writer, piece, options, y_offset, width);
    }
}

void export_rect_sheet_dxf(t_dxf_writer& writer, const t_sheet_result& sheet,
                           const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    writer.set_extents(0.0, 0.0, sheet.sheet.length.to_double(), sheet.sheet.width.to_double());
    write_rect_sheet_dxf(writer, sheet, options, 0.0, k_dxf_caption_factor);
}
