#ifndef ZARN_PROJECT_NAMED_QUANTITY_H
#define ZARN_PROJECT_NAMED_QUANTITY_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One entry of a component usage list: how much of the named component a
// job uses. defined is 0 for a blank record and 1 once copied, assigned or
// read. Owns its name; copies are deep.
struct t_named_quantity
{
    uint8_t defined;
    t_string name;
    t_measure quantity;

    t_named_quantity();
    // Name and quantity; defined 1.
    t_named_quantity(const t_named_quantity& other);
    // The same; assigning an entry to itself does nothing.
    t_named_quantity& operator=(const t_named_quantity& other);
    ~t_named_quantity();

    // By name, without regard to case.
    bool operator==(const t_named_quantity& other) const;
    bool operator!=(const t_named_quantity& other) const;

    // Children "name" and "quantity". The reader keeps the name when it is
    // missing, gives a missing quantity 1 and sets defined. Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Rounds the quantity up to a multiple of 1/n; true when it was rounded.
    bool round_quantity_up(int64_t n);
};

#endif
