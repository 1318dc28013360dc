/*
 * Carries the settings of a rectangular run to XML children of one element and back, one named
 * child per setting. Writer and reader each spell out the names, so a setting added or renamed has
 * to change in both, and a new one needs a starting value in the constructor too. Reading assigns
 * each field that writing emits, so none of those keeps its earlier value. The flags and the stage
 * count are brought into range on reading only; writing puts the fields out as they stand.
 */
#include "rectangular/rectangular_parameters.h"

#include "rectangular/rect_xml.h"

// The starting values differ in places from the fallbacks handed over in ReadXml:
// optimization_level is 100 here and 1 there, number_of_stages 0 here and 3 there.
TRectangularParameters::TRectangularParameters()
    : cutter_thickness(0), minimal_break_width(0), minimal_break_length_2d(0), optimization_level(100),
      cut_all_strips_first(0), first_direction_multi_stages(0), size_tolerance(0), maximal_cut_length(7000),
      minimal_useful_size(0), number_of_stages(0), only_pieces_of_the_same_size_in_a_strip(0),
      single_piece_strips(0), waste_type(0), which_optimization_engine(0), random_seed(0)
{
}

bool TRectangularParameters::WriteXml(pugi::xml_node element) const
{
    AppendIntChild(element, "random_seed", random_seed);
    AppendIntChild(element, "cutter_thickness", cutter_thickness);
    AppendIntChild(element, "minimal_break_width", minimal_break_width);
    AppendIntChild(element, "minimal_break_length_2d", minimal_break_length_2d);
    AppendIntChild(element, "size_tolerance", size_tolerance);
    AppendIntChild(element, "maximal_cut_length", maximal_cut_length);
    AppendIntChild(element, "minimal_useful_size", minimal_useful_size);
    AppendIntChild(element, "optimization_level", optimization_level);
    AppendIntChild(element, "cut_all_strips_first", cut_all_strips_first);
    AppendIntChild(element, "first_direction_multi_stages", first_direction_multi_stages);
    AppendIntChild(element, "number_of_stages", number_of_stages);
    AppendIntChild(element, "only_pieces_of_the_same_size_in_a_strip",
                   only_pieces_of_the_same_size_in_a_strip);
    // The cast makes the byte signed before it becomes a number, so a stored 255 is written as -1.
    AppendIntChild(element, "single_piece_strips", static_cast<int8_t>(single_piece_strips));
    AppendIntChild(element, "waste_type", static_cast<int8_t>(waste_type));
    AppendIntChild(element, "which_optimization_engine", static_cast<int8_t>(which_optimization_engine));
    return true;
}

static uint8_t ReadFlagChild(pugi::xml_node element, const char* name)
{
    // Folds the number to 0 or 1: 5 gives 1, while 0 and -1 both give 0.
    return ReadIntChild(element, name, 0) > 0 ? 1 : 0;
}

bool TRectangularParameters::ReadXml(pugi::xml_node element)
{
    random_seed = ReadIntChild(element, "random_seed", 0);
    cutter_thickness = ReadIntChild(element, "cutter_thickness", 0);
    minimal_break_width = ReadIntChild(element, "minimal_break_width", 0);
    minimal_break_length_2d = ReadIntChild(element, "minimal_break_length_2d", 0);
    size_tolerance = ReadIntChild(element, "size_tolerance", 0);
    minimal_useful_size = ReadIntChild(element, "minimal_useful_size", 0);
    optimization_level = ReadIntChild(element, "optimization_level", 1);
    maximal_cut_length = ReadIntChild(element, "maximal_cut_length", 7000);
    number_of_stages = ReadIntChild(element, "number_of_stages", 3);
    // The 0 stages of a freshly constructed object, written and read back, become 1 here.
    if (number_of_stages < 1)
        number_of_stages = 1;
    cut_all_strips_first = ReadFlagChild(element, "cut_all_strips_first");
    only_pieces_of_the_same_size_in_a_strip =
        ReadFlagChild(element, "only_pieces_of_the_same_size_in_a_strip");
    single_piece_strips = ReadFlagChild(element, "single_piece_strips");
    first_direction_multi_stages = ReadDigitChild(element, "first_direction_multi_stages");
    waste_type = ReadDigitChild(element, "waste_type");
    which_optimization_engine = ReadDigitChild(element, "which_optimization_engine");
    return true;
}
