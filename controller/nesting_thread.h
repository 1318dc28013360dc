#ifndef ZARN_CONTROLLER_NESTING_THREAD_H
#define ZARN_CONTROLLER_NESTING_THREAD_H

#include <wx/event.h>
#include <wx/thread.h>

// The two events of a run, queued by the worker to its owner: one progress
// event per progress report and one finished event at the end. Both are
// wxThreadEvents with the identifier -1 and no payload; the owner reads
// progress and results from the controller.
wxDECLARE_EVENT(EVT_NESTING_PROGRESS, wxThreadEvent);
wxDECLARE_EVENT(EVT_NESTING_FINISHED, wxThreadEvent);

// The worker of one run: a detached thread that runs g_optimizer's run with
// post_progress_event, queues one finished event to its owner and deletes
// itself. It never touches a window: it reaches the main thread only through
// the two queued events, and the slot it was registered in.
//
// The main window keeps the running worker in a member of its own, guarded
// by a lock of its own; it registers both with register_worker_slot before
// the first run. Through that slot the worker finds its owner, and its
// destructor, on the worker thread, clears the slot under the lock.
class t_nesting_thread : public wxThread
{
  public:
    // Receives the two events; not owned. Null after construction; set by
    // the creator before Run.
    wxEvtHandler* owner;

    t_nesting_thread();
    ~t_nesting_thread() override;

  protected:
    ExitCode Entry() override;
};

// Where the running worker is kept and the lock that guards it; both belong
// to the registering window and must outlive every worker. Registering null
// pointers forgets the slot. Call it on the main thread while no worker runs.
void register_worker_slot(t_nesting_thread** worker_thread, wxCriticalSection* thread_lock);

// The progress function of interactive runs: queues a progress event to the
// owner of the registered worker; nothing when there is none. Called on the
// worker thread; never waits.
void post_progress_event();

#endif
