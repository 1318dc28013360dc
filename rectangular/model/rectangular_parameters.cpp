/*
 * Holds the settings of a rectangular optimisation and carries them to and from XML, one child
 * element per field. WriteXml and ReadXml are tied together only by the element names, so a name
 * changed in one must change in the other. ReadXml replaces every field, whatever the record held
 * before, and puts some values into range on the way.
 */
#include "rectangular/model/rectangular_parameters.h"

#include "geometry/optimization_level.h"
#include "geometry/xml_text.h"

// The initialisers follow the order of declaration in the struct, which is the order in which C++
// initialises members whatever is written here.
TRectangularParameters::TRectangularParameters()
    : cutter_thickness(0), minimal_break_width(0), minimal_break_length_2d(0), optimization_level(100),
      cut_all_strips_first(0), first_direction_multi_stages(0), size_tolerance(0), maximal_cut_length(7000),
      minimal_useful_size(0), number_of_stages(0), only_pieces_of_the_same_size_in_a_strip(0),
      single_piece_strips(0), waste_type(0), which_optimization_engine(0), random_seed(0)
{
}

bool TRectangularParameters::WriteXml(pugi::xml_node element) const
{
    append_int_child(element, "random_seed", random_seed);
    append_int_child(element, "cutter_thickness", cutter_thickness);
    append_int_child(element, "minimal_break_width", minimal_break_width);
    append_int_child(element, "minimal_break_length_2d", minimal_break_length_2d);
    append_int_child(element, "size_tolerance", size_tolerance);
    append_int_child(element, "maximal_cut_length", maximal_cut_length);
    append_int_child(element, "minimal_useful_size", minimal_useful_size);
    append_int_child(element, "optimization_level", optimization_level);
    append_int_child(element, "cut_all_strips_first", cut_all_strips_first);
    append_int_child(element, "first_direction_multi_stages", first_direction_multi_stages);
    append_int_child(element, "number_of_stages", number_of_stages);
    append_int_child(element, "only_pieces_of_the_same_size_in_a_strip",
                     only_pieces_of_the_same_size_in_a_strip);
    // The cast to a signed byte leaves 0 to 127 unchanged, which covers the codes 0, 1 and 2 used
    // for these fields.
    append_int_child(element, "single_piece_strips", static_cast<int8_t>(single_piece_strips));
    append_int_child(element, "waste_type", static_cast<int8_t>(waste_type));
    append_int_child(element, "which_optimization_engine", static_cast<int8_t>(which_optimization_engine));
    return true;
}

bool TRectangularParameters::ReadXml(pugi::xml_node element)
{
    random_seed = read_int_or(element, "random_seed", 0);
    cutter_thickness = read_int_or(element, "cutter_thickness", 0);
    minimal_break_width = read_int_or(element, "minimal_break_width", 0);
    minimal_break_length_2d = read_int_or(element, "minimal_break_length_2d", 0);
    size_tolerance = read_int_or(element, "size_tolerance", 0);
    minimal_useful_size = read_int_or(element, "minimal_useful_size", 0);
    // The level is clamped after the default is applied, so a missing element and a written value
    // take the same path.
    optimization_level = clamp_optimization_level(read_int_or(element, "optimization_level", 1));
    maximal_cut_length = read_int_or(element, "maximal_cut_length", 7000);
    number_of_stages = read_int_or(element, "number_of_stages", 3);
    // At least one stage is kept after reading. A record still holding the constructor's 0 is
    // written as 0 and comes back as 1, while a missing element gives 3.
    if (number_of_stages < 1)
        number_of_stages = 1;
    cut_all_strips_first = read_flag_or(element, "cut_all_strips_first", 0);
    only_pieces_of_the_same_size_in_a_strip =
        read_flag_or(element, "only_pieces_of_the_same_size_in_a_strip", 0);
    single_piece_strips = read_flag_or(element, "single_piece_strips", 0);
    first_direction_multi_stages = read_digit_or_zero(element, "first_direction_multi_stages");
    waste_type = read_digit_or_zero(element, "waste_type");
    which_optimization_engine = read_digit_or_zero(element, "which_optimization_engine");
    return true;
}
