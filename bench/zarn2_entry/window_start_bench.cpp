// A job run from the window as a user runs it: the program's start-up with a
// project given on the command line (as `zarnline project.xml`), then the
// Start button's command, which runs the optimisation on its worker thread
// behind the progress dialog and, once it has finished, fills the strip of
// result layouts and shows the first one. The time is the process's CPU
// time (the worker's included) and its wall time from the press of Start to
// the first layout shown.
//
// The project is named by the environment variable ZARN_WINDOW_JOB (a job of
// bench/large_jobs/make_jobs.py, say); without it the case is skipped. What
// the user waits for is a first run in a fresh process: one case per
// process,
//   ZARN_WINDOW_JOB=jobs/one_row_e2e_k0_16000.xml zarn2_entry_bench --benchmark_filter=WindowStart
// The counters: the layouts the run shows and the pieces on them (each
// layout's pieces times its quantity), and the message boxes the run showed
// (a job whose pieces do not all fit shows one). With ZARN_WINDOW_OUT set,
// the window's job and results are then written there as a project, to be
// compared with what batch mode writes for the same job.

#include "bench/zarn2_entry/bench_window.h"
#include "bench/zarn2_entry/window_job.h"
#include "controller/optimizer.h"
#include "zarn2/app/main_zarn_window.h"

#include <benchmark/benchmark.h>

namespace
{

// Rounds of events after the run, 10 ms of sleep each, so that the first
// layout's paint is counted.
constexpr int k_settle_rounds = 3;

void WindowStart(benchmark::State& state)
{
    t_bench_window session;
    t_main_zarn_window* window = start_window_job(state, session);
    if (window == nullptr)
        return;
    for (auto _ : state)
    {
        // The progress dialog is modal: the press returns once the finished
        // run has closed it and its results are in the window.
        window->start();
        for (int round = 0; round < k_settle_rounds; ++round)
            run_bench_events_once();
    }
    if (g_optimizer->is_running())
        state.SkipWithError("the run had not ended");
    state.counters["layouts"] =
        static_cast<double>(g_optimizer->results_2d->count + g_optimizer->results_nest->count);
    state.counters["pieces"] = result_pieces(*g_optimizer);
    state.counters["boxes"] = static_cast<double>(session.boxes());
    write_window_out(state, *g_optimizer);
}
BENCHMARK(WindowStart)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
