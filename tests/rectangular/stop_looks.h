#ifndef ZARN_TESTS_RECTANGULAR_STOP_LOOKS_H
#define ZARN_TESTS_RECTANGULAR_STOP_LOOKS_H

#include <cstdint>

#include "rectangular/search/run_stop.h"

// The looks a step makes at the run's stop byte, counted on the test's
// thread while a TStopLookCounter lives, and a stop raised at one of them
// (the raise_at-th look, 1 the first; 0 never): the step sees it at that
// look, as it would see a stop asked from another thread just before. after
// counts the looks made once it was raised: the work done after the stop.
struct TStopLooks
{
    TRunStop* stop = nullptr;
    int32_t raise_at = 0;
    int32_t looks = 0;
    int32_t after = 0;
};

class TStopLookCounter
{
  public:
    explicit TStopLookCounter(TStopLooks& looks)
    {
        counted() = &looks;
        stop_look_probe = &Look;
    }
    ~TStopLookCounter()
    {
        stop_look_probe = nullptr;
        counted() = nullptr;
    }
    TStopLookCounter(const TStopLookCounter&) = delete;
    TStopLookCounter& operator=(const TStopLookCounter&) = delete;

  private:
    static TStopLooks*& counted()
    {
        static TStopLooks* looks = nullptr;
        return looks;
    }
    static void Look(const TRunStop*)
    {
        TStopLooks& looks = *counted();
        if (looks.raise_at > 0 && looks.looks >= looks.raise_at)
            ++looks.after;
        ++looks.looks;
        if (looks.looks == looks.raise_at)
            *looks.stop = 1;
    }
};

#endif
