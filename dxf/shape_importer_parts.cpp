/*
 * Turns the closed contours and circles of one import into nest parts with holes, and files each
 * part under the group of its outline's layer. build_parts moves the items out of the two lists
 * into a t_sort_items, lets sort_into_outlines decide which are outlines and which holes go with
 * each, then copies their geometry into new parts. An item may be deleted only after its geometry
 * and layer have been read. Items not placed in a part are deleted with the t_sort_items.
 */
#include "dxf/shape_importer.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "nesting/nest_part.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_chain_geometry.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_lists.h"
#include "dxf/records/shape_group.h"
#include "dxf/containment_index.h"
#include "dxf/outline_sort.h"

#include <vector>

namespace
{
// part_outline reads type 0 as a polygon and any other value as a circle, so these two values must
// keep to that.
constexpr uint8_t k_part_polygon = 0;
constexpr uint8_t k_part_circle = 1;

std::vector<void*> items_of(const t_list& list)
{
    std::vector<void*> items;
    items.reserve(static_cast<size_t>(list.count));
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        items.push_back(node->item);
    return items;
}

t_polygon* polygon_of(const t_dxf_chain& contour)
{
    t_polygon* polygon = new t_polygon();
    chain_to_polygon(*polygon, contour);
    return polygon;
}

TNestPart* contour_part(const t_dxf_chain& contour)
{
    TNestPart* part = new TNestPart();
    part->type = k_part_polygon;
    part->initial_polygon = polygon_of(contour);
    // The box is computed here because the bounds getters return the stored box as it is.
    part->initial_polygon->update_bounding_box();
    return part;
}

TNestPart* circle_part(const t_dxf_circle& circle)
{
    TNestPart* part = new TNestPart();
    part->type = k_part_circle;
    part->initial_circle = new t_circle(circle.circle);
    part->initial_circle->update_bounding_box();
    return part;
}

// The contours and circles of one import while they are sorted, owned until
// each is taken: items numbered contours first, then circles, as the index
// numbers them.
class t_sort_items
{
  public:
    t_sort_items(t_list& contour_list, t_list& circle_list)
    {
        for (void* item : items_of(contour_list))
            contours.push_back(static_cast<t_dxf_chain*>(item));
        for (void* item : items_of(circle_list))
            circles.push_back(static_cast<t_dxf_circle*>(item));
        // From here on the items belong to this object; the lists must not keep pointers to them,
        // since release and the destructor delete them.
        contour_list.clear();
        circle_list.clear();
    }
    t_sort_items(const t_sort_items&) = delete;
    t_sort_items& operator=(const t_sort_items&) = delete;
    ~t_sort_items()
    {
        for (t_dxf_chain* contour : contours)
            delete_dxf_chain_with_vertices(contour);
        for (t_dxf_circle* circle : circles)
            delete circle;
    }

    bool is_contour(int32_t item) const { return static_cast<size_t>(item) < contours.size(); }
    t_dxf_chain& contour(int32_t item) const { return *contours[static_cast<size_t>(item)]; }
    // Circle numbers run on from the contours: with 3 contours, item 3 is circles[0] and item 4 is
    // circles[1].
    t_dxf_circle& circle(int32_t item) const { return *circles[static_cast<size_t>(item) - contours.size()]; }
    const char* layer(int32_t item) const
    {
        return is_contour(item) ? contour(item).layer : circle(item).layer;
    }
    TNestPart* make_part(int32_t item) const
    {
        return is_contour(item) ? contour_part(contour(item)) : circle_part(circle(item));
    }
    // Deletes the item once it is in a part.
    void release(int32_t item)
    {
        if (is_contour(item))
        {
            delete_dxf_chain_with_vertices(contours[static_cast<size_t>(item)]);
            // Nulled rather than erased: erasing would shift the numbers of the later items, and
            // the old pointer would be deleted again by the destructor.
            contours[static_cast<size_t>(item)] = nullptr;
        }
        else
        {
            delete circles[static_cast<size_t>(item) - contours.size()];
            circles[static_cast<size_t>(item) - contours.size()] = nullptr;
        }
    }

    std::vector<t_dxf_chain*> contours;
    std::vector<t_dxf_circle*> circles;
};

// The hole contours first, then the hole circles, each with its box: the
// holes as taken, contours before circles, from first up to end.
void add_holes_to_nest_part(TNestPart& part, const t_sort_items& items, const std::vector<int32_t>& holes,
                            size_t first, size_t end)
{
    const int32_t count = static_cast<int32_t>(end - first);
    if (count == 0)
        return;
    part.holes = new t_item_shape[count];
    part.num_holes = count;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t hole = holes[first + static_cast<size_t>(i)];
        // Only one of the two pointers is set; hole_outline takes the hole for a circle when
        // polygon is null.
        if (items.is_contour(hole))
            part.holes[i].shape.polygon = polygon_of(items.contour(hole));
        else
            part.holes[i].shape.circle = new t_circle(items.circle(hole).circle);
        part.holes[i].shape.update_bounding_box();
    }
}
} // namespace

t_shape_group& t_shape_importer::group_for(const char* layer)
{
    const char* name = layer != nullptr ? layer : "";
    t_shape_group* group = find_dxf_block<t_shape_group>(groups, name);
    if (group == nullptr)
    {
        // A layer the LAYER table does not list (or a file without one) gets
        // a group of its own, so that its parts are not lost.
        group = new t_shape_group(name);
        groups.append(group);
    }
    return *group;
}

void t_shape_importer::build_parts(t_list& contours, t_list& circles)
{
    t_sort_items items(contours, circles);
    t_outline_order order;
    {
        // The index is built over the item vectors, so its scope closes before the loop below
        // deletes any item.
        t_containment_index index(items.contours, items.circles);
        sort_into_outlines(index, allow_mix_layers, order);
    }
    for (size_t k = 0; k < order.outlines.size(); ++k)
    {
        const int32_t outline = order.outlines[k];
        TNestPart* part = items.make_part(outline);
        // The group follows the outline's layer alone; the layer of a hole is not looked at here.
        group_for(items.layer(outline)).parts.append(part);
        // hole_starts needs one entry more than outlines, so that k + 1 exists for the last one.
        // With hole_starts 0, 2, 2, 3, outline 0 takes holes[0] and holes[1], outline 1 takes none
        // and outline 2 takes holes[2].
        add_holes_to_nest_part(*part, items, order.holes, order.hole_starts[k], order.hole_starts[k + 1]);
        for (size_t h = order.hole_starts[k]; h < order.hole_starts[k + 1]; ++h)
            items.release(order.holes[h]);
        items.release(outline);
    }
}
