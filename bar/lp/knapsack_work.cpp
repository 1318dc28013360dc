/*
 * Readies three equally long arrays for one knapsack run after another, restoring only the cells
 * listed as reached. The caller must therefore list the cells it changes in `reached` and keep
 * `reached_count` current, or old values survive into the next run.
 */
#include "bar/lp/knapsack_work.h"

#include <cstddef>
#include <new>

TKnapsackWork::~TKnapsackWork()
{
    Free();
}

void TKnapsackWork::Free()
{
    delete[] best;
    delete[] from;
    delete[] reached;
    best = nullptr;
    from = nullptr;
    reached = nullptr;
    cells = 0;
    reached_count = 0;
}

bool TKnapsackWork::Prepare(int64_t needed)
{
    if (needed < 1)
        return false;
    if (needed <= cells)
    {
        // Only the cells the last call reached differ from a fresh start.
        for (int64_t k = 0; k < reached_count; ++k)
        {
            best[reached[k]] = -1.0;
            from[reached[k]] = -1;
        }
    }
    else
    {
        // The old arrays go first, so old and new ones are not held at the same time.
        Free();
        best = new (std::nothrow) double[static_cast<std::size_t>(needed)];
        from = new (std::nothrow) int32_t[static_cast<std::size_t>(needed)];
        reached = new (std::nothrow) int32_t[static_cast<std::size_t>(needed)];
        if (best == nullptr || from == nullptr || reached == nullptr)
        {
            Free();
            return false;
        }
        cells = needed;
        for (int64_t c = 0; c < needed; ++c)
        {
            best[c] = -1.0;
            from[c] = -1;
        }
    }
    best[0] = 0.0;
    reached_count = 0;
    return true;
}
