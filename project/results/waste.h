#ifndef ZARN_PROJECT_WASTE_H
#define ZARN_PROJECT_WASTE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/results/measure_point.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One waste rectangle of a rectangular layout, in the sheet's frame. As for
// a piece, length is the extent along x (bottom.x - top.x) and width the
// extent along y. Owns its label; copies are deep (member by member).
struct t_waste
{
    t_measure width;  // along y
    t_measure length; // along x
    t_measure_point top;
    t_measure_point bottom;
    t_string label;

    // All 0, empty label.
    t_waste();
    t_waste(const t_waste& other) = default;
    t_waste& operator=(const t_waste& other) = default;
    ~t_waste();

    // The one axis rule of every writer of wastes: length takes the extent
    // along x, width the extent along y. Each writer measures the extents
    // its own way (rounded to a run's digits, turned into fractions).
    void set_extents(const t_measure& along_x, const t_measure& along_y);

    // A different rectangle: sizes or corners apart (beyond 1e-6), or a
    // label that differs without regard to case. == is its negation.
    bool operator!=(const t_waste& other) const;
    bool operator==(const t_waste& other) const;

    // Children "length", "width", "top_x", "top_y", "bottom_x", "bottom_y",
    // "label". Missing measures read 0, a missing label keeps the label.
    // Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
