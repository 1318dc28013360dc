#ifndef ZARN_BAR_MORVEK_H
#define ZARN_BAR_MORVEK_H

#include "bar/bar_filler.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/heuristic_statistics.h"
#include "bar/lp/pattern_run_owner.h"
#include "bar/morvek_callback.h"
#include "bar/repository_piece.h"
#include "geometry/list.h"

#include <atomic>
#include <cstdint>
#include <ctime>

struct TFillContext;
struct TPermutationWork;
struct TPortfolioRun;
struct TSubsetSelection;

// The bar cutting engine. The owner fills the demand table (one record per
// physical piece) and the repository table (one record per physical stock
// bar), sets the parameters, assigns the callback slots and calls Optimize on
// its own thread; the best solution is readable through the result getters
// only inside the finish callback, since Optimize empties it when the call
// returns. Lengths are integers in the caller's units, angles degrees.
//
// Setters marked "idle" drop their value while a run goes; the table record
// setters, set_RandomSeed and SetBarLengthRange always act, so the owner
// calls none of them during a run. Result getters marked "idle" write
// nothing while a run goes (the count and total getters write 0). Bad
// indices leave the outputs unwritten: initialise them before the call.
// Nothing reports an error.
//
// Everything runs on the thread that calls Optimize, callbacks included. Stop
// may also be called from another thread: it only writes the idle and stop
// bytes, which the run polls. The pattern heuristics' LP core reaches the
// engine only as a TPatternRunOwner.
class TMorvek final : public TPatternRunOwner
{
  public:
    TMorvek();
    ~TMorvek();
    TMorvek(const TMorvek&) = delete;
    TMorvek& operator=(const TMorvek&) = delete;

    // Callback slots, assigned by the owner. Step progress: before each bar
    // of the bar-by-bar heuristics (busy). Finish: once at the end of every
    // Optimize, idle, results readable. Progress: before the portfolio's
    // heuristics (busy). Sweep pass: after each trial length of a bar-length
    // sweep, idle, that pass's result readable.
    TMorvekCallback step_progress_slot;
    TMorvekCallback finish_slot;
    TMorvekCallback progress_slot;
    TMorvekCallback sweep_pass_slot;

    // ---- Parameters (morvek.cpp) -------------------------------------------
    void set_OptimizationLevel(int32_t v); // idle; ignored below 1, at most 200
    // Length settings are held at k_max_bar_length (bar_limits.h).
    void set_Width(int32_t v);                      // idle; negative -> 0
    void set_BladeWidth(int32_t v);                 // idle; negative -> 0
    void set_RandomSeed(int32_t v);                 // always
    void set_MaxPiecesPerBar(int32_t v);            // idle; negative -> 0; 0 no limit
    void set_OptimizationType(int32_t v);           // idle; 0 material, 1 cost, 2 utility; others -> 0
    void set_OxRotationAllowed(int32_t v);          // idle; 0 or 1
    void set_OyRotationAllowed(int32_t v);          // idle; 0 or 1
    void set_OzRotationAllowed(int32_t v);          // idle; 0 or 1
    void set_SpaceBetweenCuts(double v);            // idle; negative or not a number -> 0
    void set_CutNotMatchedAngles(int32_t v);        // idle; 0 or 1, others -> 0
    void set_MaxGarbageWaste(int32_t v);            // idle; negative -> 0
    void set_MinReusedWaste(int32_t v);             // idle; negative -> 0
    void set_MaxStepsWithoutImprovement(int32_t v); // idle; negative -> 0
    void set_SpareInt(int32_t v);                   // idle; never read by a run
    void set_SpareFlag(int32_t v);                  // idle; the low byte

    void get_OptimizationLevel(int32_t& v) const;
    void get_Width(int32_t& v) const;
    void get_BladeWidth(int32_t& v) const;
    void get_RandomSeed(int32_t& v) const;
    void get_MaxPiecesPerBar(int32_t& v) const;
    void get_OptimizationType(int32_t& v) const;
    void get_OxRotationAllowed(int32_t& v) const;
    void get_OyRotationAllowed(int32_t& v) const;
    void get_OzRotationAllowed(int32_t& v) const;
    void get_SpaceBetweenCuts(double& v) const;
    void get_CutNotMatchedAngles(int32_t& v) const;
    void get_MaxGarbageWaste(int32_t& v) const;
    void get_MinReusedWaste(int32_t& v) const;
    void get_MaxStepsWithoutImprovement(int32_t& v) const;
    void get_SpareInt(int32_t& v) const;
    void get_SpareFlag(int32_t& v) const;
    void get_NumberOfDemandPieces(int32_t& v) const;
    void get_NumberOfRepositoryPieces(int32_t& v) const;
    const char* get_ComponentVersion() const { return component_version; }

    // ---- Input tables (morvek.cpp) -----------------------------------------
    // idle: n default records (none for n < 1, or for n past
    // k_max_bar_records of bar_limits.h).
    void set_NumberOfDemandPieces(int32_t n);
    // Ignored for an index outside the table. Any length is taken; a
    // negative or not-a-number utility becomes 0; unless both angles lie
    // strictly between 1e-6 and 179.999999 both become 90. The mark is kept.
    void SetDemandPiece3(int32_t index, int32_t length, double angle1, double angle2, double utility,
                         int32_t group, uint64_t user_data);
    void SetDemandPiece2(int32_t index, int32_t length, double angle1, double angle2, double utility,
                         uint64_t user_data); // group 0
    void SetDemandPiece(int32_t index, int32_t length, double angle1, double angle2,
                        uint64_t user_data); // group 0, utility 0
    void GetDemandPiece(int32_t index, int32_t& length, double& angle1, double& angle2,
                        uint64_t& user_data) const;
    void GetDemandPiece2(int32_t index, int32_t& length, double& angle1, double& angle2, double& utility,
                         uint64_t& user_data) const;
    void GetDemandPiece3(int32_t index, int32_t& length, double& angle1, double& angle2, double& utility,
                         int32_t& group, uint64_t& user_data) const;

    // idle: n default records (cost 1.0; none for n < 1 or past the bound).
    void set_NumberOfRepositoryPieces(int32_t n);
    // Ignored for an index outside the table or a negative length; any cost
    // is taken.
    void SetRepositoryPiece2(int32_t index, int32_t length, double cost, int32_t group, uint64_t user_data);
    void SetRepositoryPiece(int32_t index, int32_t length, uint64_t user_data); // group 0, cost 0.0
    void GetRepositoryPiece(int32_t index, int32_t& length, uint64_t& user_data) const;
    void GetRepositoryPiece2(int32_t index, int32_t& length, double& cost, int32_t& group,
                             uint64_t& user_data) const;

    // ---- Run control (morvek_optimize.cpp) ----------------------------------
    // Runs on the caller's thread and returns when finished or stopped; the
    // finish callback is called exactly once.
    void Optimize();
    // Any thread: the run ends at its next poll and keeps its best so far.
    void Stop();
    // Stored only when from >= 0, step >= 1 and from <= to. From 1 on, the
    // next Optimize tries the bar lengths from, from + step, ... up to to;
    // every Optimize resets the range to 0, 0, 1 when it ends.
    void SetBarLengthRange(int32_t from, int32_t to, int32_t step);
    void GetBarLengthRange(int32_t& from, int32_t& to, int32_t& step) const;

    // ---- Results (morvek_results.cpp) ---------------------------------------
    // Bars are 0 <= bar < get_NumberOfBars; reading them in rising order costs
    // one step each. All "idle".
    void get_NumberOfBars(int32_t& n) const;
    void get_NumberOfPlacedPieces(int32_t& n) const;
    void get_TotalWaste(double& v) const;
    void get_TotalCost(double& v) const;
    void get_TotalUtility(double& v) const;
    void GetBar(int32_t bar, int32_t& number_of_pieces, int32_t& repository_index,
                uint64_t& repository_user_data) const;
    void GetBarRepositoryPiece(int32_t bar, int32_t& repository_index, uint64_t& repository_user_data) const;
    void GetBarWaste(int32_t bar, double& waste, int32_t& repository_index,
                     uint64_t& repository_user_data) const;
    void GetBarCost(int32_t bar, double& cost, int32_t& repository_index,
                    uint64_t& repository_user_data) const;
    void GetBarUtility(int32_t bar, double& utility, int32_t& repository_index,
                       uint64_t& repository_user_data) const;
    void GetBarPiece(int32_t bar, int32_t piece, int32_t& repository_index, int32_t& demand_index,
                     uint8_t& ox, uint8_t& oy, uint8_t& oz, uint64_t& repository_user_data,
                     uint64_t& demand_user_data) const;
    // Both outputs are set to 0.0 first; for a piece of the bar, its start
    // along the bar and the length it occupies there (morvek_mitres.cpp).
    void GetBarPiecePosition(int32_t bar, int32_t piece, double& start, double& length) const;
    // The same for the first count pieces of the bar at once, the bar laid out
    // once (a reader of every piece calls this rather than the one above per
    // piece). Every output is set to 0.0 first; on a bad call they stay so.
    void GetBarPiecePositions(int32_t bar, int32_t count, double* starts, double* lengths) const;
    // Not idle-gated; -1 for a bad index.
    int32_t GetBarNumber(int32_t bar) const;
    // The bar cut from that repository record (-1 none) and its user data.
    void GetRepositoryPieceUse(int32_t repository_index, int32_t& use, uint64_t& user_data) const;
    // Not idle-gated. The piece's user data and the repository record it is
    // cut from (-1 none); when placed, the bar cut from that record and the
    // record's user data, else -1 for both.
    void GetDemandPiecePlacement(int32_t demand_index, int32_t& bar, uint64_t& demand_user_data,
                                 int32_t& repository_index, uint64_t& repository_user_data) const;

    // Statistics of the last run per heuristic id 0..25; -1: did not run.
    void GetHeuristicTime(int32_t id, double& seconds) const;
    void GetHeuristicWaste(int32_t id, double& waste) const;
    void GetHeuristicCost(int32_t id, double& cost) const;
    // Clamped to the 32-bit range.
    void GetHeuristicPlacedLength(int32_t id, int32_t& length) const;
    void GetHeuristicStockLength(int32_t id, int32_t& length) const;
    // The heuristic whose solution won the last portfolio, -1 none.
    int32_t get_WinningHeuristic() const { return WinningHeuristic; }
    // What the input preparation found: 1 when every stock cost (cost
    // objective) or every piece utility (utility objective) is the same.
    uint8_t get_AllStockCostsEqual() const { return AllStockCostsEqual; }
    uint8_t get_AllUtilitiesEqual() const { return AllUtilitiesEqual; }

    // ---- Example source (morvek_example_source.cpp) -------------------------
    // Writes the tables, parameters and (inside the finish callback) the
    // result as source text that would fill a fresh engine the same way.
    // 0 when the file was written; -1 when it could not be created or a
    // write failed, in which case an existing file at path is left as it was.
    int32_t SaveExampleSource(const char* path, int32_t SaveInputData, int32_t SaveParameters,
                              int32_t SaveResults) const;

    // ---- Run steps, public for the heuristics and their tests ---------------
    // Fills A..D (allocated by the caller with the input's count) with the
    // usable stock in the heuristics' orders, drops stock and pieces that can
    // never be used (LeaveOutUnusablePieces first) and stock copies beyond
    // need, and orders the demand. Once the run is stopped it returns between
    // its steps, the tables unfinished.
    void PrepareInput(const TRepositoryTable& input, TRepositoryTable& stock_rising,
                      TRepositoryTable& stock_falling, TRepositoryTable& stock_by_cost,
                      TRepositoryTable& stock_by_unit_cost, TDemandTable& demand);
    // While idle, on the tables as set for the next run: longer (room for
    // the demand count) gets 1 for each piece longer than every bar the run
    // may cut, which PrepareInput leaves out so that it is never placed; 0
    // for every other piece. Writes nothing during a run.
    void FindPiecesLongerThanEveryBar(uint8_t* longer) const;
    // Leaves out of demand, keeping the order of the rest, the pieces no run
    // can cut: those that cannot exist (PieceCanExist with Width and the
    // engine's tolerance: no length, or end cuts crossing inside the profile)
    // and those longer than k_max_bar_length. Every run path calls it.
    void LeaveOutUnusablePieces(TDemandTable& demand) const;
    // For the long loops of the pattern heuristics: reports progress through
    // the progress slot, where the owner may call Stop, and tells whether the
    // run is to end.
    bool ProgressAndStopped() override;
    // A stop request; while a run goes the idle byte tells the same.
    bool IsStopRequested() const { return stop_requested.load(std::memory_order_relaxed) != 0; }
    // The byte Stop sets, for loops that poll it without reporting (the LP's
    // pivots); it lives as long as the engine.
    const std::atomic<uint8_t>* StopByte() const override { return &stop_requested; }
    // Fills best (reset by the caller) with the best result found for the
    // pieces on the stock tables; returns early when the run is stopped.
    void RunHeuristicPortfolio(TBarSolution& best, TDemandTable& demand, TRepositoryTable& stock_rising,
                               TRepositoryTable& stock_falling, TRepositoryTable& stock_by_cost,
                               TRepositoryTable& stock_by_unit_cost);
    // Lays every bar's real pieces again in their order (morvek_reorder.cpp):
    // turns, placed length and waste become those of the real cuts. A piece
    // that no longer fits its bar leaves it and is unplaced again; a bar left
    // empty leaves the solution. pieces only sizes the work arrays.
    void ReevaluateSolution(TBarSolution& solution, const TDemandTable& pieces);
    // The engine's check of a result before it is reported
    // (morvek_result_check.cpp): every bar is laid again in its order with
    // its turns, as GetBarPiecePosition reports it. A piece is taken off its
    // bar (and is then not placed) when it names no demand record or one
    // another bar holds, is turned in a way not allowed, passes the piece
    // limit, cannot be cut (LeaveOutUnusablePieces), starts before the bar or
    // before its neighbour, or ends past the bar's length (engine's
    // tolerance); a bar not cut from a record of its own length that no other
    // bar uses loses every piece, and a bar left empty leaves the solution.
    // When something was taken off, the changed bars' sums and the solution's
    // arrays and totals are rebuilt; a valid solution is left exactly as it
    // was. True when something was taken off.
    bool TakeOffInvalidPieces(TBarSolution& solution) const;
    // Tries every order of the pieces of each mitred bar of two to five
    // pieces whose junctions do not already match, and keeps the first order
    // that takes the least bar length; the bar's waste then follows the new
    // order. True when some bar changed (morvek_reorder.cpp).
    bool ReorderPiecesInBars(TBarSolution& solution);
    // 1 when the bar's junctions need no other order: fewer than two pieces,
    // or a square start and every far end equal (within the engine's
    // tolerance) to the next start, turns applied. The last far end is not
    // examined. Angles come from the engine's demand table.
    uint8_t BarAnglesMatched(const TBarPiece* pieces, int32_t count) const;
    // First fit and best fit with the engine's piece limit and blade.
    void FirstFitFillEngine(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);
    void BestFitFill(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);

    // Bar-by-bar heuristics (morvek_bar_by_bar.cpp). Each fills a reset work
    // solution bar by bar through the filler, offering it the pieces still
    // unplaced that fit the stock length, and stops early on a stop request
    // with the bars built so far and their sums complete.
    // One stock length: the filler's pattern for the first item's length and
    // its repetitions, cut from the items in table order.
    void FillRepeatedPatterns(TBarSolution& work, const TRepositoryTable& stock, const TDemandTable& demand);
    // The same, the filler's order search keeping its starting orders only;
    // a stop request clears AdoptResults.
    void FillRepeatedPatternsQuick(TBarSolution& work, const TRepositoryTable& stock,
                                   const TDemandTable& demand);
    // Each bar from the uncut item whose trial pattern leaves the least
    // waste (beyond the engine's tolerance; ties keep the earlier item); the
    // exact fill is allowed up to exact_fill_limit. Calls no engine callback.
    void FillChoosingStockLength(TBarSolution& work, const TDemandTable& demand,
                                 const TRepositoryTable& stock, int32_t exact_fill_limit);
    // One bar per item, in table order; a stop request clears AdoptResults.
    void FillStockInOrder(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);

    // Permutation search (morvek_permutation_search.cpp): every distinct
    // order of the stock items, each bar taking the best subset of the pieces
    // still unplaced; the best complete order lands in work. At most
    // OptimizationLevel x 1000 subsets are evaluated over the whole call; an
    // order cut short by that bound is never kept. No stop polling.
    void PermutationSearch(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);
    // Subsets evaluated by the last permutation search.
    int32_t get_PermutationEvaluations() const { return PermutationEvaluations; }
    // Every distinct order of the stock items and of the pieces, each filled
    // first fit, when there are fewer than OptimizationLevel x 1000 order
    // pairs; otherwise work stays as it is (morvek_exhaustive_search.cpp).
    void ExhaustiveOrderSearch(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);
    // First fit with bars opened in stock_order and pieces taken in
    // demand_order (positions in the tables).
    void FirstFitInOrder(TBarSolution& candidate, const TDemandTable& demand, const int32_t* demand_order,
                         const TRepositoryTable& stock, const int32_t* stock_order);
    // Moves the pieces of two partly used bars into one uncut stock item
    // shorter than both together, as long as such a pair and item exist;
    // then drops the emptied bars and rebuilds the solution's arrays and
    // sums. True when some bars were merged (morvek_merge_bars.cpp).
    bool MergeBars(TBarSolution& solution, const TRepositoryTable& stock);

  private:
    bool IsIdle() const { return idle.load(std::memory_order_relaxed) == 1; }
    // The bar at index (null for a bad index), through the cursor.
    const TBar* BarAtIndex(int32_t bar) const;
    // The repository record a bar is cut from, null when the table has none.
    const TRepositoryPiece* RepositoryRecord(int32_t index) const;

    // morvek_portfolio.cpp
    void PortfolioWithWasteLimits(TPortfolioRun& run);
    void PortfolioFillers(TPortfolioRun& run);
    void PortfolioTail(TPortfolioRun& run);
    // One heuristic in the portfolio's frame: reset work, the exact-fill
    // limit (unless k_keep_exact_fill_limit), the clock, srand, its
    // statistics row.
    template <class Heuristic>
    void RunFramed(TPortfolioRun& run, int32_t id, int32_t exact_fill_limit, Heuristic heuristic);
    // Id 25 on the portfolio's best, timed from start.
    void ReorderBest(TPortfolioRun& run, std::clock_t start);
    void GeneratePatterns(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock);
    void GeneratePatternsFromPool(TBarSolution& work, t_list& pool, const TDemandTable& demand,
                                  const TRepositoryTable& stock);

    // morvek_bar_by_bar.cpp
    // Loads the filler for stock item item with the pieces of context's
    // demand still unplaced and no longer than it; false when every piece is
    // placed. candidates receives their number.
    bool LoadFiller(TFillContext& context, const TRepositoryPiece& item, uint8_t repeat_pattern,
                    TBarFillerCallback step, TBarFillerCallback finish, int32_t& candidates);
    void RunFiller();
    // Appends bar r of the filler's result, cut from item, as a result bar.
    void AppendFillerBar(TFillContext& context, int32_t r, const TRepositoryPiece& item, int32_t bar_number);
    void FillRepeated(TBarSolution& work, const TRepositoryTable& stock, const TDemandTable& demand,
                      bool stop_at_once);
    static void OnFillerStep(void* engine, void* context);
    static void OnFillerStepStopAtOnce(void* engine, void* context);
    static void OnFillerFinishAddBars(void* engine, void* context);
    static void OnFillerFinishRecordTrial(void* engine, void* context);
    static void OnFillerFinishAddBar(void* engine, void* context);

    // morvek_permutation_search.cpp
    void SearchStockOrders(TBarSolution& work, int32_t depth, const TRepositoryTable& stock,
                           TPermutationWork& search, const TDemandTable& demand);
    void FillBarBestSubset(TSubsetSelection& bar, int32_t depth, const TDemandTable& demand,
                           TPermutationWork& search, int32_t bar_length, int64_t used, double utility);

    // morvek_exhaustive_search.cpp
    void SearchAllStockOrders(TBarSolution& work, int32_t depth, const TRepositoryTable& stock,
                              TPermutationWork& search, const TDemandTable& demand);
    void SearchDemandOrders(TBarSolution& work, int32_t depth, const TDemandTable& demand,
                            TPermutationWork& search, const TRepositoryTable& stock);

    // morvek_optimize.cpp
    void StartRun(TDemandTable& demand_copy);
    void RunNormal(TDemandTable& demand_copy);
    void RunStockGroups(TDemandTable& demand_copy, TRepositoryTable* stock);
    // The portfolio on pieces and, when some are angled, again on their
    // squared copies; the better (material rule) lands in result.
    void RunWithSquaredPass(TBarSolution& result, TDemandTable& pieces, TRepositoryTable* stock);
    void RunSweep(TDemandTable& demand_copy);
    void RenumberSweepResult(int32_t best_length);
    void CountPlacedPieces();
    void FinishRun(TDemandTable& demand_copy);
    // After an exception left a run: the best solution and the group ends
    // released, the sweep range reset, idle. The tables and parameters stay,
    // as after any run.
    void AbandonRun();
    void FreeGroupEnds();

    // Bar cursor of the result getters; the best solution's list changes only
    // inside Optimize, which resets the cursor before each callback.
    mutable t_list_cursor bar_cursor;
    std::atomic<uint8_t> stop_requested{0};
    int32_t OptimizationType = 0;
    char component_version[16];
    int32_t CutNotMatchedAngles = 0;
    int32_t MaxPiecesPerBar = 0;
    TBarSolution best_solution;
    int32_t TrialPieces = 0; // work field of the bar-by-bar heuristics
    TDemandTable demand_table;
    TRepositoryTable repository_table;
    TBarFiller filler; // the engine copies its settings into it before each use
    int32_t MaxGarbageWaste = 0;
    int32_t MinReusedWaste = 0;
    int32_t StepsWithoutImprovement = 0;
    int32_t MaxStepsWithoutImprovement = 10;
    double SpaceBetweenCuts = 0.0;
    int32_t Width = 0;
    int32_t BladeWidth = 0;
    const double tolerance = 1e-5; // angles, lengths and solution values
    double TrialWaste = 0.0;       // work fields of the bar-by-bar heuristics
    double TrialCost = 0.0;
    double TrialUtility = 0.0;
    int32_t NumberOfPlacedPieces = 0;
    uint8_t OxRotationAllowed = 1;
    uint8_t OyRotationAllowed = 1;
    uint8_t OzRotationAllowed = 1;
    int32_t OptimizationLevel = 1;
    std::atomic<uint8_t> idle{1};
    int32_t RandomSeed = 0;
    uint8_t AdoptResults = 0;
    int32_t SpareInt = 0;
    uint8_t SpareFlag = 1;
    int32_t PermutationEvaluations = 0;
    uint8_t AllStockCostsEqual = 1;
    uint8_t AllUtilitiesEqual = 1;
    THeuristicStatistics HeuristicStatistics[k_heuristic_count];
    int32_t WinningHeuristic = -1;
    int32_t repository_group_count = 0;
    int32_t* repository_group_ends = nullptr; // new[]
    int32_t demand_group_count = 0;
    int32_t* demand_group_ends = nullptr; // new[]
    int32_t sweep_from = 0;
    int32_t sweep_to = 0;
    int32_t sweep_step = 1;
};

#endif
