/*
 * Writes and reads the four side values as child elements, pairing each argument with
 * k_side_thick_names by its index; both functions must keep the same order, or a value would come
 * back on another side.
 */
#include "project/four_side_xml.h"

#include "geometry/measure.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

void write_side_measures(pugi::xml_node node, const t_measure& top, const t_measure& left,
                         const t_measure& bottom, const t_measure& right)
{
    append_measure_child(node, k_side_thick_names[0], top);
    append_measure_child(node, k_side_thick_names[1], left);
    append_measure_child(node, k_side_thick_names[2], bottom);
    append_measure_child(node, k_side_thick_names[3], right);
}

bool read_side_measures(pugi::xml_node node, t_measure& top, t_measure& left, t_measure& bottom,
                        t_measure& right)
{
    // Every side is read, whatever an earlier one gave.
    const bool top_read = read_measure_or(node, k_side_thick_names[0], top, t_measure());
    const bool left_read = read_measure_or(node, k_side_thick_names[1], left, t_measure());
    const bool bottom_read = read_measure_or(node, k_side_thick_names[2], bottom, t_measure());
    const bool right_read = read_measure_or(node, k_side_thick_names[3], right, t_measure());
    // Joined only after all four reads, since && over the calls themselves would stop at the first
    // failure. A bad left gives false with bottom and right still read.
    return top_read && left_read && bottom_read && right_read;
}
