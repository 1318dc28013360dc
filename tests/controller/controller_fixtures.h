#ifndef ZARN_TESTS_CONTROLLER_CONTROLLER_FIXTURES_H
#define ZARN_TESTS_CONTROLLER_CONTROLLER_FIXTURES_H

#include "controller/run_outcome.h"
#include "geometry/measure.h"
#include "project/job/part.h"
#include "project/job/stock_item.h"

#include <cstdint>
#include <vector>

struct t_bar_result;
struct t_nest_sheet;
class t_optimizer;
struct t_sheet_result;
namespace layout_checks
{
struct TCheckLayout;
}

// Measures made on the spot: a decimal value, and a whole value with a
// proper fraction (96 1/2 is mixed(96, 1, 2)).
t_measure decimal(double value);
t_measure mixed(double whole, int32_t numerator, int32_t denominator);

// A used sheet part of that size, quantity and material.
t_part make_part(double length, double width, int32_t quantity, const char* material);
// A used sheet stock item of that size, quantity and material, price 0.
t_stock_item make_stock(double length, double width, int32_t quantity, const char* material);

// Numbers the controller's parts and stock 0 upward, as the grids do before
// a run: the phases find a result's part and stock item by that number.
void number_rows(t_optimizer& optimizer);

// Runs the job as the program's optimizer, which progress functions reach
// through g_optimizer; the one there before is back afterwards.
t_run_outcome run_as_the_program(t_optimizer& optimizer, t_progress_function progress);

// A rectangle of a rectangular layout in the sheet's frame.
struct t_rect
{
    double x;
    double y;
    double length; // along x
    double width;  // along y
};

// A rectangular layout of quantity sheets cut from the stock item at
// stock_index (length x width, of that material): one placed piece per entry
// of pieces, made from part (its sizes, label, colour and so on, unturned)
// and placed at that rectangle's corner, and one waste per entry of wastes.
// New; the caller owns it.
t_sheet_result* new_layout(int32_t stock_index, double length, double width, const char* material,
                           int32_t quantity, const t_part& part, const std::vector<t_rect>& pieces,
                           const std::vector<t_rect>& wastes);

// A measure rounded to the nearest whole unit.
int32_t nearest_whole(const t_measure& value);

// A rectangular result record as the layout checkers read it, its measures
// rounded to whole units: each piece with its rotated byte, its row index as
// its part and its place in the record as its id; the wastes as the free
// rectangles.
layout_checks::TCheckLayout check_layout(const t_sheet_result& sheet);

// A bar of quantity equal bars cut from the stock item at stock_index, with
// one piece per part and the leftover given. New; the caller owns it.
t_bar_result* new_bar(int32_t stock_index, double length, double width, const char* material,
                      int32_t quantity, const std::vector<t_part>& pieces, double leftover);

// A true-shape layout of quantity sheets on the stock item at stock_index,
// with one placed part per entry of part_indexes. New; the caller owns it.
t_nest_sheet* new_nest_layout(int32_t stock_index, const char* material, int32_t quantity,
                              const std::vector<int32_t>& part_indexes);

#endif
