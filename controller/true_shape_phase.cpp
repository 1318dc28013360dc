#include "controller/optimizer.h"

// The true-shape phase is still to come: for now it hands no material to
// the nesting engine.

t_run_outcome t_optimizer::run_true_shape_phase(t_progress_function progress_function)
{
    progress = progress_function;
    return t_run_outcome();
}

void t_optimizer::on_nest_finished(void*) {}

void t_optimizer::on_nest_offset_shapes(void*) {}
