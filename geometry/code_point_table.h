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

// Written by geometry/code_point_table.py; static tables, never changed.
extern const t_code_point_run k_code_point_runs[];
extern const size_t k_code_point_run_count;

// The same kinds for the basic plane (below U+10000), where a look-up must
// be quick: k_bmp_kinds[k_bmp_block_of[c >> 8]] is the block of c's 256 code
// points, and its byte (c & 0xFF) >> 2 holds c's kind in the two bits from
// bit 2 * (c & 3). Equal blocks are written once.
extern const uint8_t k_bmp_block_of[256];
extern const uint8_t k_bmp_kinds[][64];
extern const size_t k_bmp_block_count;

#endif
