/*
 * Stores a bar pattern as XML children and reads it back, with the pieces and the trims as nested
 * elements that their own types write and read. Writer and reader must agree on the element names,
 * since a name that does not match is read as missing. The reader does not touch stock_index,
 * bar_number or accepted: their defaults come from the constructor, and a record used before keeps
 * its old values.
 */
#include "project/results/bar_result.h"

#include "geometry/xml_text.h"
#include "project/results/child_records_xml.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

int32_t t_bar_result::write_xml(pugi::xml_node node) const
{
    append_measure_child(node, "length", length);
    append_measure_child(node, "width", width);
    append_int_child(node, "num_pieces", num_pieces);
    write_child_records(node.append_child("pieces"), "piece", pieces, num_pieces, &t_bar_piece::write_xml);
    append_measure_child(node, "utilized_length", utilized_length);
    append_int_child(node, "quantity", quantity);
    append_string_child(node, "material", material);
    append_string_child(node, "label", label);
    append_int_child(node, "priority", priority);
    append_measure_child(node, "waste", waste);
    append_measure_child(node, "garbage_waste", garbage_waste);
    append_real_child(node, "bar_price", bar_price);
    append_real_child(node, "solution_cost", solution_cost);
    append_int_child(node, "id", id);
    trim.write_xml(node.append_child("trim"));
    return 1;
}

int32_t t_bar_result::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "length", length, t_measure());
    read_measure_or(node, "width", width, t_measure());
    // Frees the pieces held before and sets both pieces and num_pieces from the "piece" elements
    // found, so the two always match whatever "num_pieces" in the file says.
    read_child_records(node.child("pieces"), "piece", pieces, num_pieces);
    read_measure_or(node, "utilized_length", utilized_length, t_measure());
    quantity = read_int_or(node, "quantity", 0);
    read_string_keep(node, "material", material);
    read_string_keep(node, "label", label);
    priority = read_int_or(node, "priority", 0);
    read_measure_or(node, "waste", waste, t_measure());
    read_measure_or(node, "garbage_waste", garbage_waste, t_measure());
    bar_price = read_real_or(node, "bar_price", 0.0);
    solution_cost = read_real_or(node, "solution_cost", 0.0);
    id = read_int_or(node, "id", -1);
    // A missing child gives a null node, which tests false and leads to the older form.
    const pugi::xml_node trim_node = node.child("trim");
    if (trim_node)
    {
        trim.read_xml(trim_node);
    }
    else
    {
        // kept: older files held a bar's two end trims directly in the bar.
        read_measure_or(node, "trim_left", trim.left, t_measure());
        read_measure_or(node, "trim_right", trim.right, t_measure());
    }
    return 1;
}
