/*
 * Records the ends of pieces in pairs, up to a fixed limit.
 */
#include "dxf/records/dxf_left_out_ends.h"

size_t t_dxf_left_out_ends::add_piece(const t_point& a, const t_point& b)
{
    if (points.size() + 2 > k_most_points)
        return k_no_slot;
    points.push_back(a);
    points.push_back(b);
    // With 4 points stored before, the piece takes slots 4 and 5, and 5 is returned.
    return points.size() - 1;
}

void t_dxf_left_out_ends::move_end(size_t slot, const t_point& p)
{
    if (slot < points.size())
        points[slot] = p;
}
