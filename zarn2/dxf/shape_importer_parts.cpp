/*
 * Consumes a list of contours and a list of circles and turns them into nest parts, grouped by
 * layer. build_parts picks an outline that lies inside nothing else still listed, appends its part
 * to the layer's group, and has collect_holes move the outline's direct holes out of the lists so
 * that they can be copied into the part. Whatever lies inside a hole stays listed and becomes an
 * outline itself later. The parts get geometry of their own, so the source contours and circles
 * are deleted once used.
 */
#include "zarn2/dxf/shape_importer.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "nesting/nest_part.h"
#include "project/dxf_chain.h"
#include "project/dxf_chain_geometry.h"
#include "project/dxf_circle.h"
#include "project/dxf_lists.h"
#include "project/shape_group.h"
#include "zarn2/dxf/contour_containment.h"
#include "zarn2/dxf/dxf_layer.h"

#include <vector>

namespace
{
constexpr uint8_t k_part_polygon = 0;
constexpr uint8_t k_part_circle = 1;

// The holes found for one outer outline, in the order taken; owned until
// they are handed to the part.
struct t_outline_holes
{
    t_list contours; // of t_dxf_chain
    t_list circles;  // of t_dxf_circle

    t_outline_holes() = default;
    // A copy would hold the same item pointers, and the two destructors would delete each item
    // twice.
    t_outline_holes(const t_outline_holes&) = delete;
    t_outline_holes& operator=(const t_outline_holes&) = delete;
    ~t_outline_holes()
    {
        for (t_list_node* node = contours.head; node != nullptr; node = node->next)
            delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
        for (t_list_node* node = circles.head; node != nullptr; node = node->next)
            delete static_cast<t_dxf_circle*>(node->item);
    }
};

// The outer outline holes are sought for: a contour (with its split form) or
// a circle.
struct t_outer_outline
{
    // Exactly one of contour and circle is set; split must be set whenever contour is, because the
    // inside tests then dereference it.
    const t_dxf_chain* contour;
    const t_split_contour* split;
    const t_dxf_circle* circle;
    const char* layer;
};

// Copies the item pointers, so that a loop can go on while nodes leave the list. The items are not
// copied: a pointer in the result may outlive its item.
std::vector<void*> items_of(const t_list& list)
{
    std::vector<void*> items;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        items.push_back(node->item);
    return items;
}

// Compares addresses without reading item, so it can be asked about an item that is already
// deleted.
bool holds(const t_list& list, const void* item)
{
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        if (node->item == item)
            return true;
    return false;
}

void remove_item(t_list& list, const void* item)
{
    t_list_node* previous = nullptr;
    for (t_list_node* node = list.head; node != nullptr; previous = node, node = node->next)
        if (node->item == item)
        {
            list.remove_node(node, previous);
            return;
        }
}

// The caller owns the result. build_parts deletes the contour afterwards, so the polygon must not
// depend on the contour's vertices.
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

bool contour_inside_outer(const t_dxf_chain& candidate, const t_outer_outline& outer)
{
    if (outer.contour != nullptr)
        return contour_inside_contour(candidate, *outer.split);
    return contour_inside_circle(candidate, outer.circle->circle);
}

bool circle_inside_outer(const t_dxf_circle& candidate, const t_outer_outline& outer)
{
    if (outer.contour != nullptr)
        return circle_inside_contour(candidate.circle, *outer.contour, *outer.split);
    return circle_inside_circle(candidate.circle, outer.circle->circle);
}

// The direct holes of outer: items inside it that lie inside nothing else
// left in the lists nor in a hole taken before them. They leave their list.
void collect_holes(const t_outer_outline& outer, t_list& contours, t_list& circles, uint32_t allow_mix_layers,
                   t_outline_holes& holes)
{
    // With A around B around C and A as outer, only B is taken: C is refused while B is still in
    // contours, and after B has moved it is refused because B is in holes.contours.
    t_list_node* previous = nullptr;
    t_list_node* node = contours.head;
    while (node != nullptr)
    {
        t_dxf_chain* candidate = static_cast<t_dxf_chain*>(node->item);
        // Layers matter only for the match with outer; the other tests look at every layer.
        // Without mixing, an item of outer's layer that sits inside an item of another layer is
        // therefore no hole of outer, and both stay listed to become parts later.
        const bool hole = (allow_mix_layers == 1 || same_dxf_layer(candidate->layer, outer.layer)) &&
                          contour_inside_outer(*candidate, outer) &&
                          !contour_inside_contour_list(*candidate, contours) &&
                          !contour_inside_circle_list(*candidate, circles) &&
                          !contour_inside_contour_list(*candidate, holes.contours) &&
                          !contour_inside_circle_list(*candidate, holes.circles);
        if (!hole)
        {
            previous = node;
            node = node->next;
            continue;
        }
        holes.contours.append(candidate);
        // previous stays as it is: the node before the removed one now precedes the node that
        // comes next.
        node = contours.remove_node(node, previous);
    }
    previous = nullptr;
    node = circles.head;
    while (node != nullptr)
    {
        t_dxf_circle* candidate = static_cast<t_dxf_circle*>(node->item);
        const bool hole = (allow_mix_layers == 1 || same_dxf_layer(candidate->layer, outer.layer)) &&
                          circle_inside_outer(*candidate, outer) &&
                          !circle_inside_contour_list(*candidate, contours) &&
                          !circle_inside_circle_list(*candidate, circles) &&
                          !circle_inside_contour_list(*candidate, holes.contours) &&
                          !circle_inside_circle_list(*candidate, holes.circles);
        if (!hole)
        {
            previous = node;
            node = node->next;
            continue;
        }
        holes.circles.append(candidate);
        node = circles.remove_node(node, previous);
    }
}

// The hole contours first, then the hole circles, each with its box.
void add_holes_to_nest_part(TNestPart& part, const t_outline_holes& holes)
{
    const int32_t count = holes.contours.count + holes.circles.count;
    if (count == 0)
        return;
    part.holes = new t_item_shape[count];
    part.num_holes = count;
    // The index runs on through both loops: with 2 contours and 1 circle, the contours fill slots
    // 0 and 1 and the circle slot 2.
    int32_t i = 0;
    for (const t_list_node* node = holes.contours.head; node != nullptr; node = node->next, ++i)
    {
        part.holes[i].shape.polygon = polygon_of(*static_cast<const t_dxf_chain*>(node->item));
        part.holes[i].shape.update_bounding_box();
    }
    for (const t_list_node* node = holes.circles.head; node != nullptr; node = node->next, ++i)
    {
        part.holes[i].shape.circle = new t_circle(static_cast<const t_dxf_circle*>(node->item)->circle);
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
        // Appended at once, so that the next item of this layer finds the group instead of making
        // a second one.
        groups.append(group);
    }
    return *group;
}

// Leaves both lists empty and every item in them deleted. The loop ends because each pass either
// takes at least one outline or falls through to the end, which empties the lists.
void t_shape_importer::build_parts(t_list& contours, t_list& circles)
{
    while (contours.count > 0 || circles.count > 0)
    {
        int32_t taken = 0;
        // Taking an outline takes its holes too, from anywhere in the lists:
        // each pass walks the items it started with and skips those gone.
        for (void* item : items_of(contours))
        {
            t_dxf_chain* contour = static_cast<t_dxf_chain*>(item);
            // The holds test must come first: a contour taken as a hole earlier in this pass is
            // already deleted, and the tests after it read the contour. A contour inside something
            // still listed waits, as it may be a hole of that outline.
            if (!holds(contours, contour) || contour_inside_contour_list(*contour, contours) ||
                contour_inside_circle_list(*contour, circles))
                continue;
            // Must come before collect_holes: while the outer contour is still listed, each
            // candidate inside it would count as lying inside another item and none would become a
            // hole.
            remove_item(contours, contour);
            TNestPart* part = contour_part(*contour);
            group_for(contour->layer).parts.append(part);
            const t_split_contour split(*contour);
            const t_outer_outline outer = {contour, &split, nullptr, contour->layer};
            t_outline_holes holes;
            collect_holes(outer, contours, circles, allow_mix_layers, holes);
            add_holes_to_nest_part(*part, holes);
            // Not earlier, since outer borrows the contour and its layer text during
            // collect_holes. The holes, copied into the part by now, are deleted when this
            // iteration ends.
            delete_dxf_chain_with_vertices(contour);
            ++taken;
        }
        for (void* item : items_of(circles))
        {
            t_dxf_circle* circle = static_cast<t_dxf_circle*>(item);
            // The same order of tests as for contours. For a contour K inside a circle O, K is
            // passed over in the loop above, then O is taken here and K leaves contours as its
            // hole.
            if (!holds(circles, circle) || circle_inside_contour_list(*circle, contours) ||
                circle_inside_circle_list(*circle, circles))
                continue;
            remove_item(circles, circle);
            TNestPart* part = circle_part(*circle);
            group_for(circle->layer).parts.append(part);
            const t_outer_outline outer = {nullptr, nullptr, circle, circle->layer};
            t_outline_holes holes;
            collect_holes(outer, contours, circles, allow_mix_layers, holes);
            add_holes_to_nest_part(*part, holes);
            delete circle;
            ++taken;
        }
        // Something left the lists, so an item that was passed over may now lie inside nothing; go
        // through them again.
        if (taken > 0)
            continue;
        // Outlines that only test as inside each other (vertices are tested,
        // not edges) would never be taken: each becomes an outline of its own.
        for (void* item : items_of(contours))
        {
            t_dxf_chain* contour = static_cast<t_dxf_chain*>(item);
            group_for(contour->layer).parts.append(contour_part(*contour));
            delete_dxf_chain_with_vertices(contour);
        }
        // The items are deleted already; this drops the pointers to them so that the outer loop
        // can end.
        contours.clear();
        for (void* item : items_of(circles))
        {
            t_dxf_circle* circle = static_cast<t_dxf_circle*>(item);
            group_for(circle->layer).parts.append(circle_part(*circle));
            delete circle;
        }
        circles.clear();
    }
}
