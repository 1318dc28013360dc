/*
 * Keeps one record per distinct bar by hashing each bar to a bucket and testing equality only
 * inside it. The constructor indexes the bars already listed; take then counts a bar into its
 * match or appends it to list and bucket alike. begin_run comes before the bars of each run.
 */
#include "controller/bar_merge.h"

#include "controller/hash_mix.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"

namespace
{

// The stock row, the piece count and the row index of each piece in bar
// order: all that the merge compares exactly, and nothing else.
uint64_t bucket_key(const t_bar_result& bar)
{
    uint64_t key = hash_mix(static_cast<uint32_t>(bar.stock_index));
    key = hash_mix(key ^ static_cast<uint32_t>(bar.num_pieces));
    // The mixing is chained, so rows 3, 5 and rows 5, 3 make different inputs: the pieces must be
    // in their final order before take.
    for (int32_t k = 0; k < bar.num_pieces; ++k)
        key = hash_mix(key ^ static_cast<uint32_t>(bar.pieces[k].row_index));
    return key;
}

} // namespace

t_bar_merge::t_bar_merge(t_list& results, const std::atomic<uint8_t>& stop) : results(&results), search(stop)
{
    for (t_list_node* node = results.head; node != nullptr; node = node->next)
        add_to_bucket(static_cast<t_bar_result*>(node->item));
}

void t_bar_merge::begin_run()
{
    search.begin();
}

void t_bar_merge::take(t_bar_result* bar)
{
    if (t_bar_result* equal = first_equal(*bar, search.limit()))
    {
        // Adds one whatever bar's own quantity, so each bar taken must stand for a single one.
        ++equal->quantity;
        delete bar;
        return;
    }
    results->append(bar);
    add_to_bucket(bar);
}

void t_bar_merge::add_to_bucket(t_bar_result* bar)
{
    buckets[bucket_key(*bar)].push_back(bar);
}

t_bar_result* t_bar_merge::first_equal(const t_bar_result& bar, int32_t limit) const
{
    const auto found = buckets.find(bucket_key(bar));
    if (found == buckets.end())
        return nullptr;
    int32_t tried = 0;
    for (t_bar_result* kept : found->second)
    {
        // A negative limit tries the whole bucket; limit 2 compares two bars and stops at the
        // third.
        if (limit >= 0 && tried++ == limit)
            break;
        if (kept->stock_index == bar.stock_index && kept->equals(bar))
            return kept;
    }
    return nullptr;
}
