#ifndef ZARN_PROJECT_PARAMETERS_2D_H
#define ZARN_PROJECT_PARAMETERS_2D_H

#include "geometry/measure.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Codes of first_direction_multi_stages and waste_type, the indices of the
// settings dialog's choices; the rectangular engine clamps what it receives.
constexpr int8_t k_first_direction_horizontal = 0;
constexpr int8_t k_first_direction_vertical = 1;
constexpr int8_t k_waste_maximal_area = 0;
constexpr int8_t k_waste_at_the_end_of_the_sheet = 1;

// The rectangular engine's settings (element "rectangular"). Lengths are
// measures in the user's units. A plain value: owns nothing.
struct t_parameters_2d
{
    t_measure cutter_thickness;
    uint8_t use_the_same_cutter_thickness_for_all_materials;
    t_measure minimal_break_width;
    t_measure minimal_break_length_2d;
    int32_t optimization_level;
    uint8_t cut_all_strips_first;
    int8_t first_direction_multi_stages;
    t_measure size_tolerance;
    t_measure maximal_cut_length;
    t_measure minimal_useful_size;
    int32_t number_of_stages;
    uint8_t only_pieces_of_the_same_size_in_a_strip;
    uint8_t single_piece_strips;
    int8_t waste_type;
    double precision;
    int32_t num_threads;
    int32_t which_optimization_engine;
    int32_t max_digits_after_comma;
    uint8_t force_waste_to_fractional;
    uint8_t subtract_band_thickness_from_part_size;
    uint8_t add_grinding_thickness_to_part_size;
    t_measure edge_band_tollerance;
    uint8_t trim_everything_from_beginning;
    int32_t random_seed;

    t_parameters_2d();
    // Every field to its default.
    void reset();

    // One child per field. The reader sets every field: from its element when
    // present (older "*_2d" names are accepted for cutter_thickness and
    // minimal_useful_size), else to its if-missing value, which differs from
    // the default for optimization_level (1), number_of_stages (3) and
    // max_digits_after_comma (1). A stored number_of_stages below 2 reads 1.
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

#endif
