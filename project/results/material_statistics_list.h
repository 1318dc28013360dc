#ifndef ZARN_PROJECT_MATERIAL_STATISTICS_LIST_H
#define ZARN_PROJECT_MATERIAL_STATISTICS_LIST_H

#include "geometry/list.h"

struct t_bar_result;
struct t_material_statistics;
struct t_measure;
struct t_nest_sheet;
struct t_sheet_result;
struct t_string;

// The per-material totals of one mode's results: entries holds one
// t_material_statistics per material (per material and bar width for bars),
// in the order the materials first appeared, and owns them. Materials
// compare without regard to case. Rectangular and bar figures are exact
// measure sums; true-shape figures are summed in doubles. Every result
// counts quantity times, and a material's first result counts like every
// later one. Not copyable; main thread only.
struct t_material_statistics_list
{
    t_list entries;

    t_material_statistics_list();
    t_material_statistics_list(const t_material_statistics_list&) = delete;
    t_material_statistics_list& operator=(const t_material_statistics_list&) = delete;
    ~t_material_statistics_list();

    // Deletes every entry.
    void clear();

    // The layout's figures, times its quantity, added to its material's entry
    // (made when missing): area_covered to used_size, waste_surface less
    // garbage_waste to reused_waste, garbage_waste, the used sheet's length x
    // width to stock_size, cut_length, solution_cost to price and the pieces.
    void add_sheet(const t_sheet_result& layout);
    // Takes the same figures off the material's entry; nothing when the
    // material has none. The entry stays, even at 0.
    void remove_sheet(const t_sheet_result& layout);
    // The bar's figures, times its quantity, added to the entry of its
    // material and width: utilized_length to used_size, waste less
    // garbage_waste to reused_waste, garbage_waste, the bar's length to
    // stock_size, solution_cost to price and the pieces.
    void add_bar(const t_bar_result& bar);
    // The layout's sheet area (the area its outline encloses) times its
    // quantity added to stock_size, that times area_covered to used_size,
    // solution_cost to price and the pieces.
    void add_nest_sheet(const t_nest_sheet& layout);

  private:
    // The first entry of that material (and, when width is given, of that
    // bar width); null when none.
    t_material_statistics* find(const t_string& material, const t_measure* width) const;
    t_material_statistics* find_or_append(const t_string& material, const t_measure* width);
};

#endif
