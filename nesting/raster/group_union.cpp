/*
 * Numbers the contour groups by first appearance and unites the intervals of a line's later groups
 * into its row. For each line the calls run Clear, NoteFirst, Add for each later group, then
 * UniteInto, which reads the gathered intervals but does not empty them. The flag in_order,
 * gathered on the way, decides between one union and one per group.
 */
#include "nesting/raster/group_union.h"

#include <algorithm>

// Groups 7, 3, 7, 5 give ranks 0, 1, 0, 2: the groups are headed by contours 0, 1 and 3, and a
// group's rank is the place of its head among the sorted heads.
void RankRasterGroups(const std::vector<int32_t>& contour_groups, std::vector<int32_t>& ranks)
{
    const int32_t n = static_cast<int32_t>(contour_groups.size());
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t c = 0; c < n; c++)
        order[c] = c;
    // by group, then by contour: the first of each group's run names it
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) {
                  return contour_groups[a] != contour_groups[b] ? contour_groups[a] < contour_groups[b]
                                                                : a < b;
              });
    std::vector<int32_t> head_of(static_cast<size_t>(n));
    std::vector<int32_t> heads;
    for (int32_t k = 0; k < n; k++)
    {
        if (k == 0 || contour_groups[order[k]] != contour_groups[order[k - 1]])
            heads.push_back(order[k]);
        head_of[order[k]] = heads.back();
    }
    std::sort(heads.begin(), heads.end());
    std::vector<int32_t> rank_of_head(static_cast<size_t>(n), 0);
    for (size_t r = 0; r < heads.size(); r++)
        rank_of_head[heads[r]] = static_cast<int32_t>(r);
    ranks.resize(static_cast<size_t>(n));
    for (int32_t c = 0; c < n; c++)
        ranks[c] = rank_of_head[head_of[c]];
}

namespace
{

bool StartsBeforeEnds(const TIntervalList& list)
{
    for (const TIntervalNode* n = list.head; n; n = n->next)
        if (n->interval.start > n->interval.end)
            return false;
    return true;
}

} // namespace

TGroupRowUnion::TGroupRowUnion() : in_order(true) {}

void TGroupRowUnion::Reserve(int32_t num_intervals, int32_t num_groups)
{
    intervals.reserve(static_cast<size_t>(num_intervals > 0 ? num_intervals : 0));
    run_ends.reserve(static_cast<size_t>(num_groups > 0 ? num_groups : 0));
}

void TGroupRowUnion::Clear()
{
    intervals.clear();
    run_ends.clear();
    in_order = true;
}

void TGroupRowUnion::NoteFirst(const TIntervalList& row)
{
    // One reversed interval turns the flag off until the next Clear.
    in_order = in_order && StartsBeforeEnds(row);
}

void TGroupRowUnion::Add(const TIntervalList& group)
{
    for (const TIntervalNode* n = group.head; n; n = n->next)
        intervals.push_back(n->interval);
    // Groups of 2, 0 and 3 intervals give the ends 2, 2, 5; an empty group still gets its entry,
    // as an empty run.
    run_ends.push_back(static_cast<int32_t>(intervals.size()));
    in_order = in_order && StartsBeforeEnds(group);
}

void TGroupRowUnion::UniteInto(TIntervalList& row, TIntervalList& scratch)
{
    if (intervals.empty())
        return;
    if (in_order)
    {
        // UnionShifted sweeps its source by rising start, so intervals of different groups must be
        // sorted together first.
        std::sort(intervals.begin(), intervals.end(),
                  [](const TInterval& a, const TInterval& b)
                  { return a.start != b.start ? a.start < b.start : a.end < b.end; });
        for (const TInterval& v : intervals)
            scratch.AppendCopy(v);
        row.UnionShifted(scratch, 0);
        scratch.Destroy();
        return;
    }
    // Each run keeps the order it was added in and is united before the next, since with a
    // reversed interval the result can depend on that order.
    int32_t from = 0;
    for (int32_t end : run_ends)
    {
        for (int32_t k = from; k < end; k++)
            scratch.AppendCopy(intervals[static_cast<size_t>(k)]);
        row.UnionShifted(scratch, 0);
        scratch.Destroy();
        from = end;
    }
}
