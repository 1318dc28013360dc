#ifndef ZARN_PROJECT_COMPONENT_USAGE_LIST_H
#define ZARN_PROJECT_COMPONENT_USAGE_LIST_H

#include "project/job/entry_pointer_list.h"
#include "project/job/named_quantity.h"

#include <cstdint>

// The components a job uses, by name and quantity (the container form of
// t_entry_pointer_list). saved is 1 after construction and 0 after a copy,
// an assignment, an append and a rounding that changed a quantity; clear
// keeps 1 only for a list that was empty and saved. Copies are deep.
struct t_component_usage_list : t_entry_pointer_list<t_named_quantity>
{
    uint8_t saved;

    t_component_usage_list();
    t_component_usage_list(const t_component_usage_list& other);
    t_component_usage_list& operator=(const t_component_usage_list& other);

    void clear();

    // An entry of that name (case ignored) gets entry's quantity added
    // exactly; otherwise a copy of entry is appended (a full array grows by
    // 10) and saved becomes 0.
    void add_or_merge(const t_named_quantity& entry);
    // Copies of other's entries at the end; a short array grows to exactly
    // the new count.
    void append_list(const t_component_usage_list& other);

    // One "row" per entry; the reader replaces the entries by one per "row"
    // (none at all reads as one blank entry). Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Rounds the quantities up to a multiple of 1/n, in order, up to the
    // first that changed; 1 when one did (saved 0), else 0.
    int32_t round_quantities_up(int64_t n);
};

#endif
