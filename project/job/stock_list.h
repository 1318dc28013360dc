#ifndef ZARN_PROJECT_STOCK_LIST_H
#define ZARN_PROJECT_STOCK_LIST_H

#include "project/record_list.h"
#include "project/record_sort.h"
#include "project/job/stock_item.h"

#include <cstdint>

struct t_string;

// The columns the stock list sorts by.
enum class t_stock_sort_key
{
    length,
    width,
    top_trim,
    left_trim,
    bottom_trim,
    right_trim,
    priority,
    quantity,
    material,
    label,
    price,
    area,
    grain
};

// The inventory of a project, and saved on its own the stock library: the
// items in a record list (items, count, saved; see t_record_list). Reading a
// list leaves saved alone.
struct t_stock_list : t_record_list<t_stock_item>
{
    // The first item equal except quantity gets quantity added; else a copy
    // with that quantity goes into the record at count, in the block the
    // caller reserved. A full block grows by 10 records first. Not saved
    // afterwards.
    void add_or_merge(const t_stock_item& item, int32_t quantity);
    // The index of the first item equal except quantity to item; -1 when none is.
    int32_t first_equal(const t_stock_item& item) const;
    // add_or_merge once the first equal item is known: index is
    // first_equal(item), or -1 when none is equal.
    void merge_at(int32_t index, const t_stock_item& item, int32_t quantity);
    // A new block with copies of other's items after the own ones, also when
    // other is empty; not saved afterwards.
    void append_list(const t_stock_list& other);

    // One "row" per item below node, in each of the three row forms. Return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t write_xml_rectangular(pugi::xml_node node) const;
    int32_t write_xml_linear(pugi::xml_node node) const;

    // A used true-shape item of that material (case ignored) exists.
    bool has_usable_true_shape(const t_string& material) const;
    bool has_true_shape() const;
    // Sums of the quantities of the used linear, rectangular and all items.
    int32_t usable_linear_quantity() const;
    int32_t usable_rectangular_quantity() const;
    int32_t usable_quantity() const;

    // Sorts the items by one column; equal items keep their order. Returns 1
    // when an item moved, which clears saved.
    int32_t sort_by(t_stock_sort_key key, t_sort_direction direction);
};

#endif
