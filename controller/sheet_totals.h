#ifndef ZARN_CONTROLLER_SHEET_TOTALS_H
#define ZARN_CONTROLLER_SHEET_TOTALS_H

#include "geometry/measure.h"

struct t_sheet_result;
struct t_technical_parameters;
struct t_waste;

// The totals of a rectangular layout stated from its own records, by the
// rules a run states them by: what a hand edit leaves must read as a run of
// that layout would. Pure functions; any thread.

// A waste with a side below the minimal useful size (by more than 1e-6) is
// garbage; a run and every hand edit count a sheet's garbage by this.
bool is_garbage_sheet_waste(const t_waste& waste, const t_measure& minimal_useful_size);

// The area of the sheet's garbage wastes.
t_measure sheet_garbage_area(const t_sheet_result& sheet, const t_measure& minimal_useful_size);

// The length of the sheet's cuts: each is horizontal or vertical, so one of
// its two extents is 0.
t_measure sheet_cut_length(const t_sheet_result& sheet);

// From the sheet's records: area_covered (the pieces' length x width),
// waste_surface (the wastes' length x width), garbage_waste, cut_length and
// solution_cost (the used sheet's price, by price_per_what). fraction_scale
// is 0 in a project of decimals; otherwise the integer units the layout was
// made in, and the two areas become fractions over its square as a run
// writes them. quantity and the records themselves stay.
void restate_sheet_totals(t_sheet_result& sheet, const t_technical_parameters& parameters,
                          double fraction_scale);

#endif
