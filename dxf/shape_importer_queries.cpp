/*
 * Reads the groups and parts an import has built, either one value at a time through the getters
 * or all at once through build_items. A getter finds the group by name and the part by index,
 * reduces the part or one of its holes to a t_outline_ref, and lets one helper read that, so parts
 * and holes share the same code. An empty ref stands for an outline that does not exist and turns
 * into false. build_items copies the geometry into new shapes, so its entries do not point into
 * the parts.
 */
#include "dxf/shape_importer.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/nest_part.h"
#include "dxf/dxf_cut_text.h"
#include "dxf/records/dxf_lists.h"
#include "dxf/records/shape_group.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"

#include <cstring>

namespace
{
// The outline of a part (hole < 0) or of one of its holes; both null when the
// hole does not exist.
struct t_outline_ref
{
    // Both pointers are borrowed from the part, so a ref must not outlive it. At most one is set,
    // and the helpers test polygon first.
    const t_polygon* polygon = nullptr;
    const t_circle* circle = nullptr;
};

t_outline_ref part_outline(const TNestPart& part)
{
    t_outline_ref ref;
    if (part.type == 0)
        ref.polygon = part.initial_polygon;
    else
        ref.circle = part.initial_circle;
    return ref;
}

t_outline_ref hole_outline(const TNestPart& part, int32_t hole)
{
    t_outline_ref ref;
    // An index outside 0 to num_holes - 1 gives the empty ref, which describe, vertex_of and
    // bounds_of answer with false and append_entry skips.
    if (hole < 0 || hole >= part.num_holes || part.holes == nullptr)
        return ref;
    ref.polygon = part.holes[hole].shape.polygon;
    ref.circle = ref.polygon == nullptr ? part.holes[hole].shape.circle : nullptr;
    return ref;
}

bool describe(const t_outline_ref& ref, int32_t hole_count, t_imported_outline& out)
{
    if (ref.polygon == nullptr && ref.circle == nullptr)
        return false;
    // Filled from its defaults, so the fields that belong to the other outline kind stay 0, and
    // out is written only once the outline is known to exist.
    t_imported_outline info;
    if (ref.polygon != nullptr)
    {
        info.type = k_imported_polygon;
        info.vertex_count = ref.polygon->count;
    }
    else
    {
        info.type = k_imported_circle;
        info.centre_x = ref.circle->centre.x;
        info.centre_y = ref.circle->centre.y;
        info.radius = ref.circle->radius;
    }
    info.hole_count = hole_count;
    out = info;
    return true;
}

bool vertex_of(const t_outline_ref& ref, int32_t index, t_imported_vertex& out)
{
    // A circle has no vertices, so every index fails for it. A polygon with 4 vertices answers for
    // 0 to 3.
    if (ref.polygon == nullptr || index < 0 || index >= ref.polygon->count)
        return false;
    const t_vertex& v = ref.polygon->vertices[index];
    // vertices and arcs run in parallel: arcs[index] is the edge that leaves vertices[index], and
    // the last edge leads back to vertex 0.
    const t_arc& edge = ref.polygon->arcs[index];
    t_imported_vertex vertex;
    vertex.x = v.x;
    vertex.y = v.y;
    vertex.is_arc = edge.is_arc;
    // The arc fields are copied only for an arc edge, so a straight edge reports zeros whatever
    // its t_arc holds.
    if (edge.is_arc != 0)
    {
        vertex.centre_x = edge.centre.x;
        vertex.centre_y = edge.centre.y;
        vertex.radius = edge.radius;
        vertex.direction = edge.direction;
        vertex.start_angle = edge.start_angle;
        vertex.end_angle = edge.end_angle;
        vertex.sweep = edge.sweep_angle;
    }
    out = vertex;
    return true;
}

// Copies the box stored with the outline; it was computed when the part was built and is not
// brought up to date here.
bool bounds_of(const t_outline_ref& ref, t_bounding_box& out)
{
    if (ref.polygon != nullptr)
        out = ref.polygon->box;
    else if (ref.circle != nullptr)
        out = ref.circle->box;
    else
        return false;
    return true;
}

void shorten(const t_imported_vertex& full, t_imported_vertex_short& out)
{
    t_imported_vertex_short vertex;
    vertex.x = full.x;
    vertex.y = full.y;
    vertex.is_arc = full.is_arc;
    vertex.centre_x = full.centre_x;
    vertex.centre_y = full.centre_y;
    vertex.radius = full.radius;
    vertex.direction = full.direction;
    out = vertex;
}

// A new shape holding a copy of the outline's vertices and arc edges, or of
// its circle's centre and radius; no box computed.
t_shape* new_shape(const t_outline_ref& ref)
{
    // The ref must hold an outline: without a polygon the circle is dereferenced unchecked.
    // append_entry makes sure of that before it calls.
    if (ref.polygon != nullptr)
    {
        const t_polygon& from = *ref.polygon;
        t_polygon* polygon = new t_polygon(from.count);
        for (int32_t i = 0; i < from.count; ++i)
        {
            polygon->vertices[i].x = from.vertices[i].x;
            polygon->vertices[i].y = from.vertices[i].y;
            const t_arc& edge = from.arcs[i];
            if (edge.is_arc == 0)
                continue;
            t_arc& arc = polygon->arcs[i];
            arc.is_arc = 1;
            arc.centre = edge.centre;
            arc.direction = edge.direction;
            arc.radius = edge.radius;
            arc.start_angle = edge.start_angle;
            arc.end_angle = edge.end_angle;
            arc.sweep_angle = edge.sweep_angle;
            // The arc's end points are taken from the corners rather than from the source edge, so
            // they match the vertices exactly. The modulo closes the outline: with 4 vertices, the
            // arc of edge 3 ends at vertex (3 + 1) % 4 = 0.
            arc.start = from.vertices[i].to_point();
            arc.end = from.vertices[(i + 1) % from.count].to_point();
        }
        return new t_shape(polygon);
    }
    t_circle* circle = new t_circle();
    circle->radius = ref.circle->radius;
    circle->centre = ref.circle->centre;
    return new t_shape(circle);
}

void append_entry(t_shape_list& list, const t_outline_ref& ref)
{
    // Tested before the entry is allocated, so a missing outline adds nothing to the list instead
    // of an entry without a shape.
    if (ref.polygon == nullptr && ref.circle == nullptr)
        return;
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = new_shape(ref);
    list.entries.append(entry);
}
} // namespace

// Finds a part by group name and index, or gives null. The group keeps its read cursor between
// calls, which is what makes reading in turn cheap: for 1000 parts, walks from the head would add
// up to about 500,000 steps. The part stays owned by its group, so the pointer is good only as
// long as the groups are.
const TNestPart* t_shape_importer::find_part(const char* group, int32_t part) const
{
    const t_shape_group* found = find_dxf_block<t_shape_group>(groups, group);
    if (found == nullptr || part < 0 || part >= found->parts.count)
        return nullptr;
    // A caller reads every part in turn: walking the list from its head each
    // time would make that quadratic in the parts.
    const t_list_node* node = found->read_cursor.seek(found->parts, part);
    return node != nullptr ? static_cast<const TNestPart*>(node->item) : nullptr;
}

void t_shape_importer::build_items(t_shape_list& list) const
{
    // Every group once, in order: a name the LAYER table lists twice must
    // neither repeat the first group's parts nor hide the second's.
    for (const t_list_node* group_node = groups.head; group_node != nullptr; group_node = group_node->next)
    {
        const t_shape_group& group = *static_cast<const t_shape_group*>(group_node->item);
        for (const t_list_node* node = group.parts.head; node != nullptr; node = node->next)
        {
            const TNestPart& part = *static_cast<const TNestPart*>(node->item);
            // A part with two holes gives three entries in a row: its outline, hole 0 and hole 1.
            // The entries carry no link to each other, so their order is all that shows which
            // holes belong to which part.
            append_entry(list, part_outline(part));
            for (int32_t hole = 0; hole < part.num_holes; ++hole)
                append_entry(list, hole_outline(part, hole));
        }
    }
}

int32_t t_shape_importer::get_group_count() const
{
    return groups.count;
}

void t_shape_importer::get_group_name(int32_t group, char* buffer, size_t size) const
{
    // A negative index is answered here and never reaches item_at; an index past the end is
    // covered by the null test on the result.
    const t_shape_group* found =
        group < 0 ? nullptr : static_cast<const t_shape_group*>(groups.item_at(group));
    copy_cut_text(found != nullptr ? found->name : nullptr, buffer, size);
}

int32_t t_shape_importer::get_group_name_length(int32_t group) const
{
    const t_shape_group* found =
        group < 0 ? nullptr : static_cast<const t_shape_group*>(groups.item_at(group));
    if (found == nullptr || found->name == nullptr)
        return 0;
    // Counts bytes without the terminator: a name of 3 bytes gives 3, and a buffer that is to hold
    // it whole needs 4.
    return static_cast<int32_t>(std::strlen(found->name));
}

// An unknown name gives 0, the same as a group without parts. When two groups share a name, the
// lookup stops at the first, so the second one's parts are reached by build_items but not by the
// getters that take a name.
int32_t t_shape_importer::get_part_count(const char* group) const
{
    const t_shape_group* found = find_dxf_block<t_shape_group>(groups, group);
    return found == nullptr ? 0 : found->parts.count;
}

bool t_shape_importer::get_part_info(const char* group, int32_t part, t_imported_outline& out) const
{
    const TNestPart* found = find_part(group, part);
    // The null test must come first, since the rest of the expression dereferences the part.
    return found != nullptr && describe(part_outline(*found), found->num_holes, out);
}

bool t_shape_importer::get_part_vertex(const char* group, int32_t part, int32_t vertex,
                                       t_imported_vertex& out) const
{
    const TNestPart* found = find_part(group, part);
    return found != nullptr && vertex_of(part_outline(*found), vertex, out);
}

bool t_shape_importer::get_part_bounds(const char* group, int32_t part, t_bounding_box& out) const
{
    const TNestPart* found = find_part(group, part);
    return found != nullptr && bounds_of(part_outline(*found), out);
}

bool t_shape_importer::get_hole_info(const char* group, int32_t part, int32_t hole,
                                     t_imported_outline& out) const
{
    const TNestPart* found = find_part(group, part);
    // The hole count is passed as 0 because holes are stored one level deep; an outline lying
    // inside a hole is a part of its own.
    return found != nullptr && describe(hole_outline(*found, hole), 0, out);
}

bool t_shape_importer::get_hole_vertex(const char* group, int32_t part, int32_t hole, int32_t vertex,
                                       t_imported_vertex& out) const
{
    const TNestPart* found = find_part(group, part);
    return found != nullptr && vertex_of(hole_outline(*found, hole), vertex, out);
}

bool t_shape_importer::get_hole_bounds(const char* group, int32_t part, int32_t hole,
                                       t_bounding_box& out) const
{
    const TNestPart* found = find_part(group, part);
    return found != nullptr && bounds_of(hole_outline(*found, hole), out);
}

bool t_shape_importer::get_part_vertex_short(const char* group, int32_t part, int32_t vertex,
                                             t_imported_vertex_short& out) const
{
    // The full getter writes into a local, so out stays untouched when the vertex does not exist,
    // and both forms follow the same lookup and range checks.
    t_imported_vertex full;
    if (!get_part_vertex(group, part, vertex, full))
        return false;
    shorten(full, out);
    return true;
}

bool t_shape_importer::get_hole_vertex_short(const char* group, int32_t part, int32_t hole, int32_t vertex,
                                             t_imported_vertex_short& out) const
{
    t_imported_vertex full;
    if (!get_hole_vertex(group, part, hole, vertex, full))
        return false;
    shorten(full, out);
    return true;
}
