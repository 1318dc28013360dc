#ifndef ZARN_PROJECT_DXF_EXPORT_OPTIONS_H
#define ZARN_PROJECT_DXF_EXPORT_OPTIONS_H

#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Unit codes of measurement_unit, as the DXF header variable $INSUNITS holds them.
constexpr int32_t k_dxf_unit_unitless = 0;
constexpr int32_t k_dxf_unit_inches = 1;
constexpr int32_t k_dxf_unit_feet = 2;
constexpr int32_t k_dxf_unit_miles = 3;
constexpr int32_t k_dxf_unit_millimeters = 4;
constexpr int32_t k_dxf_unit_centimeters = 5;
constexpr int32_t k_dxf_unit_meters = 6;

// What the DXF export of results writes (element "dxf_export_options"). Owns
// its three layer names (t_string); copies are deep.
struct t_dxf_export_options
{
    uint8_t export_all_diagrams;
    uint8_t export_all_diagrams_in_one_file;
    uint8_t export_sheet_size;
    uint8_t export_sheet_label;
    uint8_t export_sheet;
    uint8_t export_sheet_quantity;
    uint8_t export_customer_name;
    uint8_t export_parts_size;
    uint8_t export_parts_label;
    int32_t measurement_unit; // one of the k_dxf_unit_ codes
    double font_height;       // text height in drawing units
    t_string text_layer_name;
    t_string parts_layer_name;
    t_string sheet_layer_name;

    t_dxf_export_options();
    void reset();

    // One child per field. A missing field reads its default, except
    // "export_customer_name", which reads 1 though its default is 0. Both
    // return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
