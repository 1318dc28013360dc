#include "dxf/dxf_parser.h"

#include "geometry/arc.h"
#include "geometry/plane.h"
#include "geometry/text_buffer.h"
#include "geometry/tolerance.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_coordinate_range.h"

#include <cmath>

namespace
{
// Tolerance of the angles of an arc's ends about its centre (radians).
constexpr double k_angle_tolerance = 1e-6;

const t_dxf_vertex& vertex_at(const t_dlist_node* node)
{
    return *static_cast<const t_dxf_vertex*>(node->item);
}

bool has_bulge(const t_dxf_chain& chain, double tolerance)
{
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
        if (!is_equal(vertex_at(node).bulge, 0.0, tolerance))
            return true;
    return false;
}

// The arc of the edge from v to w with bulge b (b not 0): the tangent of a
// quarter of the included angle, positive counter-clockwise.
t_dxf_arc* bulge_arc(const t_dxf_vertex& v, const t_dxf_vertex& w, const char* layer)
{
    const double b = v.bulge;
    const t_point from(v.x, v.y);
    const t_point to(w.x, w.y);
    double chord = point_distance(from, to);
    // A chord past 1e154 squares past the largest number: it is measured
    // without the squares then, and only then, so that every other bulge
    // keeps its arc to the bit.
    if (!std::isfinite(chord))
        chord = std::hypot(to.x - from.x, to.y - from.y);
    // The centre lies on the chord's perpendicular bisector, (1/b - b) / 4
    // chord lengths to the left of the chord (to its right when that is
    // negative), and the radius is (1/|b| + |b|) / 4 chord lengths. Taken
    // from the chord's midpoint and normal, rather than from one end along
    // an angle, the centre lies as far from both ends whatever the chord's
    // direction; the halves keep the midpoint of ends far out in range.
    const double towards_centre = 0.25 * (1.0 / b - b);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;

    t_dxf_arc* record = new t_dxf_arc();
    t_arc& arc = record->arc;
    arc.direction = b < 0.0 ? 1 : 0;
    arc.radius = 0.25 * chord * (1.0 / std::fabs(b) + std::fabs(b));
    arc.centre = t_point(0.5 * from.x + 0.5 * to.x - dy * towards_centre,
                         0.5 * from.y + 0.5 * to.y + dx * towards_centre);
    arc.start = from;
    arc.end = to;
    arc.start_angle = point_direction_deg(from, arc.centre, k_angle_tolerance);
    arc.end_angle = point_direction_deg(to, arc.centre, k_angle_tolerance);
    arc.update_sweep();
    record->layer = text_buffer::new_copy(layer);
    return record;
}

// Lines and arcs of the chain's edges, appended in vertex order. The last
// vertex of an open chain has no edge. An arc out of the range of numbers (a
// chord or a radius past the largest number) is left out, its ends kept in
// left_out_ends; true when one was.
bool explode_chain(const t_dxf_chain& chain, double tolerance, t_list& lines, t_list& arcs,
                   t_dxf_left_out_ends& left_out_ends)
{
    bool left_out = false;
    const int32_t count = chain.vertices.count;
    const bool closed = chain.is_closed();
    const int32_t edges = closed ? count : count - 1;
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < edges && node != nullptr; ++i, node = node->next)
    {
        const t_dxf_vertex& v = vertex_at(node);
        const t_dxf_vertex& w =
            i + 1 < count && node->next != nullptr ? vertex_at(node->next) : vertex_at(chain.vertices.head);
        if (!is_equal(v.bulge, 0.0, tolerance))
        {
            // No arc of that bulge runs from a point back to itself: an edge
            // whose ends coincide draws nothing, bulged or not.
            if (v.x == w.x && v.y == w.y)
                continue;
            t_dxf_arc* arc = bulge_arc(v, w, chain.layer);
            if (dxf_arc_in_range(arc->arc))
                arcs.append(arc);
            else
            {
                left_out = true;
                left_out_ends.add_piece(t_point(v.x, v.y), t_point(w.x, w.y));
                delete arc;
            }
            continue;
        }
        // A straight edge of no length adds nothing.
        if (is_equal(v.x, w.x, tolerance) && is_equal(v.y, w.y, tolerance))
            continue;
        t_dxf_line* line = new t_dxf_line();
        line->x1 = v.x;
        line->y1 = v.y;
        line->x2 = w.x;
        line->y2 = w.y;
        line->layer = text_buffer::new_copy(chain.layer);
        lines.append(line);
    }
    return left_out;
}
} // namespace

void t_dxf_parser::explode_bulges(double tolerance)
{
    t_list_node* previous = nullptr;
    t_list_node* node = chains.head;
    while (node != nullptr)
    {
        t_dxf_chain* chain = static_cast<t_dxf_chain*>(node->item);
        if (!has_bulge(*chain, tolerance))
        {
            previous = node;
            node = node->next;
            continue;
        }
        if (explode_chain(*chain, tolerance, lines, arcs, left_out_ends))
            ++left_out.polylines_out_of_range;
        delete_dxf_chain_with_vertices(chain);
        node = chains.remove_node(node, previous);
    }
}
