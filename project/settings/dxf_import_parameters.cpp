/*
 * Holds two settings of the DXF import and stores them as XML children; reset and read_xml share
 * the default distance through one constant, while each spells out the flag's 1.
 */
#include "project/settings/dxf_import_parameters.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
constexpr double k_linking_distance = 0.01;
} // namespace

t_dxf_import_parameters::t_dxf_import_parameters()
{
    reset();
}

void t_dxf_import_parameters::reset()
{
    allow_mix_layers = 1;
    linking_distance = k_linking_distance;
}

void t_dxf_import_parameters::write_xml(pugi::xml_node node) const
{
    append_real_child(node, "linking_distance", linking_distance);
    append_int_child(node, "allow_mix_layers", allow_mix_layers);
}

void t_dxf_import_parameters::read_xml(pugi::xml_node node)
{
    // Both fields are assigned whether or not their child is present, so nothing of an earlier
    // read remains.
    linking_distance = read_real_or(node, "linking_distance", k_linking_distance);
    allow_mix_layers = read_flag_or(node, "allow_mix_layers", 1);
}
