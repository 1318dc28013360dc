#ifndef ZARN_PROJECT_PARAMETERS_1D_H
#define ZARN_PROJECT_PARAMETERS_1D_H

#include "geometry/measure.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The bar engine's settings (element "linear"). Lengths are measures in the
// user's units. A plain value: owns nothing.
struct t_parameters_1d
{
    int32_t optimization_level;
    t_measure cutter_thickness;
    uint8_t use_the_same_cutter_thickness_for_all_materials;
    int32_t max_pieces_per_bar;
    t_measure minimal_useful_size;
    t_measure waste_less_equal_to;
    t_measure waste_greater_equal_to;
    double precision;
    uint8_t subtract_band_thickness_from_part_size;
    uint8_t add_grinding_thickness_to_part_size;
    uint8_t reserved_flag; // 0; neither stored nor read
    uint8_t force_waste_to_fractional;
    int32_t optimization_type;
    int32_t random_seed;
    uint8_t ox_rotation_allowed;
    uint8_t oy_rotation_allowed;
    uint8_t oz_rotation_allowed;
    uint8_t use_global_rotation_for_all_materials;
    int32_t num_threads;

    t_parameters_1d();
    // Every field to its default.
    void reset();

    // One child per stored field. The reader sets every stored field: from
    // its element when present (older "*_1d" names are accepted for the four
    // measures), else to its if-missing value, which for optimization_level
    // is 1 rather than the default 100.
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

#endif
