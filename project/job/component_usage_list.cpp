/*
 * Keeps a job's components as named quantities that can be merged, appended, rounded and exchanged
 * with XML rows, while the base template does the storage and lookup.
 */
#include "project/job/component_usage_list.h"

t_component_usage_list::t_component_usage_list() : saved(1) {}

t_component_usage_list::t_component_usage_list(const t_component_usage_list& other) : saved(0)
{
    copy_entries(other);
}

t_component_usage_list& t_component_usage_list::operator=(const t_component_usage_list& other)
{
    if (this == &other)
        return *this;
    copy_entries(other);
    saved = 0;
    return *this;
}

void t_component_usage_list::clear()
{
    // Tested before release() alters the list: three saved entries end with saved 0.
    const bool was_empty_and_saved = count == 0 && saved == 1;
    release();
    saved = was_empty_and_saved ? 1 : 0;
}

void t_component_usage_list::add_or_merge(const t_named_quantity& entry)
{
    const int32_t found = index_of(entry);
    if (found >= 0)
    {
        items[found]->quantity += entry.quantity;
        return;
    }
    const uint8_t defined = entry.defined;
    push_copy(entry).defined = defined;
    saved = 0;
}

void t_component_usage_list::append_list(const t_component_usage_list& other)
{
    // Fixed before the loop, so appending a list of 3 to itself gives 6 instead of chasing its own
    // growing count.
    const int32_t n = other.count;
    reserve_exactly(count + n);
    for (int32_t i = 0; i < n; ++i)
        push_copy(*other.items[i]);
    saved = 0;
}

int32_t t_component_usage_list::write_xml(pugi::xml_node node) const
{
    write_rows(node);
    return 1;
}

int32_t t_component_usage_list::read_xml(pugi::xml_node node)
{
    read_rows(node);
    return 1;
}

int32_t t_component_usage_list::round_quantities_up(int64_t n)
{
    // One call changes at most one entry. With n = 2, quantities 1.25 and 0.7 need two calls,
    // giving 1.5 and then 1; a third returns 0.
    if (!round_first(&t_named_quantity::round_quantity_up, n))
        return 0;
    saved = 0;
    return 1;
}
