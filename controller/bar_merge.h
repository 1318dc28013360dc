#ifndef ZARN_CONTROLLER_BAR_MERGE_H
#define ZARN_CONTROLLER_BAR_MERGE_H

#include "controller/search_after_stop.h"

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct t_bar_result;
struct t_list;

// Merges the bars of the bar phase into its result list as they are read: a
// bar equal (t_bar_result::equals) to one the list holds and cut from a bar
// of the same stock row raises the quantity of the first such bar in list
// order and is deleted; any other is appended. A bar is booked to its row by
// Accept and the summaries, so bars of two rows (two deliveries of one bar,
// set apart by their priority, say) never make one record.
//
// A bar is compared only with the bars of its bucket, in list order. The
// bucket is keyed by what the merge compares exactly: the stock row, the
// piece count and each piece's row index, so bars it merges always share one. Material
// and labels stay out of the key: the phase gives a bar its material after
// its group's run, and texts compare without regard to case.
//
// The list and its bars stay with their owner; the merge indexes the bars the
// list held when it was made and those it took, so nothing else may change
// the list while it lives. One thread (the run's); not copyable.
class t_bar_merge
{
  public:
    // stop is the byte a stop request sets; it must outlive the merge.
    t_bar_merge(t_list& results, const std::atomic<uint8_t>& stop);
    t_bar_merge(const t_bar_merge&) = delete;
    t_bar_merge& operator=(const t_bar_merge&) = delete;

    // The bars of one engine run follow. A stop asked before this leaves the
    // search whole: the best result of a stopped run merges as any other.
    void begin_run();
    // Takes bar (new; the list or this deletes it). After a stop asked since
    // begin_run the search is bounded (t_search_after_stop): every bar is
    // still read and none is lost, and the bars that merge at once (nearly
    // all: a bucket seldom holds bars that differ) spare the summary after
    // the run the work of as many records.
    void take(t_bar_result* bar);

  private:
    t_list* results;
    t_search_after_stop search;
    // Buckets of the listed bars by key, each in list order; not owned.
    std::unordered_map<uint64_t, std::vector<t_bar_result*>> buckets;

    void add_to_bucket(t_bar_result* bar);
    // The first bar of bar's bucket that equals it, among the first limit
    // of the bucket when limit is 0 or more; null when none does.
    t_bar_result* first_equal(const t_bar_result& bar, int32_t limit) const;
};

#endif
