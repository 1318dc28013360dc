#include "drawing/nest_sheet_drawing.h"

#include "project/settings/interface_settings.h"
#include "project/results/nest_sheet.h"
#include "drawing/drawing.h"
#include "drawing/shape_outline.h"
#include "geometry/hole_nesting.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int32_t k_sheet_layer = 0;

// Parts are never nested this deep on a real sheet. A larger stored depth
// (only a damaged project file holds one) is drawn at this depth, and a
// negative one on the open sheet, instead of asking for billions of layers or
// a layer index beyond the 32-bit range.
constexpr int32_t k_deepest_drawn_depth = 1000;

int32_t drawn_depth(const t_nest_part& part)
{
    if (part.inside_other_part < 0)
        return 0;
    if (part.inside_other_part > k_deepest_drawn_depth)
        return k_deepest_drawn_depth;
    return part.inside_other_part;
}

// How deep each hole of a part lies (1 in the outline, 2 an island in a hole,
// 3 a hole in that island, ...); empty when every hole lies in the outline.
std::vector<int32_t> hole_depths(const t_nest_part& part)
{
    std::vector<int32_t> depths;
    if (part.holes == nullptr || part.num_holes < 2)
        return depths;
    std::vector<int32_t> parents(static_cast<size_t>(part.num_holes));
    if (!find_hole_parents(part.holes, part.num_holes, k_hole_nesting_tolerance, parents.data()))
        return depths;
    for (int32_t j = 0; j < part.num_holes; ++j)
        depths.push_back(hole_depth(parents.data(), part.num_holes, j));
    return depths;
}

// The level an outline of the part is painted at: a hole opens the part's own
// level (its holes layer), an island in it stands one level up with the parts
// laid in that hole, a hole in the island opens that level, and so on.
int32_t hole_level(const t_nest_part& part, int32_t depth)
{
    return std::min(drawn_depth(part) + depth / 2, k_deepest_drawn_depth);
}

int32_t deepest_part(const t_nest_sheet& sheet, const std::vector<std::vector<int32_t>>& depths)
{
    int32_t deepest = 0;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        int32_t level = drawn_depth(sheet.pieces[i]);
        for (int32_t depth : depths[i])
            level = std::max(level, hole_level(sheet.pieces[i], depth));
        deepest = std::max(deepest, level);
    }
    return deepest;
}

void add_depth_layers(t_drawing& drawing, int32_t deepest)
{
    char name[32];
    for (int32_t k = 0; k <= deepest; ++k)
    {
        std::snprintf(name, sizeof name, "p#%d", k);
        drawing.add_layer(name);
        name[0] = 'h';
        drawing.add_layer(name);
    }
    drawing.add_layer("sheet_holes");
}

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

void add_colour_view(const t_nest_sheet& sheet, t_drawing& drawing, int32_t deepest,
                     const std::vector<std::vector<int32_t>>& depths)
{
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        const int32_t parts_layer = nest_parts_layer(drawn_depth(part));
        add_shape_outline(drawing, parts_layer, part.main_shape, k_colour_black,
                          static_cast<uint32_t>(part.color), k_fill_solid);
        for (int32_t j = 0; j < part.num_holes; ++j)
        {
            if (depths[i].empty())
            {
                add_shape_outline(drawing, parts_layer + 1, part.holes[j].shape, k_colour_blue, k_colour_white,
                                  k_fill_solid);
                continue;
            }
            // An island is material: painted in the part's colour over the
            // white of the hole it stands in.
            const int32_t depth = depths[i][j];
            const int32_t layer = nest_parts_layer(hole_level(part, depth));
            if (depth % 2 == 0)
                add_shape_outline(drawing, layer, part.holes[j].shape, k_colour_blue,
                                  static_cast<uint32_t>(part.color), k_fill_solid);
            else
                add_shape_outline(drawing, layer + 1, part.holes[j].shape, k_colour_blue, k_colour_white,
                                  k_fill_solid);
        }
    }
    const int32_t sheet_holes_layer = nest_parts_layer(deepest) + 2;
    for (int32_t j = 0; j < sheet.num_holes; ++j)
        add_shape_outline(drawing, sheet_holes_layer, sheet.holes[j].shape, k_colour_red, k_colour_white,
                          k_fill_solid);
}

} // namespace

int32_t nest_parts_layer(int32_t depth)
{
    return 2 * depth + 1;
}

void build_nest_sheet_drawing(const t_nest_sheet& sheet, t_drawing& drawing,
                              const t_interface_settings& settings)
{
    const bool colour_view = settings.show_info_2d.show_color_pieces_2d != 0;
    drawing.add_layer("sheet");
    if (!colour_view)
    {
        add_shape_outline(drawing, k_sheet_layer, sheet.main_shape, k_colour_black, k_colour_white,
                          k_fill_none);
        add_plain_view(sheet, drawing);
        drawing.update_extent();
        return;
    }
    std::vector<std::vector<int32_t>> depths;
    depths.reserve(static_cast<size_t>(sheet.num_pieces > 0 ? sheet.num_pieces : 0));
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        depths.push_back(hole_depths(sheet.pieces[i]));
    const int32_t deepest = deepest_part(sheet, depths);
    add_depth_layers(drawing, deepest);
    add_shape_outline(drawing, k_sheet_layer, sheet.main_shape, k_colour_black, k_colour_white, k_fill_none);
    add_colour_view(sheet, drawing, deepest, depths);
    drawing.update_extent();
}
