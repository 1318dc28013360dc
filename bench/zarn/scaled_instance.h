#ifndef ZARN_BENCH_ZARN_SCALED_INSTANCE_H
#define ZARN_BENCH_ZARN_SCALED_INSTANCE_H

#include "bench/zarn/bench_instance.h"

#include <cstdint>

// --scale K: every part (piece, bar piece) K times, to see how the engines'
// times grow with the size of the job. A scale of 1 leaves the instance as it
// is; scale must be at least 1.

// Multiplies the copies; a bin-packing instance gets K times the sheets, a
// strip the length its copies need.
void scale_nest_instance(t_nest_instance& instance, int32_t scale);
// Each piece's copies stay next to each other, as equal pieces of the tables are.
void scale_rect_instance(t_rect_instance& instance, int32_t scale);
void scale_bar_instance(t_bar_instance& instance, int32_t scale);

#endif
