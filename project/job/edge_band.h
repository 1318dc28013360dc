#ifndef ZARN_PROJECT_EDGE_BAND_H
#define ZARN_PROJECT_EDGE_BAND_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// An edge band: a strip glued onto a side of a sheet part. In a catalogue
// quantity is the length in stock; in a usage list the length the placed
// parts need. Bands with names equal without regard to case are the same.
// defined is 0 for a blank record and 1 once it was named, copied, assigned
// or read. Owns its three strings; copies are deep.
struct t_edge_band
{
    int32_t defined;
    t_string name;
    t_measure quantity;
    t_measure thickness;
    double price;
    t_string label;
    t_string default_image_file_name;

    // Blank: everything empty or 0, defined 0.
    t_edge_band();
    // That name, the rest blank, defined 1.
    explicit t_edge_band(const t_string& name);
    explicit t_edge_band(const char* name);
    // Every field; defined 1.
    t_edge_band(const t_edge_band& other);
    // Every field but defined, which becomes 1; assigning a band to itself
    // does nothing.
    t_edge_band& operator=(const t_edge_band& other);
    ~t_edge_band();

    bool operator==(const t_edge_band& other) const;
    bool operator!=(const t_edge_band& other) const;

    // Children "name", "default_image_file_name", "thickness", "price"
    // ("%lf"), "quantity", "label". The reader keeps the name and the picture
    // name when their element is missing, gives a missing price, thickness or
    // quantity 0 and a missing label "", and sets defined. Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Rounds the thickness up to a multiple of 1/n; true when it was rounded.
    bool round_thickness_up(int64_t n);

    // The library file "edge_band.xml" in folder (given with its trailing
    // separator): "data" > "edge_band" holding the band. The writer goes
    // through a temporary file and returns 1 when saved. The reader returns 0
    // when the file does not parse or lacks "data"; else it reads
    // "edge_band" (a missing one as empty) and, when the name read equals
    // expected_name exactly (case counting), sets defined and returns 1;
    // otherwise 0. Numbers with a decimal point whatever the locale.
    int32_t save_library_file(const char* folder) const;
    int32_t load_library_file(const char* folder, const char* expected_name);
};

// The library file of one band below its folder.
constexpr const char* k_edge_band_library_file = "edge_band.xml";

#endif
