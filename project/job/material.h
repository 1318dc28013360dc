#ifndef ZARN_PROJECT_MATERIAL_H
#define ZARN_PROJECT_MATERIAL_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// A sheet material of the catalogue: its name (materials with names equal
// without regard to case are the same), a free label and the sheet
// thickness. Owns its two strings; copies are deep. spare is neither stored
// nor copied: a copy starts with 0.
struct t_material
{
    t_string name;
    t_string label;
    t_measure thickness;
    t_measure spare;

    t_material();
    explicit t_material(const t_string& name);
    explicit t_material(const char* name);
    t_material(const t_material& other);
    // name, label and thickness; assigning a material to itself does nothing.
    t_material& operator=(const t_material& other);
    ~t_material();

    bool operator==(const t_material& other) const;
    bool operator!=(const t_material& other) const;

    // Children "name", "thickness", "label" and an always empty
    // "default_image_file_name". The reader gives a missing name or label ""
    // and a missing thickness 0, and ignores the picture name. Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // The library file "sheet_bar.xml" in folder (given with its trailing
    // separator): "data" > "sheet_bar" holding the four keys. The writer goes
    // through a temporary file and returns 1 when saved, else 0. The reader
    // returns 0, leaving the material as it was, when the file does not parse
    // or lacks "data"; else reads "sheet_bar" (a missing one as empty) and
    // returns whether the name read equals expected_name exactly, case
    // counting. Numbers with a decimal point whatever the locale.
    int32_t save_library_file(const char* folder) const;
    int32_t load_library_file(const char* folder, const char* expected_name);
};

#endif
