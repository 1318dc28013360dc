/*
 * Turns getrusage figures into a run's cost: the constructor stores the processor time used so far
 * and cpu_seconds subtracts it from a fresh reading, so build the object just before the measured
 * work.
 */
#include "bench/zarn/run_usage.h"

#include <sys/resource.h>

namespace
{

double process_cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

} // namespace

t_run_usage::t_run_usage() : start_(process_cpu_seconds()) {}

double t_run_usage::cpu_seconds() const
{
    return process_cpu_seconds() - start_;
}

double t_run_usage::peak_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // ru_maxrss is in KiB on Linux
}
