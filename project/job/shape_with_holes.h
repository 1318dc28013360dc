#ifndef ZARN_PROJECT_SHAPE_WITH_HOLES_H
#define ZARN_PROJECT_SHAPE_WITH_HOLES_H

#include "geometry/list.h"

#include <cstdint>
#include <cstdio>

namespace pugi
{
class xml_node;
}

struct t_shape;

// The true shape of a part or stock item: one main outline and its holes, in
// drawing units. Owns main_shape (null when absent) and the hole list with
// every t_shape in it (null when absent). An absent and an empty hole list mean
// the same to every operation. Every shape the program builds has a main
// outline; only read_xml can leave it absent, and t_shape_ref then drops the
// whole shape. Copies are deep.
struct t_shape_with_holes
{
    t_shape* main_shape;
    t_list* holes;

    // An empty main outline and an empty hole list.
    t_shape_with_holes();
    // No hole list when other has none, else copies of its holes in order.
    t_shape_with_holes(const t_shape_with_holes& other);
    // Releases everything, then copies; the hole list is always made.
    t_shape_with_holes& operator=(const t_shape_with_holes& other);
    ~t_shape_with_holes();

    // Deletes the main outline, every hole and the hole list; all become absent.
    void clear();

    int32_t hole_count() const;
    // A hole list exists and holds at least one hole.
    bool has_holes() const;
    // Both main outlines absent; or the main outlines equal within 1e-6 and
    // the holes equal one by one in order (no holes on both sides counts).
    bool equals(const t_shape_with_holes& other) const;
    // The main outline is a polygon of four straight edges forming an
    // axis-parallel rectangle within tolerance, and there are no holes.
    bool is_plain_rectangle(double tolerance) const;

    // t_shape::update_bounding_box on the main outline and every hole.
    void update_bounding_boxes();
    // t_polygon::update_arcs_from_vertices on every polygon outline.
    void update_arcs(double tolerance);

    // "main_shape" when the main outline is present, then "holes" with one
    // "hole" per hole only when there is at least one. Returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    // Clears, then reads "main_shape" and "holes" (no "holes": no hole list).
    // False when an outline read failed; holes read so far stay.
    bool read_xml(pugi::xml_node node);

    // Text form: the main outline's geometry, a line with the hole count, then
    // each hole's geometry. The reader appends the holes to the current list
    // and stops at the first outline that does not read; false then.
    void write_text(FILE* out) const;
    bool read_text(FILE* in);
};

#endif
