#ifndef ZARN_DXF_DXF_CONTOUR_REPEATS_H
#define ZARN_DXF_DXF_CONTOUR_REPEATS_H

#include "dxf/dxf_repeated_edges.h"

#include <cstdint>
#include <vector>

// While linking forms contours one after the other: which groups of
// repeated edges (t_dxf_repeated_edges, finished) the contour being formed
// holds, and which the contours kept so far hold. A piece is given as the
// run of its edges' numbers (first, count). An edge too short to repeat
// anything is left out of every answer. Refers to edges, which must outlive
// it. One import on one thread. Not copyable.
class t_dxf_contour_repeats
{
  public:
    explicit t_dxf_contour_repeats(const t_dxf_repeated_edges& edges);
    t_dxf_contour_repeats(const t_dxf_contour_repeats&) = delete;
    t_dxf_contour_repeats& operator=(const t_dxf_contour_repeats&) = delete;

    // Asked of every piece once, in the order of their edges' numbers, before
    // the first contour: whether the piece has an edge that is not too short
    // and every such edge repeats edges of two pieces asked about before it.
    // An edge is drawn at most twice in an outline's own right, once for each
    // of the two outlines it may part; a third copy is only drawn over them.
    bool drawn_twice_before(int32_t first, int32_t count);

    // A new contour, holding nothing yet.
    void start_contour();
    // Whether the piece has an edge that is not too short and every such
    // edge repeats an edge of the contour being formed.
    bool repeats_contour(int32_t first, int32_t count) const;
    // The piece joined the contour being formed.
    void join(int32_t first, int32_t count);
    // Whether the contour being formed has an edge that is not too short and
    // every such edge repeats an edge of a kept contour.
    bool repeats_kept() const;
    // The contour being formed is kept.
    void keep_contour();

  private:
    const t_dxf_repeated_edges& edges;
    std::vector<int32_t> holder; // per group: the last contour that holds it, -1 when none
    std::vector<uint8_t> kept;   // per group: 1 when a kept contour holds it
    std::vector<uint8_t> copies; // per group: its edges of the pieces asked about so far, up to 2
    std::vector<int32_t> contour_groups;
    int32_t contour; // numbered from 0 as started
    bool any_edge;
    bool all_kept;
};

#endif
