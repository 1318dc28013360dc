/*
 * Sends the start of a worker through one replaceable function pointer and hands the starter's
 * wxThreadError back to the caller unchanged.
 */
#include "zarn2/app/worker_start.h"

namespace
{

wxThreadError run_thread(wxThread& worker)
{
    return worker.Run();
}

t_worker_starter current_starter = run_thread;

} // namespace

t_worker_starter set_worker_starter(t_worker_starter starter)
{
    const t_worker_starter previous = current_starter;
    current_starter = starter != nullptr ? starter : run_thread;
    return previous;
}

wxThreadError start_worker(wxThread& worker)
{
    return current_starter(worker);
}
