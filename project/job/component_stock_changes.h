#ifndef ZARN_PROJECT_COMPONENT_STOCK_CHANGES_H
#define ZARN_PROJECT_COMPONENT_STOCK_CHANGES_H

#include "project/job/component_change.h"
#include "project/job/entry_pointer_list.h"

#include <cstdint>

// The component quantities taken from stock by accepted results, waiting
// to be written into the component library (the container form of
// t_entry_pointer_list). pending is 1 while some change awaits writing: 0
// after construction, clear and a complete apply_to_library; 1 after a copy
// construction and whenever an entry is appended; an assignment copies it.
// Copies are deep.
struct t_component_stock_changes : t_entry_pointer_list<t_component_change>
{
    uint8_t pending;

    t_component_stock_changes();
    t_component_stock_changes(const t_component_stock_changes& other);
    t_component_stock_changes& operator=(const t_component_stock_changes& other);

    void clear();

    // An entry of that name (case ignored) gets entry's quantity added
    // exactly, nothing else changing; otherwise a copy keeping every field
    // is appended (a full array grows by 10) and pending becomes 1.
    void add_or_merge(const t_component_change& entry);
    // Appends an unwritten copy; pending 1.
    void append(const t_component_change& entry);
    // Takes quantity from the component's entry (exactly) and marks it
    // unwritten; pending stays. A component without entry gets a new one
    // with an empty unit, price 0 and the negated quantity as a decimal
    // number, unwritten; pending 1.
    void subtract(const char* name, const t_measure& quantity);

    // Writes every unwritten change into the component library below base
    // (given with its trailing separator): the component's library file in
    // base + name gets its stock quantity changed by the entry's amount, or,
    // when it cannot be read as that component, is replaced by a component
    // of the entry's name, unit, price and amount. An entry becomes written
    // when its file was saved; an entry whose name cannot name a library
    // folder is not written. Makes no folder. Nothing when pending is 0.
    // pending becomes 0 when every change has been written; returns 1 then,
    // else 0.
    int32_t apply_to_library(const char* base);
};

#endif
