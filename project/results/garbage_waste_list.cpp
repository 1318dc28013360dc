/*
 * Filters waste by size before the inherited merge functions add it to the list. The two tests
 * point opposite ways: sheet waste is merged when it is not reusable, bar waste when it is
 * garbage.
 */
#include "project/results/garbage_waste_list.h"

void t_garbage_waste_list::add_2d(const t_waste& waste, const t_measure& minimal_useful_size,
                                  const t_string& material, int32_t count)
{
    if (!is_reusable_sheet_waste(waste, minimal_useful_size))
        merge_sheet_waste(waste, material, count);
}

void t_garbage_waste_list::add_1d(const t_measure& waste_length, const t_measure& minimal_useful_size,
                                  const t_string& material, int32_t count, const t_measure& bar_width)
{
    if (is_garbage_bar_waste(waste_length, minimal_useful_size))
        merge_bar_waste(waste_length, material, count, bar_width);
}
