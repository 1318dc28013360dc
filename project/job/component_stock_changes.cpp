/*
 * Collects signed stock changes by component name and later applies them to the library files. The
 * adding methods fill the list, and apply_to_library loads, adjusts and saves one component for
 * each unwritten entry. Progress is held twice: written for a single entry, pending for the list
 * as a whole.
 */
#include "project/job/component_stock_changes.h"

#include "project/job/extra_component.h"
#include "project/job/library_folders.h"

t_component_stock_changes::t_component_stock_changes() : pending(0) {}

t_component_stock_changes::t_component_stock_changes(const t_component_stock_changes& other) : pending(1)
{
    copy_entries(other);
}

t_component_stock_changes& t_component_stock_changes::operator=(const t_component_stock_changes& other)
{
    if (this == &other)
        return *this;
    copy_entries(other);
    pending = other.pending;
    return *this;
}

void t_component_stock_changes::clear()
{
    release();
    pending = 0;
}

void t_component_stock_changes::add_or_merge(const t_component_change& entry)
{
    const int32_t found = index_of(entry);
    if (found >= 0)
    {
        items[found]->quantity += entry.quantity;
        return;
    }
    push_copy(entry);
    pending = 1;
}

void t_component_stock_changes::append(const t_component_change& entry)
{
    // The flag is cleared on the copy in the list; the caller's entry keeps its own.
    push_copy(entry).written = 0;
    pending = 1;
}

void t_component_stock_changes::subtract(const char* name, const t_measure& quantity)
{
    const int32_t found = index_of(name);
    if (found >= 0)
    {
        items[found]->quantity -= quantity;
        items[found]->written = 0;
        return;
    }
    t_component_change entry;
    entry.name = name;
    // Taking 2.5 of a component without an entry stores -2.5; taking 1 more then makes it -3.5.
    entry.quantity = -quantity.to_double();
    entry.written = 0;
    push_copy(entry);
    pending = 1;
}

int32_t t_component_stock_changes::apply_to_library(const char* base)
{
    if (pending == 0)
        return 1;
    bool all_written = true;
    for (int32_t i = 0; i < count; ++i)
    {
        t_component_change& entry = *items[i];
        if (entry.written != 0)
            continue;
        if (!is_library_folder_name(entry.name))
        {
            // Keeps pending at 1 while the loop goes on to the other entries.
            all_written = false;
            continue;
        }
        const t_string folder = library_folder_prefix(base, entry.name);
        t_extra_component component;
        if (component.load_library_file(folder.text, entry.name.text) != 0)
        {
            // The entry holds the signed change of the stock quantity.
            component.quantity += entry.quantity;
        }
        else
        {
            // Clears whatever the failed load left behind before the entry's fields go in.
            component.reset();
            component.name = entry.name;
            component.unit = entry.unit;
            component.price = entry.price;
            component.quantity = entry.quantity;
        }
        // Recorded entry by entry, so a repeat after a partial failure does not apply an amount
        // twice: stock 10 with change -3 is saved as 7, and the next call skips that entry.
        entry.written = component.save_library_file(folder.text) != 0 ? 1 : 0;
        all_written = all_written && entry.written != 0;
    }
    if (all_written)
        pending = 0;
    return all_written ? 1 : 0;
}
