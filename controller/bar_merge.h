#ifndef ZARN_CONTROLLER_BAR_MERGE_H
#define ZARN_CONTROLLER_BAR_MERGE_H

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct t_bar_result;
struct t_list;

// Merges the bars of the bar phase into its result list as they are read: a
// bar equal (t_bar_result::equals) to one the list holds raises the quantity
// of the first such bar in list order and is deleted; any other is appended.
//
// A bar is compared only with the bars of its bucket, in list order. The
// bucket is keyed by what the equality compares exactly: the piece count and
// each piece's row index, so bars it calls equal always share one. Material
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

    // The bars of one engine run follow. A stop asked before this keeps
    // them merging: the best result of a stopped run merges as any other.
    void begin_run();
    // Takes bar (new; the list or this deletes it). Once a stop is asked
    // after begin_run, the merging ends and each bar is appended as it is:
    // the bars are still all read, none is lost.
    void take(t_bar_result* bar);

  private:
    t_list* results;
    const std::atomic<uint8_t>* stop;
    bool stop_asked_before_run;
    bool merging;
    // Buckets of the listed bars by key, each in list order; not owned.
    std::unordered_map<uint64_t, std::vector<t_bar_result*>> buckets;

    void add_to_bucket(t_bar_result* bar);
    // The first bar of bar's bucket that equals it; null when none does.
    t_bar_result* first_equal(const t_bar_result& bar) const;
};

#endif
