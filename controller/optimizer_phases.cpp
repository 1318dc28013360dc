#include "controller/optimizer.h"

// The three phases and their result converters are still to come: for now a
// phase takes its progress function and hands the materials to no engine.

t_run_outcome t_optimizer::run_rectangular_phase(t_progress_function progress_function)
{
    progress = progress_function;
    return t_run_outcome();
}

t_run_outcome t_optimizer::run_bar_phase(t_progress_function progress_function)
{
    progress = progress_function;
    return t_run_outcome();
}

t_run_outcome t_optimizer::run_true_shape_phase(t_progress_function progress_function)
{
    progress = progress_function;
    return t_run_outcome();
}

void t_optimizer::on_rect_solution(void*) {}

void t_optimizer::on_bar_finished(void*) {}

void t_optimizer::on_nest_finished(void*) {}

void t_optimizer::on_nest_offset_shapes(void*) {}
