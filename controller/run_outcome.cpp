#include "controller/run_outcome.h"

t_run_outcome::t_run_outcome() : code(k_outcome_done)
{
    for (int32_t i = 0; i < k_outcome_slots; ++i)
    {
        items[i] = 0;
        reals[i] = 0.0;
    }
}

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
