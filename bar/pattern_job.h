#ifndef ZARN_BAR_PATTERN_JOB_H
#define ZARN_BAR_PATTERN_JOB_H

#include <cstdint>

class TMorvek;
struct TBarSolution;
struct TDemandGroup;
struct TDemandTable;
struct TRepositoryGroup;
struct TRepositoryTable;

// The groups of one pattern heuristic call and what it has cut so far. The
// constructor groups the tables (demand longest first, stock shortest first,
// as the portfolio hands them over) and adds one blade width to every group
// length. A group's first is the table position of its next piece (bar)
// still free, its count how many are left. The maps give a record's group by
// its `index` as first built; later passes may drop groups, so they serve
// only the first pass. Owns the four arrays (new[], null when empty); the
// tables, solution and engine belong to the caller.
struct TPatternJob
{
    TBarSolution& solution;
    const TDemandTable& demand;
    const TRepositoryTable& stock;
    const int32_t BladeWidth;
    const bool window; // a leftover window is set
    TMorvek& engine;   // for the leftover fill through the stock choice
    TDemandGroup* groups = nullptr;
    int32_t group_count = 0;
    int32_t* demand_map = nullptr;
    int32_t demand_map_size = 0;
    TRepositoryGroup* stocks = nullptr;
    int32_t stock_count = 0;
    int32_t* stock_map = nullptr;
    int32_t stock_map_size = 0;
    int32_t bar_counter = 0;    // bars this call has cut from patterns
    bool stock_ran_out = false; // a stock group was used up by the last pass

    TPatternJob(TBarSolution& s, const TDemandTable& d, const TRepositoryTable& r, int32_t blade,
                int32_t MaxGarbageWaste, int32_t MinReusedWaste, TMorvek& e);
    ~TPatternJob();
    TPatternJob(const TPatternJob&) = delete;
    TPatternJob& operator=(const TPatternJob&) = delete;

    bool Empty() const { return group_count == 0 || stock_count == 0; }
};

#endif
