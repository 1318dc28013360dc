#ifndef ZARN_BENCH_STOP_LATENCY_H
#define ZARN_BENCH_STOP_LATENCY_H

// How soon a stop ends a run: the run goes on the benchmark's thread, as on
// the worker thread, and another thread asks for the stop a given time after
// the start. Each iteration's manual time is the time from the stop to the
// run's return; a run that ended before its stop counts no time. report adds
// the counters: stopped (iterations a stop reached), run_s (the mean time of
// a run, when asked), stop_max_s (the longest time from a stop to the
// return) and stop_cpu_max_s (the longest processor time the run's thread
// spent between the stop and the return: the work still done after a stop,
// whatever the load).

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class t_stop_latency
{
  public:
    explicit t_stop_latency(std::chrono::milliseconds delay) : delay_(delay)
    {
        pthread_getcpuclockid(pthread_self(), &run_clock_);
    }

    // One iteration: run() here, stop() from another thread once the delay
    // has passed, unless the run is over by then.
    template <typename t_run, typename t_stop> void time(benchmark::State& state, t_run run, t_stop stop)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> did_stop{false};
        Clock::time_point stop_time;
        double stop_cpu = 0.0;
        const Clock::time_point start = Clock::now();
        std::thread stopper(
            [&]
            {
                while (!done.load() && Clock::now() - start < delay_)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (done.load())
                    return;
                stop_time = Clock::now();
                stop_cpu = run_cpu_seconds();
                did_stop.store(true);
                stop();
            });
        run();
        const Clock::time_point end = Clock::now();
        const double end_cpu = run_cpu_seconds();
        done.store(true);
        stopper.join();
        run_seconds_ += std::chrono::duration<double>(end - start).count();
        if (!did_stop.load())
        {
            state.SetIterationTime(0.0);
            return;
        }
        ++stopped_;
        const double stop_seconds = std::chrono::duration<double>(end - stop_time).count();
        longest_stop_ = std::max(longest_stop_, stop_seconds);
        longest_stop_cpu_ = std::max(longest_stop_cpu_, end_cpu - stop_cpu);
        state.SetIterationTime(stop_seconds);
    }

    void report(benchmark::State& state, bool with_run_time) const
    {
        state.counters["stopped"] =
            benchmark::Counter(static_cast<double>(stopped_), benchmark::Counter::kAvgIterations);
        if (with_run_time)
            state.counters["run_s"] = benchmark::Counter(run_seconds_, benchmark::Counter::kAvgIterations);
        state.counters["stop_max_s"] = longest_stop_;
        state.counters["stop_cpu_max_s"] = longest_stop_cpu_;
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Processor seconds of the run's thread.
    double run_cpu_seconds() const
    {
        timespec ts{};
        clock_gettime(run_clock_, &ts);
        return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
    }

    std::chrono::milliseconds delay_;
    clockid_t run_clock_{};
    int64_t stopped_ = 0;
    double run_seconds_ = 0.0;
    double longest_stop_ = 0.0;
    double longest_stop_cpu_ = 0.0;
};

#endif
