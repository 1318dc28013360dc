#ifndef ZARN_CONTROLLER_SEARCH_AFTER_STOP_H
#define ZARN_CONTROLLER_SEARCH_AFTER_STOP_H

#include <atomic>
#include <cstdint>

// How many records the bar phase's merges compare a new one with: all until
// a stop is asked while they run, then at most k_candidates_after_stop, the
// first in list order; a record whose equal is not among them is listed on
// its own, so nothing is lost. A stop asked before the merge began (a stopped
// run's best result being merged) leaves the search whole. One thread.
class t_search_after_stop
{
  public:
    static constexpr int32_t k_candidates_after_stop = 4;

    // stop is the byte a stop request sets; it must outlive this.
    explicit t_search_after_stop(const std::atomic<uint8_t>& stop)
        : stop(&stop), asked_before(stop.load() != 0), whole(true)
    {
    }

    // The merge begins (again) here.
    void begin()
    {
        asked_before = stop->load() != 0;
        whole = true;
    }

    // The candidates to compare: -1 (no limit) until the first call after a
    // stop asked since the merge began.
    int32_t limit()
    {
        if (whole && !asked_before && stop->load() != 0)
            whole = false;
        return whole ? -1 : k_candidates_after_stop;
    }

  private:
    const std::atomic<uint8_t>* stop;
    bool asked_before;
    bool whole;
};

#endif
