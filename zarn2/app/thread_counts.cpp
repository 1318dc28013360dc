#include "zarn2/app/thread_counts.h"

#include "project/technical_parameters.h"

#include <wx/thread.h>

namespace
{
constexpr int k_processors_when_unknown = 2;
}

void limit_thread_counts(t_technical_parameters& parameters)
{
    int processors = wxThread::GetCPUCount();
    if (processors == -1)
        processors = k_processors_when_unknown;
    if (parameters.rectangular.num_threads > processors)
        parameters.rectangular.num_threads = processors;
    if (parameters.true_shape.num_threads > processors)
        parameters.true_shape.num_threads = processors;
}
