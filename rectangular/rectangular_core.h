#ifndef ZARN_RECTANGULAR_RECTANGULAR_CORE_H
#define ZARN_RECTANGULAR_RECTANGULAR_CORE_H

#include <cstdint>

#include "rectangular/search/evolutionary_search.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/search/contour_search.h"
#include "rectangular/search/multi_stage_search.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/search/layout_copies.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/model/rectangular_parameters.h"

// Fills one stock sheet. The execution frame gives it the sheet (size and
// trims), the parameters and the pieces offered for the sheet, then calls one
// run per sheet; the run searches, post-processes the layout, counts how many
// identical copies the offered pieces allow and reports through the
// sheet-result callback, during which the work layout and the copy numbers
// can be read. Single-threaded: everything, Stop included, runs on the
// caller's thread.
class TRectangularCore
{
  public:
    typedef void (*Callback)(void* context);

    TRectangularCore();
    ~TRectangularCore();
    TRectangularCore(const TRectangularCore&) = delete;
    TRectangularCore& operator=(const TRectangularCore&) = delete;

    // Setters act only while idle unless their comment says "always".
    // The run's stop byte (run_stop.h), handed to the searches and read by the
    // post-processing of each sheet; null when the core runs on its own.
    const TRunStop* run_stop = nullptr;

    // Always: both callbacks receive context.
    void SetCallbacks(void* context, Callback progress, Callback sheet_result);
    // Copies the whole record; the cut-length-given byte := maximal_cut_length > 0.
    void SetParameters(const TRectangularParameters& source);
    // Stored only when within [0, 1].
    void set_MutationRate(double rate);
    void set_OptimizationLevel(int32_t level);  // below 1 -> 1
    void set_MinimalBreakWidth(int32_t value);  // negative -> 0
    void set_MinimalBreakLength(int32_t value); // negative -> 0
    void set_TrimTop(int32_t value);            // negative -> 0
    void set_TrimLeft(int32_t value);           // negative -> 0
    void set_TrimBottom(int32_t value);         // negative -> 0
    void set_TrimRight(int32_t value);          // negative -> 0
    void set_SheetLength(int32_t value);        // always, unchanged
    void set_SheetWidth(int32_t value);         // negative -> 0
    void set_GenerationLimit(int32_t value);    // always
    // n < 1 frees the table; otherwise n records, each reset with its own
    // index = its position.
    void SetNumberOfPieces(int32_t n);
    void SetPiece(int32_t index, int32_t length, int32_t width, uint8_t allow_rotation, uint64_t id,
                  int32_t fit_count, uint8_t pre_rotated);
    // Always: sets the count without reallocating (n within the allocated size).
    void SetPieceCount(int32_t n);
    void set_MaximalCutLength(int32_t value);          // 1 or more stored and marked given, else 0
    void set_FirstDirectionMultiStages(uint8_t value); // 2 and above store 0
    void set_WasteType(uint8_t value);                 // accepted below 2
    void set_SizeTolerance(int32_t value);             // accepted when not negative
    void set_CutAllStripsFirst(uint8_t value);
    void set_OnlyPiecesOfTheSameSizeInAStrip(uint8_t value);
    void set_NumberOfStages(int32_t value);  // always
    void set_CutterThickness(int32_t value); // always
    void set_RandomSeed(int32_t value);      // always

    const TRectangularParameters& get_Parameters() const { return parameters; }
    int32_t get_SheetLength() const { return sheet.length; }
    int32_t get_SheetWidth() const { return sheet.width; }
    const TTrim& get_Trim() const { return sheet.trim; }
    double get_MutationRate() const { return mutation_rate; }
    int32_t get_GenerationLimit() const { return generation_limit; }
    int32_t get_NumberOfPieces() const { return piece_count; }
    // Offered piece i (0 <= i < count), or null.
    const TRectDemandPiece* get_Piece(int32_t i) const;
    // Number of identical copies of the last layout, the layout itself included.
    int32_t get_CopyCount() const { return copy_count; }
    // While idle: copy number of offered piece i (-1 not placed, 0 the layout
    // itself, c > 0 copy c); -1 otherwise.
    int32_t get_PieceCopy(int32_t i) const;
    bool IsRunning() const { return idle == 0; }
    // 0, 1 or 2 for the type being run, -1 none.
    int32_t get_RunningType() const;
    // While idle: covered area x 100 / layout area (0 for an area of 0);
    // while running: 0 (the searches keep their own best figures).
    double get_Utilization() const;
    // The layout of the last run; valid inside the sheet-result callback.
    const TRectSearchLayout& get_WorkLayout() const { return work_layout; }

    // While idle, piece i of the layout: corners, part (core piece) index, id
    // and rotated byte. False for an index out of range or while running.
    bool GetLayoutPiece(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& part_index,
                        uint64_t& id, uint8_t& rotated) const;
    // While idle, piece i of copy k: the corners of layout piece i, with the
    // rotated byte, part index and id of copy k's piece.
    bool GetPlacedPiece(int32_t i, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                        uint8_t& rotated, int32_t& part_index, uint64_t& id) const;
    bool GetLayoutCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& thickness,
                      int32_t& stage, int32_t& cut_count) const;
    bool GetLayoutWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // True when offered piece i lies in the layout itself (copy 0).
    bool IsPiecePlaced(int32_t i) const;

    // One sheet with the given type's search; each calls the sheet-result
    // callback once, after the core is idle again.
    void RunEdgeToEdge(int32_t variant, TFactorPairTable& table);
    void RunMultiStage(int32_t variant, TFactorPairTable& table);
    void RunFollowContour(int32_t variant, TFactorPairTable& table);

    // Idle byte raised and every search asked to stop.
    void Stop();

  private:
    // Steps common to every run; false when no offered piece fits the sheet
    // (the work layout then holds the whole sheet as its one free rectangle)
    // or when the run's stop came while its arrays were made (the work layout
    // is then empty). fitting points into fitting_pieces.
    bool BeginRun(uint8_t& running_byte, bool default_cut_length, TRectDemandPiece*& fitting,
                  int32_t& fitting_count, int32_t& capacity);
    // Moves trims at the top and left to the bottom and right; returns which.
    void NormaliseTrims(bool& top_moved, bool& left_moved);
    // A fresh search layout for the fitting pieces on the current sheet;
    // false when the run's stop came first (the layout then has no arrays).
    bool PrepareSearchLayout(int32_t fitting_count);
    // Takes over a search's layout, mirrors it back for moved trims and puts
    // the trims back.
    void TakeSearchLayout(const TRectSearchLayout& found, const TRectDemandPiece* fitting,
                          int32_t fitting_count, bool top_moved, bool left_moved);
    // Puts trims moved by NormaliseTrims back where they were.
    void RestoreTrims(bool top_moved, bool left_moved);
    // Types 0 and 2: the search on the fitting pieces with trims moved to the
    // far edges, its layout taken over and mirrored back, empty free
    // rectangles and covered cuts dropped.
    template <typename Search>
    void RunGuillotineSearch(Search& search, const TRectDemandPiece* fitting, int32_t fitting_count,
                             int32_t capacity, int32_t variant, TFactorPairTable& table);
    // Type 2 without top and left trims: strip cuts first, or a closing cut
    // along the far sheet edge and the cuts in guillotine order.
    void FinishStagedCuts();
    // Room for one more cut in the work layout.
    void MakeRoomForCut();
    // Copy numbers of the offered pieces for every further copy the demand allows.
    void CountCopies();
    void EndRun(uint8_t& running_byte);

    TRectangularParameters parameters;
    TEvolutionarySearch edge_search;
    TMultiStageSearch stage_search;
    TMultiSheetSearch contour_search;
    TRectRepositoryPiece sheet;
    double mutation_rate;
    uint8_t cut_length_given;
    int32_t copy_count;
    uint8_t idle;
    uint8_t running_multi_stage;
    uint8_t running_follow_contour;
    uint8_t running_edge_to_edge;
    TRectSearchLayout work_layout;
    TRectSearchLayout search_layout;
    int32_t piece_count;
    int32_t piece_capacity; // records allocated in pieces
    TRectDemandPiece* pieces;
    // The offered pieces that fit the sheet, kept from sheet to sheet
    // (fitting_room records).
    TRectDemandPiece* fitting_pieces;
    int32_t fitting_room;
    // The copy count's index of the offered pieces, kept from sheet to sheet.
    TLayoutCopyBuffers copy_buffers;
    int32_t generation_limit;
    void* callback_context;
    Callback progress_callback;
    Callback sheet_result_callback;
};

#endif
