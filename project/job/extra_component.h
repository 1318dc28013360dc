#ifndef ZARN_PROJECT_EXTRA_COMPONENT_H
#define ZARN_PROJECT_EXTRA_COMPONENT_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Hardware sold or fitted with a job beside the cut parts (screws, nuts),
// counted in a unit: its name (components with names equal without regard
// to case are the same), unit, price, quantity in stock and a free label.
// defined is 0 for a blank record and 1 once copied, assigned or read. Owns
// its three strings; copies are deep.
struct t_extra_component
{
    int32_t defined;
    t_string name;
    t_string unit;
    double price;
    t_measure quantity;
    t_string label;

    // Blank: everything empty or 0.
    t_extra_component();
    // The five data fields; defined 1.
    t_extra_component(const t_extra_component& other);
    // The same; assigning a component to itself does nothing.
    t_extra_component& operator=(const t_extra_component& other);
    ~t_extra_component();

    // Back to a blank record.
    void reset();

    bool operator==(const t_extra_component& other) const;
    bool operator!=(const t_extra_component& other) const;

    // Children "name", "unit", "price" ("%lf"), "quantity", "label". The
    // reader keeps the name and the unit when their element is missing,
    // gives a missing price or quantity 0 and a missing label "", and sets
    // defined. Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Rounds the quantity down to a multiple of 1/n; true when it was rounded.
    bool round_quantity_down(int64_t n);

    // The library file "extra_component.xml" in folder (given with its
    // trailing separator): "data" > "extra_component" holding the component.
    // The writer goes through a temporary file and returns 1 when saved. The
    // reader returns 0 when the file does not parse or lacks "data"; else it
    // reads "extra_component" (a missing one as empty) and, when the name
    // read equals expected_name exactly (case counting), sets defined and
    // returns 1; otherwise 0. Numbers with a decimal point whatever the
    // locale.
    int32_t save_library_file(const char* folder) const;
    int32_t load_library_file(const char* folder, const char* expected_name);

    // Presets: name, unit, price and quantity of a common part; label and
    // defined stay.
    void set_screw_m4();
    void set_nut_m4();
};

// The library file of one component below its folder.
constexpr const char* k_extra_component_library_file = "extra_component.xml";

#endif
