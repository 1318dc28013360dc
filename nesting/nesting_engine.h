#ifndef ZARN_NESTING_NESTING_ENGINE_H
#define ZARN_NESTING_NESTING_ENGINE_H

#include "nesting/nest_callback.h"
#include "nesting/nest_part_list.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock_list.h"
#include "nesting/nesting_parameters.h"
#include "nesting/raster_grid.h"

#include <cstdint>

// The engine behind the nesting component: the run that prepares the caller's
// parts and stocks (normalised, grown by the cutter, rasterised, ordered),
// nests one stock sheet after another and maps the finished layout back to the
// requested starting corner. Owns every record and table below. One thread;
// the stop byte is written by the component's Stop from a callback on it.
class TNestingEngine
{
  public:
    TNestingParameters parameters;
    int32_t* stock_order;       // [stocks.count], the caller's order
    int32_t* part_order;        // [parts.count], largest box first
    uint8_t* refused_parts;     // [parts.count] during a run: 1 for a part left out (never a candidate)
    double scale;               // x units per drawing unit: 1e8 / largest stock length
    double preparation_seconds; // processor time of the last preparation
    TNestPartList parts;
    TNestStockList stocks;
    TRasterGrid work_grid; // the sheet raster the search fills
    TNestResultSet results;
    uint8_t frame_mirrored;   // the engine frame mirrors the caller's frame
    uint8_t frame_turned;     // the engine frame is a quarter turn of the caller's
    uint8_t stop_byte;        // 0 while the run may go on
    uint8_t preparation_byte; // set when a preparation ended early or the run ended;
                              // during the sheet loop the search's no-improvement flag

    TNestingEngine();
    ~TNestingEngine();
    TNestingEngine(const TNestingEngine&) = delete;
    TNestingEngine& operator=(const TNestingEngine&) = delete;

    // Sets the scalar members to their construction values only.
    void InitScalars();

    // Idle: both state bytes set.
    bool IsIdle() const { return stop_byte != 0 && preparation_byte != 0; }

    // Frame flags from the starting corner and direction: mirrored when the
    // corner transform contains a mirror, turned when rows run along y.
    void SetOrientationFlags();

    void ReleaseOrders();
    void ReleaseWork();
};

#endif
