#ifndef ZARN_GEOMETRY_POLYGON_H
#define ZARN_GEOMETRY_POLYGON_H

#include "geometry/arc.h"
#include "geometry/bounding_box.h"
#include "geometry/point.h"
#include "geometry/vertex.h"

#include <cstdint>
#include <cstdio>

namespace pugi
{
class xml_node;
}

struct t_circle;

// A closed contour of straight and arc edges. Edge i (arcs[i]) runs from vertex i
// to vertex i + 1, the last one closing back to vertex 0. The polygon owns both
// arrays (new[], count elements each, null when empty). area (signed, positive
// counter-clockwise), perimeter and box are derived values that only the update
// operations recompute; transforms, makers and readers leave them alone.
struct t_polygon
{
    t_vertex* vertices;
    t_arc* arcs;
    int32_t count;
    double area;
    double perimeter;
    t_bounding_box box;

    // Empty: no arrays, count 0, empty box.
    t_polygon();
    // n zeroed vertices and n straight edges.
    explicit t_polygon(int32_t n);
    // Regular polygon about the origin: vertex k at angle 360 / n * k + start_angle
    // degrees and distance radius; straight edges; nothing derived computed.
    t_polygon(int32_t n, double radius, double start_angle);
    // Triangle or quadrilateral with straight edges; box updated, area and perimeter 0.
    t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c);
    t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d);
    t_polygon(const t_polygon& other);
    // Deep assignment; the arrays are reused when the counts are equal.
    t_polygon& operator=(const t_polygon& other);
    ~t_polygon();

    // Frees both arrays; count, box L and box W become 0. Area, perimeter and the
    // box corners keep their values.
    void clear();

    // Derived values.
    void update_bounding_box();
    void update_area();
    void update_perimeter();
    // Area centroid of the vertex polygon divided by the full area with arcs (also
    // refreshes area). A polygon of zero area gives the mean of its vertices
    // ((0, 0) when empty).
    t_point get_centroid();
    t_point get_box_centre() const;
    // Mode 1: box centre; mode 0: the given point; any other mode: the centroid.
    t_point get_reference_point(int32_t mode, const t_point& given);
    // For every arc edge: radius = |centre - vertex i|, then update_angles.
    void update_arc_radii(double tol);
    // For every arc edge: start and end from vertices i and i + 1, then update_angles.
    void update_arcs_from_vertices(double tol);

  private:
    // Fresh arrays of n zeroed entries (none for n < 1); the old ones must be freed.
    void allocate(int32_t n);
};

#endif
