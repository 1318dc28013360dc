#ifndef ZARN_TESTS_NESTING_GRID_BUILDERS_H
#define ZARN_TESTS_NESTING_GRID_BUILDERS_H

#include "geometry/point.h"
#include "nesting/raster/raster_grid.h"

#include "interval_runs.h"

#include <cmath>

#include <utility>
#include <vector>

// A grid of width L whose rows hold the given runs, bottom row first.
inline void SetRows(TRasterGrid& grid, int32_t L, const std::vector<Runs>& rows)
{
    grid.Reset();
    grid.ResizeRows(static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); r++)
    {
        for (const auto& run : rows[r])
            grid.rows[r].Append(run.first, run.second);
    }
    grid.L = L;
    grid.W = static_cast<int32_t>(rows.size());
}

inline void SetNodes(TRasterGrid& grid, const std::vector<TRasterNode>& nodes)
{
    delete[] grid.nodes;
    grid.nodes = new TRasterNode[nodes.size()];
    grid.num_nodes = static_cast<int32_t>(nodes.size());
    for (size_t i = 0; i < nodes.size(); i++)
        grid.nodes[i] = nodes[i];
}

inline Runs RowRuns(const TRasterGrid& grid, int32_t r)
{
    Runs out;
    for (const TIntervalNode* n = grid.rows[r].head; n; n = n->next)
        out.emplace_back(n->interval.start, n->interval.end);
    return out;
}

inline std::vector<Runs> AllRows(const TRasterGrid& grid)
{
    std::vector<Runs> out;
    for (int32_t r = 0; r < grid.num_rows; r++)
        out.push_back(RowRuns(grid, r));
    return out;
}

// Whether a point lies in an occupied interval of the band that holds it (of
// either band when it lies on the line between two), within one x unit.
inline bool InBands(const TRasterGrid& grid, const t_point& p)
{
    const double band = p.y / grid.step;
    const int32_t line = static_cast<int32_t>(std::lround(band));
    const bool on_line = std::fabs(band - line) < 1e-9;
    const int32_t first = on_line ? line - 1 : static_cast<int32_t>(std::floor(band));
    const int32_t last = on_line ? line : first;
    for (int32_t r = first; r <= last; r++)
    {
        if (r < 0 || r >= grid.num_rows)
            continue;
        for (const auto& run : RowRuns(grid, r))
        {
            if (run.first - 1 <= p.x * grid.scale && p.x * grid.scale <= run.second + 1)
                return true;
        }
    }
    return false;
}

#endif
