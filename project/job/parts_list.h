#ifndef ZARN_PROJECT_PARTS_LIST_H
#define ZARN_PROJECT_PARTS_LIST_H

#include "project/job/part.h"
#include "project/record_list.h"
#include "project/record_sort.h"

#include <cstdint>

struct t_string;

// The columns the parts list sorts by.
enum class t_part_sort_key
{
    length,
    width,
    quantity,
    material,
    label,
    customer,
    grain,
    allow_rotation,
    top_band,
    left_band,
    bottom_band,
    right_band,
    top_grinding,
    left_grinding,
    bottom_grinding,
    right_grinding,
    area
};

// The demand of a project: the parts in a record list (items, count, saved;
// see t_record_list). The parts file stores the saved byte's value; reading a
// list leaves it alone.
struct t_parts_list : t_record_list<t_part>
{
    // The first part equal except quantity gets quantity added and its index
    // is returned; else a copy with that quantity is appended and its index
    // (the old count) returned. Not saved afterwards.
    int32_t add_or_merge(const t_part& part, int32_t quantity);
    // The index of the first part equal except quantity to part; -1 when none is.
    int32_t first_equal(const t_part& part) const;
    // add_or_merge once the first equal part is known: index is
    // first_equal(part), or -1 when none is equal.
    int32_t merge_at(int32_t index, const t_part& part, int32_t quantity);
    // Adds every part into the first earlier one equal except quantity and
    // removes it. Returns 1; not saved afterwards, also when empty.
    int32_t merge_duplicates();
    // Copies of other's parts after the own ones; an empty other does nothing.
    void append_list(const t_parts_list& other);

    // One "row" per part below node, in each of the three row forms. Return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t write_xml_rectangular(pugi::xml_node node) const;
    int32_t write_xml_linear(pugi::xml_node node) const;

    // A used true-shape part of that material (case ignored) exists.
    bool has_usable_true_shape(const t_string& material) const;
    bool has_true_shape() const;
    // Sum of the quantities of the used linear (rectangular) parts.
    int32_t usable_linear_quantity() const;
    int32_t usable_rectangular_quantity() const;

    // Sorts the parts by one column; equal parts keep their order. Returns 1
    // when a part moved, which clears saved.
    int32_t sort_by(t_part_sort_key key, t_sort_direction direction);
};

#endif
