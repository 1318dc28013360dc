#ifndef ZARN_TESTS_ZARN2_APP_HELD_RUN_WINDOW_H
#define ZARN_TESTS_ZARN2_APP_HELD_RUN_WINDOW_H

#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/worker_start.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

// A main window whose run a test can hold while it checks what must hold
// during one. The worker reports progress on its own thread, from inside the
// run; once armed, this window lets a given number of reports through and
// keeps the worker waiting in the next one until the run is asked to stop
// (Start, Cancel, the controller's stop) or the test lets it go. A held run
// therefore cannot end, however slowly the test goes on a busy machine, and
// it stays a run that was not asked to stop. The hold goes through the
// worker's progress function, which Start's worker gets from this window's
// starter; every report still reaches the window's count.
//
// It also counts the events queued to it, by type, as they are queued.
//
// Threads: hold_after, holding and let_go on the main thread, QueueEvent and
// the reports on any. The hold must be let go before the window closes: the
// close waits for the worker. Use t_run_hold. One at a time.
class t_held_run_window : public t_main_zarn_window
{
  public:
    t_held_run_window() : t_main_zarn_window("Zarnline", wxPoint(0, 0), wxSize(1000, 700))
    {
        held = this;
        previous_starter = set_worker_starter(&start_held);
    }
    ~t_held_run_window() override
    {
        set_worker_starter(previous_starter);
        held = nullptr;
    }

    // Lets the next reports through, then holds the worker at the one after.
    void hold_after(int reports)
    {
        std::lock_guard<std::mutex> guard(hold_lock);
        reports_left = reports;
    }
    // The worker waits at the hold now.
    bool holding()
    {
        std::lock_guard<std::mutex> guard(hold_lock);
        return waiting;
    }
    // Lets a held worker go on and every later report through.
    void let_go()
    {
        {
            std::lock_guard<std::mutex> guard(hold_lock);
            reports_left = k_no_hold;
        }
        released.notify_all();
    }

    // The events of that type queued to this window so far.
    int queued(wxEventType type)
    {
        std::lock_guard<std::mutex> guard(hold_lock);
        return queued_by_type[type];
    }
    // The events queued to this window from other threads so far, of any
    // type.
    int queued_thread_events()
    {
        std::lock_guard<std::mutex> guard(hold_lock);
        return thread_events;
    }

    void QueueEvent(wxEvent* event) override
    {
        {
            std::lock_guard<std::mutex> guard(hold_lock);
            ++queued_by_type[event->GetEventType()];
            if (dynamic_cast<wxThreadEvent*>(event) != nullptr)
                ++thread_events;
        }
        t_main_zarn_window::QueueEvent(event);
    }

  private:
    static constexpr int k_no_hold = -1;
    // How often a held worker looks at the stop byte: the controller tells
    // no one when a stop is asked.
    static constexpr std::chrono::milliseconds k_stop_poll{5};

    static wxThreadError start_held(wxThread& worker)
    {
        static_cast<t_nesting_thread&>(worker).progress = &report_held;
        return worker.Run();
    }
    static void report_held()
    {
        post_progress_event();
        t_held_run_window* window = held.load();
        if (window != nullptr)
            window->wait_at_hold();
    }

    void wait_at_hold()
    {
        std::unique_lock<std::mutex> guard(hold_lock);
        if (reports_left == k_no_hold)
            return;
        if (reports_left > 0)
        {
            --reports_left;
            return;
        }
        waiting = true;
        while (reports_left == 0 && !stop_asked())
            released.wait_for(guard, k_stop_poll);
        waiting = false;
        reports_left = k_no_hold;
    }
    static bool stop_asked() { return g_optimizer == nullptr || g_optimizer->stop_requested.load() != 0; }

    // The window whose runs are held; the worker's progress function finds
    // it here.
    static inline std::atomic<t_held_run_window*> held{nullptr};

    t_worker_starter previous_starter;
    std::mutex hold_lock;
    std::condition_variable released;
    int reports_left = k_no_hold; // reports still let through; k_no_hold: all of them
    bool waiting = false;
    std::map<wxEventType, int> queued_by_type;
    int thread_events = 0;
};

// Holds the window's next run after the given number of progress reports
// while it lives; lets it go when it goes, so that a failed check leaves no
// worker waiting.
class t_run_hold
{
  public:
    t_run_hold(t_held_run_window& held, int reports_first) : window(held)
    {
        window.hold_after(reports_first);
    }
    ~t_run_hold() { window.let_go(); }
    t_run_hold(const t_run_hold&) = delete;
    t_run_hold& operator=(const t_run_hold&) = delete;

    bool reached() { return window.holding(); }

  private:
    t_held_run_window& window;
};

#endif
