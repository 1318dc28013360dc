#ifndef ZARN_BENCH_ZARN_RECT_BENCH_RUN_H
#define ZARN_BENCH_ZARN_RECT_BENCH_RUN_H

#include "bench/zarn/bench_instance.h"

#include <cstdint>
#include <string>
#include <vector>

struct t_rect_bench_settings
{
    int32_t type = 0;   // 0 edge to edge, 1 follow the contour, 2 multiple stages
    int32_t level = 1;  // optimisation level of the execution frame
    int32_t seed = 1;   // random seed
    int32_t blade = 0;  // cutter thickness
    int32_t stages = 3; // stages of the multi-stage type
};

struct t_rect_out_piece
{
    int32_t x1, y1, x2, y2;
    uint8_t rotated;
    int32_t part; // index into the demand table
};

struct t_rect_out_cut
{
    int32_t x1, y1, x2, y2;
    int32_t thickness;
    int32_t stage;
};

struct t_rect_out_layout
{
    int32_t length = 0; // of the stock sheet, x
    int32_t width = 0;  // y
    std::vector<t_rect_out_piece> pieces;
    std::vector<t_rect_out_cut> cuts;
};

// The demand table a run gets: one record per piece, sizes along x and y.
struct t_rect_demand
{
    int32_t length;
    int32_t width;
};

// What one rectangular run gave, read inside the result callback.
struct t_rect_bench_result
{
    bool finished = false;
    int32_t placed = 0; // as the component reports it
    double covered = 0.0;
    std::vector<t_rect_out_layout> layouts;
    std::vector<t_rect_demand> demand;
    std::string valid; // empty when every check passed
};

// Whether this build carries a rectangular component the bench can drive.
bool rect_bench_available();
// Runs the rectangular component without rotation. Fill instances get one
// sheet and, of every piece, as many records as would cover the sheet alone;
// bin-packing instances one record per row and as many sheets as rows.
// Returns false when the component is not available.
bool run_rect_bench(const t_rect_instance& instance, const t_rect_bench_settings& settings,
                    t_rect_bench_result& result);
// The checks of a run's layouts: no overlap, inside the sheet, blade gaps, a
// guillotine tree of cuts (when guillotine), every piece of its demand
// record's size and placed once, counts adding up. Empty when all hold.
std::string check_rect_layouts(const std::vector<t_rect_out_layout>& layouts,
                               const std::vector<t_rect_demand>& demand, int32_t placed_reported,
                               int32_t blade, bool guillotine);

#endif
