#ifndef ZARN_CONTROLLER_RUN_OUTCOME_H
#define ZARN_CONTROLLER_RUN_OUTCOME_H

#include "geometry/measure.h"

#include <cstdint>

// The function a run reports to: called on the running thread from every
// engine progress report and between the records a phase walks. The window
// counts the report, for its gauge to read on a timer; batch mode checks its
// stop file.
typedef void (*t_progress_function)();

// Outcome codes of a run.
constexpr int32_t k_outcome_done = 0;
constexpr int32_t k_outcome_out_of_range = 8; // a value too large or too finely divided for the engine units
constexpr int32_t k_outcome_not_placed = 9;   // pieces left over, or a material without stock
constexpr int32_t k_outcome_mixed_numbers = 10; // decimal and fractional values in one job
constexpr int32_t k_outcome_no_memory = 11;     // the run could not get the memory it needed; no results

// Item numbers of the values the mixed-number check names: a part by its
// position in the parts list, a stock item by the parts count plus its
// position in the stock list, a technical parameter by one of these.
constexpr int32_t k_item_none = -100;
constexpr int32_t k_item_2d_cutter_thickness = -1;
constexpr int32_t k_item_2d_maximal_cut_length = -2;
constexpr int32_t k_item_2d_minimal_break_width = -3;
constexpr int32_t k_item_2d_minimal_useful_size = -4;
constexpr int32_t k_item_2d_size_tolerance = -5;
constexpr int32_t k_item_2d_edge_band_tolerance = -6;
constexpr int32_t k_item_1d_cutter_thickness = -11;
constexpr int32_t k_item_1d_minimal_useful_size = -12;
constexpr int32_t k_item_1d_waste_less_equal_to = -13;
constexpr int32_t k_item_1d_waste_greater_equal_to = -14;

constexpr int32_t k_outcome_slots = 5;

// Why an engine could not take a part at all; the rectangular and bar
// engines tell only k_left_out_too_large.
constexpr int32_t k_left_out_outline = 1;         // its outlines cannot be cut as drawn
constexpr int32_t k_left_out_too_large = 2;       // larger than every sheet (or bar)
constexpr int32_t k_left_out_raster = 3;          // it, or every sheet it fits, too large for the raster
constexpr int32_t k_left_out_unusable_sheets = 4; // every sheet it fits cannot be cut as drawn

// The outcome of one run. A plain value: copies bytewise, owns nothing.
// Code 8: values[0] is the value that could not be brought to the engine
// units. Code 10: items[0] names the first decimal value and reals[0] holds
// its whole part, items[1] names the first fractional value and values[0]
// holds it. Code 8 for a material whose pieces or sheets are too many for
// the engines: values[0] is that count. Every other slot stays 0.
// Whatever the code, left_out_rows names the first left_out_count part rows
// (positions in the parts list, each once) of which a phase could not place
// a piece because its engine could not take the part at all, with why in
// left_out_reasons (k_left_out_...); left_out_more is 1 when there were
// more such rows than slots.
struct t_run_outcome
{
    int32_t code;
    int32_t items[k_outcome_slots];
    t_measure values[k_outcome_slots];
    double reals[k_outcome_slots];
    int32_t left_out_count;
    int32_t left_out_rows[k_outcome_slots];
    int32_t left_out_reasons[k_outcome_slots];
    int32_t left_out_more;

    // Code 0, every number 0 and every measure 0.
    t_run_outcome();
};

// The outcome of a whole run from those of its three phases (a phase that did
// not run counts as code 0): the rectangular one when its code is not 0, else
// the true-shape one when its code is not 0, else the bar one.
const t_run_outcome& combine_phase_outcomes(const t_run_outcome& rectangular, const t_run_outcome& bar,
                                            const t_run_outcome& true_shape);

// Adds row with reason to the rows outcome names as left out, unless it is
// named already; counts it in left_out_more when every slot is taken.
void add_part_left_out(t_run_outcome& outcome, int32_t row, int32_t reason);
// Adds every row from names as left out to outcome, in its order.
void add_parts_left_out(t_run_outcome& outcome, const t_run_outcome& from);

#endif
