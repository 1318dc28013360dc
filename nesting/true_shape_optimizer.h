#ifndef ZARN_NESTING_TRUE_SHAPE_OPTIMIZER_H
#define ZARN_NESTING_TRUE_SHAPE_OPTIMIZER_H

#include "geometry/list.h"
#include "nesting/nest_callback.h"
#include "nesting/nesting_engine.h"
#include "nesting/raster/outline_kind.h"

#include <cstdint>

class TRasterGrid;
struct TNestSheetResult;

// The true-shape nesting component: parts and stock sheets given as polygons
// (with arc edges) or circles with holes are nested sheet by sheet. A plain
// class without windows, files or threads; one thread at a time, and every
// callback runs on the thread that called Optimize.
//
// Setters marked "idle" below do nothing at all while a run is going (busy);
// a bad index, a negative count or a missing table leaves everything
// unchanged and writes no out-parameter. A run consumes its definition: the
// results exist only inside the finish slot, and afterwards every count is 0.
// Lengths in drawing units, angles in degrees counter-clockwise.
class TTrueShapeOptimizer
{
  public:
    char version[24];      // "2020.10.30.0", NUL-terminated
    TNestingEngine engine; // its first member is the parameter record
    // Sheet cursor: the result sheet last looked up and its node.
    int32_t sheet_cursor_index; // -1 none
    t_list_node* sheet_cursor_node;
    // Callback slots, assigned directly by the caller.
    TNestCallback progress_slot;         // (context), after every search evaluation
    TNestCallback finish_slot;           // (context), results readable here
    TNestCallback preparation_time_slot; // (context, seconds)
    TNestCallback offsets_ready_slot;    // (context), at the end of PrepareOffsetShapes

    TTrueShapeOptimizer();
    ~TTrueShapeOptimizer();
    TTrueShapeOptimizer(const TTrueShapeOptimizer&) = delete;
    TTrueShapeOptimizer& operator=(const TTrueShapeOptimizer&) = delete;

    // The component's own address; its first bytes are the NUL-terminated version text.
    const char* get_ComponentVersion() const;
    // Idle: both state bytes of the engine are set.
    bool IsIdle() const;

    // Debugging outputs; nothing in the program calls them. The problem as an
    // XML document (root "data": version, parts, stock, parameters, results);
    // false when it cannot be saved.
    bool SaveNestingProblemXml(const char* path) const;
    // A text dump of the chosen tables; nothing is written when the file cannot
    // be opened. options bit 8: dump every part even when equal to the one
    // before; bit 16: the same for stocks; bits 0-7: a SOLUTION heading.
    void DumpNestingText(const char* path, bool plain_grids, bool offset_grids, bool stock_grids, bool parts,
                         bool stocks, bool parameters, uint32_t options) const;

    // Parameters. Setters are idle-only except set_Precision, set_RandomSeed and
    // set_NumberOfThreads; getters never test the state.
    void set_OptimizationLevel(int32_t value); // below 1 becomes 1
    void get_OptimizationLevel(int32_t& value) const;
    void set_Precision(double value); // only values above 1e-8 are kept, else 1e-6
    void get_Precision(double& value) const;
    double get_PrecisionValue() const;
    void set_CutterDiameter(double value);
    void get_CutterDiameter(double& value) const;
    void set_RotationCenter(int32_t value); // low byte 0 or 1, else 1
    void get_RotationCenter(uint8_t& value) const;
    uint8_t get_RotationCenterValue() const;
    void set_Resolution(double value); // not above 0 becomes 1.0
    void get_Resolution(double& value) const;
    void set_OptimizationStartingCorner(int32_t value); // low byte 0..3, else 0
    void get_OptimizationStartingCorner(uint8_t& value) const;
    void set_OptimizationStartingDirection(int32_t value); // low byte 0 or 1, else 1
    void get_OptimizationStartingDirection(uint8_t& value) const;
    void set_CutterType(int32_t value); // low byte 0 or 1, else unchanged
    void get_CutterType(uint8_t& value) const;
    void set_RandomSeed(int32_t value);
    void get_RandomSeed(int32_t& value) const;
    void set_NumberOfThreads(int32_t value); // stored only
    void get_NumberOfThreads(int32_t& value) const;

    // Part definition (idle). A call that gives a coordinate, centre or
    // radius that is not finite or lies past k_max_nest_coordinate
    // (input_limits.h) is refused: nothing of it is stored.
    void set_NumberOfParts(int32_t n);
    void get_NumberOfParts(int32_t& n) const;
    // kind 0 polygon, 1 circle. Rotation step: not above 0 (within precision)
    // gives the single angle 0, otherwise trunc(360 / step) angles i * step;
    // a step finer than the bound of orientations (input_limits.h) is taken
    // at the finest step the bound allows.
    void SetPart(int32_t part, int32_t kind, int32_t vertex_count, int32_t hole_count, uint8_t allow_mirror,
                 int32_t reserved, uint64_t user_value, double centre_x, double centre_y, double radius,
                 double rotation_step, double rotation_centre_x, double rotation_centre_y);
    // As SetPart with an explicit list of rotation_count angles (at least 1),
    // each set with SetPartRotation; a list longer than the bound of
    // orientations keeps its first angles up to it.
    void SetPart2(int32_t part, int32_t kind, int32_t vertex_count, int32_t hole_count,
                  int32_t rotation_count, uint8_t allow_mirror, int32_t reserved, uint64_t user_value,
                  double centre_x, double centre_y, double radius, double rotation_centre_x,
                  double rotation_centre_y);
    void SetPartRotation(int32_t part, int32_t index, double angle);        // acts at any time
    void GetPartRotation(int32_t part, int32_t index, double& angle) const; // 0.0 when out of range
    void SetPartVertex(int32_t part, int32_t vertex, uint64_t user_value, double x, double y);
    void SetPartArc(int32_t part, int32_t vertex, uint8_t direction, uint64_t user_value, double centre_x,
                    double centre_y);
    void SetPartHole(int32_t part, int32_t hole, int32_t kind, int32_t vertex_count, uint8_t allow_fill,
                     uint64_t user_value, double centre_x, double centre_y, double radius);
    void SetPartHoleVertex(int32_t part, int32_t hole, int32_t vertex, uint64_t user_value, double x,
                           double y);
    void SetPartHoleArc(int32_t part, int32_t hole, int32_t vertex, uint8_t direction, uint64_t user_value,
                        double centre_x, double centre_y);

    // Stock definition (idle); coordinates are refused as for parts.
    void set_NumberOfStocks(int32_t n);
    void get_NumberOfStocks(int32_t& n) const;
    void SetStock(int32_t stock, int32_t kind, int32_t vertex_count, int32_t hole_count, int32_t priority,
                  uint64_t user_value, double centre_x, double centre_y, double radius, double trim_margin);
    void SetStockVertex(int32_t stock, int32_t vertex, uint64_t user_value, double x, double y);
    void SetStockArc(int32_t stock, int32_t vertex, uint8_t direction, uint64_t user_value, double centre_x,
                     double centre_y);
    // A stock hole is a defect of the sheet; it never takes parts.
    void SetStockHole(int32_t stock, int32_t hole, int32_t kind, int32_t vertex_count, uint64_t user_value,
                      double centre_x, double centre_y, double radius, double trim);
    void SetStockHoleVertex(int32_t stock, int32_t hole, int32_t vertex, uint64_t user_value, double x,
                            double y);
    void SetStockHoleArc(int32_t stock, int32_t hole, int32_t vertex, uint8_t direction, uint64_t user_value,
                         double centre_x, double centre_y);

    // Definition readers; out-parameters are written only when every index is valid.
    void GetPart(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x, double& centre_y,
                 double& radius, int32_t& hole_count, double& rotation_step, double& rotation_centre_x,
                 double& rotation_centre_y, uint8_t& allow_mirror, int32_t& reserved,
                 uint64_t& user_value) const;
    void GetPart2(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x, double& centre_y,
                  double& radius, int32_t& hole_count, int32_t& rotation_count, double& rotation_centre_x,
                  double& rotation_centre_y, uint8_t& allow_mirror, int32_t& reserved,
                  uint64_t& user_value) const;
    void GetPartVertex(int32_t part, int32_t vertex, double& x, double& y, uint64_t& user_value) const;
    void GetPartArc(int32_t part, int32_t vertex, uint8_t& is_arc, double& centre_x, double& centre_y,
                    uint8_t& direction, uint64_t& user_value) const; // idle
    void GetPartHole(int32_t part, int32_t hole, int32_t& kind, int32_t& vertex_count, double& centre_x,
                     double& centre_y, double& radius, uint8_t& allow_fill,
                     uint64_t& user_value) const; // idle
    void GetPartHoleVertex(int32_t part, int32_t hole, int32_t vertex, double& x, double& y,
                           uint64_t& user_value) const; // idle
    void GetPartHoleArc(int32_t part, int32_t hole, int32_t vertex, uint8_t& is_arc, double& centre_x,
                        double& centre_y, uint8_t& direction, uint64_t& user_value) const; // idle
    void GetStock(int32_t stock, int32_t& kind, int32_t& vertex_count, double& centre_x, double& centre_y,
                  double& radius, int32_t& hole_count, double& trim_margin, int32_t& priority,
                  uint64_t& user_value) const;
    void GetStockVertex(int32_t stock, int32_t vertex, double& x, double& y, uint64_t& user_value) const;
    void GetStockArc(int32_t stock, int32_t vertex, uint8_t& is_arc, double& centre_x, double& centre_y,
                     uint8_t& direction, uint64_t& user_value) const; // idle
    void GetStockHole(int32_t stock, int32_t hole, int32_t& kind, int32_t& vertex_count, double& centre_x,
                      double& centre_y, double& radius, double& trim, uint64_t& user_value) const; // idle
    void GetStockHoleVertex(int32_t stock, int32_t hole, int32_t vertex, double& x, double& y,
                            uint64_t& user_value) const; // idle
    void GetStockHoleArc(int32_t stock, int32_t hole, int32_t vertex, uint8_t& is_arc, double& centre_x,
                         double& centre_y, uint8_t& direction, uint64_t& user_value) const; // idle
    void GetPartArea(int32_t part, double& area) const;   // 0.0 for a bad index
    void GetStockArea(int32_t stock, double& area) const; // 0.0 for a bad index
    void GetPartBoundingBox(int32_t part, double& min_x, double& min_y, double& max_x, double& max_y) const;
    void GetStockBoundingBox(int32_t stock, double& min_x, double& min_y, double& max_x, double& max_y) const;

    // Run control. Optimize returns when the run has ended; the outcome is read
    // inside the finish slot. Stop may be called from any callback; the run
    // notices it at its next poll.
    void Optimize(TNestProgressFunction progress, TNestProgressFunction finish);
    void Stop();
    // Prepares the outlines only and calls the offsets-ready slot, where
    // GetPartOffsetShape and GetPartOffsetVertex read them.
    void PrepareOffsetShapes();
    // Whether a run's end (Optimize, also stopped or left by an exception)
    // keeps its part and sheet records and the sheets it laid for
    // TakeReleasedRecords instead of freeing them: for a hundred thousand of
    // each a few tenths of a second that the caller may spend later. Idle
    // only; 0 (free at once) after construction. The engine is empty after
    // the run either way.
    void set_DeferRelease(uint8_t value);
    // Hands over the records the last run's end kept (empty lists when none),
    // freeing what records held first. Idle only; nothing otherwise.
    void TakeReleasedRecords(TNestReleasedRecords& records);
    // Drops the parts and sheets defined so far, as a run's end does: kept
    // for TakeReleasedRecords under set_DeferRelease, else freed at once. For
    // a caller that leaves a definition it will not run. Idle only.
    void ReleaseDefinitions();

    // Run totals.
    void get_NumberOfSheets(int32_t& count) const;
    void get_NumberOfPlacedParts(int32_t& count) const;
    void get_PlacedArea(double& area) const;
    void get_PreparationTime(double& seconds) const;
    void get_NestingTime(double& seconds) const; // idle

    // Sheet readers; sheets are found through the cursor, so reading them in
    // ascending order costs one step each.
    void GetSheetHandle(int32_t sheet, void*& handle); // writes nothing
    // Idle. For a bad sheet only the stock index is written, with the number of stocks.
    void GetSheetStock(int32_t sheet, int32_t& kind, int32_t& stock, uint64_t& stock_user_value);
    // Idle. A bad sheet writes count 0 only.
    void GetSheetPieceCount(int32_t sheet, int32_t& count, int32_t& stock, uint64_t& stock_user_value);
    // Placed area over the stock's area field; a bad sheet writes 0.0 only.
    void GetSheetUtilization(int32_t sheet, double& utilization, int32_t& stock, uint64_t& stock_user_value);

    // Piece readers (idle; nothing for a bad sheet or piece index).
    void GetPiece(int32_t sheet, int32_t piece, int32_t& kind, int32_t& vertex_count, double& centre_x,
                  double& centre_y, double& radius, double& angle, uint8_t& mirrored, int32_t& hole_count,
                  double& x, double& y, int32_t& stock, int32_t& part, uint64_t& stock_user_value,
                  uint64_t& part_user_value);
    void GetPieceVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc, double& x, double& y,
                        double& centre_x, double& centre_y, uint8_t& direction, int32_t& stock, int32_t& part,
                        uint64_t& stock_user_value, uint64_t& part_user_value, uint64_t& vertex_user_value);
    void GetPieceHole(int32_t sheet, int32_t piece, int32_t hole, int32_t& kind, int32_t& vertex_count,
                      double& centre_x, double& centre_y, double& radius, int32_t& stock, int32_t& part,
                      uint64_t& stock_user_value, uint64_t& part_user_value, uint64_t& hole_user_value);
    void GetPieceHoleVertex(int32_t sheet, int32_t piece, int32_t hole, int32_t vertex, uint8_t& is_arc,
                            double& x, double& y, double& centre_x, double& centre_y, uint8_t& direction,
                            int32_t& stock, int32_t& part, uint64_t& stock_user_value,
                            uint64_t& part_user_value, uint64_t& hole_user_value,
                            uint64_t& vertex_user_value);
    // The same readings on the piece's cutter-offset outline and its offset position.
    void GetPieceOffsetShape(int32_t sheet, int32_t piece, int32_t& kind, int32_t& vertex_count,
                             double& centre_x, double& centre_y, double& radius, double& angle,
                             uint8_t& mirrored, int32_t& hole_count, double& x, double& y, int32_t& stock,
                             int32_t& part, uint64_t& stock_user_value, uint64_t& part_user_value);
    void GetPieceOffsetVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc, double& x,
                              double& y, double& centre_x, double& centre_y, uint8_t& direction,
                              int32_t& stock, int32_t& part, uint64_t& stock_user_value,
                              uint64_t& part_user_value);

    // Placement cross-references. An unplaced part (or unused stock) reports
    // the number of stocks as its sheet and stock index.
    void GetPartSheet(int32_t part, int32_t& kind, int32_t& sheet, int32_t& stock, uint64_t& part_user_value,
                      uint64_t& stock_user_value); // idle
    void GetStockSheet(int32_t stock, int32_t& kind, int32_t& sheet, uint64_t& user_value);
    // Why a part stayed unplaced, readable inside the finish slot:
    // k_part_outline_refused (its outlines cannot be cut as drawn),
    // k_part_fits_no_sheet (larger than every sheet in every kept rotation),
    // k_part_beyond_raster (it, or every sheet it fits, is too large for the
    // raster at the resolution), k_part_fits_unusable_sheets (every sheet it
    // fits cannot be cut as drawn), or 0 (placed, or left over for want of
    // room or by a stop).
    void GetPartLeftOutReason(int32_t part, uint8_t& reason); // idle

    // Prepared outlines, readable inside the offsets-ready and finish slots.
    // Every index is checked; nothing is written for one out of range.
    void GetPartOffsetShape(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x,
                            double& centre_y, double& radius, double& reference_x, double& reference_y,
                            uint64_t& user_value) const;
    void GetPartOffsetVertex(int32_t part, int32_t vertex, uint8_t& is_arc, double& x, double& y,
                             double& centre_x, double& centre_y, uint8_t& direction,
                             uint64_t& part_user_value) const;
    void GetPartRotatedOffsetShape(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x,
                                   double& centre_y, double& radius, int32_t rotation,
                                   uint64_t& user_value) const;
    void GetPartRotatedOffsetVertex(int32_t part, int32_t vertex, double& x, double& y,
                                    int32_t rotation) const;
    void GetPartRotatedOffsetArc(int32_t part, int32_t vertex, uint8_t& is_arc, double& centre_x,
                                 double& centre_y, uint8_t& direction, int32_t rotation) const;
    // The raster grids at index of the offset part-grid list and of the
    // stock-grid list, when below their counts (owned by the engine).
    void GetPartGrid(int32_t index, TRasterGrid*& grid);
    void GetStockGrid(int32_t index, TRasterGrid*& grid);

  private:
    struct PieceRef;
    // The sheet at index through the cursor; null for a bad index.
    TNestSheetResult* FindSheet(int32_t sheet);
    // The piece at (sheet, piece) with its part and stock; false when the
    // component is busy or any of them is missing.
    bool FindPiece(int32_t sheet, int32_t piece, PieceRef& ref);
    // The part or stock at index; null for a bad index or a missing table.
    TNestPart* PartAt(int32_t part) const;
    TNestStock* StockAt(int32_t stock) const;
};

#endif
