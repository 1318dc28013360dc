/*
 * Keeps the switches, unit, text height and layer names of the DXF export and stores them as XML
 * children. A new record gets its values from reset, while read_xml names a fallback for each
 * field itself. Both take the text height, the layer name and the unit from the same constants, so
 * a change there reaches both; the flag defaults are written out in each and have to be edited
 * twice.
 */
#include "project/settings/dxf_export_options.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
constexpr double k_font_height = 50.0;
// By DXF convention, layer "0" exists in every drawing.
constexpr const char* k_layer_name = "0";
} // namespace

t_dxf_export_options::t_dxf_export_options()
{
    reset();
}

void t_dxf_export_options::reset()
{
    export_all_diagrams = 0;
    export_all_diagrams_in_one_file = 0;
    export_sheet_size = 1;
    export_sheet_label = 1;
    export_sheet = 1;
    export_sheet_quantity = 1;
    export_customer_name = 0;
    export_parts_size = 1;
    export_parts_label = 0;
    measurement_unit = k_dxf_unit_millimeters;
    font_height = k_font_height;
    // Texts, parts and sheets start on one common layer and separate only when their names are
    // given different values.
    text_layer_name = k_layer_name;
    parts_layer_name = k_layer_name;
    sheet_layer_name = k_layer_name;
}

bool t_dxf_export_options::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "export_sheet_size", export_sheet_size);
    append_int_child(node, "export_parts_size", export_parts_size);
    append_int_child(node, "export_parts_label", export_parts_label);
    append_int_child(node, "export_sheet_label", export_sheet_label);
    append_int_child(node, "export_sheet", export_sheet);
    append_int_child(node, "export_sheet_quantity", export_sheet_quantity);
    // The bare code goes into the XML, 4 for millimeters, so renumbering the k_dxf_unit_ constants
    // would change the meaning of stored settings.
    append_int_child(node, "measurement_unit", measurement_unit);
    append_real_child(node, "font_height", font_height);
    append_text_child(node, "text_layer_name", text_layer_name.text);
    append_text_child(node, "sheet_layer_name", sheet_layer_name.text);
    append_text_child(node, "parts_layer_name", parts_layer_name.text);
    append_int_child(node, "export_all_diagrams", export_all_diagrams);
    append_int_child(node, "export_all_diagrams_in_one_file", export_all_diagrams_in_one_file);
    append_int_child(node, "export_customer_name", export_customer_name);
    return true;
}

bool t_dxf_export_options::read_xml(pugi::xml_node node)
{
    // A node without children gives the same state as reset, apart from export_customer_name,
    // which ends at 1 instead of 0. Since each field is assigned either way, no reset is needed
    // before reading.
    export_sheet_size = read_flag_or(node, "export_sheet_size", 1);
    export_parts_size = read_flag_or(node, "export_parts_size", 1);
    export_parts_label = read_flag_or(node, "export_parts_label", 0);
    export_sheet_label = read_flag_or(node, "export_sheet_label", 1);
    export_sheet = read_flag_or(node, "export_sheet", 1);
    export_sheet_quantity = read_flag_or(node, "export_sheet_quantity", 1);
    measurement_unit = read_int_or(node, "measurement_unit", k_dxf_unit_millimeters);
    font_height = read_real_or(node, "font_height", k_font_height);
    read_string_or(node, "text_layer_name", text_layer_name, k_layer_name);
    read_string_or(node, "sheet_layer_name", sheet_layer_name, k_layer_name);
    read_string_or(node, "parts_layer_name", parts_layer_name, k_layer_name);
    export_all_diagrams = read_flag_or(node, "export_all_diagrams", 0);
    export_all_diagrams_in_one_file = read_flag_or(node, "export_all_diagrams_in_one_file", 0);
    // kept: files without the element show customer names in the export.
    export_customer_name = read_flag_or(node, "export_customer_name", 1);
    return true;
}
