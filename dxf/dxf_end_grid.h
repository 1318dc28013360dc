#ifndef ZARN_DXF_DXF_END_GRID_H
#define ZARN_DXF_DXF_END_GRID_H

#include "geometry/point.h"
#include "dxf/dxf_far_ends.h"
#include "dxf/dxf_piece_run.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where the loose pieces of a DXF import end, so that contour linking finds
// the pieces with an end near a contour's ends without scanning every piece.
// Pieces are numbered from 0 in their list order and added in that order; an
// end goes into a square cell twice the linking distance wide, so every end
// within the distance of a point lies in the point's cell or one of the eight
// around it: in those on the sides of the cell's halves the point lies in.
// Ends that are not finite are left out (they are within no finite distance
// of anything); ends too far out for a cell number are found by their
// coordinates (t_dxf_far_ends), and when the distance is not finite every end
// goes to one list that every search walks. A piece once removed is never
// found again. Drawing units; one import on one thread. Not copyable.
class t_dxf_end_grid
{
  public:
    explicit t_dxf_end_grid(double linking_distance);
    t_dxf_end_grid(const t_dxf_end_grid&) = delete;
    t_dxf_end_grid& operator=(const t_dxf_end_grid&) = delete;

    // Room for pieces pieces with both ends, so that adding them copies no
    // list while it grows; only before the first add.
    void reserve(size_t pieces);
    // Adds piece (the next number) with its two ends; only before the first
    // search.
    void add(int32_t piece, const t_point& a, const t_point& b);
    void remove(int32_t piece);
    bool is_present(int32_t piece) const { return present[static_cast<size_t>(piece)] != 0; }

    // The lowest-numbered present piece with an end in the cells around f or
    // around l for which accept(piece) holds; -1 when there is none. accept
    // decides whether the piece's ends really lie near enough.
    template <typename Accept> int32_t find_lowest(const t_point& f, const t_point& l, Accept accept);

  private:
    struct t_cell_key
    {
        int64_t x;
        int64_t y;
        bool operator==(const t_cell_key& other) const { return x == other.x && y == other.y; }
        bool operator<(const t_cell_key& other) const { return x < other.x || (x == other.x && y < other.y); }
    };
    struct t_end
    {
        t_cell_key key;
        int32_t piece;
    };
    // The pieces with an end in one cell: a run of pieces.
    struct t_cell
    {
        t_cell_key key;
        t_dxf_piece_run run;
    };

    // The neighbours of a point's cell that may hold an end within the
    // distance of it, as offsets from the cell: -1 or 0 up to 0 or 1.
    struct t_cell_span
    {
        int64_t low_x;
        int64_t high_x;
        int64_t low_y;
        int64_t high_y;
    };

    // False when p has no cell: too far out, or the grid is off.
    bool cell_of(const t_point& p, t_cell_key& key) const;
    // p's cell and the neighbours to search around it; for a point just past
    // the last cells, the last cell next to it. False when no cell can hold
    // an end within the distance of p.
    bool cell_span_of(const t_point& p, t_cell_key& key, t_cell_span& span) const;
    void add_end(int32_t piece, const t_point& p);
    // Sorts the ends into cells and builds the table that finds them.
    void finish();
    static size_t slot_of(const t_cell_key& key, size_t mask);
    // The cell of key; null when no end lies in it.
    t_cell* find_cell(const t_cell_key& key);
    // Lowers best to the lowest accepted piece beyond the cells with an end
    // near p.
    template <typename Accept> void search_far(const t_point& p, int32_t& best, Accept& accept);

    double cell_size; // 0: no cells, every end in unlimited
    // How far apart in x or in y an end and a point may be when the linking
    // test takes them as within the distance, with the test's rounding.
    double far_reach;
    std::vector<t_end> ends;     // until finish
    std::vector<int32_t> pieces; // of every cell, cell by cell
    std::vector<t_cell> cells;
    // Open addressing over cells: index + 1, 0 for an empty slot; a power of two long.
    std::vector<uint32_t> table;
    uint8_t finished;
    // Ends beyond the cells in x (whatever their y), and in y only.
    t_dxf_far_ends far_in_x;
    t_dxf_far_ends far_in_y;
    // Every piece when there are no cells.
    t_dxf_piece_run unlimited;
    std::vector<int32_t> unlimited_pieces;
    std::vector<uint8_t> present;
    // The cells of the ends around f and l of the search under way.
    std::vector<t_cell*> searched;
};

template <typename Accept> void t_dxf_end_grid::search_far(const t_point& p, int32_t& best, Accept& accept)
{
    if ((far_in_x.empty() && far_in_y.empty()) || !std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    far_in_x.search(p.x, p.y, far_reach, present, best, accept);
    far_in_y.search(p.y, p.x, far_reach, present, best, accept);
}

template <typename Accept>
int32_t t_dxf_end_grid::find_lowest(const t_point& f, const t_point& l, Accept accept)
{
    if (finished == 0)
        finish();
    int32_t best = -1;
    searched.clear();
    if (!cells.empty())
    {
        // f and l may share cells: each is looked up and searched once
        t_cell_key keys[18];
        size_t key_count = 0;
        for (const t_point* p : {&f, &l})
        {
            t_cell_key centre;
            t_cell_span span;
            if (!cell_span_of(*p, centre, span))
                continue;
            for (int64_t dx = span.low_x; dx <= span.high_x; ++dx)
                for (int64_t dy = span.low_y; dy <= span.high_y; ++dy)
                {
                    const t_cell_key key{centre.x + dx, centre.y + dy};
                    bool seen = false;
                    for (size_t k = 0; k < key_count && !seen; ++k)
                        seen = keys[k] == key;
                    if (!seen)
                        keys[key_count++] = key;
                }
        }
        for (size_t k = 0; k < key_count; ++k)
            if (t_cell* cell = find_cell(keys[k]))
                searched.push_back(cell);
    }
    for (t_cell* cell : searched)
        search_piece_run(pieces, cell->run, present, best, accept);
    search_far(f, best, accept);
    search_far(l, best, accept);
    search_piece_run(unlimited_pieces, unlimited, present, best, accept);
    return best;
}

#endif
