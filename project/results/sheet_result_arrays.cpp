#include "project/results/sheet_result.h"

#include "project/record_block.h"

#include <algorithm>

namespace
{

// items becomes a new block of n default records (null for n < 1) holding
// copies of the first min(count, n) old ones.
template <typename T> void resize_records(T*& items, int32_t& count, int32_t n)
{
    const int32_t size = std::max<int32_t>(n, 0);
    if (size == count)
        return;
    T* block = new_record_block(items, std::min(count, size), size);
    delete[] items;
    items = block;
    count = size;
}

void move_point(t_measure_point& point, double dx, double dy)
{
    point.x += dx;
    point.y += dy;
}

} // namespace

void t_sheet_result::resize_pieces(int32_t n)
{
    resize_records(pieces, num_pieces, n);
}

void t_sheet_result::resize_cuts(int32_t n)
{
    resize_records(cuts, num_cuts, n);
}

void t_sheet_result::resize_wastes(int32_t n)
{
    resize_records(wastes, num_wastes, n);
}

void t_sheet_result::reset_arrays()
{
    delete[] pieces;
    pieces = num_pieces > 0 ? new t_placed_piece[num_pieces] : nullptr;
    delete[] cuts;
    cuts = num_cuts > 0 ? new t_cut[num_cuts] : nullptr;
    // kept: the wastes always start again as one default waste, whatever
    // their count was.
    delete[] wastes;
    wastes = new t_waste[1];
    num_wastes = 1;
}

void t_sheet_result::translate(double dx, double dy)
{
    for (int32_t i = 0; i < num_pieces; ++i)
    {
        move_point(pieces[i].top, dx, dy);
        move_point(pieces[i].bottom, dx, dy);
    }
    for (int32_t i = 0; i < num_cuts; ++i)
    {
        cuts[i].top_x += dx;
        cuts[i].top_y += dy;
        cuts[i].bottom_x += dx;
        cuts[i].bottom_y += dy;
    }
    for (int32_t i = 0; i < num_wastes; ++i)
    {
        move_point(wastes[i].top, dx, dy);
        move_point(wastes[i].bottom, dx, dy);
    }
    move_point(sheet.usable_top, dx, dy);
    move_point(sheet.usable_bottom, dx, dy);
}
