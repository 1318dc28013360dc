#include "dxf/dxf_end_grid.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cells are twice the linking distance wide: an end within the distance of a
// point then lies at most half a cell away in x and in y, so in the point's
// cell or a neighbour even after the division rounds.
constexpr double k_cells_per_distance = 2.0;
// The cell of a zero (or negative) distance: ends join only where they
// coincide, which any width keeps in one cell.
constexpr double k_cell_without_distance = 1.0;
// Cell numbers stay below this (2^52), so that they and their neighbours are
// whole numbers a 64-bit integer holds exactly.
constexpr double k_largest_cell_number = 4503599627370496.0;
// An end within the distance of a point lies at most half a cell away from
// it in x and in y, so in the neighbour on a side only when the point lies in
// its cell's half towards that side. The division that places a point rounds
// to the nearest double and keeps the order of points, and a cell's middle is
// a double for every cell number used, so a point placed more than
// k_half_blur past the middle has no end within the distance beyond that
// side. Cells smaller than k_smallest_exact_cell are searched whole around a
// point: the squares of the linking test's distances lose their digits there.
constexpr double k_half_blur = 0.01;
constexpr double k_smallest_exact_cell = 1e-100;
// A point this many cells out or less may have ends within the distance in
// the last cells.
constexpr double k_just_past_last_cells = k_largest_cell_number + 2.0;
constexpr int64_t k_last_cell = 4503599627370495;
// The linking test takes an end within the distance d of a point when the
// square root of the sum of the squares of their differences comes out at d
// or less. Its roundings let each difference exceed d by a few units of
// the last place, and squares below the smallest normal number lose their
// digits, which lets a difference of up to about 1e-162 pass as none; twice
// the distance plus this covers both.
constexpr double k_reach_of_lost_squares = 1e-150;

// The cell to search around a point at place (the point's coordinate over
// the cell size) in one direction, and the neighbours of it to search; a
// point past the last cells searches the last cell and its neighbour.
void cell_along(double place, bool exact, int64_t& cell, int64_t& low, int64_t& high)
{
    const double start = std::floor(place);
    if (!(std::fabs(start) < k_largest_cell_number))
    {
        cell = start > 0.0 ? k_last_cell : -k_last_cell;
        low = -1;
        high = 1;
        return;
    }
    cell = static_cast<int64_t>(start);
    const double within = place - start;
    low = !exact || within < 0.5 + k_half_blur ? -1 : 0;
    high = !exact || within > 0.5 - k_half_blur ? 1 : 0;
}

// Beyond the cells along x or y.
bool beyond_cells(double coordinate, double cell_size)
{
    return !(std::fabs(std::floor(coordinate / cell_size)) < k_largest_cell_number);
}
} // namespace

t_dxf_end_grid::t_dxf_end_grid(double linking_distance)
    : cell_size(0.0), far_reach(k_reach_of_lost_squares), finished(0), unlimited()
{
    if (std::isnan(linking_distance) || linking_distance <= 0.0)
        cell_size = k_cell_without_distance;
    else if (std::isfinite(k_cells_per_distance * linking_distance))
    {
        cell_size = k_cells_per_distance * linking_distance;
        far_reach = 2.0 * linking_distance + k_reach_of_lost_squares;
    }
    // else: every end is near every other; they all go to unlimited
}

bool t_dxf_end_grid::cell_of(const t_point& p, t_cell_key& key) const
{
    if (cell_size <= 0.0 || beyond_cells(p.x, cell_size) || beyond_cells(p.y, cell_size))
        return false;
    key.x = static_cast<int64_t>(std::floor(p.x / cell_size));
    key.y = static_cast<int64_t>(std::floor(p.y / cell_size));
    return true;
}

bool t_dxf_end_grid::cell_span_of(const t_point& p, t_cell_key& key, t_cell_span& span) const
{
    if (cell_size <= 0.0)
        return false;
    const double x = p.x / cell_size;
    const double y = p.y / cell_size;
    if (!(std::fabs(x) < k_just_past_last_cells && std::fabs(y) < k_just_past_last_cells))
        return false;
    const bool exact = cell_size >= k_smallest_exact_cell;
    cell_along(x, exact, key.x, span.low_x, span.high_x);
    cell_along(y, exact, key.y, span.low_y, span.high_y);
    return true;
}

void t_dxf_end_grid::add_end(int32_t piece, const t_point& p)
{
    if (cell_size <= 0.0)
    {
        if (unlimited_pieces.empty() || unlimited_pieces.back() != piece)
            unlimited_pieces.push_back(piece);
        return;
    }
    // an end that is not finite is within a finite distance of nothing
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    t_cell_key key;
    if (cell_of(p, key))
        ends.push_back(t_end{key, piece});
    else if (beyond_cells(p.x, cell_size))
        far_in_x.add(piece, p.x, p.y);
    else
        far_in_y.add(piece, p.y, p.x);
}

size_t t_dxf_end_grid::slot_of(const t_cell_key& key, size_t mask)
{
    const uint64_t x = static_cast<uint64_t>(key.x) * 0x9E3779B97F4A7C15ull;
    const uint64_t y = static_cast<uint64_t>(key.y) * 0xC2B2AE3D27D4EB4Full;
    const uint64_t h = x ^ (y + 0x165667B19E3779F9ull + (x << 6) + (x >> 2));
    return static_cast<size_t>(h ^ (h >> 29)) & mask;
}

void t_dxf_end_grid::finish()
{
    finished = 1;
    unlimited = t_dxf_piece_run{0, unlimited_pieces.size(), 0};
    far_in_x.finish();
    far_in_y.finish();
    // the pieces of a cell in rising order
    std::sort(ends.begin(), ends.end(),
              [](const t_end& a, const t_end& b)
              { return a.key < b.key || (a.key == b.key && a.piece < b.piece); });
    pieces.reserve(ends.size());
    size_t cell_count = 0;
    for (size_t i = 0; i < ends.size(); ++i)
        if (i == 0 || !(ends[i - 1].key == ends[i].key))
            ++cell_count;
    cells.reserve(cell_count);
    for (size_t i = 0; i < ends.size(); ++i)
    {
        if (cells.empty() || !(cells.back().key == ends[i].key))
            cells.push_back(
                t_cell{ends[i].key, t_dxf_piece_run{pieces.size(), pieces.size(), pieces.size()}});
        // both ends of a piece in one cell: listed there once
        t_dxf_piece_run& run = cells.back().run;
        if (run.end == run.begin || pieces.back() != ends[i].piece)
        {
            pieces.push_back(ends[i].piece);
            run.end = pieces.size();
        }
    }
    std::vector<t_end>().swap(ends);
    size_t size = 1;
    while (size < 2 * cells.size())
        size *= 2;
    table.assign(size, 0);
    for (size_t c = 0; c < cells.size(); ++c)
    {
        size_t slot = slot_of(cells[c].key, size - 1);
        while (table[slot] != 0)
            slot = (slot + 1) & (size - 1);
        table[slot] = static_cast<uint32_t>(c + 1);
    }
}

t_dxf_end_grid::t_cell* t_dxf_end_grid::find_cell(const t_cell_key& key)
{
    const size_t mask = table.size() - 1;
    for (size_t slot = slot_of(key, mask); table[slot] != 0; slot = (slot + 1) & mask)
        if (cells[table[slot] - 1].key == key)
            return &cells[table[slot] - 1];
    return nullptr;
}

void t_dxf_end_grid::reserve(size_t pieces)
{
    ends.reserve(2 * pieces);
    present.reserve(pieces);
}

void t_dxf_end_grid::add(int32_t piece, const t_point& a, const t_point& b)
{
    if (present.size() <= static_cast<size_t>(piece))
        present.resize(static_cast<size_t>(piece) + 1, 0);
    present[static_cast<size_t>(piece)] = 1;
    add_end(piece, a);
    add_end(piece, b);
}

void t_dxf_end_grid::remove(int32_t piece)
{
    present[static_cast<size_t>(piece)] = 0;
}
