/*
 * Builds the drawing of a nested sheet in one of two forms, chosen by the colour setting. The
 * plain view puts every outline on the sheet layer. The colour view gives each nesting depth a
 * layer for parts and one for their holes, with a last layer for the holes of the sheet itself.
 * Layers are addressed by index, so the order in which they are added and the index arithmetic
 * must be changed together.
 */
#include "zarn2/drawing/nest_sheet_drawing.h"

#include "project/settings/interface_settings.h"
#include "project/results/nest_sheet.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/shape_outline.h"

#include <cstdio>

namespace
{

constexpr int32_t k_sheet_layer = 0;

// Parts are never nested this deep on a real sheet. A larger stored depth
// (only a damaged project file holds one) is drawn at this depth, and a
// negative one on the open sheet, instead of asking for billions of layers or
// a layer index beyond the 32-bit range.
constexpr int32_t k_deepest_drawn_depth = 1000;

// Both the layer count and the layer choice use this clamped value, so a part cannot point past
// the layers made for it: -3 gives 0 and 5000 gives 1000.
int32_t drawn_depth(const t_nest_part& part)
{
    if (part.inside_other_part < 0)
        return 0;
    if (part.inside_other_part > k_deepest_drawn_depth)
        return k_deepest_drawn_depth;
    return part.inside_other_part;
}

// Gives 0 for a sheet without parts, so the layers of depth 0 are still made.
int32_t deepest_part(const t_nest_sheet& sheet)
{
    int32_t deepest = 0;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        if (drawn_depth(sheet.pieces[i]) > deepest)
            deepest = drawn_depth(sheet.pieces[i]);
    return deepest;
}

// With deepest = 1 this adds p#0, h#0, p#1, h#1 and sheet_holes, which get indexes 1 to 5 after
// the sheet layer.
void add_depth_layers(t_drawing& drawing, int32_t deepest)
{
    char name[32];
    for (int32_t k = 0; k <= deepest; ++k)
    {
        std::snprintf(name, sizeof name, "p#%d", k);
        drawing.add_layer(name);
        // Turns "p#3" into "h#3", the holes layer of the same depth.
        name[0] = 'h';
        drawing.add_layer(name);
    }
    drawing.add_layer("sheet_holes");
}

// Parts and their holes are bare outlines here; only the sheet's own holes are filled.
void add_plain_view(const t_nest_sheet& sheet, t_drawing& drawing)
{
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        add_shape_outline(drawing, k_sheet_layer, part.main_shape, k_colour_black, k_colour_white,
                          k_fill_none);
        for (int32_t j = 0; j < part.num_holes; ++j)
            add_shape_outline(drawing, k_sheet_layer, part.holes[j].shape, k_colour_blue, k_colour_white,
                              k_fill_none);
    }
    for (int32_t j = 0; j < sheet.num_holes; ++j)
        add_shape_outline(drawing, k_sheet_layer, sheet.holes[j].shape, k_colour_red, k_colour_white,
                          k_fill_solid);
}

void add_colour_view(const t_nest_sheet& sheet, t_drawing& drawing, int32_t deepest)
{
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        const int32_t parts_layer = nest_parts_layer(drawn_depth(part));
        add_shape_outline(drawing, parts_layer, part.main_shape, k_colour_black,
                          static_cast<uint32_t>(part.color), k_fill_solid);
        for (int32_t j = 0; j < part.num_holes; ++j)
            add_shape_outline(drawing, parts_layer + 1, part.holes[j].shape, k_colour_blue, k_colour_white,
                              k_fill_solid);
    }
    // Two past the deepest parts layer, skipping its holes layer: deepest = 1 gives 3 + 2 = 5.
    const int32_t sheet_holes_layer = nest_parts_layer(deepest) + 2;
    for (int32_t j = 0; j < sheet.num_holes; ++j)
        add_shape_outline(drawing, sheet_holes_layer, sheet.holes[j].shape, k_colour_red, k_colour_white,
                          k_fill_solid);
}

} // namespace

// Parts take the odd indexes because 0 is the sheet: depths 0, 1 and 2 give 1, 3 and 5, and each
// is followed by its holes layer.
int32_t nest_parts_layer(int32_t depth)
{
    return 2 * depth + 1;
}

void build_nest_sheet_drawing(const t_nest_sheet& sheet, t_drawing& drawing,
                              const t_interface_settings& settings)
{
    const bool colour_view = settings.show_info_2d.show_color_pieces_2d != 0;
    // Must come before the depth layers, as k_sheet_layer counts on this being the first one.
    drawing.add_layer("sheet");
    const int32_t deepest = deepest_part(sheet);
    if (colour_view)
        add_depth_layers(drawing, deepest);
    add_shape_outline(drawing, k_sheet_layer, sheet.main_shape, k_colour_black, k_colour_white, k_fill_none);
    if (colour_view)
        add_colour_view(sheet, drawing, deepest);
    else
        add_plain_view(sheet, drawing);
    drawing.update_extent();
}
