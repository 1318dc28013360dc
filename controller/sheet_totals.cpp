/*
 * Works out a rectangular layout's totals from its own pieces, wastes and cuts, then refreshes the
 * optimizer's summaries after a hand edit. restate_sheet_totals overwrites the stored totals
 * instead of adjusting them, so calling it again on unchanged records is harmless.
 */
#include "controller/sheet_totals.h"

#include "controller/optimizer.h"
#include "controller/phase_support.h"
#include "geometry/tolerance.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

namespace
{

// A waste side below the minimal useful size by more than this makes it garbage.
constexpr double k_useful_size_tolerance = 1e-6;

} // namespace

// One short side is enough. With a minimal size of 100, a side of 99.9 makes garbage, while
// 99.9999995 still counts as 100.
bool is_garbage_sheet_waste(const t_waste& waste, const t_measure& minimal_useful_size)
{
    const double useful = minimal_useful_size.to_double();
    return compare_with_tolerance(waste.length.to_double(), useful, k_useful_size_tolerance) < 0 ||
           compare_with_tolerance(waste.width.to_double(), useful, k_useful_size_tolerance) < 0;
}

t_measure sheet_garbage_area(const t_sheet_result& sheet, const t_measure& minimal_useful_size)
{
    t_measure area;
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& waste = sheet.wastes[i];
        if (is_garbage_sheet_waste(waste, minimal_useful_size))
            area += waste.length * waste.width;
    }
    return area;
}

t_measure sheet_cut_length(const t_sheet_result& sheet)
{
    t_measure length;
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        const t_cut& cut = sheet.cuts[i];
        // Adding both extents gives the length only because one is 0; a cut with top and bottom
        // swapped would count as negative. From (300, 0) to (300, 800) it adds 800 + 0.
        length += (cut.bottom_y - cut.top_y) + (cut.bottom_x - cut.top_x);
    }
    return length;
}

void restate_sheet_totals(t_sheet_result& sheet, const t_technical_parameters& parameters,
                          double fraction_scale)
{
    t_measure covered;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        covered += sheet.pieces[i].length * sheet.pieces[i].width;
    t_measure wastes;
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
        wastes += sheet.wastes[i].length * sheet.wastes[i].width;
    if (fraction_scale > 0.0)
    {
        // An area is a product of two lengths, so its units are the scale squared: scale 16 gives
        // fractions over 256.
        covered.convert_decimal_to_fraction(fraction_scale * fraction_scale);
        wastes.convert_decimal_to_fraction(fraction_scale * fraction_scale);
    }
    sheet.area_covered = covered;
    sheet.waste_surface = wastes;
    sheet.garbage_waste = sheet_garbage_area(sheet, parameters.rectangular.minimal_useful_size);
    sheet.cut_length = sheet_cut_length(sheet);
    // Last, because the function receives the sheet itself, by now with its new totals.
    sheet.solution_cost = sheet_solution_cost(sheet, sheet.sheet.sheet_price, parameters.price_per_what);
}

void t_optimizer::summarize_edited_sheet(t_sheet_result& sheet, double scale)
{
    // Without a fractional value in the job the scale is dropped, and the areas stay decimal.
    restate_sheet_totals(sheet, *parameters, first_fractional_item != k_item_none ? scale : 0.0);
    // The summaries follow the restating, so that they find the sheet's new totals.
    summarize_rectangular_results();
    summarize_edge_bands();
}
