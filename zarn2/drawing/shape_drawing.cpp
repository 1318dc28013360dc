/*
 * Builds the preview drawings of a single shape with its holes and of a whole shape list, as
 * unfilled outlines on one layer. Both finish by updating the extent once the outlines are in.
 * With nothing to show, they return before touching the drawing.
 */
#include "zarn2/drawing/shape_drawing.h"

#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "project/job/shape_with_holes.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/shape_outline.h"

namespace
{

constexpr int32_t k_preview_layer = 0;

// The highlighted entry is tested first, so it is red even when it is also selected.
uint32_t entry_colour(const t_shape_list& list, const t_shape_list_entry* entry)
{
    if (entry == list.highlighted)
        return k_colour_red;
    if (list.find_selected(entry) != nullptr)
        return k_colour_green;
    return k_colour_black;
}

} // namespace

void build_shape_drawing(const t_shape_with_holes* shape, t_drawing& drawing)
{
    if (shape == nullptr || shape->main_shape == nullptr)
        return;
    drawing.add_layer("first layer");
    add_shape_outline(drawing, k_preview_layer, *shape->main_shape, k_colour_black, k_colour_white,
                      k_fill_none);
    // A shape may have no hole list at all; holes are drawn in the same black as the outline.
    if (shape->holes != nullptr)
        for (const t_list_node* node = shape->holes->head; node != nullptr; node = node->next)
            add_shape_outline(drawing, k_preview_layer, *static_cast<const t_shape*>(node->item),
                              k_colour_black, k_colour_white, k_fill_none);
    drawing.update_extent();
}

void build_shape_list_drawing(const t_shape_list& list, t_drawing& drawing)
{
    // An empty list adds no layer, while a list whose entries all lack outlines still gets one.
    if (list.entries.count == 0)
        return;
    drawing.add_layer("first layer");
    for (const t_list_node* node = list.entries.head; node != nullptr; node = node->next)
    {
        const t_shape_list_entry* entry = static_cast<const t_shape_list_entry*>(node->item);
        // an entry whose outline was deleted has nothing to draw
        if (entry->shape == nullptr)
            continue;
        add_shape_outline(drawing, k_preview_layer, *entry->shape, entry_colour(list, entry), k_colour_white,
                          k_fill_none);
    }
    drawing.update_extent();
}
