#include "dxf/dxf_parser.h"

#include "geometry/text_buffer.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_wide_text.h"

#include <cmath>
#include <cstring>

namespace
{
// How far an insert's x and y scales may differ, relative to the larger,
// and still count as one scale: the rounding of the numbers a file holds.
constexpr double k_scale_tolerance = 1e-6;

// Where a block's point lands: scaled about the origin by the insert's one
// scale, turned counter-clockwise about it by the insert's rotation, then
// moved to the insertion point. Columns and rows of the insert are not
// applied.
struct t_insert_transform
{
    double scale;
    double rotation; // degrees
    double x;
    double y;

    t_point apply(double px, double py) const
    {
        t_point p(px * scale, py * scale);
        p.rotate(t_point(0.0, 0.0), rotation);
        return t_point(p.x + x, p.y + y);
    }
};

// The insert's scale when x and y scale alike by a positive finite number:
// a copy then keeps its shape, its arcs and the bulges of its polylines. 0
// otherwise (a stretched, flattened or mirrored copy).
double uniform_scale(const DL_InsertData& data)
{
    const double sx = data.sx;
    const double sy = data.sy;
    if (!(std::isfinite(sx) && std::isfinite(sy) && sx > 0.0 && sy > 0.0))
        return 0.0;
    const double larger = sx > sy ? sx : sy;
    return std::fabs(sx - sy) <= k_scale_tolerance * larger ? sx : 0.0;
}

// What copying the block makes: lines, arcs and circles one each, a chain
// one per vertex.
int64_t block_entities(const t_dxf_block& block)
{
    int64_t count = block.lines->count + block.arcs->count + block.circles->count;
    for (const t_list_node* node = block.chains->head; node != nullptr; node = node->next)
        count += static_cast<const t_dxf_chain*>(node->item)->vertices.count;
    return count;
}

double angle_in_turn(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle comes back as 360 itself.
    return a >= 360.0 ? 0.0 : a;
}

void copy_circles(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_circle& source = *static_cast<const t_dxf_circle*>(node->item);
        t_dxf_circle* copy = new t_dxf_circle();
        copy->circle.radius = source.circle.radius * t.scale;
        copy->circle.centre = t.apply(source.circle.centre.x, source.circle.centre.y);
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_lines(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_line& source = *static_cast<const t_dxf_line*>(node->item);
        const t_point a = t.apply(source.x1, source.y1);
        const t_point b = t.apply(source.x2, source.y2);
        t_dxf_line* copy = new t_dxf_line();
        copy->x1 = a.x;
        copy->y1 = a.y;
        copy->x2 = b.x;
        copy->y2 = b.y;
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_arcs(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_arc& source = static_cast<const t_dxf_arc*>(node->item)->arc;
        t_dxf_arc* copy = new t_dxf_arc();
        t_arc& arc = copy->arc;
        arc.radius = source.radius * t.scale;
        arc.sweep_angle = source.sweep_angle;
        arc.start_angle = angle_in_turn(source.start_angle + t.rotation);
        arc.end_angle = angle_in_turn(source.end_angle + t.rotation);
        arc.centre = t.apply(source.centre.x, source.centre.y);
        arc.start = t.apply(source.start.x, source.start.y);
        arc.end = t.apply(source.end.x, source.end.y);
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_chains(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_chain& source = *static_cast<const t_dxf_chain*>(node->item);
        t_dxf_chain* copy = new t_dxf_chain();
        copy->flags = source.flags;
        copy->layer = text_buffer::new_copy(layer);
        const t_dlist_node* vertex_node = source.vertices.head;
        for (int32_t i = 0; i < source.vertices.count && vertex_node != nullptr; ++i)
        {
            const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(vertex_node->item);
            const t_point p = t.apply(v.x, v.y);
            t_dxf_vertex* vertex = new t_dxf_vertex();
            vertex->x = p.x;
            vertex->y = p.y;
            // a bulge is the tangent of a quarter of the arc's angle, which a
            // uniform scale keeps
            vertex->bulge = v.bulge;
            copy->vertices.append(vertex);
            vertex_node = vertex_node->next;
        }
        to.append(copy);
    }
}
} // namespace

void t_dxf_parser::addInsert(const DL_InsertData& data)
{
    // An insert inside a block definition ends that definition: what follows
    // up to its ENDBLK belongs to the drawing.
    close_open_chain();
    if (open_block != nullptr)
        blocks.append(open_block);
    open_block = nullptr;

    char* layer = copy_entity_layer();
    const t_insert_transform transform = {uniform_scale(data), data.angle, data.ipx, data.ipy};
    int64_t copies = 0;
    for (const t_list_node* node = blocks.head; node != nullptr; node = node->next)
    {
        const t_dxf_block& block = *static_cast<const t_dxf_block*>(node->item);
        if (block.name != nullptr && std::strcmp(block.name, data.name.c_str()) == 0)
            copies += block_entities(block);
    }
    int32_t refusal = k_inserts_kept;
    if (copies > 0 && transform.scale == 0.0)
        refusal = k_insert_scale_refused;
    else if (copies > k_most_inserted_entities - inserted_entities)
        refusal = k_inserts_too_many;
    if (insert_refusal == k_inserts_kept && refusal != k_inserts_kept)
    {
        insert_refusal = refusal;
        refused_block = text_buffer::new_copy(data.name.c_str());
    }
    // Every block of that name defined so far is placed; the copies go to the
    // drawing's own lists, never into a block.
    for (const t_list_node* node = blocks.head; node != nullptr && insert_refusal == k_inserts_kept;
         node = node->next)
    {
        const t_dxf_block& block = *static_cast<const t_dxf_block*>(node->item);
        if (block.name == nullptr || std::strcmp(block.name, data.name.c_str()) != 0)
            continue;
        copy_circles(*block.circles, circles, transform, layer);
        copy_lines(*block.lines, lines, transform, layer);
        copy_arcs(*block.arcs, arcs, transform, layer);
        copy_chains(*block.chains, chains, transform, layer);
        left_out.add(block.left_out);
    }
    if (insert_refusal == k_inserts_kept)
        inserted_entities += copies;
    if (callbacks.insert != nullptr)
        callbacks.insert(callbacks.insert_user, t_dxf_wide_text(data.name.c_str()).text,
                         t_dxf_wide_text(layer).text, data.ipx, data.ipy, data.ipz, data.sx, data.sy, data.sz,
                         data.angle);
    delete[] layer;
}
