/*
 * Fills, stores and reloads the settings of a nesting run, and derives the cutter distance that
 * placement works with. SetDefaults is the one source of default values: the constructor calls it,
 * and ReadXml builds a fresh record to get its fallbacks. Children are matched by name when read,
 * so the order in which WriteXml appends them does not matter.
 */
#include "nesting/nesting_parameters.h"

#include "geometry/optimization_level.h"
#include "geometry/tolerance.h"
#include "geometry/xml_text.h"

#include <cstdio>

TNestingParameters::TNestingParameters()
{
    SetDefaults();
}

void TNestingParameters::SetDefaults()
{
    optimization_level = 1;
    precision = 1e-6;
    offset_parameter = 0.1;
    cutter_diameter = 0.0;
    rotation_center = 1;
    resolution = 1.0;
    // Corner 0 with direction 0 is the case in which MapLayoutToStartingCorner leaves every piece
    // as it was placed.
    starting_corner = 0;
    starting_direction = 0;
    cutter_type = 0;
    // NestSheets passes this to srand before its loop, so runs with the same seed start from the
    // same random sequence.
    random_seed = 0;
    allow_part_in_part = 1;
    num_threads = 2;
}

double TNestingParameters::RoundedCutterDistance() const
{
    if (cutter_type != 1)
        return cutter_diameter;
    // The cast drops the fraction, giving the whole rows that fit: with resolution 1.0, a cutter
    // of 2.5 gives 2 cells, which falls short of 2.5, so one is added and 3.0 returned. A cutter
    // of 3.0 stays 3.0.
    double cells = static_cast<double>(static_cast<int64_t>(cutter_diameter / resolution));
    if (!is_equal(resolution * cells, cutter_diameter, precision))
        cells += 1.0;
    return resolution * cells;
}

bool TNestingParameters::WriteXml(pugi::xml_node element) const
{
    append_int_child(element, "optimization_level", optimization_level);
    append_int_child(element, "rotation_center", rotation_center);
    append_int_child(element, "starting_corner", starting_corner);
    append_int_child(element, "starting_direction", starting_direction);
    append_int_child(element, "cutter_type", cutter_type);
    append_real_child(element, "precision", precision);
    append_real_child(element, "resolution", resolution);
    append_real_child(element, "cutter_diameter", cutter_diameter);
    append_int_child(element, "random_seed", random_seed);
    append_int_child(element, "allow_part_in_part", allow_part_in_part);
    append_int_child(element, "num_threads", num_threads);
    return true;
}

namespace
{

// A single-digit code: the default when the child is missing; the first
// character's code minus that of '0' when it has text; kept when it is empty.
void ReadCode(pugi::xml_node element, const char* name, int8_t if_missing, int8_t& field)
{
    // A missing child has to be caught here, or a reused record could carry its earlier code over.
    if (!element.child(name))
    {
        field = if_missing;
        return;
    }
    read_char_minus_zero_keep(element, name, field);
}

} // namespace

bool TNestingParameters::ReadXml(pugi::xml_node element)
{
    const TNestingParameters defaults;
    // The clamp also covers the fallback, so whatever the file holds passes through it.
    optimization_level =
        clamp_optimization_level(read_int_or(element, "optimization_level", defaults.optimization_level));
    resolution = read_real_or(element, "resolution", defaults.resolution);
    cutter_diameter = read_real_or(element, "cutter_diameter", defaults.cutter_diameter);
    precision = read_real_or(element, "precision", defaults.precision);
    ReadCode(element, "starting_direction", defaults.starting_direction, starting_direction);
    ReadCode(element, "starting_corner", defaults.starting_corner, starting_corner);
    ReadCode(element, "rotation_center", defaults.rotation_center, rotation_center);
    ReadCode(element, "cutter_type", defaults.cutter_type, cutter_type);
    random_seed = read_int_or(element, "random_seed", defaults.random_seed);
    allow_part_in_part = read_flag_or(element, "allow_part_in_part", defaults.allow_part_in_part);
    num_threads = read_int_or(element, "num_threads", defaults.num_threads);
    return true;
}
