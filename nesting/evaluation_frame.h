#ifndef ZARN_NESTING_EVALUATION_FRAME_H
#define ZARN_NESTING_EVALUATION_FRAME_H

#include "nesting/grid_tables.h"
#include "nesting/nest_part_list.h"
#include "nesting/nest_stock.h"
#include "nesting/nesting_parameters.h"
#include "nesting/sheet_solution.h"

#include <cstdint>
#include <vector>

// The rows that evaluations stamped into an occupancy raster copied from one
// sheet grid: the next evaluation on that grid restores just these rows from
// it instead of copying the whole grid. Holds for as long as neither raster is
// changed otherwise (one sheet search); a fresh record copies in full.
struct TStampedRows
{
    const TRasterGrid* source = nullptr; // the sheet grid occupancy holds, stamps aside
    std::vector<uint8_t> marked;         // per occupancy row: listed in rows
    std::vector<int32_t> rows;
};

// What one evaluation of a candidate layout on a sheet works with, shared by
// the layout evaluations. Building it starts the evaluation: the layout's
// placements are cleared, occupancy becomes a copy of the stock's sheet grid
// (restoring only the stamped rows when stamped tracks that grid) and the search hints of the scanned grid
// set are reset. Lives for one evaluation; holds references to the records given.
struct TEvaluationFrame
{
    TSheetSolution& solution;
    const TNestPartList& parts;
    const TNestingParameters& parameters;
    TNestGridSet& scanned; // the plain set when cutter_type is not 0, else the offset set
    TNestGridSet& offset;  // stamps always come from the grown outlines
    TRasterGrid& occupancy;
    double height;                 // of the sheet: placements start below it
    double resolution;             // raster row height
    double scale;                  // x units per drawing unit
    int32_t cells;                 // raster rows of the rounded cutter distance (cutter_type 1), else 0
    std::vector<int32_t> group_of; // group number per part index (-1 none), from the part order
    TStampedRows* stamped;         // null: nothing tracked

    TEvaluationFrame(TSheetSolution& solution, const TNestPartList& parts, const int32_t* part_order,
                     const TNestStock& stock, const TNestingParameters& parameters, TNestGridSet& plain,
                     TNestGridSet& offset, TNestGridList& sheet_grids, TRasterGrid& occupancy,
                     double resolution, double scale, TStampedRows* stamped = nullptr);
    TEvaluationFrame(const TEvaluationFrame&) = delete;
    TEvaluationFrame& operator=(const TEvaluationFrame&) = delete;

    // Whether parts a and b (part indices) are copies of one part.
    bool SameGroup(int32_t a, int32_t b) const;
    // Whether a placement found at row lies on the sheet.
    bool RowOnSheet(int32_t row) const;
    // Records part in the given orientation as the layout's next piece at
    // (column / scale, row x resolution) and counts its area.
    void Record(const TNestPart& part, const TNestOrientation& orientation, int32_t column, int32_t row);
    // Stamps grid into occupancy at (column, row), moved back by the rounded
    // cutter distance when cutter_type is 1. An index outside grids stamps nothing.
    void Stamp(const TNestGridList& grids, int32_t grid_index, int32_t column, int32_t row);
};

#endif
