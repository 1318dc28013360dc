#ifndef ZARN_BAR_BAR_FILLER_H
#define ZARN_BAR_BAR_FILLER_H

#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/exact_fill_arrays.h"

#include <cstdint>

struct TPieceSequence;

// The step and finish callbacks of the filler: called as (context1, context2).
typedef void (*TBarFillerCallback)(void* context1, void* context2);

// Builds the cutting pattern of one stock length and repeats it: given the
// pieces in its demand table and BarLength, it chooses which pieces go into
// one bar, in which order and which way turned, then fills further bars with
// the same pattern as long as identical free pieces remain. Square pieces get
// an exact subset-sum fill (for bars up to ExactFillLimit units) or a greedy
// first fit; as soon as one piece has a mitred end, a randomised search over
// piece orders runs until the step callback stops it.
//
// Lengths are the engine's integer units. The caller writes the parameter
// fields, sets the demand table, and calls Optimize; the result getters
// answer inside the finish callback only, since the bars are freed when it
// returns. Setters marked "idle" do nothing while a fill runs. One thread;
// the step callback may call Stop.
class TBarFiller
{
  public:
    TBarFiller();
    ~TBarFiller();
    TBarFiller(const TBarFiller&) = delete;
    TBarFiller& operator=(const TBarFiller&) = delete;

    // ---- Parameters, written directly by the caller ----------------------
    int32_t BarLength = 0;
    int32_t Width = 0;
    int32_t BladeWidth = 0;
    double SpaceBetweenCuts = 0.0;
    int32_t MaxPiecesPerBar = 0; // 0 no limit
    int32_t MaxGarbageWaste = 0;
    int32_t MinReusedWaste = 0;
    int32_t RandomSeed = 0;
    double Cost = 0.0; // of the stock bar, handed back unchanged
    uint8_t RepeatPattern = 1;
    double Tolerance = 1e-6;
    uint8_t OxRotationAllowed = 1;
    uint8_t OyRotationAllowed = 1;
    uint8_t OzRotationAllowed = 1;

    // ---- Results the callbacks read directly -------------------------------
    double WasteWithoutBlade = 0.0; // BarLength less the pattern's net length
    int32_t LastBladeThick = 0;     // the cut behind the last piece

    // ---- Demand table ------------------------------------------------------
    // idle: n default records (none for n < 1); the caller then copies its
    // records into get_DemandTable().
    void set_NumberOfDemandPieces(int32_t n);
    int32_t get_NumberOfDemandPieces() const { return demand_table.count; }
    TDemandTable& get_DemandTable() { return demand_table; }
    // Ignored for an index outside the table or an angle outside [0, 180].
    void SetDemandPiece(int32_t index, int32_t length, double angle1, double angle2);
    void GetDemandPiece(int32_t index, int32_t& length, double& angle1, double& angle2) const;
    // The record's mark: -1 in no bar, else its bar (after Optimize).
    void GetDemandPieceBar(int32_t index, int32_t& bar) const;

    // ---- Run ---------------------------------------------------------------
    void SetCallbacks(void* context1, TBarFillerCallback step, TBarFillerCallback finish, void* context2);
    // Builds the pattern and its bars, calls the finish callback, frees the
    // bars. An exception passes on with the filler idle and its bars freed.
    void Optimize();
    // Ends the randomised search at its next generation.
    void Stop() { Idle = 1; }
    uint8_t get_Improved() const { return Improved; }

    // ---- Results, inside the finish callback -------------------------------
    int32_t get_NumberOfBars() const { return NumberOfBars; }
    int32_t get_PiecesPerBar() const { return Idle ? PiecesPerBar : 0; }
    // Entry piece of bar bar; its demand_index indexes the filler's table.
    void GetBarPiece(int32_t piece, int32_t bar, TBarPiece& out) const;
    double get_Waste() const { return Waste; }
    double get_Utility() const { return Idle ? Utility : 0.0; }

    void set_ExactFillLimit(int32_t v) { ExactFillLimit = v; }
    int32_t get_ExactFillLimit() const { return ExactFillLimit; }
    void set_CutNotMatchedAngles(int32_t v); // idle
    int32_t get_CutNotMatchedAngles() const { return CutNotMatchedAngles; }
    void set_SpareValue(int32_t v); // idle
    int32_t get_SpareValue() const { return SpareValue; }

    // 1 when every record's angles lie within Tolerance of 90 (of 90, 45 or
    // 135); 1 for an empty table.
    uint8_t AllPiecesSquare() const;
    uint8_t AllAnglesIn45Steps() const;

    // idle: drops the records of bars 0..k-1 from the table and renumbers
    // the rest, when there are at least k bars.
    void RemoveFirstBars(int32_t k);
    // Length rising, the engine's quicksort over records[first..last].
    static void SortDemandPiecesByLength(TDemandPiece* records, int32_t first, int32_t last);

  private:
    // bar_filler_fills.cpp; each works on the candidate list and writes the
    // pattern into result and its size into PiecesPerBar.
    int32_t BuildCandidates(TDemandPiece* candidates, int32_t* origin) const;
    void FillExact(TDemandPiece* candidates, int32_t n, TBarPiece* result);
    void FillGreedy(TDemandPiece* candidates, int32_t n, TBarPiece* result);
    // bar_filler_search.cpp
    void FillRandomised(TDemandPiece* candidates, int32_t n, TBarPiece* result);
    // bar_filler.cpp
    void OptimizeSteps(); // the body of Optimize
    void ReplicatePattern();
    void FreeBars();

    TExactFillArrays exact; // reused while BarLength stays
    int32_t NumberOfBars = 0;
    int32_t PiecesPerBar = 0;
    int32_t ExactFillLimit = 200000;
    TBarPiece* pattern = nullptr; // one entry per demand record, during Optimize
    TBarPiece** bars = nullptr;   // NumberOfBars arrays of PiecesPerBar entries
    int32_t bar_capacity = 0;
    uint8_t Improved = 0;
    TPieceSequence* population = nullptr; // during the randomised search
    uint8_t Idle = 1;
    double Waste = 0.0;
    double Utility = 0.0;
    int32_t CutNotMatchedAngles = 0;
    TDemandTable demand_table;
    int32_t SpareValue = 0;
    void* context1 = nullptr;
    void* context2 = nullptr;
    TBarFillerCallback step_callback = nullptr;
    TBarFillerCallback finish_callback = nullptr;
};

#endif
