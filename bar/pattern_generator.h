#ifndef ZARN_BAR_PATTERN_GENERATOR_H
#define ZARN_BAR_PATTERN_GENERATOR_H

#include <cstdint>

class TMorvek;
struct TBarSolution;
struct TCuttingPattern;
struct TDemandGroup;
struct TDemandTable;
struct TRepositoryGroup;
struct TRepositoryTable;
struct t_list;
struct t_list_node;
struct TPatternSearch;

// The pattern-based operations of the bar engine, an object without fields
// that a heuristic creates on the stack around each call. They work on runs
// of identical pieces (demand groups, longest first; count = pieces still
// wanted) and of identical bars (stock groups, shortest first; count = bars
// left), whose lengths already include one blade width, so that a pattern
// fits when its enlarged piece lengths sum to at most the enlarged bar length.
// Pattern lists are t_lists of owned TCuttingPattern pointers whose quantity
// arrays hold one entry per demand group; the caller frees them. duals holds
// one price per demand group. A group of a length below 1 never gets a piece.
// Everything runs on the caller's thread; nothing here polls a stop request.
class TPatternGenerator
{
  public:
    // ---- Bars from patterns (pattern_bar_generation.cpp) ----

    // Appends to solution (reset by the caller) bars cut by patterns for the
    // pieces of demand (longest first) from stock (shortest first); engine
    // fills what the patterns leave. For now no bar is added.
    void GenerateBars(TBarSolution& solution, const TDemandTable& demand, const TRepositoryTable& stock,
                      int32_t BladeWidth, int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                      int32_t MinReusedWaste, TMorvek& engine) const;
    // The same with the bars of pool (a t_list of owned TBar pointers, copies
    // of earlier heuristics' bars) as the patterns; the bars it takes leave
    // the pool. For now no bar is added and the pool stays as it is.
    void SelectPooledBars(TBarSolution& solution, const TDemandTable& demand, const TRepositoryTable& stock,
                          int32_t BladeWidth, int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                          int32_t MinReusedWaste, TMorvek& engine, t_list& pool) const;

    // ---- Starting patterns and pricing (pattern_pricing.cpp) ----

    // Appends one starting pattern per demand group that some stock group
    // can take with a leftover the window allows (leftover >= MinReusedWaste
    // and, when MaxGarbageWaste is not 0, <= MaxGarbageWaste).
    void BuildInitialPatterns(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                              int32_t stock_count, t_list& patterns, int32_t MaxGarbageWaste,
                              int32_t MinReusedWaste) const;
    // Greedy fill of the stock group's bar at the dual prices; true when its
    // value exceeds the bar's cost by more than 1e-6. The pattern (stock index
    // -1) and value are written in every case.
    bool PriceGreedy(const double* duals, const TDemandGroup* groups, int32_t group_count,
                     const TRepositoryGroup& stock, TCuttingPattern& pattern, double& value) const;
    // Exact unbounded knapsack over the bar's length; a fill whose remnant
    // after the last cut lies strictly between MaxGarbageWaste and
    // MinReusedWaste is never chosen. True, with pattern and value written,
    // when the best value exceeds the bar's cost by more than 1e-5; otherwise
    // (also when the work memory cannot be had) both are left as they were.
    bool PriceExact(const double* duals, const TDemandGroup* groups, int32_t group_count,
                    const TRepositoryGroup& stock, TCuttingPattern& pattern, double& value,
                    int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth) const;
    // A pattern worth more than its bar: greedy on every stock group from the
    // last (only without a leftover window), then exact from the last. Returns
    // the stock group, or -1; the pattern's stock index stays -1.
    int32_t PricePattern(const double* duals, const TDemandGroup* groups, int32_t group_count,
                         const TRepositoryGroup* stocks, int32_t stock_count, TCuttingPattern& pattern,
                         int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth) const;

    // ---- Enumeration and exhaustive searches (pattern_enumeration.cpp) ----

    // Appends, stock group by stock group, every combination of counts that
    // fits the bar and wants no more than each group's count, the last group
    // always taking as many as fit; stops adding after 1001 patterns. last
    // (one entry per demand group, zeroed by the caller) receives the list
    // position of the last pattern holding each group.
    void EnumeratePatterns(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                           int32_t stock_count, t_list& patterns, int32_t* last) const;
    // Enumerates into the empty list patterns and searches the cheapest
    // repetitions that cover every group's count. False, without searching,
    // when there are 1001 patterns or the product over the patterns of
    // (most repetitions any group could need + 1) exceeds
    // OptimizationLevel x 100,000; the patterns then stay listed. True
    // otherwise, with the cover in the repetitions or, when there is none,
    // the repetitions as they were.
    bool SolveByEnumeration(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                            int32_t stock_count, t_list& patterns, int32_t OptimizationLevel) const;
    // Over the listed patterns, the repetitions that cover the most length
    // without more pieces than wanted or more bars than a stock group has,
    // the cheapest among equal coverings. False when it stopped at
    // OptimizationLevel x 10,000 complete assignments; the repetitions then
    // hold the best one so far.
    bool SolveByCoverageSearch(const TDemandGroup* groups, int32_t group_count,
                               const TRepositoryGroup* stocks, int32_t stock_count, t_list& patterns,
                               int32_t OptimizationLevel) const;

  private:
    void EnumerateFromGroup(TPatternSearch& search, TCuttingPattern& work, int32_t i) const;
    void SearchMinCostCover(TPatternSearch& search, int32_t k, double cost) const;
    void SearchMaxCoverage(TPatternSearch& search, const t_list_node* node, int32_t depth, double cost,
                           double value) const;
};

#endif
