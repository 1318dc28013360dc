#ifndef ZARN_RECTANGULAR_MANUAL_LAYOUT_EDITOR_H
#define ZARN_RECTANGULAR_MANUAL_LAYOUT_EDITOR_H

#include <cstdint>
#include <vector>

#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/rectangular_parameters.h"

// Change callback of the editor: called with the context stored beside it.
typedef void (*TManualLayoutCallback)(void* context);

// Edits one finished guillotine layout of one sheet by hand: moves, deletes and
// inserts pieces, deletes cuts and changes which of two crossing cuts runs
// through a junction. All lengths are i32 in the caller's integer unit; x runs
// along the sheet length, y along its width; every rectangle keeps its smaller
// corner first. A vertical cut at x of thickness t occupies x .. x + t (the
// rectangle on its low side ends at x, the one on its high side starts at
// x + t); likewise in y for horizontal cuts.
//
// User-interface thread only. The callbacks run synchronously inside the edit
// that calls them. Bad indices and calls while disabled or busy change nothing
// and leave out-parameters unwritten unless an operation says otherwise.
class TManualLayoutEditor
{
  public:
    TManualLayoutEditor();
    ~TManualLayoutEditor();
    TManualLayoutEditor(const TManualLayoutEditor&) = delete;
    TManualLayoutEditor& operator=(const TManualLayoutEditor&) = delete;

    // Editing type: 0 free guillotine editing, 1 follow-contour layouts (no
    // insertion, move or direction change), 2 staged layouts. Only 0, 1 and 2
    // are taken; needs neither flag.
    void get_OptimizationType(int32_t& type) const;
    void set_OptimizationType(int32_t type);

    // The edited sheet and its trims (no flag test): bands along its edges
    // that no piece may enter. A waste whose edge lies on the sheet's edge
    // holds the trim there, as a run's wastes along the far edges do.
    void SetSheet(int32_t length, int32_t width, int32_t trim_top, int32_t trim_left, int32_t trim_bottom,
                  int32_t trim_right);
    void GetSheet(int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left,
                  int32_t& trim_bottom, int32_t& trim_right) const;

    // Parameter setters act only while enabled (busy is not consulted); bad
    // values are clamped as stated.
    void set_CutterThickness(int32_t value);    // negative -> 0
    void set_MinimalBreakWidth(int32_t value);  // negative -> 0
    void set_MinimalBreakLength(int32_t value); // negative -> 0
    void set_CutAllStripsFirst(uint8_t value);
    void set_FirstDirectionMultiStages(int32_t value); // low byte, at most 2
    void set_MaximalCutLength(int32_t value);          // below 1 -> 0: the longer sheet side
    void set_SizeTolerance(int32_t value);             // negative -> 0
    void set_NumberOfStages(int32_t value);            // below 1 -> 2
    void set_MinimalUsefulSize(int32_t value);
    // Writes value AND enabled, also while disabled.
    void set_OnlyPiecesOfTheSameSizeInAStrip(bool value);
    void set_SinglePieceStrips(uint8_t value);

    void get_CutterThickness(int32_t& value) const;    // negative reported as 0
    void get_MinimalBreakWidth(int32_t& value) const;  // negative reported as 0
    void get_MinimalBreakLength(int32_t& value) const; // negative reported as 0
    void get_CutAllStripsFirst(uint8_t& value) const;
    void get_FirstDirectionMultiStages(uint8_t& value) const;
    void get_MaximalCutLength(int32_t& value) const;
    void get_SizeTolerance(int32_t& value) const;
    void get_NumberOfStages(int32_t& value) const;
    void get_MinimalUsefulSize(int32_t& value) const;
    void get_OnlyPiecesOfTheSameSizeInAStrip(uint8_t& value) const; // 0 or 1
    void get_SinglePieceStrips(uint8_t& value) const;               // 0 or 1
    // Copies "2021.03.01.0" with its terminator; buffer holds at least 13 bytes.
    void get_Version(char* buffer) const;
    void get_CoveredArea(double& value) const;

    // Loading; each acts only while enabled and not busy. The counts replace the
    // arrays by n fresh records (n < 1 empties them) and create the layout when
    // missing; the record setters need a layout and a valid index.
    void SetNumberOfPieces(int32_t n);
    void SetNumberOfWastes(int32_t n);
    void SetNumberOfCuts(int32_t n);
    // Corners are swapped only when both x1 > x2 and y1 > y2.
    void SetPiece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                  uint64_t id);
    void SetWaste(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Both end points are swapped unless x1 <= x2 and y1 <= y2.
    void SetCut(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness);

    // Reading (no flag test). Without a layout or with a bad index the
    // out-parameters stay unchanged.
    void get_NumberOfPieces(int32_t& count) const;
    void get_NumberOfCuts(int32_t& count) const;
    void get_NumberOfWastes(int32_t& count) const;
    void GetPiece(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, uint8_t& rotated,
                  uint64_t& id) const;
    void GetCut(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& thickness) const;
    void GetWaste(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;

    // Piece edits. Direction of an insertion's two cuts: 1 horizontal first,
    // 2 vertical first, 0 automatic. Out indices refer to the arrays after the
    // edit, -1 when not created.
    void RemovePiece(int32_t index);
    // Changes nothing but the maximal-cut-length default.
    void CanInsertPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t direction, uint8_t& ok);
    // The new piece ends up last. ok reports the cut-length test; the insertion
    // into a selected waste goes ahead whatever it gave.
    void InsertPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated, uint8_t direction,
                     uint64_t id, int32_t& split_waste, int32_t& new_waste1, int32_t& new_waste2,
                     int32_t& new_cut1, int32_t& new_cut2, uint8_t& ok);
    // Insertion in the staged editing type (InsertPiece hands over to it there).
    void InsertPieceMultiStage(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated, uint64_t id,
                               int32_t& split_waste, int32_t& new_waste1, int32_t& new_waste2,
                               int32_t& new_cut1, int32_t& new_cut2, uint8_t& ok);
    // Removal and new insertion keeping the id; the piece ends up last. A
    // refused move restores the layout and calls no callback.
    void MovePiece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                   uint8_t direction, uint8_t& ok);

    // Cut edits; (x, y) is the point where the user picked the cut.
    void CanRemoveCut(int32_t index, uint8_t& ok);
    void RemoveCut(int32_t index);
    void CanMoveCut(int32_t index, int32_t x, int32_t y, uint8_t& ok);
    // Notifies on every path, also when it changed nothing.
    void MoveCut(int32_t index, int32_t x, int32_t y, uint8_t& ok);

    // Parameter setters, loading and edits act only while enabled and (loading
    // and edits) not busy. Nothing in the program changes them after
    // construction.
    uint8_t enabled;
    uint8_t busy;

    // Called after every finished edit while notify is set: OnEditDone first,
    // then OnChange, each with its own context and only when set. The owner
    // writes them directly.
    TManualLayoutCallback OnChange;
    void* OnChangeContext;
    TManualLayoutCallback OnEditDone;
    void* OnEditDoneContext;

  private:
    // Where a perpendicular cut meets the picked cut, and what a direction
    // change there needs.
    struct TJunction
    {
        int32_t found;        // the perpendicular cut (A or B), -1 none
        int32_t continuation; // its continuation across the picked cut, -1 none
        int32_t split_x, split_y;
        uint8_t split_direction;
    };

    // A piece rectangle after normalisation: (x1, y1) is its first corner.
    struct TPieceRect
    {
        int32_t x1, y1;
        int32_t length, width;
    };

    // Indices reported by an insertion, -1 when not created.
    struct TInsertIndices
    {
        int32_t new_waste1, new_waste2, new_cut1, new_cut2;
    };

    TSheetLayout& Layout() { return layout->layout; }
    const TSheetLayout& Layout() const { return layout->layout; }
    void CreateLayoutWhenMissing();
    void CopySheetSizeIntoLayout();

    // Clean-up and notification (manual_layout_editor_tidy.cpp).
    void NotifyChange(); // Tidy, then the callbacks while notify is set
    void CallCallbacks();
    void Tidy();
    bool CutHasNoPiece(const TCutLine& cut) const;
    bool IsCutRemovable(int32_t cut_index) const; // reads removal_marks
    void MergeWastesAcrossCut(const TCutLine& cut);
    std::vector<int32_t> OrderRemovalCandidates(const std::vector<int32_t>& candidates) const;
    void RemoveMarkedCuts();

    // Records of the layout (manual_layout_editor_records.cpp). Appends return
    // the new record's index; the array is rebuilt one longer or shorter.
    int32_t AppendPiece(uint8_t rotated, uint64_t id);
    int32_t AppendCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness);
    int32_t AppendWaste(const TWasteRect& waste);
    int32_t AppendWasteIfPositive(int32_t x1, int32_t y1, int32_t x2, int32_t y2); // -1 when not recorded
    void DeletePieceRecord(int32_t index); // later pieces' index fields follow
    void DeleteWasteRecord(int32_t index);
    void DeleteCutRecord(int32_t index);
    int32_t FindCut(const TCutLine& cut) const; // by cut equality, -1 when none
    double LargestWasteArea() const;

    // Insertion (manual_layout_editor_insert.cpp, manual_layout_editor_multistage.cpp).
    TPieceRect NormalisePieceRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // Where an insertion lays the piece in that corner of the waste: against
    // the waste's edges, or the distance of a trim from an edge on the sheet's
    // edge (trims are those still to be honoured).
    TPieceRect LaidPieceRect(const TWasteRect& waste, int32_t corner, const TTrim& trims,
                             const TPieceRect& piece) const;
    // The waste holds the piece's first corner, passes the fit test and keeps
    // the piece, laid in its corner, inside itself and off the sheet's trims.
    bool WasteTakesPiece(const TWasteRect& waste, const TPieceRect& piece) const;
    int32_t SelectWaste(const TPieceRect& piece) const;
    int32_t SelectWasteMultiStage(const TPieceRect& piece) const;
    bool IsWholeStripWaste(const TWasteRect& waste) const;
    bool RunsAcrossSheet(const TCutLine& cut, bool vertical) const;
    bool CutLengthTestPasses(const TWasteRect& waste, uint8_t direction, const TPieceRect& piece) const;
    void ApplyDefaultMaximalCutLength();
    void CutFirstStageTrims(TWasteRect& waste, TTrim& trims, int32_t corner, int32_t piece_size);
    void PlacePieceInWaste(const TWasteRect& waste, int32_t corner, uint8_t direction, const TTrim& trims,
                           bool strip_x, bool strip_y, const TPieceRect& piece, int32_t piece_index,
                           TInsertIndices& indices);
    void FinishInsertion(int32_t waste_index, const TPieceRect& piece, TInsertIndices& indices);
    // The insertion of InsertPiece (staged false; type 1 selects no waste) and
    // of InsertPieceMultiStage (staged true, direction unused).
    void InsertIntoWaste(bool staged, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                         uint8_t direction, uint64_t id, int32_t& split_waste, int32_t& new_waste1,
                         int32_t& new_waste2, int32_t& new_cut1, int32_t& new_cut2, uint8_t& ok);

    // Cut edits (manual_layout_editor_cuts.cpp).
    TJunction FindJunction(int32_t cut_index, int32_t x, int32_t y) const;
    int32_t NearestCutAtJunction(const TCutLine& picked, int32_t x, int32_t y, bool ends_on_low_side) const;
    void CanSplitWasteAt(int32_t x, int32_t y, uint8_t direction, int32_t thickness, uint8_t& ok) const;
    // Notifies (while notify is set) but runs no clean-up.
    void SplitWasteAt(int32_t x, int32_t y, uint8_t direction, int32_t thickness, uint8_t& ok,
                      int32_t& new_cut, int32_t& split_waste, int32_t& new_waste1, int32_t& new_waste2);
    // Joins a and b across s; on true a is the joined cut, s the first part of
    // s and b's slot its second part. The caller runs the clean-up.
    bool JoinCutsAcross(int32_t s, int32_t a, int32_t b);

    TRectSheetSolution* layout;         // owned; created by the first count setter
    uint8_t notify;                     // callbacks only while set; cleared by nested edits
    std::vector<uint8_t> removal_marks; // one per cut during a removal pass, 1 = delete
    char version[13];
    TRectangularParameters parameters;
    TRectRepositoryPiece sheet; // length, width and trims of the edited sheet
    int32_t editing_type;
};

#endif
