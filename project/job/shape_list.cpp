/*
 * Keeps loose outlines as list entries for picking, selecting, moving and deleting, and converts
 * between them and a shape with holes. Entries are owned through entries, while selection and
 * highlighted only point at them, so code that deletes entries also resets those two. The list box
 * is not kept up to date by edits: after assigning, moving or deleting, update_bounding_box has to
 * run before box is relied on. Going back to one shape, largest_outline picks the main outline and
 * make_shape_with_holes copies the rest as holes.
 */
#include "project/job/shape_list.h"

#include "geometry/plane.h"
#include "geometry/shape.h"
#include "geometry/tolerance.h"
#include "project/job/shape_list_entry.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"

namespace
{
// The cast is unchecked, so this fits only nodes of entries and selection; the nodes of a holes
// list carry a t_shape directly.
t_shape_list_entry* entry_of(const t_list_node* node)
{
    return static_cast<t_shape_list_entry*>(t_list::item_of(node));
}

t_shape_list_entry* new_entry(const t_shape& outline)
{
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = new t_shape(outline);
    return entry;
}

bool polygon_near_point(const t_polygon& polygon, const t_point& p, double distance, double arc_tolerance)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_arc& edge = polygon.arcs[i];
        if (edge.is_arc != 0)
        {
            // An arc edge is decided by its own distance alone; its chord is not tested, since the
            // curve may lie far from it.
            if (edge.distance_to_point(p, arc_tolerance) <= distance)
                return true;
            continue;
        }
        const t_point a = polygon.vertices[i].to_point();
        // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back to vertex
        // 0.
        const t_point b = polygon.vertices[(i + 1) % polygon.count].to_point();
        // A point beyond both ends of a straight edge is not near that edge.
        double gap = 0.0;
        if (point_segment_distance(a, b, p, gap) && gap <= distance)
            return true;
    }
    return false;
}

bool outline_near_point(const t_shape& outline, const t_point& p, double distance, double arc_tolerance)
{
    // A polygon takes precedence over a circle; an outline with neither is never near.
    if (outline.polygon != nullptr)
        return polygon_near_point(*outline.polygon, p, distance, arc_tolerance);
    if (outline.circle != nullptr)
        return outline.circle->distance_to_boundary(p) <= distance;
    return false;
}
} // namespace

t_shape_list::t_shape_list() : selection(new t_list()), highlighted(nullptr) {}

t_shape_list& t_shape_list::operator=(const t_shape_list& other)
{
    // Without this test clear would delete the very entries that are to be copied.
    if (this == &other)
        return *this;
    clear();
    for (const t_list_node* node = other.entries.head; node != nullptr; node = node->next)
    {
        const t_shape_list_entry* entry = entry_of(node);
        if (entry->hidden == 0)
            entries.append(new t_shape_list_entry(*entry));
    }
    box = other.box;
    return *this;
}

void t_shape_list::take_from(t_shape_list& other)
{
    if (this == &other)
        return;
    clear();
    // Selection and highlight are dropped first, because their entries are about to be deleted or
    // change owner.
    other.selection->clear();
    other.highlighted = nullptr;
    t_list_node* previous = nullptr;
    for (t_list_node* node = other.entries.head; node != nullptr;)
    {
        t_shape_list_entry* entry = entry_of(node);
        if (entry->hidden == 0)
        {
            previous = node;
            node = node->next;
            continue;
        }
        // previous stays on the last kept node while hidden ones go: with A, hidden B, C it is
        // still A when C is reached. Removing a node needs its predecessor, and the call returns
        // the node to go on with.
        delete entry;
        node = other.entries.remove_node(node, previous);
    }
    entries.append_nodes(&other.entries);
    box = other.box;
}

t_shape_list::~t_shape_list()
{
    // clear still uses selection, so it has to run before the delete.
    clear();
    delete selection;
}

void t_shape_list::clear()
{
    // The entries are deleted while their nodes still lead to them; only then are the nodes
    // dropped.
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
        delete entry_of(node);
    entries.clear();
    selection->clear();
    highlighted = nullptr;
}

int32_t t_shape_list::assign_shape_with_holes(const t_shape_ref& reference)
{
    clear();
    const t_shape_with_holes* shape = reference.shape;
    if (shape == nullptr)
        return 1;
    // The main outline goes first, so the entries after it are the holes.
    if (shape->main_shape != nullptr)
        entries.append(new_entry(*shape->main_shape));
    if (shape->holes == nullptr)
        return 1;
    for (const t_list_node* node = shape->holes->head; node != nullptr; node = node->next)
        entries.append(new_entry(*static_cast<const t_shape*>(t_list::item_of(node))));
    return 1;
}

void t_shape_list::update_bounding_box()
{
    bool first = true;
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_shape* outline = entry_of(node)->shape;
        if (outline == nullptr)
            continue;
        outline->update_bounding_box();
        if (first)
        {
            // The first outline replaces the old box entirely, so nothing stale enters the union;
            // later ones only widen it.
            box = outline->box;
            first = false;
            continue;
        }
        box.min.set(min_of(box.min.x, outline->box.min.x), min_of(box.min.y, outline->box.min.y));
        box.max.set(max_of(box.max.x, outline->box.max.x), max_of(box.max.y, outline->box.max.y));
    }
    if (first)
    {
        box = t_bounding_box(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        return;
    }
    // L and W still belong to the first outline here, so they are derived again from the corners:
    // x ranges 0 to 10 and 5 to 30 give L = 30.
    box.L = box.max.x - box.min.x;
    box.W = box.max.y - box.min.y;
}

t_shape_list_entry* t_shape_list::find_near_point(const t_point& p, double distance,
                                                  double arc_tolerance) const
{
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_shape_list_entry* entry = entry_of(node);
        if (entry->hidden != 0 || entry->shape == nullptr)
            continue;
        // The first hit in list order wins, even when a later outline lies nearer to p.
        if (outline_near_point(*entry->shape, p, distance, arc_tolerance))
            return entry;
    }
    return nullptr;
}

t_list_node* t_shape_list::find_selected(const t_shape_list_entry* entry) const
{
    t_list_node* previous = nullptr;
    return find_selected_with_previous(entry, &previous);
}

t_list_node* t_shape_list::find_selected_with_previous(const t_shape_list_entry* entry,
                                                       t_list_node** previous) const
{
    t_list_node* before = nullptr;
    for (t_list_node* node = selection->head; node != nullptr; before = node, node = node->next)
    {
        // Entries are matched by address, not by content, so equal copies count as different.
        if (node->item == entry)
        {
            *previous = before;
            return node;
        }
    }
    *previous = nullptr;
    return nullptr;
}

void t_shape_list::toggle_selection(t_shape_list_entry* entry)
{
    if (entry == nullptr)
        return;
    // The predecessor is fetched along with the node because remove_node needs it; the entry
    // itself lives on in entries.
    t_list_node* previous = nullptr;
    t_list_node* node = find_selected_with_previous(entry, &previous);
    if (node != nullptr)
        selection->remove_node(node, previous);
    else
        selection->append(entry);
}

void t_shape_list::clear_selection()
{
    selection->clear();
}

void t_shape_list::delete_selected()
{
    t_list_node* previous = nullptr;
    t_list_node* node = entries.head;
    while (node != nullptr)
    {
        t_shape_list_entry* entry = entry_of(node);
        // The selection must stay filled until the loop ends, as it decides what goes. Its
        // pointers to entries already deleted are only compared here, not followed.
        if (find_selected(entry) == nullptr)
        {
            previous = node;
            node = node->next;
            continue;
        }
        delete entry;
        node = entries.remove_node(node, previous);
    }
    selection->clear();
    highlighted = nullptr;
}

void t_shape_list::translate_selected(double dx, double dy)
{
    for (t_list_node* node = selection->head; node != nullptr; node = node->next)
    {
        // Selected entries move even when hidden.
        t_shape_list_entry* entry = entry_of(node);
        if (entry->shape != nullptr)
            entry->shape->translate(dx, dy);
    }
}

void t_shape_list::make_counter_clockwise(double tolerance)
{
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_shape* outline = entry_of(node)->shape;
        // Circles have no vertex order to turn and are passed over.
        if (outline != nullptr && outline->polygon != nullptr && outline->polygon->count >= 2)
            outline->polygon->make_counter_clockwise(tolerance);
    }
}

void t_shape_list::update_arcs(double tolerance)
{
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_shape* outline = entry_of(node)->shape;
        if (outline != nullptr && outline->polygon != nullptr)
            outline->polygon->update_arcs_from_vertices(tolerance);
    }
}

t_shape* largest_outline(const t_list& entries)
{
    t_shape* winner = nullptr;
    double best_area = 0.0;
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_shape* outline = entry_of(node)->shape;
        if (outline == nullptr)
            continue;
        // The area below depends on L and W, so the box is refreshed first. This writes to the
        // outlines although the list is const.
        outline->update_bounding_box();
        const double area = outline->box.L * outline->box.W;
        // With areas 12, 20, 20 the second outline wins, as the third is not strictly larger.
        if (area > best_area)
        {
            best_area = area;
            winner = outline;
        }
    }
    return winner;
}

int32_t make_shape_with_holes(const t_list& entries, t_shape_with_holes** out)
{
    const t_shape* winner = largest_outline(entries);
    // The return value is 1 here as well, so a caller can tell that nothing was made only by
    // setting *out to null beforehand.
    if (winner == nullptr)
        return 1;
    // The constructor has to supply main_shape and holes, since both are used at once: the winner
    // is assigned into the existing outline, and holes receives the copies.
    t_shape_with_holes* made = new t_shape_with_holes();
    *made->main_shape = *winner;
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        const t_shape* outline = entry_of(node)->shape;
        // The winner is excluded by address, so of two identical squares the first becomes the
        // main outline and the second a hole.
        if (outline != nullptr && outline != winner)
            made->holes->append(new t_shape(*outline));
    }
    *out = made;
    return 1;
}
