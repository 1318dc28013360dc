#ifndef ZARN_CONTROLLER_NESTING_THREAD_H
#define ZARN_CONTROLLER_NESTING_THREAD_H

#include "controller/run_outcome.h"

#include <wx/event.h>
#include <wx/thread.h>

#include <cstdint>

// The event that ends a run: a wxThreadEvent with the identifier -1 and no
// payload, queued once by the worker to its owner after the run has
// returned; the owner reads the outcome and the results from the
// controller.
wxDECLARE_EVENT(EVT_NESTING_FINISHED, wxThreadEvent);

// The worker of one run: a detached thread that runs g_optimizer's run with
// its progress function, queues one finished event to its owner, then frees
// the nesting engine's records of the run (kept for it under the
// controller's defer_engine_release, so that the window need not wait for
// that), gives the freed memory back to the system (free_memory_return.h)
// and deletes itself. It never touches a window: progress goes into a
// counter that the window reads on a timer of its own (progress_reports),
// and the finished event and the slot it was registered in are its only
// other ways out.
//
// The main window keeps the running worker in a member of its own, guarded
// by a lock of its own; it registers both with register_worker_slot before
// the first run. Through that slot the worker finds its owner, and its
// destructor, on the worker thread, clears the slot under the lock.
class t_nesting_thread : public wxThread
{
  public:
    // Receives the finished event; not owned. Null after construction; set
    // by the creator before Run.
    wxEvtHandler* owner;
    // What the run reports progress to, on the worker thread:
    // post_progress_event after construction. A creator that watches the
    // run otherwise may set another before Run; it must call
    // post_progress_event too, or the window sees no progress.
    t_progress_function progress;

    t_nesting_thread();
    ~t_nesting_thread() override;

  protected:
    ExitCode Entry() override;
};

// Where the running worker is kept and the lock that guards it; both belong
// to the registering window and must outlive every worker. Registering null
// pointers forgets the slot. Call it on the main thread while no worker runs.
void register_worker_slot(t_nesting_thread** worker_thread, wxCriticalSection* thread_lock);

// The progress function of interactive runs: counts the report and nothing
// else. It allocates nothing and queues no event, so that a run that reports
// a hundred thousand times a second costs the main thread nothing: the
// window looks at the count on its own timer. Called on the worker thread;
// never waits.
void post_progress_event();

// The progress reports made since the program started, as the window reads
// them from the main thread; it wraps at 2^32, so only a change tells. Every
// report a run made is counted by the time its finished event is handled.
uint32_t progress_reports();

#endif
