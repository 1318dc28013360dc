/*
 * Stores a layout as XML children and fills one again from them. Each array goes through a shared
 * helper that handles one child element per record, while the used sheet, pieces, cuts and wastes
 * supply their own readers and writers. Reading overwrites the layout in place.
 */
#include "project/results/sheet_result.h"

#include "geometry/xml_text.h"
#include "project/results/child_records_xml.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

int32_t t_sheet_result::write_xml(pugi::xml_node node) const
{
    // The full form: the short one loses the grain, banding, grinding and
    // manual turn, and a piece read back from it no longer matches its part.
    return write_xml_full(node);
}

int32_t t_sheet_result::write_xml_full(pugi::xml_node node) const
{
    sheet.write_xml(node.append_child("board"));
    append_int_child(node, "num_pieces", num_pieces);
    // The member pointer picks the form of each piece; the order of the records in the array
    // becomes the order of the elements.
    write_child_records(node.append_child("pieces"), "piece", pieces, num_pieces,
                        &t_placed_piece::write_xml_full);
    append_int_child(node, "num_cuts", num_cuts);
    write_child_records(node.append_child("cuts"), "cut", cuts, num_cuts, &t_cut::write_xml);
    append_int_child(node, "num_wastes", num_wastes);
    write_child_records(node.append_child("wastes"), "waste", wastes, num_wastes, &t_waste::write_xml);
    append_measure_child(node, "area_covered", area_covered);
    append_int_child(node, "quantity", quantity);
    append_measure_child(node, "garbage_waste", garbage_waste);
    append_measure_child(node, "waste_surface", waste_surface);
    append_measure_child(node, "cut_length", cut_length);
    append_measure_child(node, "cut_waste", cut_waste);
    append_real_child(node, "solution_cost", solution_cost);
    return 1;
}

int32_t t_sheet_result::read_xml(pugi::xml_node node)
{
    pugi::xml_node board = node.child("board");
    if (!board)
        board = node.child("sheet");
    // kept: the oldest files hold the sheet's elements in the layout itself.
    if (!board)
        board = node;
    // Reading from the layout element itself works because names such as "length" and "label" are
    // not among the layout's own children.
    sheet.read_xml(board);
    // A missing holder is a null pugixml node, which has no children to offer.
    read_child_records(node.child("pieces"), "piece", pieces, num_pieces);
    read_child_records(node.child("cuts"), "cut", cuts, num_cuts);
    read_child_records(node.child("wastes"), "waste", wastes, num_wastes);
    // The totals are taken as stored and not worked out again from the arrays just read.
    read_measure_or(node, "area_covered", area_covered, t_measure());
    // A quantity of 0 passes through expand_sheet_quantities unchanged, as it does for every value
    // below 2.
    quantity = read_int_or(node, "quantity", 0);
    read_measure_or(node, "garbage_waste", garbage_waste, t_measure());
    read_measure_or(node, "waste_surface", waste_surface, t_measure());
    read_measure_or(node, "cut_length", cut_length, t_measure());
    read_measure_or(node, "cut_waste", cut_waste, t_measure());
    solution_cost = read_real_or(node, "solution_cost", 0.0);
    return 1;
}
