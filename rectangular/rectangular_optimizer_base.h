#ifndef ZARN_RECTANGULAR_RECTANGULAR_OPTIMIZER_BASE_H
#define ZARN_RECTANGULAR_RECTANGULAR_OPTIMIZER_BASE_H

#include <atomic>
#include <cstdint>

#include "rectangular/search/factor_pair_table.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/rectangular_core.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/model/solution.h"

// Break values, -1 meaning not given: one given value serves for both, none
// gives 0 for both.
void NormaliseBreaks(int32_t& width, int32_t& length);

// A sheet the engine can cut: placeable sides and trims from 0 to the bound.
// A run leaves every other sheet out.
bool IsUsableSheet(const TRectRepositoryPiece& sheet);

// Effort of the first stage for a problem of size n (stock sizes x pieces that
// fit together on the last sheet): repetitions per variant and the
// generation limit of the searches. A single demand record gives 1 and 3.
void FirstStageSchedule(int32_t n, bool single_demand_record, int32_t& repetitions,
                        int32_t& generation_limit);
// Second stage for a problem of size n and the optimization level: the level
// capped by n and the number of solutions built at that level.
void SecondStageSchedule(int32_t n, int32_t optimization_level, int32_t& capped_level, int32_t& repetitions);

// Copies stock into sorted_stock sorted by priority, area and own index; sets
// every demand record's fit count (the stock sheets it fits either way) and
// copies demand into sorted_demand sorted by fit count ascending, then area
// descending. The sorted tables have room for the inputs' counts. The run's
// stop (stop may be null) leaves sorted_demand empty.
void SortStockAndDemand(const TRectStockTable& stock, TRectDemandTable& demand, TRectStockTable& sorted_stock,
                        TRectDemandTable& sorted_demand, const TRunStop* stop = nullptr);

// Everything a rectangular run needs and the run itself: sorting, the effort
// schedule, sheet-by-sheet filling through the core, the choice of the best
// complete solution and its hand-over to the result callback. Everything runs
// on the caller's thread; Stop (by the derived interface) only raises the
// idle flag, which the run polls.
class TRectangularOptimizerBase
{
  public:
    typedef void (*Callback)(void* context);

    TRectangularOptimizerBase();
    ~TRectangularOptimizerBase();
    TRectangularOptimizerBase(const TRectangularOptimizerBase&) = delete;
    TRectangularOptimizerBase& operator=(const TRectangularOptimizerBase&) = delete;

    // One complete run on the input tables, which it consumes. The result
    // callback is called once, while idle, when both tables were non-empty.
    // An exception that leaves the run (a failed allocation, or one thrown by
    // a callback) passes on with the engine idle, its tables and solutions
    // released and its parameters as before the run.
    void Execute(Callback progress, void* progress_context, Callback result, void* result_context);
    // The effort schedule: first and second stage into the result solution.
    void RunScheduled(TFactorPairTable& table);
    // One complete solution, sheet after sheet.
    void FillSolution(TSolution& solution, int32_t level, int32_t variant, const TRectStockTable& sorted,
                      const TRectDemandTable& sorted_pieces, TFactorPairTable& table);
    // Edge-to-edge and follow-contour runs only, inside a run (the sorted
    // tables built, the breaks normalised): a production plan of repeated
    // homogeneous sheets chosen by a linear programme into the spare
    // solution, then the pieces and sheets it leaves over filled by
    // FillSolution at level 1 as one stock group; the spare solution ends with
    // the plan's sheets followed by those. No caller yet.
    void PlanByColumnGeneration(TFactorPairTable& table);

    // Per sheet (sheet acceptance): installs callbacks, parameters, breaks,
    // trims and the generation limit into the core.
    void ConfigureCore(const TRectRepositoryPiece& stock, int32_t level);
    // The grain rule: fills the core's piece table with the work pieces that
    // may go on stock; pieces_left := 1 when any work piece is still unplaced
    // (or placed in this pass).
    void OfferPiecesForSheet(const TRectRepositoryPiece& stock, const TSolution& solution,
                             uint8_t& pieces_left);
    // While idle, on the input tables as set for the next run: fits_no_sheet
    // (room for the demand count) gets 1 for each piece that no usable sheet
    // may take by the grain rule and the fit test of OfferPiecesForSheet
    // with the parameters as the run normalises them, so that no run ever
    // offers it; 0 for every other piece, one with a side below one unit
    // included. Changes nothing; writes nothing during a run.
    void FindPiecesFittingNoSheet(uint8_t* fits_no_sheet) const;
    // The core's progress callback (context = this object).
    static void ForwardProgress(void* self);
    // The core's sheet-result callback (context = this object).
    static void OnSheetResult(void* self);
    // Fills sheet with copy k of the core's layout.
    void BuildSheetCopy(TRectSheetSolution& sheet, int32_t k) const;

    // Frees the input tables and deletes the core.
    void ReleaseInput();

  protected:
    int32_t pass_start_sheet_count;
    int32_t current_stock_position;
    int32_t first_stage_variant_count;
    TSolution work_solution;
    TSolution spare_solution;
    uint32_t* core_to_work_piece;
    uint32_t* core_to_piece_index;
    TRectangularCore* core;
    TRectSheetSolution* best_candidate;
    TRectSheetSolution* current_candidate;
    uint8_t* piece_placed_in_pass;
    uint8_t* stock_used_in_pass;
    int32_t repetition_count;
    Callback progress_callback_copy;
    void* progress_context_copy;
    TRectangularParameters parameters;
    TSolution result_solution;
    TRectDemandTable demand;
    TRectDemandTable sorted_demand;
    TRectDemandTable work_demand;
    TRectStockTable stock;
    TRectStockTable sorted_stock;
    TRectStockTable work_stock;
    int32_t generation_limit;
    std::atomic<uint8_t> idle; // 1 idle or stop asked (Stop may come from another thread), 0 running
    int32_t stock_group_count;
    int32_t* stock_group_last;
    int32_t placed_piece_total;
    double mutation_rate;
    uint8_t type_edge_to_edge;
    uint8_t type_multi_stage;
    uint8_t type_follow_contour;

  private:
    // The body of Execute.
    void ExecuteSteps(Callback progress, void* progress_context, Callback result, void* result_context);
    // After an exception left a run: the breaks and the seed as stored
    // before it, every per-run array, table and solution released, a fresh
    // core, idle.
    void AbandonRun(int32_t stored_break_width, int32_t stored_break_length, int32_t stored_seed);
    // Frees the per-execute arrays and tables, the input included.
    void ReleaseRunTables();
    // Puts the breaks back as the caller stored them.
    void RestoreBreaks(int32_t stored_width, int32_t stored_length);
    // Runs the core on the current sheet for the raised type.
    void RunCore(int32_t variant, TFactorPairTable& table);
    // result_solution := work_solution, which was found better.
    void KeepBetterSolution();
    // Reads the core's work layout into a sheet candidate's summary.
    void FillCandidate(TRectSheetSolution& candidate) const;
    // The engine's own check of the result's layouts before they are reported.
    void TakeOffInvalidPieces();
};

#endif
