#ifndef ZARN_PROJECT_DXF_IMPORT_PARAMETERS_H
#define ZARN_PROJECT_DXF_IMPORT_PARAMETERS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Settings of the DXF import (element "dxf"). A plain value.
struct t_dxf_import_parameters
{
    uint8_t allow_mix_layers;
    double linking_distance; // largest gap between two segment ends still linked into one contour

    t_dxf_import_parameters();
    void reset();

    // "linking_distance", "allow_mix_layers"; a missing child reads its default.
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

#endif
