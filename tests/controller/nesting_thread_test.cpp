#include "controller/nesting_thread.h"

#include "controller/optimizer.h"
#include "controller_fixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

wxDEFINE_EVENT(EVT_TEST_TIMEOUT, wxThreadEvent);

// The owner of a worker: counts what arrives and ends the event loop at the
// finished event (or when the watchdog gives up).
class RunEvents : public wxEvtHandler
{
  public:
    explicit RunEvents(wxEventLoopBase& loop) : loop(loop)
    {
        Bind(EVT_NESTING_PROGRESS, &RunEvents::on_progress, this);
        Bind(EVT_NESTING_FINISHED, &RunEvents::on_finished, this);
        Bind(EVT_TEST_TIMEOUT, &RunEvents::on_timeout, this);
    }

    int progress_events = 0;
    int finished_events = 0;
    int progress_after_finished = 0;
    int finished_id = 0;
    bool timed_out = false;

  private:
    wxEventLoopBase& loop;

    void on_progress(wxThreadEvent&)
    {
        ++progress_events;
        if (finished_events > 0)
            ++progress_after_finished;
    }
    void on_finished(wxThreadEvent& event)
    {
        ++finished_events;
        finished_id = event.GetId();
        loop.ScheduleExit();
    }
    void on_timeout(wxThreadEvent&)
    {
        timed_out = true;
        loop.ScheduleExit();
    }
};

// Reads the registered slot under its lock.
t_nesting_thread* read_slot(t_nesting_thread** slot, wxCriticalSection& lock)
{
    wxCriticalSectionLocker locker(lock);
    return *slot;
}

} // namespace

TEST(NestingThread, ARefusedRunQueuesExactlyOneFinishedEventAndClearsTheSlot)
{
    wxInitializer initializer;
    ASSERT_TRUE(initializer.IsOk());
    std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    ASSERT_NE(nullptr, loop);

    t_optimizer optimizer;
    optimizer.parts->append(make_part(1000, 300.5, 1, "wood"));
    t_stock_item item = make_stock(2000, 1000, 1, "wood");
    item.length = mixed(96, 1, 2);
    optimizer.stock->append(item);
    t_optimizer* previous = g_optimizer;
    g_optimizer = &optimizer;

    t_nesting_thread* worker_thread = nullptr;
    wxCriticalSection thread_lock;
    register_worker_slot(&worker_thread, &thread_lock);

    RunEvents owner(*loop);
    t_nesting_thread* thread = new t_nesting_thread();
    EXPECT_EQ(nullptr, thread->owner);
    thread->owner = &owner;
    {
        wxCriticalSectionLocker locker(thread_lock);
        worker_thread = thread;
    }

    // Ends a loop that waits in vain.
    std::atomic<bool> done(false);
    std::thread watchdog(
        [&owner, &done]
        {
            for (int i = 0; i < 300 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done)
                wxQueueEvent(&owner, new wxThreadEvent(EVT_TEST_TIMEOUT));
        });

    ASSERT_EQ(wxTHREAD_NO_ERROR, thread->Run());
    loop->Run();

    // The destructor clears the slot on the worker thread, before or after
    // the finished event was handled.
    for (int i = 0; i < 300 && read_slot(&worker_thread, thread_lock) != nullptr; ++i)
        wxMilliSleep(10);
    done = true;
    watchdog.join();
    // Anything queued after the finished event is handled now.
    wxAppConsole::GetInstance()->ProcessPendingEvents();

    EXPECT_FALSE(owner.timed_out);
    EXPECT_EQ(nullptr, read_slot(&worker_thread, thread_lock));
    EXPECT_EQ(0, owner.progress_events) << "a refused run reports no progress";
    EXPECT_EQ(1, owner.finished_events);
    EXPECT_EQ(-1, owner.finished_id);
    EXPECT_EQ(k_outcome_mixed_numbers, optimizer.outcome.code);
    EXPECT_EQ(1, optimizer.stop_requested);
    EXPECT_FALSE(optimizer.is_running());

    register_worker_slot(nullptr, nullptr);
    g_optimizer = previous;
}

TEST(NestingThread, ProgressWithoutARegisteredWorkerGoesNowhere)
{
    // No slot, then a slot without a worker: nothing to queue to, no crash.
    register_worker_slot(nullptr, nullptr);
    post_progress_event();
    t_nesting_thread* worker_thread = nullptr;
    wxCriticalSection thread_lock;
    register_worker_slot(&worker_thread, &thread_lock);
    post_progress_event();
    register_worker_slot(nullptr, nullptr);
}
