#include "nesting/nesting_parameters.h"

#include "geometry/tolerance.h"
#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"

#include <cstdio>
#include <cstdlib>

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
    starting_corner = 0;
    starting_direction = 0;
    cutter_type = 0;
    random_seed = 0;
    allow_part_in_part = 1;
    num_threads = 2;
}

double TNestingParameters::RoundedCutterDistance() const
{
    if (cutter_type != 1)
        return cutter_diameter;
    double cells = static_cast<double>(static_cast<int64_t>(cutter_diameter / resolution));
    if (!is_equal(resolution * cells, cutter_diameter, precision))
        cells += 1.0;
    return resolution * cells;
}

namespace
{

// The text of a child element, or null when the child is missing; an element
// without character data gives "".
const char* ChildText(pugi::xml_node element, const char* name)
{
    pugi::xml_node child = element.child(name);
    if (!child)
        return nullptr;
    return child.text().get();
}

void ReadInt(pugi::xml_node element, const char* name, int32_t& field)
{
    if (const char* text = ChildText(element, name))
        field = text_to_int(text);
}

void ReadReal(pugi::xml_node element, const char* name, double& field)
{
    if (const char* text = ChildText(element, name))
        field = std::atof(text);
}

// Single-digit codes: the first character's code minus that of '0'; a present
// but empty element keeps the field.
void ReadDigit(pugi::xml_node element, const char* name, int8_t& field)
{
    const char* text = ChildText(element, name);
    if (text && text[0] != '\0')
        field = static_cast<int8_t>(text[0] - '0');
}

} // namespace

bool TNestingParameters::WriteXml(pugi::xml_node element) const
{
    t_c_numeric_scope c_locale;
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

bool TNestingParameters::ReadXml(pugi::xml_node element)
{
    t_c_numeric_scope c_locale;
    ReadInt(element, "optimization_level", optimization_level);
    ReadReal(element, "resolution", resolution);
    ReadReal(element, "cutter_diameter", cutter_diameter);
    ReadReal(element, "precision", precision);
    ReadDigit(element, "starting_direction", starting_direction);
    ReadDigit(element, "starting_corner", starting_corner);
    ReadDigit(element, "rotation_center", rotation_center);
    ReadDigit(element, "cutter_type", cutter_type);
    ReadInt(element, "random_seed", random_seed);
    int32_t allow = 0;
    if (ChildText(element, "allow_part_in_part"))
    {
        ReadInt(element, "allow_part_in_part", allow);
        allow_part_in_part = allow > 0 ? 1 : 0;
    }
    ReadInt(element, "num_threads", num_threads);
    return true;
}
