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
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/files/project_sections.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/project_transfer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// Rounds of events after the run, 10 ms of sleep each, so that the first
// layout's paint is counted.
constexpr int k_settle_rounds = 3;

template <typename T> double pieces_on(const t_list& results)
{
    double pieces = 0.0;
    for (const t_list_node* node = results.head; node != nullptr; node = node->next)
    {
        const T& sheet = *static_cast<const T*>(node->item);
        pieces += static_cast<double>(sheet.num_pieces) * sheet.quantity;
    }
    return pieces;
}

void WindowStart(benchmark::State& state)
{
    const char* job = std::getenv("ZARN_WINDOW_JOB");
    if (job == nullptr || *job == '\0')
    {
        state.SkipWithError("ZARN_WINDOW_JOB names no project");
        return;
    }
    const wxString project = wxString::FromUTF8(job);
    t_bench_window session;
    if (!session.start(&project))
    {
        state.SkipWithError("the start-up made no main window that was shown and painted");
        return;
    }
    t_main_zarn_window* window = session.window();
    if (g_optimizer->parts->count == 0)
    {
        state.SkipWithError("the project gave the window no parts");
        return;
    }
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
    state.counters["pieces"] = pieces_on<t_sheet_result>(*g_optimizer->results_2d) +
                               pieces_on<t_nest_sheet>(*g_optimizer->results_nest);
    state.counters["boxes"] = static_cast<double>(session.boxes());
    const char* out = std::getenv("ZARN_WINDOW_OUT");
    const t_project_sections every_section;
    if (out != nullptr && *out != '\0' &&
        !write_project(wxString::FromUTF8(out), every_section, *g_optimizer, nullptr, nullptr))
        state.SkipWithError("the project could not be written to ZARN_WINDOW_OUT");
}
BENCHMARK(WindowStart)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
