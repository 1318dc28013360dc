#include "controller/nesting_thread.h"

#include "controller/optimizer.h"

wxDEFINE_EVENT(EVT_NESTING_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_NESTING_FINISHED, wxThreadEvent);

namespace
{

// Written on the main thread before a worker starts, read by the worker.
t_nesting_thread** g_worker_thread = nullptr;
wxCriticalSection* g_thread_lock = nullptr;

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

// Queues a new payload-free event of that type to the owner, which the
// queue then owns. Without an owner there is no one to tell.
void queue_run_event(wxEventType type)
{
    wxEvtHandler* owner = find_event_owner();
    if (owner != nullptr)
        wxQueueEvent(owner, new wxThreadEvent(type, wxID_ANY));
}

} // namespace

void register_worker_slot(t_nesting_thread** worker_thread, wxCriticalSection* thread_lock)
{
    g_worker_thread = worker_thread;
    g_thread_lock = thread_lock;
}

void post_progress_event()
{
    queue_run_event(EVT_NESTING_PROGRESS);
}

t_nesting_thread::t_nesting_thread() : wxThread(wxTHREAD_DETACHED), owner(nullptr) {}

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
    // The outcome stays in the controller, where the finished handler reads it.
    if (g_optimizer != nullptr)
        g_optimizer->run(&post_progress_event);
    queue_run_event(EVT_NESTING_FINISHED);
    return nullptr;
}
