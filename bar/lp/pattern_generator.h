#ifndef ZARN_BAR_PATTERN_GENERATOR_H
#define ZARN_BAR_PATTERN_GENERATOR_H

#include <atomic>
#include <cstdint>

class TMorvek;
class TPatternRunOwner;
struct TBarSolution;
struct TCuttingPattern;
struct TDemandGroup;
struct TDemandTable;
struct TKnapsackWork;
struct TRepositoryGroup;
struct TRepositoryTable;
struct t_list;
struct t_list_node;
struct TPatternSearch;
struct TPatternJob;

// The pattern-based operations of the bar engine, an object without fields
// that a heuristic creates on the stack around each call. They work on runs
// of identical pieces (demand groups, longest first; count = pieces still
// wanted) and of identical bars (stock groups, shortest first; count = bars
// left), whose lengths already include one blade width, so that a pattern
// fits when its enlarged piece lengths sum to at most the enlarged bar length.
// Pattern lists are t_lists of owned TCuttingPattern pointers whose quantity
// arrays hold one entry per demand group; the caller frees them. duals holds
// one price per demand group. A group of a length below 1 never gets a piece.
// Everything runs on the caller's thread. Given an engine, the column
// generation reports progress through it once per iteration and ends when the
// engine is stopped, and its starting patterns, LP and exact pricing poll the
// engine's stop byte (between the groups, while the tableau is built, before
// every pivot); the bar generation then ends with the bars cut so far. The
// pooled bars' LP polls it the same way.
class TPatternGenerator
{
  public:
    // ---- Bars from patterns (bar/pattern_bar_generation.cpp) ----

    // Appends to solution (reset by the caller) bars cut by patterns for the
    // pieces of demand (longest first) from stock (shortest first): patterns
    // found by enumeration when the job is small, else by column generation,
    // pass after pass on what is still wanted; what the patterns leave is
    // filled first fit, or through engine's stock choice with a leftover
    // window. The solution's utility sum leaves out the pattern bars.
    void GenerateBars(TBarSolution& solution, const TDemandTable& demand, const TRepositoryTable& stock,
                      int32_t BladeWidth, int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                      int32_t MinReusedWaste, TMorvek& engine) const;
    // The same with the bars of pool (a t_list of owned TBar pointers, copies
    // of earlier heuristics' bars) as the patterns, repeated as often as the
    // LP says; each copy keeps its pool bar's piece order and turns, with
    // pieces of the same kind in every slot. The pool's bars are taken over
    // and freed (without pieces or stock the pool stays as it was); the
    // pieces left go through engine's stock choice. Nothing happens with an
    // empty pool.
    void SelectPooledBars(TBarSolution& solution, const TDemandTable& demand, const TRepositoryTable& stock,
                          int32_t BladeWidth, int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                          int32_t MinReusedWaste, TMorvek& engine, t_list& pool) const;

    // ---- Column generation (column_generation.cpp) and pooled patterns
    // (bar/pooled_patterns.cpp) ----

    // Leaves repetitions in patterns. Without a leftover window a list of at
    // most 1000 patterns is first given to the coverage search, which settles
    // it when it completes; otherwise one LP over the list. With a window, or
    // more than 1000 patterns, the list is replaced by starting patterns and
    // LP and pricing alternate until pricing finds nothing or 301 patterns
    // have been added. The repetitions are those of the last LP solved (all
    // 0 when it failed). Given an engine, each iteration first reports
    // progress through it and the generation ends once it is stopped.
    void RunColumnGeneration(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                             int32_t stock_count, t_list& patterns, int32_t OptimizationLevel,
                             int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth,
                             TPatternRunOwner* engine = nullptr) const;
    // Turns the pool's bars into bar patterns (PatternsFromBars; the pool
    // ends empty) and leaves the repetitions of one LP over all listed
    // patterns in them. Given an engine, the LP polls its stop byte.
    void SolvePooledPatterns(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                             int32_t stock_count, t_list& patterns, t_list& pool, const int32_t* demand_map,
                             int32_t demand_map_size, const int32_t* stock_map, int32_t stock_map_size,
                             const TMorvek* engine = nullptr) const;
    // One TBarPattern per pool bar, owning it: its pieces counted per group
    // through demand_map (record index -> group), its stock group through
    // stock_map. A bar naming a piece or stock record the maps do not know
    // is deleted. Every pool entry is left null.
    void PatternsFromBars(t_list& patterns, t_list& pool, const int32_t* demand_map, int32_t demand_map_size,
                          int32_t group_count, const int32_t* stock_map, int32_t stock_map_size,
                          int32_t stock_count) const;
    // Delete every pattern (a bar pattern with its bar) and empty the list.
    static void FreePatterns(t_list& patterns);
    static void FreeBarPatterns(t_list& patterns);

    // ---- Steps of the two heuristics, public for their tests
    // (bar/pattern_bar_generation.cpp) ----

    // Cuts each pattern with at least one whole repetition left as often as
    // its repetitions, its stock group and the pieces still wanted allow:
    // the bars of one pattern share one bar_number, the groups and the
    // repetitions shrink by what was cut. pooled: the list holds bar patterns
    // whose bars are copied. Returns the number of bars added.
    int32_t CutPatterns(TPatternJob& job, t_list& patterns, bool pooled) const;
    // Keeps the demand groups with pieces left that the longest stock left
    // can hold and, when a stock group ran out, the stock groups left that
    // hold the shortest piece left.
    void CompactGroups(TPatternJob& job) const;
    // Fills the pieces the groups still hold into the bars they still hold,
    // the bars in order of cost per length: first fit, or through the
    // engine's stock choice; the bars join the job's solution.
    void ResidualFill(TPatternJob& job, bool choose_stock_length) const;

    // ---- Starting patterns and pricing (pattern_pricing.cpp) ----

    // Appends one starting pattern per demand group that some stock group
    // can take with a leftover the window allows (leftover >= MinReusedWaste
    // and, when MaxGarbageWaste is not 0, <= MaxGarbageWaste). stop (null:
    // none) is polled before each group; once it is set, the patterns made
    // so far stay and no more are added.
    void BuildInitialPatterns(const TDemandGroup* groups, int32_t group_count, const TRepositoryGroup* stocks,
                              int32_t stock_count, t_list& patterns, int32_t MaxGarbageWaste,
                              int32_t MinReusedWaste, const std::atomic<uint8_t>* stop = nullptr) const;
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
    // work, when given, lends its arrays (kept for the next call); otherwise
    // the call has its own.
    bool PriceExact(const double* duals, const TDemandGroup* groups, int32_t group_count,
                    const TRepositoryGroup& stock, TCuttingPattern& pattern, double& value,
                    int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth,
                    TKnapsackWork* work = nullptr) const;
    // A pattern worth more than its bar: greedy on every stock group from the
    // last (only without a leftover window), then exact from the last. Returns
    // the stock group, or -1; the pattern's stock index stays -1.
    int32_t PricePattern(const double* duals, const TDemandGroup* groups, int32_t group_count,
                         const TRepositoryGroup* stocks, int32_t stock_count, TCuttingPattern& pattern,
                         int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth,
                         TKnapsackWork* work = nullptr) const;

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
