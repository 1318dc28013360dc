/*
 * Holds the display options of sheet diagrams, flags plus one custom text, and converts them to
 * and from children of an XML node. The constructor leaves all values to reset, which makes reset
 * the place where a new field gets its start value. read_xml does not call reset but names a
 * fallback for each stored field, so a changed default has to be considered in both methods.
 */
#include "project/settings/display_options_2d.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

t_display_options_2d::t_display_options_2d()
{
    reset();
}

void t_display_options_2d::reset()
{
    show_part_size_2d = 1;
    show_part_label_2d = 1;
    show_customer_name_2d = 0;
    reserved = 0;
    show_edge_band = 1;
    show_color_pieces_2d = 1;
    show_custom_text_for_parts = 0;
    horizontal_labels_always = 0;
    custom_text_for_parts.clear();
    show_edge_band_color = 0;
    show_piece_index = 0;
    show_waste_size_2d = 0;
    show_waste_label_2d = 0;
    show_cut_index = 0;
    show_cut_length = 0;
}

bool t_display_options_2d::write_xml(pugi::xml_node node) const
{
    // The children are written in another order than the fields are declared, which does no harm
    // because read_xml asks for each one by name.
    append_int_child(node, "show_part_size_2d", show_part_size_2d);
    append_int_child(node, "show_waste_size_2d", show_waste_size_2d);
    append_int_child(node, "show_part_label_2d", show_part_label_2d);
    append_int_child(node, "show_waste_label_2d", show_waste_label_2d);
    append_int_child(node, "horizontal_labels_always", horizontal_labels_always);
    append_int_child(node, "show_cut_length", show_cut_length);
    append_int_child(node, "show_customer_name_2d", show_customer_name_2d);
    append_int_child(node, "show_color_pieces_2d", show_color_pieces_2d);
    append_int_child(node, "show_edge_band", show_edge_band);
    append_int_child(node, "show_cut_index", show_cut_index);
    append_int_child(node, "show_piece_index", show_piece_index);
    append_int_child(node, "show_edge_band_color", show_edge_band_color);
    append_int_child(node, "show_custom_text_for_parts", show_custom_text_for_parts);
    // The text is written even when show_custom_text_for_parts is 0, so switching the option off
    // does not lose the wording.
    append_text_child(node, "custom_text_for_parts", custom_text_for_parts.text);
    return true;
}

bool t_display_options_2d::read_xml(pugi::xml_node node)
{
    // A node without children brings the stored fields to the state of reset, apart from
    // show_edge_band, which ends at 0 instead of 1.
    show_part_size_2d = read_flag_or(node, "show_part_size_2d", 1);
    show_waste_size_2d = read_flag_or(node, "show_waste_size_2d", 0);
    show_part_label_2d = read_flag_or(node, "show_part_label_2d", 1);
    show_waste_label_2d = read_flag_or(node, "show_waste_label_2d", 0);
    horizontal_labels_always = read_flag_or(node, "horizontal_labels_always", 0);
    show_cut_length = read_flag_or(node, "show_cut_length", 0);
    show_customer_name_2d = read_flag_or(node, "show_customer_name_2d", 0);
    show_color_pieces_2d = read_flag_or(node, "show_color_pieces_2d", 1);
    // kept: older files without the element show no edge bands.
    show_edge_band = read_flag_or(node, "show_edge_band", 0);
    show_cut_index = read_flag_or(node, "show_cut_index", 0);
    show_piece_index = read_flag_or(node, "show_piece_index", 0);
    show_edge_band_color = read_flag_or(node, "show_edge_band_color", 0);
    show_custom_text_for_parts = read_flag_or(node, "show_custom_text_for_parts", 0);
    read_string_or(node, "custom_text_for_parts", custom_text_for_parts, "");
    return true;
}
