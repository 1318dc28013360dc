/*
 * Stores a placed part as children of the caller's node and fills a part back from them. Numbers
 * missing on reading get the constructor's defaults, except mirrored, which becomes 0 where the
 * constructor sets 1. A missing outline or text leaves the old value, so reading into a used part
 * can keep some of its former content.
 */
#include "project/results/nest_part.h"

#include "geometry/xml_text.h"
#include "project/results/hole_outlines_xml.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
const int32_t k_color_white = 0xFFFFFF;
} // namespace

int32_t t_nest_part::write_xml(pugi::xml_node node) const
{
    main_shape.write_xml(node.append_child("main_shape"));
    append_real_child(node, "offset_x", offset_x);
    append_real_child(node, "offset_y", offset_y);
    append_real_child(node, "rotated_angle", rotated_angle);
    append_int_child(node, "mirrored", mirrored);
    append_string_child(node, "label", label);
    append_string_child(node, "customer", customer);
    append_int_child(node, "index", index);
    append_int_child(node, "color", color);
    write_hole_outlines(node.append_child("holes"), holes, num_holes);
    return 1;
}

int32_t t_nest_part::read_xml(pugi::xml_node node)
{
    const pugi::xml_node outline = node.child("main_shape");
    if (outline)
        main_shape.read_xml(outline);
    offset_x = read_real_or(node, "offset_x", 0.0);
    offset_y = read_real_or(node, "offset_y", 0.0);
    rotated_angle = read_real_or(node, "rotated_angle", 0.0);
    rotation_step = read_real_or(node, "rotation_step", 0.0);
    mirrored = read_digit_or_zero(node, "mirrored");
    color = read_int_or(node, "color", k_color_white);
    read_string_keep(node, "label", label);
    read_string_keep(node, "customer", customer);
    index = read_int_or(node, "index", -1);
    read_hole_outlines(node.child("holes"), holes, num_holes);
    // write_xml does not store this count, so it reads as 0 from such a node until
    // t_nest_sheet::count_parts_in_holes runs.
    inside_other_part = read_int_or(node, "inside_other_part", 0);
    return 1;
}
