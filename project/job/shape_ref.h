#ifndef ZARN_PROJECT_SHAPE_REF_H
#define ZARN_PROJECT_SHAPE_REF_H

#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_shape_with_holes;

// The true shape a part or stock item holds: an owned t_shape_with_holes, null
// for rectangles and bars, and the name of the file it came from (kept and
// written, never interpreted). A shape held here always has a main outline.
// Copies are deep.
struct t_shape_ref
{
    t_shape_with_holes* shape;
    t_string filename;

    // No shape, empty file name.
    t_shape_ref();
    t_shape_ref(const t_shape_ref& other);
    t_shape_ref& operator=(const t_shape_ref& other);
    ~t_shape_ref();

    // Deletes the shape; it becomes null.
    void release_shape();
    void swap(t_shape_ref& other);

    // Both without shape, or both shapes equal (t_shape_with_holes::equals);
    // file names are not compared. differs is its negation.
    bool equals(const t_shape_ref& other) const;
    bool differs(const t_shape_ref& other) const;

    // "filename" and "shape" below node; nothing without a shape. Returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    // Takes "filename" (empty when missing) and reads "shape". False, and no
    // shape, without "shape", when an outline read failed or when "shape"
    // holds no main outline: such a row reads as one without shape.
    bool read_xml(pugi::xml_node node);
};

#endif
