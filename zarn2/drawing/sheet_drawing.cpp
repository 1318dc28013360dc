/*
 * Builds the drawing of a cut sheet on a single layer: the sheet's outline, then the cuts, the
 * pieces and the wastes. The colour setting changes only how pieces and wastes are filled; the
 * geometry is the same in both views. The extent is updated last, when all shapes are in.
 */
#include "zarn2/drawing/sheet_drawing.h"

#include "project/settings/interface_settings.h"
#include "project/results/sheet_result.h"
#include "zarn2/drawing/drawing.h"

namespace
{

// Index of the layer "draw", which has to be the first one added to the drawing.
constexpr int32_t k_draw_layer = 0;
constexpr int32_t k_pen_width = 1;

// The rectangle between two corners; its sizes are the exact differences of
// the measures, converted afterwards, so that fractional sizes stay exact.
void add_corner_rectangle(t_drawing& drawing, const t_measure_point& top, const t_measure_point& bottom,
                          uint32_t fill_colour, int32_t fill_mode)
{
    const t_measure width = bottom.x - top.x;
    const t_measure height = bottom.y - top.y;
    drawing.add_rectangle(k_draw_layer, k_pen_width, k_colour_black, fill_colour, fill_mode,
                          top.x.to_double(), top.y.to_double(), width.to_double(), height.to_double());
}

} // namespace

void build_sheet_drawing(const t_sheet_result& sheet, t_drawing& drawing,
                         const t_interface_settings& settings)
{
    const bool colour_view = settings.show_info_2d.show_color_pieces_2d != 0;
    drawing.add_layer("draw");
    // The full sheet from the origin, unfilled; the positions of cuts, pieces and wastes are used
    // as stored, with no offset added.
    drawing.add_rectangle(k_draw_layer, k_pen_width, k_colour_black, k_colour_white, k_fill_none, 0.0, 0.0,
                          sheet.sheet.length.to_double(), sheet.sheet.width.to_double());
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        const t_cut& cut = sheet.cuts[i];
        drawing.add_line(k_draw_layer, k_pen_width, k_colour_green, cut.top_x.to_double(),
                         cut.top_y.to_double(), cut.bottom_x.to_double(), cut.bottom_y.to_double());
    }
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& piece = sheet.pieces[i];
        // Pieces are filled in both views, with white instead of their own colour in the plain
        // one.
        const uint32_t fill = colour_view ? static_cast<uint32_t>(piece.color) : k_colour_white;
        add_corner_rectangle(drawing, piece.top, piece.bottom, fill, k_fill_solid);
    }
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& waste = sheet.wastes[i];
        // Wastes are told apart from pieces by a solid light grey in the colour view and by black
        // hatching in the plain view, where pieces are white.
        if (colour_view)
            add_corner_rectangle(drawing, waste.top, waste.bottom, k_colour_light_grey, k_fill_solid);
        else
            add_corner_rectangle(drawing, waste.top, waste.bottom, k_colour_black, k_fill_hatched);
    }
    drawing.update_extent();
}
