#ifndef ZARN_TESTS_NESTING_INTERVAL_RUNS_H
#define ZARN_TESTS_NESTING_INTERVAL_RUNS_H

#include "nesting/raster/interval_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

// An interval list written as its runs (start, end), in order.
using Runs = std::vector<std::pair<int32_t, int32_t>>;

// Appends the runs to list as they are.
inline void Fill(TIntervalList& list, const Runs& runs)
{
    for (const auto& r : runs)
        list.Append(r.first, r.second);
}

// The intervals in order, after checking the structural invariants.
inline Runs Contents(const TIntervalList& list)
{
    Runs out;
    const TIntervalNode* last = nullptr;
    for (const TIntervalNode* n = list.head; n; n = n->next)
    {
        out.emplace_back(n->interval.start, n->interval.end);
        last = n;
    }
    EXPECT_EQ(list.tail, last) << "tail must be the last node";
    EXPECT_EQ(list.count, static_cast<int32_t>(out.size())) << "count must equal the node count";
    return out;
}

#endif
