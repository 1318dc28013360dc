#ifndef ZARN_NESTING_PLACEMENT_SCANS_H
#define ZARN_NESTING_PLACEMENT_SCANS_H

#include "nesting/grid_tables.h"
#include "nesting/nesting_parameters.h"
#include "nesting/raster/outline_kind.h"

#include <cstdint>

// Lowest-position scans of the layout evaluation over the variants of one part:
// variant v is grid first + v of grids. Each finds, on the sheet grid, the
// variant and position (x in x units, y in rows) whose criterion is smallest
// and below best, and returns whether it found one; otherwise x, y and variant
// are 0. The criterion is the bottom y x step, or for polygon parts (kind 0) in
// the top scans the top (y + the variant's rows) x step; ties within the
// precision go to the smaller x, then to the first variant. Polygon scans narrow
// the rows they search as they go and note a failed search in the grid's
// LowerBoundY; every scan advances the grids' hints.
//
// ScanLowestBottom and ScanLowestTop consider, in pass 0, the variants whose
// flag byte is set and, in pass 1, those whose flag is 0; any other pass none.
bool ScanLowestBottom(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                      TNestGridList& grids, const uint8_t* flags, int32_t pass,
                      const TNestingParameters& parameters, int32_t& x, int32_t& y, int32_t& variant,
                      double step, double best);
bool ScanLowestTop(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                   TNestGridList& grids, const uint8_t* flags, int32_t pass,
                   const TNestingParameters& parameters, int32_t& x, int32_t& y, int32_t& variant,
                   double step, double best);
bool ScanLowestBottomAll(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                         TNestGridList& grids, const TNestingParameters& parameters, int32_t& x, int32_t& y,
                         int32_t& variant, double step, double best);
bool ScanLowestTopAll(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                      TNestGridList& grids, const TNestingParameters& parameters, int32_t& x, int32_t& y,
                      int32_t& variant, double step, double best);

#endif
