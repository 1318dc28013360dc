/*
 * Measures a chain and turns it into a polygon. Both functions go through for_each_edge, which
 * hands them every vertex with its successor, and arc_edge, which builds the geometry kernel's arc
 * from such a pair. The chain is treated as closed whatever its flags say, because the last vertex
 * is paired with the head.
 */
#include "dxf/records/dxf_chain_geometry.h"

#include "geometry/arc.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_vertex.h"

#include <utility>

namespace
{
const double k_no_extent = 1.7e308;

const t_dxf_vertex& vertex_of(const t_dlist_node* node)
{
    return *static_cast<const t_dxf_vertex*>(node->item);
}

// The arc edge that leaves vertex towards next.
t_arc arc_edge(const t_dxf_vertex& vertex, const t_dxf_vertex& next)
{
    t_arc edge;
    edge.is_arc = 1;
    edge.direction = vertex.direction;
    edge.radius = vertex.radius;
    edge.start_angle = vertex.start_angle;
    edge.end_angle = vertex.end_angle;
    edge.sweep_angle = vertex.sweep;
    edge.centre = t_point(vertex.centre_x, vertex.centre_y);
    // A vertex stores only its own position, so the edge's end has to come from the next one.
    edge.start = t_point(vertex.x, vertex.y);
    edge.end = t_point(next.x, next.y);
    return edge;
}

// Visits each vertex with the one after it (the head after the last), counted
// rather than walked to a null next since the list may be a ring.
template <typename F> void for_each_edge(const t_dxf_chain& chain, F visit)
{
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
    {
        // Three vertices give the pairs 0-1, 1-2 and 2-0; a single vertex is paired with itself.
        const bool last = i + 1 == chain.vertices.count || node->next == nullptr;
        const t_dlist_node* next = last ? chain.vertices.head : node->next;
        visit(i, vertex_of(node), vertex_of(next));
    }
}
} // namespace

void chain_bounding_box(const t_dxf_chain& chain, double& min_x, double& min_y, double& max_x, double& max_y)
{
    min_x = k_no_extent;
    min_y = k_no_extent;
    max_x = -k_no_extent;
    max_y = -k_no_extent;
    for_each_edge(chain,
                  [&](int32_t, const t_dxf_vertex& vertex, const t_dxf_vertex& next)
                  {
                      min_x = min_of(min_x, vertex.x);
                      min_y = min_of(min_y, vertex.y);
                      max_x = max_of(max_x, vertex.x);
                      max_y = max_of(max_y, vertex.y);
                      if (vertex.is_arc == 0)
                          return;
                      const t_arc edge = arc_edge(vertex, next);
                      double arc_min_x = 0.0;
                      double arc_min_y = 0.0;
                      double arc_max_x = 0.0;
                      double arc_max_y = 0.0;
                      // An arc can reach past its end points: a counter-clockwise half circle
                      // about the origin from (1, 0) to (-1, 0) reaches y = 1 although both ends
                      // lie at y = 0.
                      edge.get_bounding_box(edge.start, edge.end, arc_min_x, arc_min_y, arc_max_x, arc_max_y);
                      min_x = min_of(min_x, arc_min_x);
                      min_y = min_of(min_y, arc_min_y);
                      max_x = max_of(max_x, arc_max_x);
                      max_y = max_of(max_y, arc_max_y);
                  });
}

void chain_to_polygon(t_polygon& polygon, const t_dxf_chain& chain)
{
    // Built aside, so polygon keeps its old contour until the new one is complete.
    t_polygon contour(chain.vertices.count);
    for_each_edge(chain,
                  [&](int32_t i, const t_dxf_vertex& vertex, const t_dxf_vertex& next)
                  {
                      contour.vertices[i] = t_vertex(vertex.x, vertex.y, 0);
                      // A straight edge leaves its arc record as the polygon's constructor made
                      // it.
                      if (vertex.is_arc != 0)
                          contour.arcs[i] = arc_edge(vertex, next);
                  });
    // the filled arrays move over; the old ones go with contour
    std::swap(polygon.vertices, contour.vertices);
    std::swap(polygon.arcs, contour.arcs);
    std::swap(polygon.count, contour.count);
    // Taken from the new contour, since the old area, perimeter and box describe the replaced
    // outline.
    polygon.area = contour.area;
    polygon.perimeter = contour.perimeter;
    polygon.box = contour.box;
}
