#ifndef ZARN_DXF_EDGE_HEIGHT_INDEX_H
#define ZARN_DXF_EDGE_HEIGHT_INDEX_H

#include "geometry/point.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The edges of a closed contour by the heights they span, so that a point
// test on a contour of many vertices looks only at the edges whose half-open
// range from the lower to the higher end holds the point's height: edge k
// runs from points[k] to points[k + 1], the last back to points[0]. The
// distinct heights of the points cut the plane into bands; a tree over the
// bands lists each edge at the few nodes that cover its bands, so a search
// walks one path from a band to the root. Edges with an end that is not a
// number hold no height and are left out; infinite heights are bands like
// others. Straight edges with the same two ends in the same order cross a ray
// alike, so in an even-odd count they cancel in pairs: such a set is listed
// once when it is odd in number and not at all when even (contours that run
// back and forth over one line, as piled copies link, keep few edges).
// Empty until built; a copy keeps its own lists.
class t_edge_height_index
{
  public:
    t_edge_height_index();

    // straight[k] != 0 for a straight edge k.
    void build(const std::vector<t_point>& points, const std::vector<uint8_t>& straight);
    bool built() const { return node_count > 0; }

    // Calls visit(k) for every edge k with lower end <= y < higher end, in no
    // particular order, but for the pairs of straight edges that cancel.
    template <typename F> void for_edges_at(double y, F visit) const;

  private:
    // Leaves out of node's list the straight edges that cancel in pairs.
    void drop_pairs(size_t node, const std::vector<t_point>& points, const std::vector<uint8_t>& straight,
                    std::vector<uint32_t>& kept);
    // The band of y: heights[band] <= y < heights[band + 1]; -1 when y lies
    // in no band.
    int64_t band_of(double y) const;

    std::vector<double> heights; // distinct, rising
    // The tree over the bands, a power of two of leaves from node leaves
    // up, the root at 1: node n lists edges[starts[n], starts[n + 1]).
    size_t leaves;
    size_t node_count;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> edges;
};

template <typename F> void t_edge_height_index::for_edges_at(double y, F visit) const
{
    const int64_t band = band_of(y);
    if (band < 0)
        return;
    for (size_t node = leaves + static_cast<size_t>(band); node >= 1; node /= 2)
        for (uint32_t e = starts[node]; e < starts[node + 1]; ++e)
            visit(static_cast<size_t>(edges[e]));
}

#endif
