#ifndef ZARN_TESTS_NESTING_GRID_BUILDERS_H
#define ZARN_TESTS_NESTING_GRID_BUILDERS_H

#include "nesting/raster/raster_grid.h"

#include <utility>
#include <vector>

using Runs = std::vector<std::pair<int32_t, int32_t>>;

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

#endif
