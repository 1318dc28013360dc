#ifndef ZARN_BENCH_ZARN_FIRST_FIT_DECREASING_H
#define ZARN_BENCH_ZARN_FIRST_FIT_DECREASING_H

#include "bench/zarn/bench_instance.h"

#include <cstdint>

// The bars first-fit decreasing needs, computed here without the engine: the
// yardstick every heuristic of the bar engine should meet. Pieces longer than
// the bar are left out.
int32_t first_fit_decreasing_bars(const t_bar_instance& instance);

#endif
