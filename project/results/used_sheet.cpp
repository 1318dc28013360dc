/*
 * Compares the sheet kept with a layout, turns it back into a stock item, and stores it as XML.
 * Reading rebuilds the usable corners from the sizes, because the writer leaves them out.
 */
#include "project/results/used_sheet.h"

#include "geometry/tolerance.h"
#include "geometry/xml_text.h"
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/job/stock_item.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

t_used_sheet::t_used_sheet() : sheet_price(0.0), grain(k_no_grain), priority(0), stock_index(-1), id(-1) {}

t_used_sheet::~t_used_sheet() = default;

// The usable corners, stock_index and id play no part, so sheets from different stock entries can
// be equal.
bool t_used_sheet::equals(const t_used_sheet& other, double tol) const
{
    return length.equals(other.length, tol) && width.equals(other.width, tol) &&
           material.equals_nocase(other.material) && label.equals_nocase(other.label) &&
           is_equal(sheet_price, other.sheet_price, tol) && trim.equals(other.trim) &&
           priority == other.priority && grain == other.grain;
}

void t_used_sheet::to_stock_item(t_stock_item& out) const
{
    out.length = length;
    out.width = width;
    out.grain = grain;
    out.label = label;
    out.id = id;
    out.material = material;
    out.price = sheet_price;
    out.trim = trim;
    out.priority = priority;
    out.row_index = -1;
    // One sheet, whatever the quantity of the layout that holds it.
    out.quantity = 1;
    out.use_it = 1;
    out.kind = k_item_sheet;
}

int32_t t_used_sheet::write_xml(pugi::xml_node node) const
{
    append_measure_child(node, "length", length);
    append_measure_child(node, "width", width);
    trim.write_xml(node.append_child("trim"));
    append_int_child(node, "grain", grain);
    append_string_child(node, "material", material);
    append_string_child(node, "label", label);
    append_int_child(node, "priority", priority);
    append_int_child(node, "id", id);
    append_real_child(node, "sheet_price", sheet_price);
    return 1;
}

// stock_index is not touched here; it is -1 after reading only because the constructor set it.
int32_t t_used_sheet::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "length", length, t_measure());
    read_measure_or(node, "width", width, t_measure());
    // The usable corners are not stored; they span the whole sheet, as the
    // controller sets them.
    usable_top = t_measure_point();
    // Needs length and width read first: a sheet of 2800 by 2070 gets the corner (2800, 2070).
    usable_bottom = t_measure_point(length, width);
    trim.read_xml_of_record(node);
    read_string_keep(node, "label", label);
    read_string_keep(node, "material", material);
    sheet_price = read_real_or(node, "sheet_price", 0.0);
    // Read as text, though written as an integer, so that an empty element can be told from a
    // number and give -1.
    grain = grain_from_text(read_text_or_empty(node, "grain"));
    priority = read_int_or(node, "priority", 0);
    id = read_int_or(node, "id", -1);
    return 1;
}
