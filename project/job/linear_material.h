#ifndef ZARN_PROJECT_LINEAR_MATERIAL_H
#define ZARN_PROJECT_LINEAR_MATERIAL_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// A bar material of the catalogue: its name (compared without regard to
// case), a colour and whether a bar of it may be turned about its X, Y and Z
// axes. Owns its name; copies are deep. spare is neither stored nor copied.
struct t_linear_material
{
    t_string name;
    int32_t color;
    uint8_t ox_rotation_allowed;
    uint8_t oy_rotation_allowed;
    uint8_t oz_rotation_allowed;
    t_measure spare;

    // No name, colour 0, every turn allowed.
    t_linear_material();
    t_linear_material(const t_linear_material& other);
    // name, color and the three flags; assigning to itself does nothing.
    t_linear_material& operator=(const t_linear_material& other);
    ~t_linear_material();

    bool operator==(const t_linear_material& other) const;
    bool operator!=(const t_linear_material& other) const;

    // Children "name", "color", "ox_rotation_allowed", "oy_rotation_allowed",
    // "oz_rotation_allowed". The reader keeps the name when it is missing,
    // gives a missing colour 0, and a flag the code of its text's first
    // character minus '0', or 1 when the element is missing or empty. Both
    // return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
