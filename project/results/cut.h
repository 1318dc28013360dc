#ifndef ZARN_PROJECT_CUT_H
#define ZARN_PROJECT_CUT_H

#include "geometry/measure.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One guillotine cut of a rectangular layout: its start and end corner in
// the sheet's frame, the cutter thickness and its stage (0 for the first).
// A plain value; owns nothing.
struct t_cut
{
    t_measure top_x;
    t_measure top_y;
    t_measure bottom_x;
    t_measure bottom_y;
    t_measure thickness;
    int32_t level;

    // All 0.
    t_cut();

    // Children "top_x", "top_y", "bottom_x", "bottom_y", "thickness",
    // "level"; missing ones read 0. Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
