#include "controller/nesting_thread.h"

#include "controller/free_memory_return.h"
#include "controller/optimizer.h"
#include "nesting/nest_released_records.h"

#include <atomic>

wxDEFINE_EVENT(EVT_NESTING_FINISHED, wxThreadEvent);

namespace
{

// Written on the main thread before a worker starts, read by the worker.
t_nesting_thread** g_worker_thread = nullptr;
wxCriticalSection* g_thread_lock = nullptr;

// Written by the worker at every report, read by the main thread's timer.
std::atomic<uint32_t> g_progress_reports{0};

// The owner of the registered worker, read under the lock; null when no slot
// is registered or no worker is in it.
wxEvtHandler* find_event_owner()
{
    if (g_worker_thread == nullptr || g_thread_lock == nullptr)
        return nullptr;
    wxCriticalSectionLocker locker(*g_thread_lock);
    const t_nesting_thread* worker = *g_worker_thread;
    return worker != nullptr ? worker->owner : nullptr;
}

} // namespace

void register_worker_slot(t_nesting_thread** worker_thread, wxCriticalSection* thread_lock)
{
    g_worker_thread = worker_thread;
    g_thread_lock = thread_lock;
}

void post_progress_event()
{
    g_progress_reports.fetch_add(1, std::memory_order_release);
}

uint32_t progress_reports()
{
    return g_progress_reports.load(std::memory_order_acquire);
}

t_nesting_thread::t_nesting_thread()
    : wxThread(wxTHREAD_DETACHED), owner(nullptr), progress(&post_progress_event)
{
}

t_nesting_thread::~t_nesting_thread()
{
    // Runs on the worker thread once Entry has returned. The window polls
    // the slot from the main thread until it is empty, so the write is
    // taken under its lock.
    if (g_worker_thread == nullptr || g_thread_lock == nullptr)
        return;
    wxCriticalSectionLocker locker(*g_thread_lock);
    *g_worker_thread = nullptr;
}

wxThread::ExitCode t_nesting_thread::Entry()
{
    // The engine's records of the run's last material: for a hundred
    // thousand parts and sheets their freeing takes a few tenths of a second,
    // which the window need not wait for, so they are freed here once it has
    // been told. They are the worker's alone by then.
    TNestReleasedRecords records;
    // The outcome stays in the controller, where the finished handler reads it.
    if (g_optimizer != nullptr)
    {
        g_optimizer->defer_engine_release = 1;
        g_optimizer->run(progress);
        g_optimizer->take_engine_records(records);
    }
    // Without an owner there is no one to tell. The queue owns the event.
    wxEvtHandler* event_owner = find_event_owner();
    if (event_owner != nullptr)
        wxQueueEvent(event_owner, new wxThreadEvent(EVT_NESTING_FINISHED, wxID_ANY));
    records.Clear();
    // The run's records are freed by now, this thread's and the engine's:
    // kept by the allocator, they would stay with the window for as long as
    // it is open. A Start or a close waits for this worker to be gone.
    return_free_memory();
    return nullptr;
}
