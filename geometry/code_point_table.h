#ifndef ZARN_GEOMETRY_CODE_POINT_TABLE_H
#define ZARN_GEOMETRY_CODE_POINT_TABLE_H

#include "geometry/code_point.h"

#include <cstddef>
#include <cstdint>

// One run of code points of one kind (a t_code_point_kind): from first up to
// the first of the next run, the last run up to U+10FFFF. The runs are sorted
// by first, the first run starts at 0 and two neighbours differ in kind.
struct t_code_point_run
{
    uint32_t first : 24;
    uint32_t kind : 8;
};

// Written by geometry/code_point_table.py; a static table, never changed.
extern const t_code_point_run k_code_point_runs[];
extern const size_t k_code_point_run_count;

#endif
