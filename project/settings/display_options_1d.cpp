/*
 * Keeps the display flags of bar diagrams and copies them to and from XML children; reset and
 * read_xml each spell out their own values, so a changed default has to be considered in both.
 */
#include "project/settings/display_options_1d.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

t_display_options_1d::t_display_options_1d()
{
    // The flags have no initial values of their own, so a flag that reset leaves out would start
    // with an indeterminate value.
    reset();
}

void t_display_options_1d::reset()
{
    show_part_size_1d = 1;
    show_part_label_1d = 1;
    show_customer_name_1d = 0;
    group_identical_parts_1d = 0;
    show_waste_size_1d = 0;
    as_text = 1;
}

bool t_display_options_1d::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "show_part_size_1d", show_part_size_1d);
    append_int_child(node, "show_waste_size_1d", show_waste_size_1d);
    append_int_child(node, "show_part_label_1d", show_part_label_1d);
    append_int_child(node, "show_customer_name_1d", show_customer_name_1d);
    append_int_child(node, "group_identical_parts_1d", group_identical_parts_1d);
    append_int_child(node, "as_text", as_text);
    return true;
}

bool t_display_options_1d::read_xml(pugi::xml_node node)
{
    show_part_size_1d = read_flag_or(node, "show_part_size_1d", 1);
    show_waste_size_1d = read_flag_or(node, "show_waste_size_1d", 0);
    show_part_label_1d = read_flag_or(node, "show_part_label_1d", 1);
    show_customer_name_1d = read_flag_or(node, "show_customer_name_1d", 0);
    group_identical_parts_1d = read_flag_or(node, "group_identical_parts_1d", 0);
    // Reading a node without children therefore does not give the state that reset leaves: as_text
    // ends at 0, the other five flags agree.
    as_text = read_flag_or(node, "as_text", 0);
    return true;
}
