/*
 * Writes a stock item as the children of a row in one of three forms and reads them all back with
 * one reader. The reader looks children up by name, so their order in the row does not matter and
 * a child that a shorter form lacks is handled as missing. A row is read to its end even when a
 * number in it is bad; the verdict is given last.
 */
#include "project/job/stock_item.h"

#include "geometry/xml_text.h"
#include "project/row_read.h"
#include "project/job/row_sizes.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

int32_t t_stock_item::write_xml(pugi::xml_node row) const
{
    if (shape.shape != nullptr)
        shape.write_xml(row);
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    append_int_child(row, "grain", grain);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    append_real_child(row, "price", price);
    trim.write_xml(row.append_child("trim"));
    append_int_child(row, "priority", priority);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    return 1;
}

// The outline is left out, so a shaped item written this way comes back with its length and width
// alone.
int32_t t_stock_item::write_xml_rectangular(pugi::xml_node row) const
{
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    append_int_child(row, "grain", grain);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    trim.write_xml(row.append_child("trim"));
    append_real_child(row, "price", price);
    append_int_child(row, "priority", priority);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    return 1;
}

// Besides the outline, grain and trim are left out of this form.
int32_t t_stock_item::write_xml_linear(pugi::xml_node row) const
{
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    append_real_child(row, "price", price);
    append_int_child(row, "priority", priority);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    return 1;
}

int32_t t_stock_item::read_xml(pugi::xml_node row)
{
    shape.release_shape();
    // The result is not used, because a row without "shape" is normal for rectangles and bars.
    shape.read_xml(row);
    // Must follow the reading of the shape, which is passed in because the sizes of a shaped item
    // come from its outline.
    const bool sizes_read = read_row_sizes(row, shape, length, width);
    quantity = read_int_or(row, "quantity", 1);
    grain = grain_from_text(read_text_or_empty(row, "grain"));
    read_string_keep(row, "label", label);
    read_string_keep(row, "material", material);
    price = read_real_or(row, "price", 0.0);

    const bool trim_read = trim.read_xml_of_record(row);

    priority = read_int_or(row, "priority", 0);
    id = read_int_or(row, "id", -1);
    // "use_it" wins when a row has both spellings; "useit" is looked at only in its absence, and
    // with neither the item counts as used.
    if (row.child("use_it"))
        use_it = read_flag_or(row, "use_it", 1);
    else
        use_it = read_flag_or(row, "useit", 1);
    return row_read_verdict(sizes_read, trim_read);
}
