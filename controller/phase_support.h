#ifndef ZARN_CONTROLLER_PHASE_SUPPORT_H
#define ZARN_CONTROLLER_PHASE_SUPPORT_H

#include "controller/run_outcome.h"
#include "geometry/measure.h"
#include "project/record_list.h"

#include <cstdint>

struct t_sheet_result;

// What the three phases share. Pure functions; any thread.

// Results of one layout count as equal within this (sheets, bars, nest sheets).
constexpr double k_equal_result_tolerance = 1e-6;

// The most pieces, or sheets or bars, that one material (one bar group) may
// hand an engine. A count past it, or past what the engine's own table takes,
// is refused before anything is allocated: the material is skipped with code
// 8 and the count as the value, as for a value too large for the engine units.
constexpr int64_t k_max_job_pieces = 10000000;

// The pieces of the rows that take part, added in 64 bits so that no sum of
// 32-bit quantities wraps.
template <typename T> int64_t total_quantity(const t_record_list<T>& list)
{
    int64_t total = 0;
    for (int32_t i = 0; i < list.count; ++i)
        total += list.items[i].quantity;
    return total;
}

// A material's counts as the engines take them: both within k_max_job_pieces.
// Otherwise false, and refused holds the first count past it.
bool counts_within_bound(int64_t part_quantity, int64_t stock_quantity, int64_t& refused);

// The outcome of a count refused for a material: code 8 with the count as
// value 0, replacing an earlier code as a scale failure does.
void refuse_count(t_run_outcome& outcome, int64_t count);

// The record at index; null when index lies outside the list, so that a
// result whose user value names no row (a stale row index) reads nothing.
template <typename T> const T* record_at(const t_record_list<T>& list, int64_t index)
{
    return index >= 0 && index < list.count ? &list.items[index] : nullptr;
}

// An engine value brought back to the job's units: value / scale as a
// decimal, or in a fractional job (as_fraction) a fraction over the scale,
// reduced.
t_measure measure_from_engine(double value, double scale, bool as_fraction);

// The cost of one rectangular sheet: with price_per_what 1 (the price is per
// unit of area) price x area_covered, otherwise the sheet's price shared by
// the covered fraction of its area, price x area_covered / length / width.
// A sheet without area costs 0. Every place that changes a sheet's pieces
// recomputes its cost through this.
double sheet_solution_cost(const t_sheet_result& sheet, double price, int32_t price_per_what);

#endif
