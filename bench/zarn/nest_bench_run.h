#ifndef ZARN_BENCH_ZARN_NEST_BENCH_RUN_H
#define ZARN_BENCH_ZARN_NEST_BENCH_RUN_H

#include "bench/zarn/bench_instance.h"
#include "tests/support/nesting/layout_checks.h"

#include <cstdint>
#include <string>
#include <vector>

struct t_nest_bench_settings
{
    int32_t level = 1;  // the nesting optimisation level (population size)
    int32_t seed = 1;   // random seed of the run
    int32_t rows = 100; // raster rows across the strip height (or the sheet width)
};

// What one nesting run gave, read inside the finish slot.
struct t_nest_bench_result
{
    bool finished = false; // the finish slot was called
    int32_t sheets = 0;
    int32_t placed = 0;       // placed parts as the component reports them
    double placed_area = 0.0; // area of the placed pieces' outlines
    double used_length = 0.0; // largest x of any placed piece (strip instances)
    TCheckLayout layout;      // every sheet, piece and hole as the component reports them
    std::string valid;        // empty when every check passed, else the first fault
};

// Whether this build carries a nesting component that the bench can drive.
bool nest_bench_available();
// Runs the nesting component on the instance: one part record per copy with
// its orientations as the rotation table; a strip instance is one ample sheet
// filled across x with starting direction 1, a bin-packing instance sheet_count
// equal sheets. Returns false when the component is not available.
bool run_nest_bench(const t_nest_instance& instance, const t_nest_bench_settings& settings,
                    t_nest_bench_result& result);

#endif
