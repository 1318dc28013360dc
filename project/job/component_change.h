#ifndef ZARN_PROJECT_COMPONENT_CHANGE_H
#define ZARN_PROJECT_COMPONENT_CHANGE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One pending change of a component's stock: the signed change of its
// quantity (negative for quantities taken) with the component's unit and
// price. written is 0 while the change has not reached the component
// library. Owns its strings; copies are deep.
struct t_component_change
{
    t_string name;
    t_string unit;
    double price;
    t_measure quantity;
    uint8_t written;

    // No name or unit, zeros, written 1.
    t_component_change();
    t_component_change(const t_component_change& other);
    // All five fields; assigning a change to itself does nothing.
    t_component_change& operator=(const t_component_change& other);
    ~t_component_change();

    // By name, without regard to case.
    bool operator==(const t_component_change& other) const;
    bool operator!=(const t_component_change& other) const;

    // Reads the element of a library component: name and unit when present,
    // price and quantity or 0 when missing. Returns 1.
    int32_t read_xml(pugi::xml_node node);
    // Reads the library file of a component in folder (given with its
    // trailing separator) and returns whether the name read equals
    // expected_name exactly; 0 also when the file does not parse or lacks
    // "data". written is left alone.
    int32_t load_library_entry(const char* folder, const char* expected_name);
};

#endif
