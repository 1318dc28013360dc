#ifndef ZARN_BENCH_ZARN_BAR_BENCH_RUN_H
#define ZARN_BENCH_ZARN_BAR_BENCH_RUN_H

#include "bench/zarn/bench_instance.h"

#include <cstdint>
#include <string>

struct t_bar_bench_settings
{
    int32_t level = 1; // optimisation level of the engine
    int32_t seed = 1;  // random seed
};

// What one bar run gave, read inside the finish callback.
struct t_bar_bench_result
{
    bool finished = false;
    int32_t bars = 0;
    int32_t placed = 0; // as the component reports it
    std::string valid;  // empty when the result checker passed
    std::string layout; // digest of every bar: its record, pieces, turns and positions
};

// Whether this build carries a bar component the bench can drive.
bool bar_bench_available();
// Runs the bar component on one stock record per piece, each of the bar
// length, square pieces, no blade, the material objective, no waste window
// and no piece limit. Returns false when the component is not available.
bool run_bar_bench(const t_bar_instance& instance, const t_bar_bench_settings& settings,
                   t_bar_bench_result& result);

#endif
