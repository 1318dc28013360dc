/*
 * Sorts waste pieces by the minimal useful size and gathers equal ones into counted groups. The
 * predicates only compare sizes; the merge methods walk entries from the head, raise the count of
 * the first match, or leave it to append to open a new group at the end. The list nodes hold
 * untyped items, so each walk casts them back to t_waste_summary.
 */
#include "project/results/waste_summary_list.h"

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/record_block.h"
#include "project/results/waste.h"
#include "project/results/waste_summary.h"

namespace
{
// A waste size not above this is none.
const double k_no_size = 1e-6;
} // namespace

bool is_reusable_sheet_waste(const t_waste& waste, const t_measure& minimal_useful_size)
{
    // With a minimal useful size of 100, a waste of 500 by 50 fails on its width, while 500 by 0
    // passes on its length alone.
    return waste.length >= minimal_useful_size &&
           (waste.width >= minimal_useful_size || !(waste.width > k_no_size));
}

bool is_reusable_bar_waste(const t_measure& length, const t_measure& minimal_useful_size)
{
    return length >= minimal_useful_size && length > k_no_size;
}

bool is_garbage_bar_waste(const t_measure& length, const t_measure& minimal_useful_size)
{
    return length < minimal_useful_size && length > k_no_size;
}

t_waste_summary_list::t_waste_summary_list() = default;

t_waste_summary_list::~t_waste_summary_list()
{
    clear();
}

void t_waste_summary_list::clear()
{
    // The items go first and the nodes last, because the walk still needs node->next; the cast
    // gives delete the real type, so the material text is destroyed too.
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
        delete static_cast<t_waste_summary*>(node->item);
    entries.clear();
}

void t_waste_summary_list::merge_sheet_waste(const t_waste& waste, const t_string& material, int32_t count)
{
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_waste_summary* entry = static_cast<t_waste_summary*>(node->item);
        if (entry->material.equals_nocase(material) && entry->length == waste.length &&
            entry->width == waste.width)
        {
            entry->count = add_quantities(entry->count, count);
            return;
        }
    }
    append(waste.length, waste.width, material, count);
}

void t_waste_summary_list::merge_bar_waste(const t_measure& length, const t_string& material, int32_t count,
                                           const t_measure& bar_width)
{
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_waste_summary* entry = static_cast<t_waste_summary*>(node->item);
        // Width is not compared, so a group keeps the bar width of the waste that opened it.
        if (entry->material.equals_nocase(material) && entry->length == length)
        {
            entry->count = add_quantities(entry->count, count);
            return;
        }
    }
    append(length, bar_width, material, count);
}

void t_waste_summary_list::append(const t_measure& length, const t_measure& width, const t_string& material,
                                  int32_t count)
{
    t_waste_summary* entry = new t_waste_summary();
    entry->length = length;
    entry->width = width;
    entry->material = material;
    entry->count = count;
    entries.append(entry);
}
