#ifndef ZARN_GEOMETRY_CIRCLE_H
#define ZARN_GEOMETRY_CIRCLE_H

#include "geometry/arc.h"
#include "geometry/bounding_box.h"
#include "geometry/point.h"

#include <cstdint>
#include <cstdio>

namespace pugi
{
class xml_node;
}

// A circular outline in drawing units. area and box are derived values that only
// update_area and update_bounding_box recompute.
struct t_circle
{
    double radius;
    double area;
    t_point centre;
    t_bounding_box box;

    // Everything 0, the box too (not the empty box).
    t_circle();
    // area = r * pi * r; box empty.
    t_circle(double cx, double cy, double r);
    t_circle(const t_circle& other) = default;
    t_circle& operator=(const t_circle& other) = default;
    // Zeroes radius, area, centre and the box corners.
    ~t_circle();

    void update_bounding_box();
    void update_area();

    // Radius and centre each within tol; box and area not compared.
    bool equals(const t_circle& other, double tol) const;

    // Transforms of the centre; the box is not updated except by translate.
    void rotate(const t_point& about, double degrees);
    void translate(double dx, double dy);
    void mirror_x();
    void mirror_y();

    // Mode 0: the given point; otherwise the midpoint of the stored box corners.
    t_point get_reference_point(int32_t mode, const t_point& given) const;

    // | |p - centre| - r |.
    double distance_to_boundary(const t_point& p) const;
    // This circle lies within other (touching inside counts, widened by tol).
    bool is_inside_circle(const t_circle& other, double tol) const;
    // Free distance between the circles, negative when they overlap.
    double gap_to(const t_circle& other) const;
    // |c1 - c2| <= r1 + r2 - tol.
    bool overlaps(const t_circle& other, double tol) const;

    // Four counter-clockwise quarter arcs, each monotone in x and y: points bottom,
    // right, top, left. Only is_arc, direction, centre, radius, start and end of the
    // records are written; count becomes 4.
    void to_arc_edges(t_point points[4], t_arc arcs[4], int32_t& count) const;

    // Centre (r, r), box (0, 0) to (2r, 2r).
    void move_box_to_origin();

    // XML element: "center_x", "center_y", "radius" below node. The reader returns 0
    // at the first missing element, keeping the fields read so far; it sets
    // neither the area nor the box.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Text forms: "%lf %lf %lf\n" (centre x, centre y, radius). read_text returns 1
    // when all three numbers were read, else 0.
    void write_text(FILE* out) const;
    int32_t read_text(FILE* in);
    void dump(FILE* out) const;
};

#endif
