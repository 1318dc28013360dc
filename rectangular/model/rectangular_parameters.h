#ifndef ZARN_RECTANGULAR_RECTANGULAR_PARAMETERS_H
#define ZARN_RECTANGULAR_RECTANGULAR_PARAMETERS_H

#include <cstdint>

#include <pugixml.hpp>

// Technical settings of one rectangular (guillotine) optimisation. Lengths are
// integers in the engine's units. The constructor gives the record defaults;
// each owner (engine, manual editor) overwrites them with its own at once.
struct TRectangularParameters
{
    int32_t cutter_thickness;
    int32_t minimal_break_width;     // -1: not given (engine default)
    int32_t minimal_break_length_2d; // -1: not given (engine default)
    int32_t optimization_level;
    uint8_t cut_all_strips_first;
    uint8_t first_direction_multi_stages; // 0, 1 or 2
    int32_t size_tolerance;
    int32_t maximal_cut_length;
    int32_t minimal_useful_size;
    int32_t number_of_stages;
    uint8_t only_pieces_of_the_same_size_in_a_strip;
    uint8_t single_piece_strips;
    uint8_t waste_type;                // 0 maximal area, 1 at the end of the sheet
    uint8_t which_optimization_engine; // 0 edge to edge, 1 follow the contour, 2 multiple stages
    int32_t random_seed;

    // optimization_level 100, maximal_cut_length 7000, every other field 0.
    TRectangularParameters();

    // Appends one child per field to element (the caller's "rectangular"); true.
    bool WriteXml(pugi::xml_node element) const;
    // Sets every field from the children of element, with the reading defaults
    // for missing ones (level 1, maximal cut 7000, stages 3, else 0); true.
    bool ReadXml(pugi::xml_node element);
};

#endif
