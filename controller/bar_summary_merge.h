#ifndef ZARN_CONTROLLER_BAR_SUMMARY_MERGE_H
#define ZARN_CONTROLLER_BAR_SUMMARY_MERGE_H

#include "controller/search_after_stop.h"
#include "controller/size_buckets.h"

#include <atomic>
#include <cstdint>
#include <unordered_map>

struct t_bar_result;
struct t_part;
struct t_parts_list;
struct t_stock_item;
struct t_stock_list;

// Adds the produced parts and the used stock of the bar summary into their
// lists as t_parts_list::add_or_merge and t_stock_list::add_or_merge do: the
// first record in list order that is equal except quantity takes the
// quantity, else a copy is appended. The record is found among those of
// nearly the same length and width (t_size_buckets, within the tolerance of
// the records' equality), so that the summary stays linear in its pieces and
// bars; the equality decides among them.
//
// A stop asked after the merge was made bounds the search, as it bounds the
// bar merge's (t_search_after_stop): from then on a record is compared with a
// few records of nearly its sizes, the lowest first, and one whose equal is
// not among them is appended as it is. Nothing is lost;
// the lists may then hold records that are equal except quantity. Records of
// distinct sizes (most) still merge, which costs less than appending copies.
// A stop asked before (the summary of a stopped run's best result) leaves the
// search whole.
//
// The lists stay with their owner; the merge indexes the records they held
// when it was made and those it adds, so nothing else may change them while
// it lives. One thread (the run's); not copyable.
class t_bar_summary_merge
{
  public:
    // stop is the byte a stop request sets; it must outlive the merge.
    t_bar_summary_merge(t_parts_list& parts, t_stock_list& stock, const std::atomic<uint8_t>& stop);
    t_bar_summary_merge(const t_bar_summary_merge&) = delete;
    t_bar_summary_merge& operator=(const t_bar_summary_merge&) = delete;

    // Returns the part's position in the list.
    int32_t add_part(const t_part& part, int32_t quantity);
    void add_stock_item(const t_stock_item& item, int32_t quantity);

    // The part produced by piece k of bar (t_bar_piece::to_part, with the
    // bar's width and material), bar.quantity of it, into part, which holds
    // what to_part leaves as it was. A piece whose part would equal, field
    // for field, that of the last piece taken with its row index goes to
    // that piece's record without a search: the search would find that
    // record again, as nothing it compares has changed and the records
    // added since lie after it. Bars read by the bar phase repeat their
    // parts' pieces many times. bar must outlive the merge.
    void add_piece(const t_bar_result& bar, int32_t k, t_part& part);

  private:
    // The last piece taken with a row index and the record its part went to.
    struct t_piece_record
    {
        const t_bar_result* bar;
        int32_t piece;
        int32_t record;
    };

    t_parts_list* parts;
    t_stock_list* stock;
    t_search_after_stop search;
    t_size_buckets part_buckets;
    t_size_buckets stock_buckets;
    std::unordered_map<int32_t, t_piece_record> last_piece_of_row;
};

#endif
