/*
 * Starts, combines and extends the plain record in which a run tells its outcome. Combining picks
 * one phase's record whole, so rows left out by the other phases reach the result only through
 * add_parts_left_out.
 */
#include "controller/run_outcome.h"

t_run_outcome::t_run_outcome() : code(k_outcome_done), left_out_count(0), left_out_more(0)
{
    for (int32_t i = 0; i < k_outcome_slots; ++i)
    {
        items[i] = 0;
        reals[i] = 0.0;
        left_out_rows[i] = 0;
        left_out_reasons[i] = 0;
    }
}

// Returns one of its arguments, not a copy, so all three must outlive the use of the result.
const t_run_outcome& combine_phase_outcomes(const t_run_outcome& rectangular, const t_run_outcome& bar,
                                            const t_run_outcome& true_shape)
{
    // kept: the true-shape phase runs after the bar phase but its code
    // outranks the bar code.
    if (rectangular.code != k_outcome_done)
        return rectangular;
    if (true_shape.code != k_outcome_done)
        return true_shape;
    return bar;
}

void add_part_left_out(t_run_outcome& outcome, int32_t row, int32_t reason)
{
    // Looked up before the slots are checked: a repeated row keeps its first reason and never sets
    // left_out_more, even with all five slots taken.
    for (int32_t i = 0; i < outcome.left_out_count; ++i)
        if (outcome.left_out_rows[i] == row)
            return;
    if (outcome.left_out_count >= k_outcome_slots)
    {
        outcome.left_out_more = 1;
        return;
    }
    outcome.left_out_rows[outcome.left_out_count] = row;
    outcome.left_out_reasons[outcome.left_out_count] = reason;
    ++outcome.left_out_count;
}

void add_parts_left_out(t_run_outcome& outcome, const t_run_outcome& from)
{
    for (int32_t i = 0; i < from.left_out_count && i < k_outcome_slots; ++i)
        add_part_left_out(outcome, from.left_out_rows[i], from.left_out_reasons[i]);
    if (from.left_out_more)
        outcome.left_out_more = 1;
}
