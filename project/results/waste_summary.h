#ifndef ZARN_PROJECT_WASTE_SUMMARY_H
#define ZARN_PROJECT_WASTE_SUMMARY_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

// One group of equal waste pieces of one material: their size (for a bar
// waste the leftover's length and the bar's width) and how many there are,
// the quantities of their layouts included. Owns its material text; copies
// are deep (member by member).
struct t_waste_summary
{
    t_measure length;
    t_measure width;
    int32_t count;
    t_string material;

    // Sizes 0, count 0, empty material.
    t_waste_summary();
    t_waste_summary(const t_waste_summary& other) = default;
    t_waste_summary& operator=(const t_waste_summary& other) = default;
    ~t_waste_summary();
};

#endif
