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
    // The area update_area stores, without storing it: the vertex polygon's
    // shoelace area plus each arc's segment, from the stored radii and sweeps.
    double signed_area() const;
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

    // Transforms. None of them updates area, perimeter or box unless stated.
    // Counter-clockwise about centre; arc angles wrapped once, arc points taken from the vertices.
    void rotate(const t_point& centre, double degrees);
    // Moves vertices, arc centres and points, and the box corners.
    void translate(double dx, double dy);
    // x to -x (y to -y): the orientation reverses, arc directions flip, the sweep stays.
    void mirror_x();
    void mirror_y();
    // Vertices, arc centres, points and radii times factor.
    void scale(double factor);
    // Translates by minus the stored box minimum.
    void move_box_to_origin();
    // Reverses a clockwise contour (see is_clockwise); edge user values stay with their vertices.
    void make_counter_clockwise(double tol);
    // Reverses the contour whatever its orientation, as make_counter_clockwise does.
    void reverse();
    // Turns degenerate arcs straight, drops zero-radius arcs, zero-length straight
    // edges and the middle vertex of collinear straight runs. tol is a length,
    // angle_tol applies to sweeps.
    void remove_degenerate_edges(double tol, double angle_tol);

    // Makers: new arrays with straight edges and user values 0; area, perimeter and box keep their values.
    void set_rectangle_from_box(const t_bounding_box& from);
    // An L of overall size L x W with the notch l x w cut from the top right corner, counter-clockwise.
    void set_l_shape(double L, double W, double l, double w);
    // The same with every x negated (runs clockwise).
    void set_mirrored_l_shape(double L, double W, double l, double w);

    // Same count, stored areas within tol, and the same vertices (from any start
    // vertex, same order), arc flags and arc centres within tol. Empty polygons are never equal.
    bool equals(const t_polygon& other, double tol) const;
    // Doubled shoelace sum of the vertices at most 0 within tol (collinear and empty count as clockwise).
    bool is_clockwise(double tol) const;
    bool is_axis_aligned_rectangle(double tol) const;
    bool is_axis_aligned_square(double tol) const;
    bool is_triangle() const;
    // Even-odd test against the vertex polygon, arcs ignored, no tolerance.
    bool contains_point(const t_point& p) const;
    // Every vertex inside other (true when empty).
    bool all_vertices_inside(const t_polygon& other) const;
    // Some vertices inside other and some outside.
    bool vertices_straddle(const t_polygon& other) const;
    // Smallest distance from p to the edges taken as chords; 1.7e308 when empty.
    double distance_to_point(const t_point& p) const;
    // Smallest other.distance_to_point over this polygon's vertices; 1.7e308 when empty.
    double distance_to_polygon(const t_polygon& other) const;
    // Vertices both beyond r + tol and within r - tol of the circle's centre.
    bool straddles_circle(const t_circle& circle, double tol) const;
    // Smallest (distance to the centre - r) over the vertices; 1.7e308 when empty.
    double min_gap_to_circle(const t_circle& circle) const;
    // No vertex at r + tol or beyond.
    bool is_inside_circle(const t_circle& circle, double tol) const;
    // No vertex at r - tol or nearer.
    bool is_outside_circle(const t_circle& circle, double tol) const;

    // XML element below node: "num_vertices", then one "vertex" per vertex with "x",
    // "y" and, for an arc edge, "is_arc" and "arc". The reader reads the first
    // "num_vertices" vertices; a missing, zero or negative count gives an empty
    // polygon and 1. It returns 0 on a missing element (keeping what it read,
    // the count and zeros after it) and on a count beyond the "vertex" elements
    // present (leaving the polygon empty). It sets neither arc points nor area,
    // perimeter or box: see update_arcs_from_vertices.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // The polygon file: root "data" holding one "polygon" element, tab indented,
    // numbers with a decimal point whatever the user's locale. load_xml_file returns
    // 0, leaving the polygon unchanged, when the file cannot be read or lacks "data"
    // or "polygon"; otherwise 1.
    bool save_xml_file(const char* path) const;
    int32_t load_xml_file(const char* path);

    // Text forms and debug dumps (C streams, current locale).
    void dump(FILE* out) const;
    // As dump, starting at vertex start and numbering from 0.
    void dump_from(FILE* out, int32_t start) const;
    void write_text(FILE* out) const;
    // Count, then per vertex x, y, arc flag and for an arc direction, centre and
    // radius. Returns 0, leaving the polygon unchanged, on a negative count or
    // missing numbers; arc points are set from the vertices.
    int32_t read_text(FILE* in);
    // To standard output.
    void print() const;

    // Upper bound of the vertex count after split_arcs_at_top_bottom (it may exceed
    // the real count by 2 for an arc whose ends lie at equal heights).
    void count_top_bottom_split(int32_t& out_count, double tol) const;
    // Writes the contour with every arc cut at the top and bottom of its circle so
    // that each piece is monotone in y: points[k] starts edge record out_arcs[k].
    // The arrays must hold count_top_bottom_split entries, records zeroed; of an
    // arc piece only is_arc, direction, centre, radius, start and end are written.
    void split_arcs_at_top_bottom(t_point* points, t_arc* out_arcs, int32_t& out_count, double tol) const;

  private:
    // Drops vertex and edge record j; later entries move down.
    void remove_entry(int32_t j);
    // New arrays holding a straight contour of n points.
    void set_straight_contour(const t_point* points, int32_t n);

    // Fresh arrays of n zeroed entries (none for n < 1); the old ones must be freed.
    void allocate(int32_t n);
    // Frees the arrays (area, perimeter and box untouched), then allocate(n).
    void reallocate(int32_t n);
    // Negates one axis of every vertex and arc point and flips the arcs.
    void mirror(double t_vertex::*vertex_axis, double t_point::*point_axis, double (*mirror_angle)(double));
};

#endif
