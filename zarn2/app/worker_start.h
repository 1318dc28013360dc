#ifndef ZARN_ZARN2_APP_WORKER_START_H
#define ZARN_ZARN2_APP_WORKER_START_H

#include <wx/thread.h>

// How Start starts the worker thread of a run. The default is wxThread::Run;
// tests install one that fails. Main thread only.
typedef wxThreadError (*t_worker_starter)(wxThread& worker);

// Installs starter; null restores the default. Returns the one it replaced.
t_worker_starter set_worker_starter(t_worker_starter starter);
wxThreadError start_worker(wxThread& worker);

#endif
