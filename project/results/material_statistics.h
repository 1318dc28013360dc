#ifndef ZARN_PROJECT_MATERIAL_STATISTICS_H
#define ZARN_PROJECT_MATERIAL_STATISTICS_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

// One material's totals over the results of one mode, every figure summed
// with the results' quantities: areas for sheets (lengths for bars) of the
// pieces placed (used_size), of the reusable and the discarded waste, of the
// sheets used (stock_size), the length of the cuts, the price and the number
// of pieces. Bar entries are kept per material and bar width. Owns its
// material text; copies are deep (member by member).
struct t_material_statistics
{
    t_string material;
    t_measure used_size;
    t_measure reused_waste;
    t_measure garbage_waste;
    t_measure stock_size;
    t_measure cut_length;
    t_measure bar_width;
    double price;
    int32_t part_count;

    // Empty material, everything 0.
    t_material_statistics();
    t_material_statistics(const t_material_statistics& other) = default;
    t_material_statistics& operator=(const t_material_statistics& other) = default;
    ~t_material_statistics();

    // The material names equal without regard to case.
    bool same_material(const t_material_statistics& other) const;
};

#endif
