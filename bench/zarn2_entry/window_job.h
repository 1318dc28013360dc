#ifndef ZARN_BENCH_ZARN2_ENTRY_WINDOW_JOB_H
#define ZARN_BENCH_ZARN2_ENTRY_WINDOW_JOB_H

#include <benchmark/benchmark.h>

class t_bench_window;
class t_main_zarn_window;
class t_optimizer;

// What the window cases (WindowStart, WindowRunAnswers, WindowRunMemory,
// BatchRunCost) share: the job they run, named by the environment variable
// ZARN_WINDOW_JOB, the waits for a run's end, the pieces their run placed and
// the project file of the results they write where ZARN_WINDOW_OUT says.
// Main thread only.

// The project file ZARN_WINDOW_JOB names; null, with the case skipped, when
// it names none.
const char* window_job(benchmark::State& state);

// Starts session with the project of window_job loaded, as the program starts
// with a project named on its command line: the main window, shown and
// painted, with the project's parts in it. Null, with the case skipped, when
// there is no job or the start-up made no such window.
t_main_zarn_window* start_window_job(benchmark::State& state, t_bench_window& session);

// The pieces on the optimizer's rectangular and true-shape results: each
// layout's pieces times its quantity.
double result_pieces(const t_optimizer& optimizer);

// The window's events until its run is over for the user: the finished event
// handled (the results listed and the first layout shown). False when that
// takes longer than ten minutes.
bool run_events_until_idle(t_main_zarn_window& window);

// Waits until the window's worker has gone: it may still free the run's
// memory after the window was told the run is over. False after ten minutes.
bool wait_until_worker_gone(t_main_zarn_window& window);

// With ZARN_WINDOW_OUT set, writes the optimizer's job and results there as a
// project, every section, to be compared with what batch mode writes for the
// same job; the case is skipped when the file cannot be written.
void write_window_out(benchmark::State& state, const t_optimizer& optimizer);

#endif
