/*
 * Adds items to the stock list, writes it in three row forms and answers questions about what it
 * holds. Adding runs in two steps: first_equal searches for a matching item and merge_at either
 * raises that item's quantity or appends a copy. A caller that already knows the index can go
 * straight to merge_at, but the index must be fresh, as any change to the list may make it wrong.
 * The queries scan the items at each call and store nothing.
 */
#include "project/job/stock_list.h"

#include "project/record_block.h"

#include <pugixml.hpp>

namespace
{
const int32_t k_stock_list_growth = 10;
} // namespace

void t_stock_list::add_or_merge(const t_stock_item& item, int32_t quantity)
{
    merge_at(first_equal(item), item, quantity);
}

int32_t t_stock_list::first_equal(const t_stock_item& item) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].same_except_quantity(item))
            return i;
    }
    return -1;
}

void t_stock_list::merge_at(int32_t index, const t_stock_item& item, int32_t quantity)
{
    saved = 0;
    // Any index outside the list, such as the -1 from first_equal, leads to the append below.
    if (index >= 0 && index < count)
    {
        items[index].quantity = add_quantities(items[index].quantity, quantity);
        return;
    }
    // The caller sizes the block for the items it expects; results that do
    // not match its stock list (a loaded project, an empty stock list) need
    // more room than that.
    if (count >= capacity)
    {
        // With 10 records in a block for 10, the new block has room for 20, so the next nine
        // appends need no further growth.
        const int32_t grown = count + k_stock_list_growth;
        take_block(new_record_block(items, count, grown), grown, count);
    }
    items[count] = item;
    // Replaces the quantity that came along with the copy; the item's own quantity plays no part
    // in a merge.
    items[count].quantity = quantity;
    ++count;
}

void t_stock_list::append_list(const t_stock_list& other)
{
    append_copies(other);
}

int32_t t_stock_list::write_xml(pugi::xml_node node) const
{
    // The member pointer selects the row form, so the three writers share one loop over the items.
    return write_rows(node, &t_stock_item::write_xml);
}

int32_t t_stock_list::write_xml_rectangular(pugi::xml_node node) const
{
    return write_rows(node, &t_stock_item::write_xml_rectangular);
}

int32_t t_stock_list::write_xml_linear(pugi::xml_node node) const
{
    return write_rows(node, &t_stock_item::write_xml_linear);
}

bool t_stock_list::has_usable_true_shape(const t_string& material) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        const t_stock_item& item = items[i];
        // The cheap tests come first, so the outline is examined only for items in use and of the
        // right material.
        if (item.takes_part() && item.material.equals_nocase(material) && item.is_true_shape())
            return true;
    }
    return false;
}

bool t_stock_list::has_true_shape() const
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Items that are switched off or have no pieces count here too, unlike in
        // has_usable_true_shape.
        if (items[i].is_true_shape())
            return true;
    }
    return false;
}

int32_t t_stock_list::usable_linear_quantity() const
{
    // Summed in 64 bits because two items of 2,000,000,000 pieces already exceed the int32_t limit
    // of 2,147,483,647; the total is brought into range once, at the end.
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].use_it != 0 && items[i].is_linear())
            total += static_cast<int64_t>(items[i].quantity) * items[i].use_it;
    }
    return clamp_quantity_total(total);
}

int32_t t_stock_list::usable_rectangular_quantity() const
{
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].use_it != 0 && items[i].is_rectangular())
            total += static_cast<int64_t>(items[i].quantity) * items[i].use_it;
    }
    return clamp_quantity_total(total);
}

// This can exceed the linear and rectangular sums together, since true shapes count here alone: 3
// bars, 4 plain sheets and 2 true shapes in use give 3, 4 and 9.
int32_t t_stock_list::usable_quantity() const
{
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].use_it != 0)
            total += items[i].quantity;
    }
    return clamp_quantity_total(total);
}
