#ifndef ZARN_GEOMETRY_ITEM_SHAPE_H
#define ZARN_GEOMETRY_ITEM_SHAPE_H

#include "geometry/shape.h"

#include <cstdint>
#include <cstdio>

// The outline of a hole of a nesting part or stock sheet with the values the
// nesting engine attaches to it. Copies are deep.
struct t_item_shape
{
    uint8_t AllowFillHole;   // the caller's request: parts may be nested inside (0 or 1)
    uint8_t _AllowFillHole;  // the engine's verdict whether the hole can take parts
    int64_t UserDefinedData; // the caller's value; -1 when unset
    double trim;             // margin of a stock hole, 0 otherwise
    t_shape shape;

    t_item_shape();
    t_item_shape(const t_item_shape& other);
    t_item_shape& operator=(const t_item_shape& other);
    // Resets the values and deletes the outline.
    ~t_item_shape();

    // Same AllowFillHole and equal outlines within tol; _AllowFillHole,
    // UserDefinedData, trim and the boxes are not compared.
    bool equals(const t_item_shape& other, double tol) const;

    // Transforms of the outline; the box is not updated.
    void rotate(const t_point& about, double degrees);
    void mirror_x();
    void mirror_y();

    // Debug text: the values, then the shape.
    void dump(FILE* out) const;
};

// An owned array of items (new[], count elements, null when empty). Not copyable.
struct t_item_shape_array
{
    t_item_shape* items;
    int32_t count;

    t_item_shape_array() : items(nullptr), count(0) {}
    t_item_shape_array(const t_item_shape_array&) = delete;
    t_item_shape_array& operator=(const t_item_shape_array&) = delete;
    // Destroys the items from the last to the first and frees the array.
    ~t_item_shape_array();

    // Debug text: the count, then every item with its number.
    void dump(FILE* out) const;
};

#endif
