#ifndef ZARN_RECTANGULAR_RECTANGULAR_OPTIMIZER_H
#define ZARN_RECTANGULAR_RECTANGULAR_OPTIMIZER_H

#include <cstdint>

#include "rectangular/rectangular_optimizer_base.h"

// The rectangular cutting engine as the controller sees it: parameters, the
// demand table (one record per piece), the stock table (one record per
// sheet), one run per material, and the layouts read back from inside the
// result callback. Lengths and coordinates are integers in the caller's
// units. Every operation runs on the caller's thread; Stop is meant to be
// called from inside the progress callback. Nothing reports an error: a bad
// index, a missing table or a call during a run leaves everything unchanged
// and writes no out-argument (a count reader called while idle with a layout
// index out of range writes 0 into its count).
class TRectangularOptimizer : public TRectangularOptimizerBase
{
  public:
    TRectangularOptimizer();
    ~TRectangularOptimizer();

    // Written by the controller after construction; both receive only their
    // context. The result callback is called once per run, while idle.
    Callback progress_callback;
    void* progress_context;
    Callback result_callback;
    void* result_context;

    // Parameter setters: ignored during a run except set_RandomSeed and
    // set_MutationRate.
    void set_CutterThickness(int32_t value);    // negative -> 0
    void set_MinimalBreakWidth(int32_t value);  // negative -> 0
    void set_MinimalBreakLength(int32_t value); // negative -> 0
    void set_OptimizationLevel(int32_t value);  // below 1 -> 1
    void set_RandomSeed(int32_t value);
    void set_CutAllStripsFirst(uint8_t value);
    void set_FirstDirectionMultiStages(int32_t value); // min(low byte, 2)
    void set_SizeTolerance(int32_t value);             // negative -> 0
    void set_MaximalCutLength(int32_t value);          // below 1 -> 0 (longer sheet side + cutter)
    void set_MinimalUsefulSize(int32_t value);
    void set_NumberOfStages(int32_t value);                  // below 1 -> 2
    void set_OnlyPiecesOfTheSameSizeInAStrip(int32_t value); // stored as value > 0
    void set_SinglePieceStrips(uint8_t value);
    void set_WasteType(uint8_t value); // 0 or 1, others ignored
    void set_MutationRate(double value);

    void get_CutterThickness(int32_t& value) const;
    void get_OptimizationLevel(int32_t& value) const;
    void get_RandomSeed(int32_t& value) const;
    void get_FirstDirectionMultiStages(int32_t& value) const;
    void get_MaximalCutLength(int32_t& value) const;
    void get_MinimalBreakWidth(int32_t& value) const;  // not given reads 0
    void get_MinimalBreakLength(int32_t& value) const; // not given reads 0
    void get_CutAllStripsFirst(uint8_t& value) const;
    void get_OnlyPiecesOfTheSameSizeInAStrip(uint8_t& value) const;
    void get_SizeTolerance(int32_t& value) const;
    void get_NumberOfStages(int32_t& value) const;
    void get_MinimalUsefulSize(int32_t& value) const;
    void get_SinglePieceStrips(uint8_t& value) const;
    void get_WasteType(uint8_t& value) const;
    void get_NumberOfDemandPieces(int32_t& value) const;
    void get_NumberOfRepositoryPieces(int32_t& value) const;
    // 0, 1 or 2 for the type being run, -1 none.
    void get_OptimizationType(int32_t& value) const;
    const char* get_ComponentVersion() const { return component_version; }

    // Input tables, only while idle.
    void set_NumberOfDemandPieces(int32_t n);
    void SetDemandPiece(int32_t index, int32_t length, int32_t width, uint8_t allow_rotation, uint64_t id);
    void SetDemandPieceWithGrain(int32_t index, int32_t length, int32_t width, int8_t grain, uint64_t id);
    void set_NumberOfRepositoryPieces(int32_t n);
    void SetRepositoryPiece(int32_t index, int32_t length, int32_t width, int32_t trim_top, int32_t trim_left,
                            int32_t trim_bottom, int32_t trim_right, uint64_t id, int32_t priority,
                            int8_t grain, double price);
    // quantity is always 0.
    void GetDemandPiece(int32_t index, int32_t& length, int32_t& width, uint8_t& allow_rotation, uint64_t& id,
                        int32_t& quantity) const;
    void GetDemandPieceWithGrain(int32_t index, int32_t& length, int32_t& width, int8_t& grain, uint64_t& id,
                                 int32_t& quantity) const;
    void GetRepositoryPiece(int32_t index, int32_t& length, int32_t& width, int32_t& trim_top,
                            int32_t& trim_left, int32_t& trim_bottom, int32_t& trim_right, uint64_t& id,
                            int32_t& priority, uint8_t& grain, double& price) const;

    // Runs: each returns when the whole optimisation is over, the result
    // callback having been called (when both tables were non-empty). The
    // input tables are consumed.
    void OptimizeEdgeToEdge();
    void OptimizeFollowContour();
    void OptimizeMultiStage();
    // Runs the frame with no type: no sheet is filled.
    void Optimize();
    // Raises the idle flag: the running search returns its best so far and no
    // further solution is built.
    void Stop();

    // Result readers, meaningful inside the result callback.
    void get_NumberOfLayouts(int32_t& value) const;
    void get_NumberOfPlacedPieces(int32_t& value) const;
    void GetLayoutNumberOfPieces(int32_t layout, int32_t& count, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutNumberOfCuts(int32_t layout, int32_t& count, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutNumberOfWastes(int32_t layout, int32_t& count, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutNumberOfOrderedCuts(int32_t layout, int32_t& count, int32_t& stock_index,
                                      uint64_t& stock_id);
    void GetLayoutRepositoryPiece(int32_t layout, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutPiece(int32_t layout, int32_t piece, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                        uint8_t& rotated, int32_t& stock_index, int32_t& part_index, uint64_t& stock_id,
                        uint64_t& piece_id);
    void GetLayoutWaste(int32_t layout, int32_t waste, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                        int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutWasteWithGrain(int32_t layout, int32_t waste, int32_t& x1, int32_t& y1, int32_t& x2,
                                 int32_t& y2, int32_t& stock_index, uint64_t& stock_id, int8_t& grain);
    void GetLayoutCut(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                      int32_t& thickness, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutCutWithStage(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1, int32_t& x2,
                               int32_t& y2, int32_t& thickness, int32_t& stage, int32_t& stock_index,
                               uint64_t& stock_id);
    void GetLayoutCutWithStage2(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1, int32_t& x2,
                                int32_t& y2, int32_t& thickness, int32_t& stage, int32_t& stock_index,
                                uint64_t& stock_id, int32_t& last);
    // A multi-stage layout's ordered cut list is made at its first read.
    void GetLayoutOrderedCut(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                             int32_t& thickness, int32_t& stage, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutWasteSurface(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutCutLength(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutCutWaste(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutGarbageWaste(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    // No idle test; 0.0 for a layout index out of range.
    void GetLayoutCoveredArea(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    void GetLayoutCoveredAreaPercent(int32_t layout, double& value, int32_t& stock_index, uint64_t& stock_id);
    // An unplaced piece answers the number of stock records in layout index,
    // stock index and stock id.
    void GetDemandPiecePlacement(int32_t part, int32_t& layout, int32_t& stock_index, uint64_t& piece_id,
                                 uint64_t& stock_id) const;
    // No idle test: the layout cut from the stock record (the number of stock
    // records when none; the number of layouts for an index out of range).
    void GetRepositoryPieceUse(int32_t stock_index, int32_t& layout, uint64_t& stock_id) const;
    void get_CoveredArea(double& value) const;
    void get_CoveredAreaPercent(double& value) const;
    void get_TotalSheetArea(double& value) const;
    void get_WastePercent(double& value) const;
    void get_WasteSurface(double& value) const;

    // Writes the input tables and the parameters as an XML document; true on
    // success.
    bool SaveInputDataXml(const char* file_name) const;

  private:
    // The result sheet at layout index through the cursor, or null.
    const TRectSheetSolution* LocateLayout(int32_t layout);
    // As LocateLayout while idle; during a run a plain walk that leaves the
    // cursor alone.
    const TRectSheetSolution* LocateWithoutCursor(int32_t layout);
    // The stock index and id of a result sheet.
    void StockOf(const TRectSheetSolution& sheet, int32_t& stock_index, uint64_t& stock_id) const;
    // Shared by the count readers: null (count set to 0 while idle) when the
    // engine is running or the layout is out of range.
    const TRectSheetSolution* LocateForCount(int32_t layout, int32_t& count);
    // While idle: one f64 total of a result sheet, with its stock.
    void ReadSheetTotal(int32_t layout, double TRectSheetSolution::*total, double& value,
                        int32_t& stock_index, uint64_t& stock_id);
    void RunType(uint8_t& flag);

    char component_version[8];
    int32_t cursor_index;
    const void* cursor_node;
};

#endif
