/*
 * Keeps the probe pointer separately for each thread and calls it; StopAsked checks for null
 * first.
 */
#include "rectangular/search/run_stop.h"

thread_local TStopLookProbe stop_look_probe = nullptr;

void CallStopLookProbe(const TRunStop* stop)
{
    stop_look_probe(stop);
}
