/*
 * Sets up a cut and converts it to and from XML, one child element per field. The reader assigns
 * each field, using 0 for a missing one, so nothing from an earlier use of the record remains.
 */
#include "project/results/cut.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

// Only level needs a value here; the measures start at 0 through their own constructor.
t_cut::t_cut() : level(0) {}

int32_t t_cut::write_xml(pugi::xml_node node) const
{
    append_measure_child(node, "top_x", top_x);
    append_measure_child(node, "top_y", top_y);
    append_measure_child(node, "bottom_x", bottom_x);
    append_measure_child(node, "bottom_y", bottom_y);
    append_measure_child(node, "thickness", thickness);
    append_int_child(node, "level", level);
    return 1;
}

int32_t t_cut::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "top_x", top_x, t_measure());
    read_measure_or(node, "top_y", top_y, t_measure());
    read_measure_or(node, "bottom_x", bottom_x, t_measure());
    read_measure_or(node, "bottom_y", bottom_y, t_measure());
    read_measure_or(node, "thickness", thickness, t_measure());
    level = read_int_or(node, "level", 0);
    return 1;
}
