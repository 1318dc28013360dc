#ifndef ZARN_PROJECT_GARBAGE_WASTE_LIST_H
#define ZARN_PROJECT_GARBAGE_WASTE_LIST_H

#include "project/results/waste_summary_list.h"

// The waste pieces too small to keep, merged per material and size (see
// t_waste_summary_list and is_reusable_sheet_waste).
struct t_garbage_waste_list : t_waste_summary_list
{
    // count pieces of the sheet waste, when it is not reusable.
    void add_2d(const t_waste& waste, const t_measure& minimal_useful_size, const t_string& material,
                int32_t count);
    // count pieces of a bar waste of that length, when it is garbage;
    // bar_width becomes the width of a new entry.
    void add_1d(const t_measure& waste_length, const t_measure& minimal_useful_size, const t_string& material,
                int32_t count, const t_measure& bar_width);
};

#endif
