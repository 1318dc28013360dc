#include "rectangular/search/run_stop.h"

thread_local TStopLookProbe stop_look_probe = nullptr;
