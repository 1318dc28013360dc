#include "controller/nesting_thread.h"

#include "controller/free_memory_return.h"
#include "controller/optimizer.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "nesting/nest_released_records.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/nest_sheet.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

wxDEFINE_EVENT(EVT_TEST_TIMEOUT, wxThreadEvent);

// How often the owner looks at the progress count, as the window's timer does.
constexpr int k_look_ms = 5;

// The owner of a worker, as the window is: counts every event queued to it
// (on the thread that queues it), reads the progress count on a timer of its
// own, asks for the stop from there when told to, and ends the event loop at
// the finished event (or when the watchdog gives up).
class RunEvents : public wxEvtHandler
{
  public:
    explicit RunEvents(wxEventLoopBase& loop) : loop(loop), reports_before(progress_reports())
    {
        Bind(EVT_NESTING_FINISHED, &RunEvents::on_finished, this);
        Bind(EVT_TEST_TIMEOUT, &RunEvents::on_timeout, this);
        look.SetOwner(this);
        Bind(wxEVT_TIMER, &RunEvents::on_look, this);
        look.Start(k_look_ms);
    }

    void QueueEvent(wxEvent* event) override
    {
        ++queued;
        if (event->GetEventType() == EVT_NESTING_FINISHED)
            ++queued_finished;
        wxEvtHandler::QueueEvent(event);
    }

    // The reports made since this owner was made.
    uint32_t reports() const { return progress_reports() - reports_before; }

    std::atomic<int> queued{0};
    std::atomic<int> queued_finished{0};
    int finished_events = 0;
    int finished_id = 0;
    uint32_t reports_at_finished = 0;
    int looks_with_news = 0;
    bool timed_out = false;
    // Asks optimizer to stop, as the progress dialog's Cancel does, once the
    // count has reached stop_at_reports; null: never.
    t_optimizer* stop_at_progress = nullptr;
    uint32_t stop_at_reports = 0;

  private:
    wxEventLoopBase& loop;
    const uint32_t reports_before;
    uint32_t reports_seen = 0;
    wxTimer look;

    void on_look(wxTimerEvent&)
    {
        const uint32_t now = reports();
        if (now != reports_seen)
            ++looks_with_news;
        reports_seen = now;
        if (stop_at_progress != nullptr && now >= stop_at_reports)
        {
            stop_at_progress->stop();
            stop_at_progress = nullptr;
        }
    }
    void on_finished(wxThreadEvent& event)
    {
        ++finished_events;
        finished_id = event.GetId();
        reports_at_finished = reports();
        look.Stop();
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

// Each case with wx's base started and an event loop of its own, as the
// window's thread has them.
class NestingThread : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(initializer.IsOk());
        loop.reset(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
        ASSERT_NE(nullptr, loop);
    }

    wxInitializer initializer;
    std::unique_ptr<wxEventLoopBase> loop;
};

} // namespace

TEST_F(NestingThread, ARefusedRunQueuesExactlyOneFinishedEventAndClearsTheSlot)
{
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
    EXPECT_EQ(&post_progress_event, thread->progress);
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
    EXPECT_EQ(0u, owner.reports()) << "a refused run reports no progress";
    EXPECT_EQ(1, owner.finished_events);
    EXPECT_EQ(1, owner.queued.load());
    EXPECT_EQ(-1, owner.finished_id);
    EXPECT_EQ(k_outcome_mixed_numbers, optimizer.outcome.code);
    EXPECT_EQ(1, optimizer.stop_requested);
    EXPECT_FALSE(optimizer.is_running());

    register_worker_slot(nullptr, nullptr);
    g_optimizer = previous;
}

// A report is a count and nothing else: with no slot, with a slot but no
// worker, and with a worker that has an owner, nothing is queued anywhere.
TEST_F(NestingThread, AReportIsCountedAndQueuesNothing)
{
    RunEvents owner(*loop);
    t_nesting_thread* worker_thread = nullptr;
    wxCriticalSection thread_lock;

    register_worker_slot(nullptr, nullptr);
    post_progress_event();
    register_worker_slot(&worker_thread, &thread_lock);
    post_progress_event();
    // Never run: its owner is only looked up.
    t_nesting_thread* thread = new t_nesting_thread();
    thread->owner = &owner;
    {
        wxCriticalSectionLocker locker(thread_lock);
        worker_thread = thread;
    }
    post_progress_event();

    EXPECT_EQ(3u, owner.reports());
    EXPECT_EQ(0, owner.queued.load());
    delete thread;
    EXPECT_EQ(nullptr, read_slot(&worker_thread, thread_lock)) << "the destructor empties the slot";
    register_worker_slot(nullptr, nullptr);
}

namespace
{

// Runs optimizer on a worker owned by owner and handles its events until the
// finished event (or the watchdog); then waits until the worker has gone.
void run_on_worker(t_optimizer& optimizer, RunEvents& owner, wxEventLoopBase& loop)
{
    t_optimizer* previous = g_optimizer;
    g_optimizer = &optimizer;
    t_nesting_thread* worker_thread = nullptr;
    wxCriticalSection thread_lock;
    register_worker_slot(&worker_thread, &thread_lock);

    t_nesting_thread* thread = new t_nesting_thread();
    thread->owner = &owner;
    {
        wxCriticalSectionLocker locker(thread_lock);
        worker_thread = thread;
    }
    std::atomic<bool> done(false);
    std::thread watchdog(
        [&owner, &done]
        {
            for (int i = 0; i < 1200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done)
                wxQueueEvent(&owner, new wxThreadEvent(EVT_TEST_TIMEOUT));
        });
    ASSERT_EQ(wxTHREAD_NO_ERROR, thread->Run());
    loop.Run();
    for (int i = 0; i < 3000 && read_slot(&worker_thread, thread_lock) != nullptr; ++i)
        wxMilliSleep(10);
    done = true;
    watchdog.join();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(nullptr, read_slot(&worker_thread, thread_lock));
    register_worker_slot(nullptr, nullptr);
    g_optimizer = previous;
}

// The true-shape sample as the grids hand it over, on a coarse raster.
void load_sample(t_optimizer& optimizer, int32_t optimization_level)
{
    optimizer.load_sample_true_shape_project();
    number_rows(optimizer);
    optimizer.parameters->true_shape.optimization_level = optimization_level;
    optimizer.parameters->true_shape.resolution = 2.0;
}

int32_t nested_pieces(const t_optimizer& optimizer)
{
    int32_t total = 0;
    for (t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        total += sheet.quantity * sheet.num_pieces;
    }
    return total;
}

} // namespace

// The window is handed a run's progress as a count, not as an event per
// report: a run of hundreds of reports queues one event in all, its finished
// event, and by the time that event is handled every report is counted.
TEST_F(NestingThread, ATrueShapeRunCountsItsProgressAndQueuesOnlyItsFinishedEvent)
{
    t_optimizer optimizer;
    load_sample(optimizer, 1);
    RunEvents owner(*loop);
    run_on_worker(optimizer, owner, *loop);

    EXPECT_FALSE(owner.timed_out);
    // The sample's outlines alone are prepared over some 240 reports.
    EXPECT_GE(owner.reports(), 240u);
    EXPECT_EQ(1, owner.queued.load()) << "no event per report";
    EXPECT_EQ(1, owner.queued_finished.load());
    EXPECT_EQ(1, owner.finished_events);
    EXPECT_EQ(owner.reports(), owner.reports_at_finished) << "no report after the finished event";
    EXPECT_FALSE(optimizer.is_running());
    EXPECT_EQ(155, nested_pieces(optimizer)) << "the sample's sheets take every part";
    EXPECT_EQ(k_outcome_done, optimizer.outcome.code);
}

TEST_F(NestingThread, AStopFromTheMainThreadStillGivesExactlyOneFinishedEvent)
{
    t_optimizer optimizer;
    // A search of seconds, so that the stop surely comes while it goes.
    load_sample(optimizer, 100);
    RunEvents owner(*loop);
    owner.stop_at_progress = &optimizer;
    // The rectangular and bar phases report once per part record and once
    // at their end; then the true-shape phase reports for its first record
    // and hands the material to the engine, whose reports come next. The
    // stop is asked at the first look that finds them.
    owner.stop_at_reports = static_cast<uint32_t>(2 * (optimizer.parts->count + 1) + 2);
    run_on_worker(optimizer, owner, *loop);

    EXPECT_FALSE(owner.timed_out);
    EXPECT_EQ(1, owner.finished_events);
    EXPECT_EQ(1, owner.queued.load());
    EXPECT_EQ(owner.reports(), owner.reports_at_finished);
    EXPECT_FALSE(optimizer.is_running());
    EXPECT_EQ(1, optimizer.stop_requested);
    // The engine's best so far (here before its first sheet) is in the
    // lists, and the summary agrees.
    int32_t produced = 0;
    for (int32_t i = 0; i < optimizer.produced_parts_nest.count; ++i)
        produced += optimizer.produced_parts_nest.items[i].quantity;
    EXPECT_EQ(nested_pieces(optimizer), produced);
    EXPECT_LT(nested_pieces(optimizer), 155);
    EXPECT_EQ(k_outcome_not_placed, optimizer.outcome.code) << "the stopped material left parts unplaced";
}

namespace
{

// What the worker's hand-back of freed memory saw when it was called.
struct t_memory_return_seen
{
    const RunEvents* owner = nullptr;
    const t_optimizer* optimizer = nullptr;
    std::atomic<int> calls{0};
    std::atomic<int> finished_queued_before{-1};
    std::atomic<int> engine_records_left{-1};
};

t_memory_return_seen g_memory_return;

void note_memory_return()
{
    ++g_memory_return.calls;
    g_memory_return.finished_queued_before = g_memory_return.owner->queued_finished.load();
    const TNestReleasedRecords& kept = g_memory_return.optimizer->nest_engine->engine.released;
    g_memory_return.engine_records_left = kept.parts.count + kept.stocks.count;
}

} // namespace

// A large run left the window holding its freed memory for as long as it
// stayed open. The worker gives it back once per run, after it has told the
// window and freed the engine's records, so that the window waits for none
// of it.
TEST_F(NestingThread, TheWorkerGivesBackTheFreedMemoryAfterTellingTheWindow)
{
    t_optimizer optimizer;
    load_sample(optimizer, 1);
    RunEvents owner(*loop);
    g_memory_return.owner = &owner;
    g_memory_return.optimizer = &optimizer;
    const t_free_memory_returner previous = set_free_memory_returner(&note_memory_return);
    run_on_worker(optimizer, owner, *loop);
    set_free_memory_returner(previous);

    EXPECT_FALSE(owner.timed_out);
    EXPECT_EQ(155, nested_pieces(optimizer));
    EXPECT_EQ(1, g_memory_return.calls.load());
    EXPECT_EQ(1, g_memory_return.finished_queued_before.load()) << "the window was told first";
    EXPECT_EQ(0, g_memory_return.engine_records_left.load()) << "the engine keeps none of the run's records";
}
