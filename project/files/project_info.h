#ifndef ZARN_PROJECT_PROJECT_INFO_H
#define ZARN_PROJECT_PROJECT_INFO_H

#include "geometry/date_time.h"
#include "geometry/string_type.h"

#include <cstdint>

// The project-information keys of a project file: where its parts and stock
// came from, the program version and folders it was written with, when, and
// a free comment. Owns its strings; copies are deep.
struct t_project_info
{
    t_string demand_file_name;
    t_string inventory_file_name;
    t_string version;
    t_string working_dir;
    t_string settings_dir;
    t_date_time creation_time;
    t_string comments;

    // Empty strings; creation_time the current local time.
    t_project_info();
    t_project_info(const t_project_info& other);
    // All seven fields; assigning a record to itself does nothing.
    t_project_info& operator=(const t_project_info& other);
    ~t_project_info();

    // Appends below node, in the order of the fields, one element per field:
    // the string as its text (an empty string gives an empty element), and
    // "creation_time" holding the time's children. Returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    // Reads the same keys from node: a missing string reads as empty, the
    // version from "program_version" when it exists, else from "version";
    // a missing creation_time as all zeros. Returns 1.
    int32_t read_xml(pugi::xml_node node);
};

#endif
