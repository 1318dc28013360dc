/*
 * Manages one sheet layout: its array of placed parts, the sheet's own outline and holes, and the
 * figures derived from them. To fill a layout, the caller sets num_pieces, calls allocate_pieces
 * and then writes the parts. The nesting counts come from stored bounding boxes and are not kept
 * current by themselves, so they have to be made again after parts are moved, removed or read from
 * a file.
 */
#include "project/results/nest_sheet.h"

#include "geometry/tolerance.h"
#include "geometry/xml_text.h"
#include "project/results/child_records_xml.h"
#include "project/results/hole_outlines_xml.h"
#include "project/results/outline_area.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

t_nest_sheet::t_nest_sheet()
    : area_covered(0.0), pieces(nullptr), num_pieces(0), quantity(0), accepted(0), holes(nullptr),
      num_holes(0), trim(0.0), index(-1), solution_cost(0.0), priority(0)
{
}

t_nest_sheet::~t_nest_sheet()
{
    delete[] pieces;
    delete[] holes;
}

// num_pieces is the input and is set before the call. The old block is freed through its pointer
// alone, so it does not matter that the count no longer describes it.
void t_nest_sheet::allocate_pieces()
{
    delete[] pieces;
    // Cleared before the new allocation, so that if that throws the destructor does not free the
    // old block a second time.
    pieces = nullptr;
    // A count of -3, for example, becomes 0 with a null array, which keeps the pair consistent.
    if (num_pieces < 1)
        num_pieces = 0;
    else
        pieces = new t_nest_part[num_pieces];
    quantity = 1;
}

bool t_nest_sheet::equals(const t_nest_sheet& other, double tol) const
{
    // Equal counts are a precondition of the two loops below, which index both sheets' arrays
    // together.
    if (!main_shape.equals(other.main_shape, tol) || num_holes != other.num_holes ||
        num_pieces != other.num_pieces || !material.equals_nocase(other.material) ||
        !label.equals_nocase(other.label) || !is_equal(trim, other.trim, tol) ||
        !is_equal(solution_cost, other.solution_cost, tol) || priority != other.priority)
        return false;
    for (int32_t i = 0; i < num_holes; ++i)
    {
        if (!holes[i].equals(other.holes[i], tol))
            return false;
    }
    for (int32_t i = 0; i < num_pieces; ++i)
    {
        if (!pieces[i].equals(other.pieces[i], tol))
            return false;
    }
    return true;
}

// Compares boxes, not outlines: a part in the notch of an L-shaped hole counts as inside, because
// the hole's box covers the notch.
bool lies_in_a_hole_of(const t_bounding_box& box, const t_nest_part& holder, double tol)
{
    for (int32_t h = 0; h < holder.num_holes; ++h)
    {
        if (box.is_inside(holder.holes[h].shape.box, tol))
            return true;
    }
    return false;
}

// Tests each part against all the others. If C lies in a hole of B, and B in a hole of A, then C
// gets 2, B gets 1 and A gets 0.
void t_nest_sheet::count_parts_in_holes(double tol)
{
    for (int32_t i = 0; i < num_pieces; ++i)
    {
        t_nest_part& part = pieces[i];
        // Reset first, so that repeated calls do not add up.
        part.inside_other_part = 0;
        for (int32_t j = 0; j < num_pieces; ++j)
        {
            // A part is not tested against its own holes, since a hole nearly as large as the
            // outline could hold its box within tol.
            if (j != i && lies_in_a_hole_of(part.main_shape.box, pieces[j], tol))
                ++part.inside_other_part;
        }
    }
}

double t_nest_sheet::covered_share(const t_nest_part& part) const
{
    const double sheet_area = area_less_holes(main_shape, holes, num_holes);
    // Written as a negation so that NaN is turned away together with zero and negative areas.
    if (!(sheet_area > 0.0))
        return 0.0;
    // A 500 by 400 part on a 2000 by 1000 sheet, both without holes, gives 200000 / 2000000 = 0.1.
    // Islands count as material for the part but not for the sheet.
    return part_area_less_holes(part.main_shape, part.holes, part.num_holes) / sheet_area;
}

void recount_parts_in_holes(t_nest_sheet& sheet, const t_technical_parameters& parameters)
{
    sheet.count_parts_in_holes(parameters.true_shape.precision);
}

bool t_nest_sheet::get_stock_item(const t_stock_list& stock, t_stock_item& out) const
{
    if (index < 0 || index >= stock.count)
        return false;
    out = stock.items[index];
    return true;
}

int32_t t_nest_sheet::write_xml(pugi::xml_node node) const
{
    main_shape.write_xml(node.append_child("main_shape"));
    write_hole_outlines(node.append_child("holes"), holes, num_holes);
    append_real_child(node, "trim", trim);
    append_int_child(node, "num_pieces", num_pieces);
    write_child_records(node.append_child("pieces"), "piece", pieces, num_pieces, &t_nest_part::write_xml);
    append_real_child(node, "area_covered", area_covered);
    append_int_child(node, "quantity", quantity);
    append_string_child(node, "material", material);
    append_string_child(node, "label", label);
    append_int_child(node, "priority", priority);
    append_real_child(node, "solution_cost", solution_cost);
    append_int_child(node, "index", index);
    return 1;
}

int32_t t_nest_sheet::read_xml(pugi::xml_node node)
{
    const pugi::xml_node outline = node.child("main_shape");
    if (outline)
        main_shape.read_xml(outline);
    read_hole_outlines(node.child("holes"), holes, num_holes);
    trim = read_real_or(node, "trim", 0.0);
    // Parts written by write_xml come back with inside_other_part 0, so the caller runs
    // recount_parts_in_holes after reading.
    read_child_records(node.child("pieces"), "piece", pieces, num_pieces);
    area_covered = read_real_or(node, "area_covered", 0.0);
    quantity = read_int_or(node, "quantity", 0);
    read_string_keep(node, "material", material);
    read_string_keep(node, "label", label);
    priority = read_int_or(node, "priority", 0);
    solution_cost = read_real_or(node, "solution_cost", 0.0);
    index = read_int_or(node, "index", -1);
    return 1;
}
