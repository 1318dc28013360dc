#include "nesting/nesting_parameters.h"

#include "geometry/tolerance.h"
#include "nesting/c_numeric_locale.h"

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

void AppendText(pugi::xml_node parent, const char* name, const char* text)
{
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}

void AppendInt(pugi::xml_node parent, const char* name, int32_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    AppendText(parent, name, buffer);
}

void AppendReal(pugi::xml_node parent, const char* name, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    AppendText(parent, name, buffer);
}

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
        field = std::atoi(text);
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
    TCNumericLocale c_locale;
    AppendInt(element, "optimization_level", optimization_level);
    AppendInt(element, "rotation_center", rotation_center);
    AppendInt(element, "starting_corner", starting_corner);
    AppendInt(element, "starting_direction", starting_direction);
    AppendInt(element, "cutter_type", cutter_type);
    AppendReal(element, "precision", precision);
    AppendReal(element, "resolution", resolution);
    AppendReal(element, "cutter_diameter", cutter_diameter);
    AppendInt(element, "random_seed", random_seed);
    AppendInt(element, "allow_part_in_part", allow_part_in_part);
    AppendInt(element, "num_threads", num_threads);
    return true;
}

bool TNestingParameters::ReadXml(pugi::xml_node element)
{
    TCNumericLocale c_locale;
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
