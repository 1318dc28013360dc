/*
 * Gathers drawing entities as heap records in one list per kind and holds them until they are
 * cleared or the writer is destroyed. An add call builds a record, copies its texts and appends
 * it, so entities of one kind stay in the order of their calls. A vertex names no chain: it joins
 * the chain started last, which makes add_polyline and the add_vertex calls after it one sequence.
 * Extents and unit code are supplied by the caller, and adding entities does not change them.
 */
#include "dxf/dxf_writer.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_text.h"
#include "dxf/records/dxf_vertex.h"

#include <cstring>

namespace
{

const char k_writer_version[] = "2021.10.16.0";

// A new[] copy of text; null stays null.
char* copy_text(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The size counts the terminator, so "ab" copies three bytes and an empty text still gets a
    // buffer of one.
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// T must be the type the items were created as, since the list itself does not know it and the
// cast is not checked.
template <typename T> void delete_items(t_list& list)
{
    // Only the item is deleted in the walk, so node->next can still be read; the list is emptied
    // afterwards and keeps no pointer to a deleted record.
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        delete static_cast<T*>(node->item);
    list.clear();
}

// The same sweep rule as the geometry kernel's edge records: from start to end
// in the turning sense, a full turn when they meet.
double sweep_between(double start_angle, double end_angle, uint8_t direction)
{
    t_arc edge;
    edge.direction = direction;
    edge.start_angle = start_angle;
    edge.end_angle = end_angle;
    edge.update_sweep();
    return edge.sweep_angle;
}

} // namespace

t_dxf_writer::t_dxf_writer()
    : lines(new t_list()), arcs(new t_list()), circles(new t_list()), chains(new t_list()),
      texts(new t_list()), min_x(0.0), min_y(0.0), max_x(0.0), max_y(0.0), unit_code(0),
      version_text(k_writer_version)
{
}

t_dxf_writer::~t_dxf_writer()
{
    // The records go before the lists that lead to them. clear leaves the arcs list out, so its
    // items are deleted separately.
    clear();
    delete_items<t_dxf_arc>(*arcs);
    delete lines;
    delete arcs;
    delete circles;
    delete chains;
    delete texts;
}

void t_dxf_writer::clear()
{
    delete_items<t_dxf_line>(*lines);
    delete_items<t_dxf_circle>(*circles);
    // A chain owns its vertices, so it needs its own delete function instead of delete_items.
    // After this no chain is left, and add_vertex does nothing until add_polyline is called again.
    for (t_list_node* node = chains->head; node != nullptr; node = node->next)
        delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
    chains->clear();
    delete_items<t_dxf_text>(*texts);
}

void t_dxf_writer::add_line(const char* layer, double x1, double y1, double /*z1*/, double x2, double y2)
{
    t_dxf_line* line = new t_dxf_line();
    line->x1 = x1;
    line->y1 = y1;
    line->x2 = x2;
    line->y2 = y2;
    line->layer = copy_text(layer);
    lines->append(line);
}

void t_dxf_writer::add_rectangle(const char* layer, double x1, double y1, double x2, double y2)
{
    // The new chain becomes the last one, so the four corners land in it. The corners (0, 0) and
    // (4, 2) give (0, 0), (0, 2), (4, 2), (4, 0); the fourth side is the edge that closes the
    // chain. A later add_vertex would extend this rectangle unless another chain is started first.
    add_polyline(layer, 0);
    add_vertex(false, 0, x1, y1, 0.0, 0.0);
    add_vertex(false, 0, x1, y2, 0.0, 0.0);
    add_vertex(false, 0, x2, y2, 0.0, 0.0);
    add_vertex(false, 0, x2, y1, 0.0, 0.0);
}

void t_dxf_writer::add_circle(const char* layer, int32_t colour, double centre_x, double centre_y,
                              double radius)
{
    t_dxf_circle* circle = new t_dxf_circle();
    circle->circle = t_circle(centre_x, centre_y, radius);
    circle->layer = copy_text(layer);
    circle->colour = colour;
    circles->append(circle);
}

void t_dxf_writer::add_polyline(const char* layer, int32_t colour)
{
    t_dxf_chain* chain = new t_dxf_chain();
    chain->layer = copy_text(layer);
    chain->colour = colour;
    chains->append(chain);
}

void t_dxf_writer::add_vertex(bool is_arc, uint8_t direction, double x, double y, double start_angle,
                              double end_angle)
{
    t_dxf_chain* chain = static_cast<t_dxf_chain*>(chains->last_item());
    if (chain == nullptr)
        return;
    t_dxf_vertex* vertex = new t_dxf_vertex();
    vertex->x = x;
    vertex->y = y;
    vertex->direction = direction;
    if (is_arc)
    {
        vertex->is_arc = 1;
        vertex->start_angle = start_angle;
        vertex->end_angle = end_angle;
        // The sweep is worked out once here; write_vertex later derives the bulge from it and does
        // not look at the angles.
        vertex->sweep = sweep_between(start_angle, end_angle, direction);
    }
    chain->vertices.append(vertex);
}

void t_dxf_writer::add_text(const char* layer, const char* text, int32_t colour, double x, double y,
                            double height, double width, double angle)
{
    t_dxf_text* record = new t_dxf_text();
    // Null texts are accepted and stay null in the record; on writing, a null layer becomes "0"
    // and a null text the empty value.
    record->layer = copy_text(layer);
    record->text = copy_text(text);
    record->colour = colour;
    record->x = x;
    record->y = y;
    record->height = height;
    record->width = width;
    record->angle = angle;
    texts->append(record);
}

void t_dxf_writer::set_extents(double new_min_x, double new_min_y, double new_max_x, double new_max_y)
{
    min_x = new_min_x;
    min_y = new_min_y;
    max_x = new_max_x;
    max_y = new_max_y;
}

void t_dxf_writer::set_units(int32_t new_unit_code)
{
    unit_code = new_unit_code;
}

int32_t t_dxf_writer::get_units() const
{
    return unit_code;
}

const char* t_dxf_writer::version() const
{
    return version_text;
}
