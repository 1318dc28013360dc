/*
 * Holds the defaults of the bar settings and their XML form. The constructor calls reset,
 * write_xml stores the fields as they stand, and read_xml sets each stored field again, from its
 * element or from a fallback, so little of the earlier state survives a read. Plain numbers and
 * flags go through one set of helpers and the lengths through the measure helpers, which also look
 * for older element names.
 */
#include "project/settings/parameters_1d.h"

#include "geometry/optimization_level.h"
#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
constexpr int32_t k_optimization_level = 100;
// Separate from the default on purpose of reading: a new record has level 100, but one read from a
// section without "optimization_level" asks for level 1. The precision and the thread count use
// one constant for both cases.
constexpr int32_t k_optimization_level_if_missing = 1;
constexpr double k_precision = 0.001;
constexpr int32_t k_num_threads = 2;
} // namespace

t_parameters_1d::t_parameters_1d()
{
    reset();
}

// The fields without a constructor of their own get their first values here, reserved_flag
// included, which read_xml leaves alone.
void t_parameters_1d::reset()
{
    optimization_level = k_optimization_level;
    cutter_thickness = 0.0;
    use_the_same_cutter_thickness_for_all_materials = 1;
    max_pieces_per_bar = 0;
    minimal_useful_size = 0.0;
    waste_less_equal_to = 0.0;
    waste_greater_equal_to = 0.0;
    precision = k_precision;
    subtract_band_thickness_from_part_size = 0;
    add_grinding_thickness_to_part_size = 0;
    reserved_flag = 0;
    force_waste_to_fractional = 1;
    optimization_type = 0;
    random_seed = 0;
    ox_rotation_allowed = 1;
    oy_rotation_allowed = 1;
    oz_rotation_allowed = 1;
    use_global_rotation_for_all_materials = 0;
    num_threads = k_num_threads;
}

// Values are written unchecked. A level outside the engine's range that was set in memory goes
// into the file as it is and is clamped when read_xml takes it back.
void t_parameters_1d::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "random_seed", random_seed);
    append_real_child(node, "precision", precision);
    append_int_child(node, "optimization_level", optimization_level);
    append_int_child(node, "optimization_type", optimization_type);
    // The four lengths are t_measure values and use the measure helper, whereas precision is a
    // plain double; the reader makes the same distinction, so a field that changes type has to
    // change in both.
    append_measure_child(node, "cutter_thickness", cutter_thickness);
    append_int_child(node, "use_the_same_cutter_thickness_for_all_materials",
                     use_the_same_cutter_thickness_for_all_materials);
    append_measure_child(node, "minimal_useful_size", minimal_useful_size);
    append_measure_child(node, "waste_less_equal_to", waste_less_equal_to);
    append_measure_child(node, "waste_greater_equal_to", waste_greater_equal_to);
    append_int_child(node, "max_pieces_per_bar", max_pieces_per_bar);
    append_int_child(node, "subtract_band_thickness_from_part_size", subtract_band_thickness_from_part_size);
    append_int_child(node, "add_grinding_thickness_to_part_size", add_grinding_thickness_to_part_size);
    append_int_child(node, "force_waste_to_fractional", force_waste_to_fractional);
    append_int_child(node, "use_global_rotation_for_all_materials", use_global_rotation_for_all_materials);
    append_int_child(node, "ox_rotation_allowed", ox_rotation_allowed);
    append_int_child(node, "oy_rotation_allowed", oy_rotation_allowed);
    append_int_child(node, "oz_rotation_allowed", oz_rotation_allowed);
    append_int_child(node, "num_threads", num_threads);
}

void t_parameters_1d::read_xml(pugi::xml_node node)
{
    // Shared fallback for the four measures, used when neither the current nor the older element
    // name supplies a value.
    const t_measure zero;
    random_seed = read_int_or(node, "random_seed", 0);
    precision = read_real_or(node, "precision", k_precision);
    // kept: a section without the level runs the bar engine at level 1. A
    // level outside the bar engine's range would be dropped by its setter,
    // which then keeps the previous run's level.
    optimization_level = clamp_bar_optimization_level(
        read_int_or(node, "optimization_level", k_optimization_level_if_missing));
    optimization_type = read_int_or(node, "optimization_type", 0);
    // The current name comes first and the older one with the "_1d" ending second. write_xml uses
    // the current names, so a file read with the older ones is saved again in the newer form.
    read_measure_or_older(node, "cutter_thickness", "cutter_thickness_1d", cutter_thickness, zero);
    use_the_same_cutter_thickness_for_all_materials =
        read_flag_or(node, "use_the_same_cutter_thickness_for_all_materials", 1);
    read_measure_or_older(node, "minimal_useful_size", "minimal_useful_size_1d", minimal_useful_size, zero);
    read_measure_or_older(node, "waste_less_equal_to", "waste_less_equal_to_1d", waste_less_equal_to, zero);
    read_measure_or_older(node, "waste_greater_equal_to", "waste_greater_equal_to_1d", waste_greater_equal_to,
                          zero);
    max_pieces_per_bar = read_int_or(node, "max_pieces_per_bar", 0);
    subtract_band_thickness_from_part_size = read_flag_or(node, "subtract_band_thickness_from_part_size", 0);
    add_grinding_thickness_to_part_size = read_flag_or(node, "add_grinding_thickness_to_part_size", 0);
    // This fallback is 1, as are those of the shared cutter thickness and the three axis
    // rotations, while the other flags fall back to 0. They match reset, so missing flags give the
    // same settings as a new record.
    force_waste_to_fractional = read_flag_or(node, "force_waste_to_fractional", 1);
    use_global_rotation_for_all_materials = read_flag_or(node, "use_global_rotation_for_all_materials", 0);
    ox_rotation_allowed = read_flag_or(node, "ox_rotation_allowed", 1);
    oy_rotation_allowed = read_flag_or(node, "oy_rotation_allowed", 1);
    oz_rotation_allowed = read_flag_or(node, "oz_rotation_allowed", 1);
    // Unlike the optimization level, the count is taken over without a clamp here, so code that
    // uses it cannot count on a range checked by this reader.
    num_threads = read_int_or(node, "num_threads", k_num_threads);
}
