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

// The level each hole of a piece is painted at; empty when every hole lies
// in the piece's outline, whose holes then go on its own holes layer. A hole
// inside a hole (an island) is material: it stands one level up for each
// hole of its piece around it, and above the holes of other pieces laid
// round it too (as a ring laid round a disc left in a cut-out), counted as
// pieces laid in holes are counted; a hole inside an island opens the
// island's level.
struct t_hole_level
{
    int32_t level;
    bool island;
};

std::vector<t_hole_level> hole_levels(const t_nest_sheet& sheet, int32_t i)
{
    const t_nest_part& part = sheet.pieces[i];
    std::vector<t_hole_level> levels;
    if (part.holes == nullptr || part.num_holes < 2)
        return levels;
    std::vector<int32_t> parents(static_cast<size_t>(part.num_holes));
    if (!find_hole_parents(part.holes, part.num_holes, k_hole_nesting_tolerance, parents.data()))
        return levels;
    for (int32_t j = 0; j < part.num_holes; ++j)
    {
        const int32_t depth = hole_depth(parents.data(), part.num_holes, j);
        int32_t around = drawn_depth(part);
        if (depth > 1)
        {
            int32_t holders = 0;
            for (int32_t k = 0; k < sheet.num_pieces; ++k)
                if (k != i &&
                    lies_in_a_hole_of(part.holes[j].shape.box, sheet.pieces[k], k_hole_nesting_tolerance))
                    ++holders;
            around = std::max(around, holders);
        }
        levels.push_back({std::min(around + depth / 2, k_deepest_drawn_depth), depth % 2 == 0});
    }
    return levels;
}

int32_t deepest_part(const t_nest_sheet& sheet, const std::vector<std::vector<t_hole_level>>& levels)
{
    int32_t deepest = 0;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        deepest = std::max(deepest, drawn_depth(sheet.pieces[i]));
        for (const t_hole_level& hole : levels[i])
            deepest = std::max(deepest, hole.level);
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
                     const std::vector<std::vector<t_hole_level>>& levels)
{
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        const int32_t parts_layer = nest_parts_layer(drawn_depth(part));
        add_shape_outline(drawing, parts_layer, part.main_shape, k_colour_black,
                          static_cast<uint32_t>(part.color), k_fill_solid);
        for (int32_t j = 0; j < part.num_holes; ++j)
        {
            if (levels[i].empty())
            {
                add_shape_outline(drawing, parts_layer + 1, part.holes[j].shape, k_colour_blue,
                                  k_colour_white, k_fill_solid);
                continue;
            }
            // An island is material: painted in the piece's colour over the
            // white of the holes round it.
            const int32_t layer = nest_parts_layer(levels[i][j].level);
            if (levels[i][j].island)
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
    std::vector<std::vector<t_hole_level>> levels;
    levels.reserve(static_cast<size_t>(sheet.num_pieces > 0 ? sheet.num_pieces : 0));
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        levels.push_back(hole_levels(sheet, i));
    const int32_t deepest = deepest_part(sheet, levels);
    add_depth_layers(drawing, deepest);
    add_shape_outline(drawing, k_sheet_layer, sheet.main_shape, k_colour_black, k_colour_white, k_fill_none);
    add_colour_view(sheet, drawing, deepest, levels);
    drawing.update_extent();
}
