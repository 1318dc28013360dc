/*
 * Tells whether a piece or a whole contour only redraws edges drawn before, by looking up each
 * edge's group in arrays indexed by group. The drawn_twice_before pass uses copies alone. Contours
 * then follow one another: start_contour, join for each piece, and keep_contour, whose marks in
 * kept decide what later joins find repeated.
 */
#include "dxf/dxf_contour_repeats.h"

t_dxf_contour_repeats::t_dxf_contour_repeats(const t_dxf_repeated_edges& edges)
    : edges(edges), holder(static_cast<size_t>(edges.group_count()), -1),
      kept(static_cast<size_t>(edges.group_count()), 0), copies(static_cast<size_t>(edges.group_count()), 0),
      contour(-1), any_edge(false), all_kept(true)
{
}

bool t_dxf_contour_repeats::drawn_twice_before(int32_t first, int32_t count)
{
    constexpr uint8_t k_most_copies = 2;
    bool any = false;
    bool all_twice = true;
    for (int32_t e = first; e < first + count; ++e)
    {
        const int32_t group = edges.group_of(e);
        if (group == k_edge_too_short)
            continue;
        any = true;
        if (group == k_edge_alone || copies[static_cast<size_t>(group)] < k_most_copies)
            all_twice = false;
    }
    if (any && all_twice)
        return true;
    // Counted only after the test, so a piece's own edges never pass as earlier copies. With one
    // edge per piece in a group, copies goes 0, 1, 2 and the third piece is the first refused.
    for (int32_t e = first; e < first + count; ++e)
    {
        const int32_t group = edges.group_of(e);
        if (group >= 0 && copies[static_cast<size_t>(group)] < k_most_copies)
            ++copies[static_cast<size_t>(group)];
    }
    return false;
}

void t_dxf_contour_repeats::start_contour()
{
    // The new number empties the contour without clearing holder, as older entries no longer
    // match. It must come before the first join, because holder and contour both begin at -1.
    ++contour;
    contour_groups.clear();
    any_edge = false;
    all_kept = true;
}

bool t_dxf_contour_repeats::repeats_contour(int32_t first, int32_t count) const
{
    bool any = false;
    for (int32_t e = first; e < first + count; ++e)
    {
        const int32_t group = edges.group_of(e);
        if (group == k_edge_too_short)
            continue;
        if (group == k_edge_alone || holder[static_cast<size_t>(group)] != contour)
            return false;
        any = true;
    }
    return any;
}

void t_dxf_contour_repeats::join(int32_t first, int32_t count)
{
    for (int32_t e = first; e < first + count; ++e)
    {
        const int32_t group = edges.group_of(e);
        if (group == k_edge_too_short)
            continue;
        any_edge = true;
        if (group == k_edge_alone)
        {
            all_kept = false;
            continue;
        }
        if (kept[static_cast<size_t>(group)] == 0)
            all_kept = false;
        // Lists a group once per contour, however many of its edges join.
        if (holder[static_cast<size_t>(group)] != contour)
        {
            holder[static_cast<size_t>(group)] = contour;
            contour_groups.push_back(group);
        }
    }
}

bool t_dxf_contour_repeats::repeats_kept() const
{
    return any_edge && all_kept;
}

void t_dxf_contour_repeats::keep_contour()
{
    for (int32_t group : contour_groups)
        kept[static_cast<size_t>(group)] = 1;
}
