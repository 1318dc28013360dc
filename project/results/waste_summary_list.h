#ifndef ZARN_PROJECT_WASTE_SUMMARY_LIST_H
#define ZARN_PROJECT_WASTE_SUMMARY_LIST_H

#include "geometry/list.h"

#include <cstdint>

struct t_measure;
struct t_string;
struct t_waste;

// Where a waste piece goes. Sizes compare as measures (within 1e-6), and a
// size not above 1e-6 counts as none. A sheet waste is reusable when its
// length reaches the minimal useful size and its width reaches it too or is
// none; every other sheet waste is garbage, so each goes to exactly one
// list. A bar waste of some length is reusable when it reaches the minimal
// useful size and garbage otherwise; a bar waste of no length goes nowhere
// (by the measure comparison alone a length of 0 would reach 1e-6).
bool is_reusable_sheet_waste(const t_waste& waste, const t_measure& minimal_useful_size);
bool is_reusable_bar_waste(const t_measure& length, const t_measure& minimal_useful_size);
bool is_garbage_bar_waste(const t_measure& length, const t_measure& minimal_useful_size);

// What the reusable and the garbage waste lists share: entries holds one
// t_waste_summary per material and size, in order of creation, and owns
// them. Not copyable; main thread only.
struct t_waste_summary_list
{
    t_list entries;

    t_waste_summary_list();
    t_waste_summary_list(const t_waste_summary_list&) = delete;
    t_waste_summary_list& operator=(const t_waste_summary_list&) = delete;
    ~t_waste_summary_list();

    // Deletes every entry.
    void clear();

  protected:
    // count more of a sheet waste: added to the entry of that material
    // (case ignored), length and width, else a new entry.
    void merge_sheet_waste(const t_waste& waste, const t_string& material, int32_t count);
    // count more of a bar waste: added to the entry of that material and
    // length, whatever its width, else a new entry with bar_width.
    void merge_bar_waste(const t_measure& length, const t_string& material, int32_t count,
                         const t_measure& bar_width);

  private:
    void append(const t_measure& length, const t_measure& width, const t_string& material, int32_t count);
};

#endif
