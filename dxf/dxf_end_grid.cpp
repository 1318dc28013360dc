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

// The neighbours in one direction for a point at place (the point's
// coordinate over the cell size) in the cell starting at cell.
void neighbours_along(double place, double cell, bool exact, int64_t& low, int64_t& high)
{
    const double within = place - cell;
    low = !exact || within < 0.5 + k_half_blur ? -1 : 0;
    high = !exact || within > 0.5 - k_half_blur ? 1 : 0;
}
} // namespace

t_dxf_end_grid::t_dxf_end_grid(double linking_distance) : cell_size(0.0), finished(0), far_ends()
{
    if (std::isnan(linking_distance) || linking_distance <= 0.0)
        cell_size = k_cell_without_distance;
    else if (std::isfinite(k_cells_per_distance * linking_distance))
        cell_size = k_cells_per_distance * linking_distance;
    // else: every end is near every other; they all go to far_ends
}

bool t_dxf_end_grid::cell_of(const t_point& p, t_cell_key& key) const
{
    if (cell_size <= 0.0)
        return false;
    const double x = std::floor(p.x / cell_size);
    const double y = std::floor(p.y / cell_size);
    if (!(std::fabs(x) < k_largest_cell_number && std::fabs(y) < k_largest_cell_number))
        return false;
    key.x = static_cast<int64_t>(x);
    key.y = static_cast<int64_t>(y);
    return true;
}

bool t_dxf_end_grid::cell_span_of(const t_point& p, t_cell_key& key, t_cell_span& span) const
{
    if (!cell_of(p, key))
        return false;
    const bool exact = cell_size >= k_smallest_exact_cell;
    neighbours_along(p.x / cell_size, static_cast<double>(key.x), exact, span.low_x, span.high_x);
    neighbours_along(p.y / cell_size, static_cast<double>(key.y), exact, span.low_y, span.high_y);
    return true;
}

void t_dxf_end_grid::add_end(int32_t piece, const t_point& p)
{
    // an end that is not finite is within a finite distance of nothing
    if (cell_size > 0.0 && (!std::isfinite(p.x) || !std::isfinite(p.y)))
        return;
    t_cell_key key;
    if (cell_of(p, key))
        ends.push_back(t_end{key, piece});
    else if (far_pieces.empty() || far_pieces.back() != piece)
        far_pieces.push_back(piece);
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
    far_ends.begin = 0;
    far_ends.end = far_pieces.size();
    far_ends.first = 0;
    // stable: the pieces of a cell stay in rising order
    std::stable_sort(ends.begin(), ends.end(), [](const t_end& a, const t_end& b) { return a.key < b.key; });
    pieces.reserve(ends.size());
    size_t cell_count = 0;
    for (size_t i = 0; i < ends.size(); ++i)
        if (i == 0 || !(ends[i - 1].key == ends[i].key))
            ++cell_count;
    cells.reserve(cell_count);
    for (size_t i = 0; i < ends.size(); ++i)
    {
        if (cells.empty() || !(cells.back().key == ends[i].key))
            cells.push_back(t_cell{ends[i].key, pieces.size(), pieces.size(), pieces.size()});
        // both ends of a piece in one cell: listed there once
        if (cells.back().end == cells.back().begin || pieces.back() != ends[i].piece)
        {
            pieces.push_back(ends[i].piece);
            cells.back().end = pieces.size();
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
