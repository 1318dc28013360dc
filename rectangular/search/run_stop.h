#ifndef ZARN_RECTANGULAR_SEARCH_RUN_STOP_H
#define ZARN_RECTANGULAR_SEARCH_RUN_STOP_H

#include <atomic>
#include <cstdint>

// The run's stop byte as the long loops of the searches and the layout
// post-processing see it: the engine's idle flag, raised by Stop (possibly
// from another thread). Null outside an engine run (a search driven on its
// own), when nothing can ask to stop.
typedef std::atomic<uint8_t> TRunStop;

// For tests: when set, called with the stop byte at every look that a loop
// of this thread makes at it, before the byte is read, so that a test can
// count the looks of a step, raise the stop at one of them and count the
// looks made after it. Null in the program.
typedef void (*TStopLookProbe)(const TRunStop* stop);
extern thread_local TStopLookProbe stop_look_probe;
// Calls the probe; out of the way of the loops that look at the stop.
[[gnu::cold]] void CallStopLookProbe(const TRunStop* stop);

inline bool StopAsked(const TRunStop* stop)
{
    if (stop == nullptr)
        return false;
    if (__builtin_expect(stop_look_probe != nullptr, 0))
        CallStopLookProbe(stop);
    return stop->load(std::memory_order_relaxed) != 0;
}

// For loops whose single steps are short but whose count is in the millions
// (the block sizes a decoder tries for one piece run): a look at the stop
// byte every k_steps_between_stop_polls steps.
constexpr int32_t k_steps_between_stop_polls = 4096;

inline bool StopAskedAtStep(const TRunStop* stop, int32_t step)
{
    return step % k_steps_between_stop_polls == 0 && StopAsked(stop);
}

#endif
