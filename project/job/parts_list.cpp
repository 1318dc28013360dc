/*
 * Collects the demand for parts, folds equal ones together and answers totals and true-shape
 * questions about it. Equality here means same_except_quantity, so parts that differ in quantity
 * alone end as one part with the quantities added. add_or_merge looks the part up with first_equal
 * and passes the index on to merge_at, which a caller that already knows the index can use
 * directly. The three writers share write_rows and differ only in the t_part method they hand to
 * it.
 */
#include "project/job/parts_list.h"

#include "project/record_block.h"

#include <pugixml.hpp>

int32_t t_parts_list::add_or_merge(const t_part& part, int32_t quantity)
{
    return merge_at(first_equal(part), part, quantity);
}

int32_t t_parts_list::first_equal(const t_part& part) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].same_except_quantity(part))
            return i;
    }
    return -1;
}

int32_t t_parts_list::merge_at(int32_t index, const t_part& part, int32_t quantity)
{
    saved = 0;
    if (index >= 0 && index < count)
    {
        items[index].quantity = add_quantities(items[index].quantity, quantity);
        return index;
    }
    // The new part's index is the old count, so it is taken before append; the quantity that came
    // with the copy is then replaced by the argument.
    index = count;
    append(part);
    items[index].quantity = quantity;
    return index;
}

int32_t t_parts_list::merge_duplicates()
{
    saved = 0;
    int32_t i = 1;
    // After a removal i stays put, because the next part has moved into its place. Quantities 2,
    // 3, 4 of parts A, B, A become A 6, B 3.
    while (i < count)
    {
        int32_t earlier = 0;
        while (earlier < i && !items[earlier].same_except_quantity(items[i]))
            ++earlier;
        if (earlier == i)
        {
            ++i;
            continue;
        }
        items[earlier].quantity = add_quantities(items[earlier].quantity, items[i].quantity);
        remove_at(i);
    }
    return 1;
}

void t_parts_list::append_list(const t_parts_list& other)
{
    if (other.count < 1)
        return;
    append_copies(other);
}

int32_t t_parts_list::write_xml(pugi::xml_node node) const
{
    return write_rows(node, &t_part::write_xml);
}

int32_t t_parts_list::write_xml_rectangular(pugi::xml_node node) const
{
    return write_rows(node, &t_part::write_xml_rectangular);
}

int32_t t_parts_list::write_xml_linear(pugi::xml_node node) const
{
    return write_rows(node, &t_part::write_xml_linear);
}

bool t_parts_list::has_usable_true_shape(const t_string& material) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        const t_part& part = items[i];
        if (part.takes_part() && part.material.equals_nocase(material) && part.is_true_shape())
            return true;
    }
    return false;
}

bool t_parts_list::has_true_shape() const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].is_true_shape())
            return true;
    }
    return false;
}

int32_t t_parts_list::usable_linear_quantity() const
{
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // use_it is a factor as well as a switch: quantity 5 with use_it 2 adds 10. The sum runs
        // in 64 bits and is brought back to 32 only at the end.
        if (items[i].use_it != 0 && items[i].is_linear())
            total += static_cast<int64_t>(items[i].quantity) * items[i].use_it;
    }
    return clamp_quantity_total(total);
}

int32_t t_parts_list::usable_rectangular_quantity() const
{
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].use_it != 0 && items[i].is_rectangular())
            total += static_cast<int64_t>(items[i].quantity) * items[i].use_it;
    }
    return clamp_quantity_total(total);
}
