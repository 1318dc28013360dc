#ifndef ZARN_CONTROLLER_PHASE_SUPPORT_H
#define ZARN_CONTROLLER_PHASE_SUPPORT_H

#include "geometry/measure.h"
#include "project/record_list.h"

#include <cstdint>

struct t_sheet_result;

// What the three phases share. Pure functions; any thread.

// Results of one layout count as equal within this (sheets, bars, nest sheets).
constexpr double k_equal_result_tolerance = 1e-6;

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
