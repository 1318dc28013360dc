#ifndef ZARN_GEOMETRY_SHAPE_H
#define ZARN_GEOMETRY_SHAPE_H

#include "geometry/bounding_box.h"
#include "geometry/circle.h"
#include "geometry/point.h"
#include "geometry/polygon.h"

#include <cstdint>
#include <cstdio>

namespace pugi
{
class xml_node;
}

// One closed outline: an owned polygon or an owned circle (normally exactly one;
// the XML reader can leave both, and then the shape counts as a polygon shape),
// plus the outline's box, which only update_bounding_box refreshes. Copies are deep.
struct t_shape
{
    t_polygon* polygon; // owned, null when none
    t_circle* circle;   // owned, null when none
    t_bounding_box box;

    // No outline, empty box.
    t_shape();
    // Takes ownership of the outline; the box stays empty.
    explicit t_shape(t_polygon* outline);
    explicit t_shape(t_circle* outline);
    t_shape(const t_shape& other);
    // Deep copy of the other's polygon, or else of its circle; then its box.
    t_shape& operator=(const t_shape& other);
    ~t_shape();

    // Deletes the outline; the box keeps its value.
    void clear();

    // Refreshes the outline's box and copies it (nothing for an empty shape).
    void update_bounding_box();
    // Polygon: its stored box centre; circle: its centre; empty: (0, 0).
    t_point get_reference_point() const;

    // Transforms of the outline; only translate moves the shape's box as well.
    void translate(double dx, double dy);
    void rotate(const t_point& about, double degrees);
    void mirror_x();
    void mirror_y();

    // Two polygons or two circles equal within tol; any other pairing is false.
    bool equals(const t_shape& other, double tol) const;
    // Circle relations; false (or 1.7e308 for the gap) unless both shapes are circles.
    bool circle_inside(const t_shape& other, double tol) const;
    bool circles_overlap(const t_shape& other, double tol) const;
    double circle_gap(const t_shape& other) const;

    // Cutter offsetting of the outline. Defined with the nesting engine's
    // offsetting (nesting/shape_offset.cpp), so only code linked with the nesting
    // library can call them. Both write a new shape, owned by the caller, to out.
    // The shapes' boxes and a circle's area are left to the caller.
    // make_offset_copy: out holds this outline grown by distance, this shape is
    // unchanged: a polygon through OffsetPolygon (debug polygons into dump_folder,
    // null for none; a distance not above tol gives a plain copy), a circle with
    // its radius grown, never below 0. An empty shape gives an empty copy.
    void make_offset_copy(t_shape*& out, const char* dump_folder, double distance, double tol,
                          double angle_tol) const;
    // offset_in_place: this outline shrinks by distance (a polygon through
    // OffsetPolygonWithoutDumps, a circle's radius, never below 0) and out holds a
    // copy of the shrunk outline.
    void offset_in_place(t_shape*& out, double distance, double tol, double angle_tol);

    // XML element: a child "polygon" and/or "circle" below node. The reader replaces
    // the outline by what it finds, updates the box and returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Debug text: heading, outline and box.
    void dump(FILE* out) const;
    // The outline's text form without heading; nothing when empty.
    void dump_geometry(FILE* out) const;
    // Reads a circle (no polygon held) or a polygon in text form and makes it the
    // outline. On a read failure the old outline stays and the result is 0.
    int32_t read_text(FILE* in);
};

#endif
