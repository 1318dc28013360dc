/*
 * Holds one bar material and moves it to and from an XML node given by the caller. Equality looks
 * at the name alone, so two materials with different colours or turn flags can be equal. Reading
 * falls back field by field and reports no error.
 */
#include "project/job/linear_material.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{

// A missing or empty flag allows the turn.
uint8_t read_turn_flag(pugi::xml_node node, const char* name)
{
    // Stays 1 unless the element has text, which makes an absent flag permissive. "0" gives 0 and
    // "1" gives 1; "-1" gives '-' minus '0', that is 45 - 48 = -3, which the cast below turns into
    // 253.
    int8_t value = 1;
    read_char_minus_zero_keep(node, name, value);
    return static_cast<uint8_t>(value);
}

} // namespace

t_linear_material::t_linear_material()
    : color(0), ox_rotation_allowed(1), oy_rotation_allowed(1), oz_rotation_allowed(1)
{
}

t_linear_material::t_linear_material(const t_linear_material& other)
    : name(other.name), color(other.color), ox_rotation_allowed(other.ox_rotation_allowed),
      oy_rotation_allowed(other.oy_rotation_allowed), oz_rotation_allowed(other.oz_rotation_allowed)
{
}

t_linear_material& t_linear_material::operator=(const t_linear_material& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    color = other.color;
    ox_rotation_allowed = other.ox_rotation_allowed;
    oy_rotation_allowed = other.oy_rotation_allowed;
    oz_rotation_allowed = other.oz_rotation_allowed;
    return *this;
}

t_linear_material::~t_linear_material() {}

bool t_linear_material::operator==(const t_linear_material& other) const
{
    return name.equals_nocase(other.name);
}

bool t_linear_material::operator!=(const t_linear_material& other) const
{
    return !(*this == other);
}

int32_t t_linear_material::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "name", name);
    append_int_child(node, "color", color);
    // Flags are written as whole numbers but read back from the first character, so 0 to 9 survive
    // a round trip, while 253 would return as 2.
    append_int_child(node, "ox_rotation_allowed", ox_rotation_allowed);
    append_int_child(node, "oy_rotation_allowed", oy_rotation_allowed);
    append_int_child(node, "oz_rotation_allowed", oz_rotation_allowed);
    return 1;
}

int32_t t_linear_material::read_xml(pugi::xml_node node)
{
    // A missing name keeps the old one although colour and flags are reset, so reading into a used
    // object can mix old and new; the material list reads into fresh entries.
    read_string_keep(node, "name", name);
    color = read_int_or(node, "color", 0);
    ox_rotation_allowed = read_turn_flag(node, "ox_rotation_allowed");
    oy_rotation_allowed = read_turn_flag(node, "oy_rotation_allowed");
    oz_rotation_allowed = read_turn_flag(node, "oz_rotation_allowed");
    return 1;
}
