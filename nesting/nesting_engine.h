#ifndef ZARN_NESTING_NESTING_ENGINE_H
#define ZARN_NESTING_NESTING_ENGINE_H

#include "nesting/grid_tables.h"
#include "nesting/nest_callback.h"
#include "nesting/nest_part_list.h"
#include "nesting/nest_released_records.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock_list.h"
#include "nesting/nesting_parameters.h"
#include "nesting/raster/raster_grid.h"
#include "nesting/sheet_sizes.h"
#include "nesting/stop_byte.h"

#include <cstdint>

struct TSheetSolution;

// Why a part stays unplaced, as far as the run can tell: 0 it was placed, or
// was left over for want of room or by a stop.
constexpr uint8_t k_part_outline_refused = 1; // its outlines cannot be cut as drawn (outline_screening.h)
constexpr uint8_t k_part_fits_no_sheet = 2;   // in every kept rotation larger than every sheet
// Its raster would take more rows than a raster may have (raster_limits.h),
// or every sheet its box fits is too long or too tall for the raster, at the
// run's resolution; a coarser resolution takes it.
constexpr uint8_t k_part_beyond_raster = 3;
constexpr uint8_t k_part_fits_unusable_sheets = 4; // every sheet its box fits cannot be cut as drawn

// The engine behind the nesting component: the run that prepares the caller's
// parts and stocks (normalised, grown by the cutter, rasterised, ordered),
// nests one stock sheet after another and maps the finished layout back to the
// requested starting corner. Owns every record and table below. One thread;
// the stop byte is written by the component's Stop from a callback on it.
class TNestingEngine
{
  public:
    TNestingParameters parameters;
    TNestGridSet offset_grids; // rasters of the cutter-offset part outlines and pairs
    TNestGridSet plain_grids;  // the same without offset (cutter_type 1 only)
    TNestGridList stock_grids; // one per run of equal neighbouring stocks
    int32_t* stock_order;      // [stocks.count], the caller's order
    int32_t* part_order;       // [parts.count], largest box first
    // [parts.count] during a run: 0 for a part the run takes, else why it is
    // left out (never a candidate) or, once the sheets are nested, why it
    // stayed unplaced (k_part_...; read through the component's
    // GetPartLeftOutReason, which the controller turns into the rows its run
    // outcome names as left out).
    uint8_t* refused_parts;
    // x units per drawing unit: 1e8 / largest stock length, or 1e8 / the
    // largest extent of a part that would span ten times as many (ScaleForParts).
    double scale;
    double preparation_seconds; // processor time of the last preparation
    TNestPartList parts;
    TNestStockList stocks;
    TSheetSizes sheet_sizes; // the stocks' sizes by use, from the preparation to the run's end
    TRasterGrid work_grid;   // the sheet raster the search fills
    TNestResultSet results;
    uint8_t frame_mirrored;   // the engine frame mirrors the caller's frame
    uint8_t frame_turned;     // the engine frame is a quarter turn of the caller's
    TStopByte stop_byte;      // 0 while the run may go on; atomic, see stop_byte.h
    uint8_t preparation_byte; // set when a preparation ended early or the run ended;
                              // during the sheet loop the search's no-improvement flag
    // 0: a run's end frees its parts, stocks and sheets at once; 1: it moves
    // them to released instead (freeing what released held before), for the
    // caller to take. The caller's setting; 0 after construction.
    uint8_t defer_release;
    TNestReleasedRecords released;

    TNestingEngine();
    ~TNestingEngine();
    TNestingEngine(const TNestingEngine&) = delete;
    TNestingEngine& operator=(const TNestingEngine&) = delete;

    // Sets the scalar members to their construction values only.
    void InitScalars();

    // Idle: both state bytes set.
    bool IsIdle() const { return stop_byte != 0 && preparation_byte != 0; }

    // The whole run; parts, stocks, grids and sheets are released when it
    // returns, also when an exception (a failed allocation, or one thrown by
    // a callback) leaves it: the engine is then idle again and the exception
    // passes on.
    void RunNesting(TNestProgressFunction progress, TNestProgressFunction finish,
                    const TNestCallback& progress_slot, const TNestCallback& finish_slot,
                    const TNestCallback& preparation_time_slot);
    void PrepareNesting(TNestProgressFunction progress);
    void PreparePartShapes(TNestProgressFunction progress);
    void PrepareStockShapes(TNestProgressFunction progress);
    void SetOrientationFlags();
    void NestSheets(const int32_t* part_order_in, const int32_t* stock_order_in,
                    TNestProgressFunction progress, const TNestCallback& progress_slot);
    void MapLayoutToStartingCorner();
    // Takes every piece that fails the engine's own layout check off its sheet.
    void RemoveInvalidPieces();
    // Preparation of the outlines only; the slot reads them before they are
    // released. An exception leaves it as it leaves RunNesting.
    void PrepareOnly(const TNestCallback& offsets_ready_slot);

    // The per-sheet search: improves best (empty on entry from the sheet loop).
    void SearchSheetOrders(const TNestPartList& part_list, const TNestStock& stock,
                           const TNestingParameters& params, const int32_t* candidates, int32_t count,
                           uint8_t all_circles, uint8_t no_multi_rotation, TNestProgressFunction progress,
                           const TNestCallback& progress_slot, TSheetSolution& best, uint8_t& no_improvement,
                           const TStopByte& stop, double scale_factor);

    // The search by sorting that no run uses: 2 x optimization_level members,
    // the first half with shuffled orders and random scan modes, evaluated with
    // pairs (EvaluateSolutionWithPairs); each generation adds a mutated copy of
    // every member (order exchanges, a scan flip with chance 0.3), sorts all of
    // them best first and keeps the first half; four generations without a
    // better first member set no_improvement. Arguments as for SearchSheetOrders.
    void SearchSheetOrdersSorted(const TNestPartList& part_list, const TNestStock& stock,
                                 const TNestingParameters& params, const int32_t* candidates, int32_t count,
                                 TNestProgressFunction progress, const TNestCallback& progress_slot,
                                 TSheetSolution& best, uint8_t& no_improvement, const TStopByte& stop,
                                 double scale_factor);

    void ReleaseOrders();
    // Frees the run's tables and grids; its parts, stocks and sheets too, or
    // under defer_release moves them to released.
    void ReleaseWork();

  private:
    // The bodies of RunNesting and PrepareOnly.
    void RunNestingSteps(TNestProgressFunction progress, TNestProgressFunction finish,
                         const TNestCallback& progress_slot, const TNestCallback& finish_slot,
                         const TNestCallback& preparation_time_slot);
    void PrepareOnlySteps(const TNestCallback& offsets_ready_slot);
    // After an exception left a run: orders, work and the work grid
    // released, both state bytes set (idle).
    void AbandonRun();
    // Ends a preparation early: orders and work released, preparation byte set.
    void EndPreparationEarly();
    // Whether a stop was requested; then the preparation is ended early.
    bool StoppedDuringPreparation();
    // Leave parts out of the run, each with why (WhyLeftOut): all of them
    // (no stock has a length to scale to), or those whose prepared outlines
    // would take more rows than a raster may have.
    void RefuseAllParts();
    void RefuseTallParts();
    // The run's scale from the one the longest stock gives: leaves out, with
    // why, each part that scale could not hold that no usable sheet takes,
    // and makes room for the others.
    double ScaleForParts(double by_stock);
    // One record of the preparation's first walks: reports after every so
    // many (walked counts them over the walks), then ends the preparation
    // early when a stop was requested. True when it was.
    bool WalkStopped(TNestProgressFunction progress, int32_t& walked);
    // Leave out parts and stocks whose outlines cannot be prepared, walking
    // them as above; false when a stop ended the preparation.
    bool RefuseUnusableParts(TNestProgressFunction progress, int32_t& walked);
    bool RefuseUnusableStocks(TNestProgressFunction progress, int32_t& walked);
    // Marks each part left unplaced that no usable sheet could take in any of
    // its kept rotations, by their boxes, with why (WhyLeftOut).
    void MarkPartsNoSheetTakes();
    // Why no sheet the run uses takes part by the boxes of its kept rotations
    // (k_part_...), or 0 when one might; along and across are the slack in
    // length and in width.
    uint8_t WhyNoSheetTakes(const TNestPart& part, double along, double across) const;
    // Why a part left out stays unplaced: WhyNoSheetTakes with the boxes as
    // drawn, within the precision. The one rule every reason is named by.
    uint8_t WhyLeftOut(const TNestPart& part) const;
    // Whether a usable sheet might take part once rasterised at
    // x_units_per_unit: its boxes may be an x unit longer and a row wider
    // than the sheet's.
    bool RasterMightTake(const TNestPart& part, double x_units_per_unit) const;
    // Notes stock i's size in sheet_sizes with how the run can use it.
    void NoteStockSize(int32_t i, uint8_t use);
    // Leave out the stocks too long for the raster's x units (after
    // Normalise), and note the size of every stock (sheet_sizes).
    void RefuseOverlongStocks();
    // Stock i loses its outline and holes (its user value, priority and index stay).
    void RefuseStock(int32_t i);
    // Position after every following position of the same stock group as i.
    int32_t SkipStockGroup(int32_t i) const;
};

#endif
