#ifndef ZARN_NESTING_GROUP_UNION_H
#define ZARN_NESTING_GROUP_UNION_H

#include "nesting/raster/interval_list.h"

#include <cstdint>
#include <vector>

// How the rasteriser unites the outline groups of a part whose islands are
// rasterised apart from the outline (TRasterGrid::RasterizeShape's
// hole_groups): each group of a scan line is rasterised the even-odd way on
// its own and the groups' intervals are united into the line's rows.

// ranks[c] := the rank of contour c's group (contour_groups[c]) in the order
// in which the contours first name the groups, the first contour's group 0,
// whatever numbers the groups carry.
void RankRasterGroups(const std::vector<int32_t>& contour_groups, std::vector<int32_t>& ranks);

// The intervals that the groups after a line's first give one pass (upper or
// lower) of it, gathered so that they join the line's row in one union
// instead of one union per group, each of which walked the whole row (on a
// plate with an island in each of k cut-outs along the line, k walks of 2k
// intervals). Where every group's merged list, the first's included, holds
// only intervals that start no later than they end, each list is in order
// and the unions one after another give the row the union of all the
// intervals as sets of points, which the one union gives alike. Where some
// interval does not (the rounding of two records within the tolerance of
// each other can turn one), the groups are united one after another, one
// union per group. Reserve sizes it once per rasterisation; a line allocates
// nothing. One thread.
class TGroupRowUnion
{
  public:
    TGroupRowUnion();

    // Room for this many intervals and groups on one line.
    void Reserve(int32_t num_intervals, int32_t num_groups);
    // Empties it for the next line.
    void Clear();
    // The row as the line's first group left it, merged.
    void NoteFirst(const TIntervalList& row);
    // The merged list of a later group.
    void Add(const TIntervalList& group);
    // row := row united with every group added; scratch is an empty list
    // drawing from the row's pool, left empty.
    void UniteInto(TIntervalList& row, TIntervalList& scratch);

  private:
    std::vector<TInterval> intervals;
    std::vector<int32_t> run_ends; // end in intervals of each group's run, in group order
    bool in_order;
};

#endif
