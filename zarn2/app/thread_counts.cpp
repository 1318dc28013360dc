/*
 * Caps two thread settings at a processor count fetched through a replaceable function pointer.
 */
#include "zarn2/app/thread_counts.h"

#include "project/settings/technical_parameters.h"

#include <wx/thread.h>

namespace
{
constexpr int k_processors_when_unknown = 2;

int system_processor_count()
{
    return wxThread::GetCPUCount();
}

t_processor_count_source current_source = system_processor_count;
} // namespace

t_processor_count_source set_processor_count_source(t_processor_count_source source)
{
    const t_processor_count_source previous = current_source;
    current_source = source != nullptr ? source : system_processor_count;
    return previous;
}

void limit_thread_counts(t_technical_parameters& parameters)
{
    int processors = current_source();
    // Only -1 means unknown; any other answer is the cap as it stands. With 4 processors a setting
    // of 8 becomes 4 and one of 3 stays 3.
    if (processors == -1)
        processors = k_processors_when_unknown;
    if (parameters.rectangular.num_threads > processors)
        parameters.rectangular.num_threads = processors;
    if (parameters.true_shape.num_threads > processors)
        parameters.true_shape.num_threads = processors;
}
