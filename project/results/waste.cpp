/*
 * Sets the sizes of a waste rectangle, compares two of them and stores one as seven children of an
 * XML node, under names that write_xml and read_xml must spell alike.
 */
#include "project/results/waste.h"

#include "project/xml_fields.h"

#include <pugixml.hpp>

t_waste::t_waste() = default;

t_waste::~t_waste() = default;

void t_waste::set_extents(const t_measure& along_x, const t_measure& along_y)
{
    length = along_x;
    width = along_y;
}

bool t_waste::operator!=(const t_waste& other) const
{
    // The chain stops at the first difference, so the label decides only between equal rectangles:
    // with the same geometry, "Rest" and "REST" are the same waste.
    return width != other.width || length != other.length || !top.equals(other.top) ||
           !bottom.equals(other.bottom) || !label.equals_nocase(other.label);
}

bool t_waste::operator==(const t_waste& other) const
{
    return !(*this != other);
}

int32_t t_waste::write_xml(pugi::xml_node node) const
{
    append_measure_child(node, "length", length);
    append_measure_child(node, "width", width);
    append_measure_child(node, "top_x", top.x);
    append_measure_child(node, "top_y", top.y);
    append_measure_child(node, "bottom_x", bottom.x);
    append_measure_child(node, "bottom_y", bottom.y);
    append_string_child(node, "label", label);
    return 1;
}

int32_t t_waste::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "length", length, t_measure());
    read_measure_or(node, "width", width, t_measure());
    read_measure_or(node, "top_x", top.x, t_measure());
    read_measure_or(node, "top_y", top.y, t_measure());
    read_measure_or(node, "bottom_x", bottom.x, t_measure());
    read_measure_or(node, "bottom_y", bottom.y, t_measure());
    // The label has no fallback value, so a record that is read twice can still carry the label of
    // the first node.
    read_string_keep(node, "label", label);
    return 1;
}
