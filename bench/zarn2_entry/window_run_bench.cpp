// How the window answers while a job runs, beside WindowStart: the program
// started with a project (as `zarnline project.xml`), Start pressed, and the
// window watched until the run has ended.
//
//   WindowRunAnswers/0     the run to its end
//   WindowRunAnswers/<ms>  the Escape key, the progress dialog's Cancel, typed
//                          <ms> milliseconds after the press of Start
//   WindowStartAgain/<ms>  a first run, with Escape typed <ms> milliseconds
//                          after its press (0: none, the run to its end),
//                          then Start pressed again at once when its results
//                          are shown, while its worker may still be giving
//                          the run's memory back, and the second run to its
//                          end
//   BatchRunCost           the same project in batch mode (`zarnline
//                          project.xml out.xml`): the batch branch of the
//                          program's start-up, in this process
//
// The project is named by ZARN_WINDOW_JOB (a job of
// bench/large_jobs/make_jobs.py, say); one case per process, as the user
// waits for a first run in a fresh process:
//   ZARN_WINDOW_JOB=jobs/shapes_102400.xml zarn2_entry_bench --benchmark_filter=WindowRunAnswers/cancel_ms:0/
// bench/zarn2_entry/window_run.sh runs the cases of two builds side by side.
//
// Counters of WindowRunAnswers:
//   gap_ms      the longest time the event loop went without handling a
//               timer of 10 ms, from the press of Start until the run's
//               finished event is handled: how long a click, a key or a
//               repaint waited at worst during the run
//   run_cpu_s   the processor time of the whole process from the press of
//               Start until the worker has gone, less the main thread's
//               time from the finished event on (listing and drawing the
//               results, which batch mode does not do): the worker's run and
//               the freeing of its memory, and the main thread's share while
//               the run goes
//   press_cpu_s the processor time of the process from the press of Start
//               to the finished event
//   main_cpu_s  the main thread's share of press_cpu_s
//   gauge_moves the steps the progress dialog's gauge took during the run
//   worker_after_ms from the finished event to the worker gone: it frees the
//               engine's records of the run after it has told the window
//   cancel_ms   (a case with a Cancel) from the key sent to the window idle
//               again: the run stopped, its finished event handled, the
//               results listed and the first layout shown; 0 when the key
//               came after the finished event
//   dialog_ms   (a case with a Cancel) from the key sent to the progress
//               dialog gone: the window answers the user again
//   finished_ms (a case with a Cancel) from the key sent to the finished
//               event's handling: the part of cancel_ms before the results
//               are listed and shown
//   stopped     1 when the Cancel stopped the run with pieces left
//               unplaced, 0 when it came too late to leave any
// Counters of WindowStartAgain:
//   gap_ms      the event loop's longest gap (a timer of 10 ms) from the
//               second press until the second run's worker has started:
//               how long the window stood still while the press waited
//   start_ms    from the second press to the start of the second run's
//               worker: the wait for the first run's worker
//   old_worker  1 when the first run's worker was still there at the second
//               press, 0 when it had gone
//   second_run  1 when the second press ran its job (a late Escape may have
//               dropped it)
// Counters of BatchRunCost: run_cpu_s the processor time of the run (the
// controller's own clock of its phases; the run goes on the main thread and
// frees its memory before it returns), whole_cpu_s for the whole batch run
// (reading the project, the run, writing the results). With
// ZARN_WINDOW_OUT set, the window's job and results are written there as a
// project; BatchRunCost writes batch mode's output there: the two files of a
// job are to be the same byte for byte.

#include "bench/zarn2_entry/bench_window.h"
#include "bench/zarn2_entry/window_job.h"
#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "project/job/parts_list.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/worker_start.h"
#include "zarn2/dialogs/progress_dialog_window.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

typedef std::chrono::steady_clock t_clock;

// The heartbeat whose gaps the case measures.
constexpr int k_tick_ms = 10;

double process_cpu_seconds()
{
    timespec now{0, 0};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The main thread's own processor time; the case runs on the main thread.
double main_thread_cpu_seconds()
{
    timespec now{0, 0};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double milliseconds(t_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// A timer on the main thread that notes the longest interval between its
// ticks, and the steps of the progress dialog's gauge it sees, until the
// run's finished event comes to be handled. The interval from the last
// tick to that event counts too.
class t_run_watch : public wxEventFilter
{
  public:
    t_run_watch()
    {
        timer.Bind(wxEVT_TIMER, &t_run_watch::on_tick, this);
        wxEvtHandler::AddFilter(this);
    }
    ~t_run_watch() override
    {
        timer.Stop();
        wxEvtHandler::RemoveFilter(this);
    }
    t_run_watch(const t_run_watch&) = delete;
    t_run_watch& operator=(const t_run_watch&) = delete;

    void start()
    {
        press = t_clock::now();
        last = press;
        press_cpu = process_cpu_seconds();
        press_main_cpu = main_thread_cpu_seconds();
        timer.Start(k_tick_ms);
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == EVT_NESTING_FINISHED && !finished)
        {
            note(t_clock::now());
            finished = true;
            finished_at = t_clock::now();
            finished_cpu = process_cpu_seconds();
            finished_main_cpu = main_thread_cpu_seconds();
            timer.Stop();
        }
        return Event_Skip;
    }

    t_clock::time_point press;
    t_clock::time_point finished_at;
    double press_cpu = 0.0;
    double finished_cpu = 0.0;
    double press_main_cpu = 0.0;
    double finished_main_cpu = 0.0;
    bool finished = false;
    double longest_ms = 0.0;
    int gauge_moves = 0;

  private:
    void on_tick(wxTimerEvent&)
    {
        if (finished)
            return;
        note(t_clock::now());
        if (g_progress_dialog != nullptr && g_progress_dialog->gauge != nullptr)
        {
            const int value = g_progress_dialog->gauge->GetValue();
            if (value != gauge_value)
                ++gauge_moves;
            gauge_value = value;
        }
    }
    void note(t_clock::time_point now)
    {
        longest_ms = std::max(longest_ms, milliseconds(now - last));
        last = now;
    }

    wxTimer timer;
    t_clock::time_point last;
    int gauge_value = -1;
};

// Types Escape on a connection to the X server of its own, from a thread of
// its own, a given time after the press: as a user's key, it reaches the
// window only when the event loop gets to it. Nothing is typed once the run
// is over.
class t_cancel_key
{
  public:
    t_cancel_key(t_clock::time_point press, std::chrono::milliseconds delay, const std::atomic<bool>& over)
        : thread([this, press, delay, &over]() { type_at(press + delay, over); })
    {
    }
    ~t_cancel_key() { finish(); }
    t_cancel_key(const t_cancel_key&) = delete;
    t_cancel_key& operator=(const t_cancel_key&) = delete;

    // Waits for the thread; then typed and typed_at may be read.
    void finish()
    {
        if (thread.joinable())
            thread.join();
    }

    // Whether and when the key went out.
    bool typed = false;
    t_clock::time_point typed_at;

  private:
    typedef int (*t_fake_key)(Display*, unsigned int, int, unsigned long);

    void type_at(t_clock::time_point when, const std::atomic<bool>& over)
    {
        // The GUI library links the X test extension; the bench has no
        // header of it. The connection is made ahead, so that the key goes
        // out at its moment; the thread sleeps until then.
        const t_fake_key fake_key = reinterpret_cast<t_fake_key>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        const unsigned int escape = XKeysymToKeycode(display, XK_Escape);
        std::this_thread::sleep_until(when);
        if (!over && fake_key != nullptr)
        {
            typed_at = t_clock::now();
            fake_key(display, escape, True, 0);
            fake_key(display, escape, False, 0);
            XFlush(display);
            typed = true;
        }
        XCloseDisplay(display);
    }

    std::thread thread; // last: starts once the members above are made
};

double job_pieces(const t_optimizer& optimizer)
{
    double pieces = 0.0;
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        pieces += optimizer.parts->items[i].quantity;
    return pieces;
}

double run_seconds(const t_optimizer& optimizer)
{
    return optimizer.seconds_rectangular + optimizer.seconds_bar + optimizer.seconds_true_shape;
}

void WindowRunAnswers(benchmark::State& state)
{
    t_bench_window session;
    t_main_zarn_window* window = start_window_job(state, session);
    if (window == nullptr)
        return;
    const std::chrono::milliseconds cancel_after(state.range(0));
    const double pieces_asked = job_pieces(*g_optimizer);
    t_run_watch watch;
    bool idle = false;
    bool typed = false;
    double cancel_ms = 0.0;
    double stop_ms = 0.0;
    double dialog_ms = 0.0;
    double worker_after_ms = 0.0;
    double gone_cpu = 0.0;
    double gone_main_cpu = 0.0;
    for (auto _ : state)
    {
        std::atomic<bool> over{false};
        watch.start();
        std::unique_ptr<t_cancel_key> cancel;
        if (cancel_after.count() > 0)
            cancel.reset(new t_cancel_key(watch.press, cancel_after, over));
        // The progress dialog is modal: the press returns once the finished
        // run has closed it, or once the Cancel has.
        window->start();
        const t_clock::time_point dialog_closed_at = t_clock::now();
        idle = run_events_until_idle(*window);
        const t_clock::time_point idle_at = t_clock::now();
        over = true;
        idle = wait_until_worker_gone(*window) && idle;
        worker_after_ms = milliseconds(t_clock::now() - watch.finished_at);
        gone_cpu = process_cpu_seconds();
        gone_main_cpu = main_thread_cpu_seconds();
        if (cancel != nullptr)
        {
            cancel->finish();
            typed = cancel->typed;
            if (typed)
            {
                cancel_ms = milliseconds(idle_at - cancel->typed_at);
                stop_ms = milliseconds(watch.finished_at - cancel->typed_at);
                dialog_ms = milliseconds(dialog_closed_at - cancel->typed_at);
            }
        }
    }
    if (!idle || !watch.finished)
    {
        state.SkipWithError("the run had not ended");
        return;
    }
    const double pieces = result_pieces(*g_optimizer);
    state.counters["gap_ms"] = watch.longest_ms;
    state.counters["run_cpu_s"] = (gone_cpu - watch.press_cpu) - (gone_main_cpu - watch.finished_main_cpu);
    state.counters["press_cpu_s"] = watch.finished_cpu - watch.press_cpu;
    state.counters["main_cpu_s"] = watch.finished_main_cpu - watch.press_main_cpu;
    state.counters["gauge_moves"] = watch.gauge_moves;
    state.counters["worker_after_ms"] = worker_after_ms;
    state.counters["pieces"] = pieces;
    if (cancel_after.count() > 0)
    {
        // A key typed while the run ends its last step counts too: the user
        // waits for that end all the same.
        const bool during_run = typed && stop_ms > 0.0;
        state.counters["stopped"] = during_run && pieces < pieces_asked ? 1 : 0;
        state.counters["cancel_ms"] = during_run ? cancel_ms : 0.0;
        state.counters["finished_ms"] = during_run ? stop_ms : 0.0;
        state.counters["dialog_ms"] = during_run ? dialog_ms : 0.0;
    }
    write_window_out(state, *g_optimizer);
}
BENCHMARK(WindowRunAnswers)
    ->ArgName("cancel_ms")
    ->Arg(0)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(750)
    ->Arg(1000)
    ->Arg(1250)
    ->Arg(1500)
    ->Arg(1750)
    ->Arg(2000)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Notes when Start starts its worker while it lives; the worker starts as
// Start's own would.
class t_worker_start_clock
{
  public:
    t_worker_start_clock()
    {
        started() = false;
        previous = set_worker_starter(&start);
    }
    ~t_worker_start_clock() { set_worker_starter(previous); }
    t_worker_start_clock(const t_worker_start_clock&) = delete;
    t_worker_start_clock& operator=(const t_worker_start_clock&) = delete;

    static bool& started()
    {
        static bool held = false;
        return held;
    }
    static t_clock::time_point& started_at()
    {
        static t_clock::time_point held;
        return held;
    }

  private:
    static wxThreadError start(wxThread& worker)
    {
        started_at() = t_clock::now();
        started() = true;
        return worker.Run();
    }
    t_worker_starter previous;
};

// A timer on the main thread that notes the longest interval between its
// ticks from start until the first tick that finds the worker started;
// the interval from the last tick before the start to that one counts.
class t_wait_watch
{
  public:
    t_wait_watch() { timer.Bind(wxEVT_TIMER, &t_wait_watch::on_tick, this); }
    ~t_wait_watch() { timer.Stop(); }
    t_wait_watch(const t_wait_watch&) = delete;
    t_wait_watch& operator=(const t_wait_watch&) = delete;

    void start()
    {
        press = t_clock::now();
        last = press;
        timer.Start(k_tick_ms);
    }

    t_clock::time_point press;
    double longest_ms = 0.0;
    bool ended = false;

  private:
    void on_tick(wxTimerEvent&)
    {
        if (ended)
            return;
        const t_clock::time_point now = t_clock::now();
        longest_ms = std::max(longest_ms, milliseconds(now - last));
        last = now;
        if (t_worker_start_clock::started())
        {
            ended = true;
            timer.Stop();
        }
    }

    wxTimer timer;
    t_clock::time_point last;
};

bool worker_in_slot(t_main_zarn_window& window)
{
    wxCriticalSectionLocker locker(window.thread_lock);
    return window.worker_thread != nullptr;
}

void WindowStartAgain(benchmark::State& state)
{
    t_bench_window session;
    t_main_zarn_window* window = start_window_job(state, session);
    if (window == nullptr)
        return;
    const std::chrono::milliseconds cancel_after(state.range(0));
    bool idle = false;
    bool old_worker = false;
    bool second_run = false;
    double start_ms = 0.0;
    double gap_ms = 0.0;
    for (auto _ : state)
    {
        std::atomic<bool> over{false};
        std::unique_ptr<t_cancel_key> cancel;
        if (cancel_after.count() > 0)
            cancel.reset(new t_cancel_key(t_clock::now(), cancel_after, over));
        window->start();
        idle = run_events_until_idle(*window);
        over = true;
        old_worker = worker_in_slot(*window);

        t_worker_start_clock worker_start;
        t_wait_watch watch;
        watch.start();
        window->start();
        idle = run_events_until_idle(*window) && idle;
        second_run = worker_start.started();
        start_ms = milliseconds(worker_start.started_at() - watch.press);
        gap_ms = watch.longest_ms;
        idle = watch.ended && idle;
        idle = wait_until_worker_gone(*window) && idle;
        if (cancel != nullptr)
            cancel->finish();
    }
    if (!idle)
    {
        state.SkipWithError("a run had not ended");
        return;
    }
    state.counters["gap_ms"] = gap_ms;
    state.counters["start_ms"] = second_run ? start_ms : 0.0;
    state.counters["old_worker"] = old_worker ? 1 : 0;
    state.counters["second_run"] = second_run ? 1 : 0;
    state.counters["pieces"] = result_pieces(*g_optimizer);
    write_window_out(state, *g_optimizer);
}
BENCHMARK(WindowStartAgain)
    ->ArgName("cancel_ms")
    ->Arg(0)
    ->Arg(100)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(1250)
    ->Arg(1500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BatchRunCost(benchmark::State& state)
{
    const char* job = window_job(state);
    if (job == nullptr)
        return;
    const char* out = std::getenv("ZARN_WINDOW_OUT");
    char scratch[64];
    std::snprintf(scratch, sizeof scratch, "/tmp/zarn_bench_batch_%ld.xml", static_cast<long>(getpid()));
    const std::string output = out != nullptr && *out != '\0' ? std::string(out) : std::string(scratch);
    start_common();
    double whole = 0.0;
    for (auto _ : state)
    {
        const double before = process_cpu_seconds();
        start_batch({"zarnline", job, output});
        whole = process_cpu_seconds() - before;
    }
    state.counters["run_cpu_s"] = run_seconds(*g_optimizer);
    state.counters["whole_cpu_s"] = whole;
    state.counters["pieces"] = result_pieces(*g_optimizer);
    shut_down(true);
    if (output == scratch)
        std::remove(scratch);
}
BENCHMARK(BatchRunCost)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
