#ifndef ZARN_PROJECT_REUSED_WASTE_LIST_H
#define ZARN_PROJECT_REUSED_WASTE_LIST_H

#include "project/results/waste_summary_list.h"

// The waste pieces big enough to go back into stock, merged per material and
// size (see t_waste_summary_list and is_reusable_sheet_waste).
struct t_reused_waste_list : t_waste_summary_list
{
    // count pieces of the sheet waste, when it is reusable.
    void add_2d(const t_waste& waste, const t_measure& minimal_useful_size, const t_string& material,
                int32_t count);
    // count pieces of a bar waste of that length, when it is reusable;
    // bar_width becomes the width of a new entry.
    void add_1d(const t_measure& waste_length, const t_measure& minimal_useful_size, const t_string& material,
                int32_t count, const t_measure& bar_width);
};

#endif
