#ifndef ZARN_PROJECT_EDGE_BAND_CHANGE_H
#define ZARN_PROJECT_EDGE_BAND_CHANGE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One pending change of a band's stock: the signed change of its length
// (negative for length taken) with the band's thickness and price. written
// is 0 while the change has not reached the band library. Owns its name;
// copies are deep.
struct t_edge_band_change
{
    t_string name;
    t_measure quantity;
    t_measure thickness;
    double price;
    uint8_t written;

    // No name, zeros, written 1.
    t_edge_band_change();
    t_edge_band_change(const t_edge_band_change& other);
    // All five fields; assigning a change to itself does nothing.
    t_edge_band_change& operator=(const t_edge_band_change& other);
    ~t_edge_band_change();

    // By name, without regard to case.
    bool operator==(const t_edge_band_change& other) const;
    bool operator!=(const t_edge_band_change& other) const;

    // Reads the element of a library band: the name when present, price,
    // thickness and quantity or 0 when missing. Returns 1.
    int32_t read_xml(pugi::xml_node node);
    // Reads the library file of a band in folder (given with its trailing
    // separator), as t_edge_band::load_library_file does, and returns 1 and
    // sets written when the name read equals expected_name exactly; else 0.
    int32_t load_library_entry(const char* folder, const char* expected_name);
};

#endif
