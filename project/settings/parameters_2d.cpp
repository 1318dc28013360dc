/*
 * Holds the rectangular engine's settings at their defaults and carries them to and from the
 * children of an XML node. Construction goes through reset, so a record starts out fully set. The
 * writer and the reader meet only in the element names, which must be spelled alike in both, since
 * a name that differs makes the reader take its fallback without any error. The fallbacks are a
 * second set of values beside the defaults, and for a few fields the two differ on purpose.
 */
#include "project/settings/parameters_2d.h"

#include "geometry/optimization_level.h"
#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
// The names ending in _if_missing serve the reader alone. Where a field has no such twin, as the
// cut length, the precision and the thread count, reset and read_xml share one constant, so
// changing it also changes what a file without that element loads as.
constexpr int32_t k_optimization_level = 100;
constexpr int32_t k_optimization_level_if_missing = 1;
constexpr double k_maximal_cut_length = 7000.0;
constexpr int32_t k_number_of_stages_if_missing = 3;
constexpr double k_precision = 1e-6;
constexpr int32_t k_num_threads = 2;
constexpr int32_t k_max_digits_after_comma = 3;
constexpr int32_t k_max_digits_after_comma_if_missing = 1;
} // namespace

// The integer, flag and double members have no initialisers in the struct, so without this call
// they would start out indeterminate.
t_parameters_2d::t_parameters_2d()
{
    reset();
}

// Assigns field by field, so a member added to the struct needs a line here, one in write_xml and
// one in read_xml.
void t_parameters_2d::reset()
{
    cutter_thickness = 0.0;
    use_the_same_cutter_thickness_for_all_materials = 1;
    minimal_break_width = 0.0;
    minimal_break_length_2d = 0.0;
    optimization_level = k_optimization_level;
    cut_all_strips_first = 0;
    first_direction_multi_stages = k_first_direction_horizontal;
    size_tolerance = 0.0;
    maximal_cut_length = k_maximal_cut_length;
    minimal_useful_size = 0.0;
    // Zero exists only until the record has passed through XML: it is written as 0, and read_xml
    // turns anything below 2 into 1.
    number_of_stages = 0;
    only_pieces_of_the_same_size_in_a_strip = 0;
    single_piece_strips = 0;
    waste_type = k_waste_maximal_area;
    precision = k_precision;
    num_threads = k_num_threads;
    which_optimization_engine = 0;
    max_digits_after_comma = k_max_digits_after_comma;
    force_waste_to_fractional = 1;
    subtract_band_thickness_from_part_size = 0;
    add_grinding_thickness_to_part_size = 0;
    edge_band_tollerance = 0.0;
    trim_everything_from_beginning = 0;
    random_seed = 0;
}

// Writes the fields as they are held, with no range check; limits are applied on reading. Only the
// current element names are written, so a record loaded from the older "_2d" names is saved under
// the new ones.
void t_parameters_2d::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "random_seed", random_seed);
    append_real_child(node, "precision", precision);
    append_measure_child(node, "cutter_thickness", cutter_thickness);
    append_int_child(node, "use_the_same_cutter_thickness_for_all_materials",
                     use_the_same_cutter_thickness_for_all_materials);
    append_measure_child(node, "minimal_break_width", minimal_break_width);
    append_measure_child(node, "minimal_break_length_2d", minimal_break_length_2d);
    append_measure_child(node, "size_tolerance", size_tolerance);
    append_measure_child(node, "maximal_cut_length", maximal_cut_length);
    append_measure_child(node, "minimal_useful_size", minimal_useful_size);
    append_int_child(node, "optimization_level", optimization_level);
    append_int_child(node, "cut_all_strips_first", cut_all_strips_first);
    append_int_child(node, "first_direction_multi_stages", first_direction_multi_stages);
    append_int_child(node, "number_of_stages", number_of_stages);
    append_int_child(node, "only_pieces_of_the_same_size_in_a_strip",
                     only_pieces_of_the_same_size_in_a_strip);
    append_int_child(node, "single_piece_strips", single_piece_strips);
    append_int_child(node, "waste_type", waste_type);
    append_int_child(node, "which_optimization_engine", which_optimization_engine);
    append_int_child(node, "subtract_band_thickness_from_part_size", subtract_band_thickness_from_part_size);
    append_int_child(node, "add_grinding_thickness_to_part_size", add_grinding_thickness_to_part_size);
    append_measure_child(node, "edge_band_tollerance", edge_band_tollerance);
    append_int_child(node, "trim_everything_from_beginning", trim_everything_from_beginning);
    append_int_child(node, "max_digits_after_comma", max_digits_after_comma);
    append_int_child(node, "force_waste_to_fractional", force_waste_to_fractional);
    append_int_child(node, "num_threads", num_threads);
}

// The node is the element "rectangular" or, for the older flat layout, the whole section. Absent
// names are therefore ordinary input, and each one has a fallback. No reset is needed beforehand,
// because nothing the record held earlier survives.
void t_parameters_2d::read_xml(pugi::xml_node node)
{
    const t_measure zero;
    // The measure readers take their fallback as a t_measure, so the plain 7000.0 is first
    // assigned to one.
    t_measure cut_length_if_missing;
    cut_length_if_missing = k_maximal_cut_length;
    random_seed = read_int_or(node, "random_seed", 0);
    precision = read_real_or(node, "precision", k_precision);
    // Two names are passed, the current one and the older one, so files written under either still
    // load; zero applies when both are absent.
    read_measure_or_older(node, "cutter_thickness", "cutter_thickness_2d", cutter_thickness, zero);
    use_the_same_cutter_thickness_for_all_materials =
        read_flag_or(node, "use_the_same_cutter_thickness_for_all_materials", 1);
    read_measure_or(node, "minimal_break_width", minimal_break_width, zero);
    read_measure_or(node, "minimal_break_length_2d", minimal_break_length_2d, zero);
    read_measure_or(node, "size_tolerance", size_tolerance, zero);
    read_measure_or(node, "maximal_cut_length", maximal_cut_length, cut_length_if_missing);
    read_measure_or_older(node, "minimal_useful_size", "minimal_useful_size_2d", minimal_useful_size, zero);
    // kept: a section without the level runs the engine at level 1.
    optimization_level =
        clamp_optimization_level(read_int_or(node, "optimization_level", k_optimization_level_if_missing));
    cut_all_strips_first = read_flag_or(node, "cut_all_strips_first", 0);
    // The code is not checked against the two known directions here, because the engine clamps
    // what it receives. The fallback 0 is k_first_direction_horizontal, the same as the default.
    first_direction_multi_stages = read_first_digit_or(node, "first_direction_multi_stages", 0);
    // The fallback is applied before the lower limit: a missing element gives 3 and stays 3, a
    // stored 2 stays 2, and a stored 0 or -4 becomes 1. There is no upper limit at this point.
    number_of_stages = read_int_or(node, "number_of_stages", k_number_of_stages_if_missing);
    // Fewer than two stages is a single stage.
    if (number_of_stages < 2)
        number_of_stages = 1;
    only_pieces_of_the_same_size_in_a_strip =
        read_flag_or(node, "only_pieces_of_the_same_size_in_a_strip", 0);
    single_piece_strips = read_flag_or(node, "single_piece_strips", 0);
    waste_type = read_first_digit_or(node, "waste_type", 0);
    which_optimization_engine = read_int_or(node, "which_optimization_engine", 0);
    subtract_band_thickness_from_part_size = read_flag_or(node, "subtract_band_thickness_from_part_size", 0);
    add_grinding_thickness_to_part_size = read_flag_or(node, "add_grinding_thickness_to_part_size", 0);
    read_measure_or(node, "edge_band_tollerance", edge_band_tollerance, zero);
    trim_everything_from_beginning = read_flag_or(node, "trim_everything_from_beginning", 0);
    // A section without this element gets 1 digit, while a new record has 3. Raising the default
    // in reset therefore leaves the reading of such sections unchanged.
    max_digits_after_comma = read_int_or(node, "max_digits_after_comma", k_max_digits_after_comma_if_missing);
    force_waste_to_fractional = read_flag_or(node, "force_waste_to_fractional", 1);
    num_threads = read_int_or(node, "num_threads", k_num_threads);
}
