#ifndef ZARN_RECTANGULAR_CONTOUR_PLACEMENT_H
#define ZARN_RECTANGULAR_CONTOUR_PLACEMENT_H

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "rectangular/search/contour_individual.h"
#include "rectangular/search/edge_individual.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/piece_clearance_index.h"
#include "rectangular/search/piece_row_sort.h"
#include "rectangular/search/run_stop.h"

// Placement of pieces along the contour of the pieces already placed: each piece
// goes as low, then as far left, as the skylines allow. Engine units; x runs
// along the length L, y along the width W; c is the cutter thickness.

// The two skylines of one placement area, each a list of segments of three i32
// (start, length, height). The x-skyline covers [0, L]: above x in
// [start, start + length) the lowest free y is height. The y-skyline covers
// [0, W] the same way with the lowest free x. Owns its arrays; one per search,
// reused by every decoding.
struct TContourSkylines
{
    int32_t* x_segments = nullptr;
    int32_t* y_segments = nullptr;
    int32_t x_count = 0;
    int32_t y_count = 0;
    int32_t segment_capacity = 0; // segments each array holds
    int32_t length = 0;           // L
    int32_t width = 0;            // W
    // Whether each skyline is still as Reset and AddPiece leave it with
    // pieces inside the area: its segments side by side, of heights within
    // the area, every neighbour of another height. AddPiece then works only
    // near the piece. Cleared for good (until Reset) by a piece that would
    // lower a height below 0.
    bool x_orderly = false;
    bool y_orderly = false;
    // The leading y-segments higher than y_floor_height, where a piece of
    // which the far end leaves no more than that does not fit: the search
    // for a place skips them while the y-skyline is orderly. No floor after
    // Reset (the bound is the largest i32); DecodeContour sets the bound
    // from its smallest piece.
    int32_t y_floor = 0;
    int32_t y_floor_height = INT32_MAX;

    TContourSkylines() = default;
    TContourSkylines(const TContourSkylines&) = delete;
    TContourSkylines& operator=(const TContourSkylines&) = delete;
    ~TContourSkylines() { Release(); }

    // Room for 5 x piece_count + 1 segments in each skyline (arrays held before
    // are freed). False when the run's stop (stop may be null) came first:
    // no arrays then.
    bool Allocate(int32_t piece_count, const TRunStop* stop = nullptr);
    void Release();
    // One segment each: (0, length, 0) and (0, width, 0).
    void Reset(int32_t area_length, int32_t area_width);
    // Raises the skylines over a piece placed at x1..x2 by y1..y2, keeping c clear
    // behind it, then normalises both.
    void AddPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c);
    // y_floor_height := height, and the floor found anew.
    void SetFloorHeight(int32_t height);
};

// The lowest, then leftmost, position for piece on the skylines, trying the
// rotation gene's orientation first and then (not square, allow_rotation
// nonzero) the other. sheet gives L, W (its length and width) and its trims.
// Writes x, y and the orientation (0: length along x) only when it answers true.
bool FindContourPosition(const TRectDemandPiece& piece, const TContourSkylines& skylines,
                         const TRectRepositoryPiece& sheet, uint8_t rotation_gene, int32_t c, int32_t& x,
                         int32_t& y, int32_t& orientation);

// The same search for piece i of source (its own extents, one orientation) with
// the right end not beyond its old x2 and a clearance of c from every later piece
// of source. No trims. Writes x and y only when it answers true. This one
// tests the clearance against every later piece, for a single call.
bool FindCompactPosition(const TSheetLayout& source, int32_t i, const TContourSkylines& skylines, int32_t c,
                         int32_t& x, int32_t& y);
// The same with the clearance test of later_pieces, built for source.
bool FindCompactPosition(const TSheetLayout& source, int32_t i, const TPieceClearanceIndex& later_pieces,
                         const TContourSkylines& skylines, int32_t c, int32_t& x, int32_t& y);

// Places the individual's pieces in its order on the area of its layout size
// (sheet: that size with its trims). The placed pieces go to scratch (room for
// the capacity), the counts, genes, flags and summary to the individual; the
// individual's skyline segment counts are set; area_max1..3 := 0.
void DecodeContour(TContourIndividual& individual, const TRectDemandPiece* pieces,
                   const TRectRepositoryPiece& sheet, TPlacedPiece* scratch, int32_t c,
                   TContourSkylines& skylines);

// The work arrays of CompactLayout: the clearance index of the source's
// pieces and the demand pieces by index. A search keeps one from layout to
// layout; what they hold between two compactions means nothing. Not copyable.
struct TCompactWork
{
    TPieceClearanceIndex later_pieces;
    // (index, position in the demand table), rising; made at the first piece
    // that is not re-seated.
    std::vector<std::pair<int32_t, int32_t>> by_index;

    TCompactWork() = default;
    TCompactWork(const TCompactWork&) = delete;
    TCompactWork& operator=(const TCompactWork&) = delete;
};

// Re-seats the pieces of source's layout in their list order along the contour of
// the usable area length x width, into target's own arrays (allocated for the
// same n and capacity), then places the pieces source left out as DecodeContour
// does. Order, genes and flags come from source. Not stoppable: it costs about
// what one decoding of the pieces costs.
void CompactLayout(TContourIndividual& target, const TEdgeIndividual& source, const TRectDemandPiece* pieces,
                   int32_t length, int32_t width, int32_t c, TContourSkylines& skylines, TCompactWork& work);
// The same with work arrays of its own, for a single compaction.
void CompactLayout(TContourIndividual& target, const TEdgeIndividual& source, const TRectDemandPiece* pieces,
                   int32_t length, int32_t width, int32_t c, TContourSkylines& skylines);

// The work arrays of BuildWasteRectangles. A search keeps one from layout to
// layout, so that a build allocates only for a layout larger than any before;
// what they hold between two builds means nothing. Not copyable.
struct TFreeRectWork
{
    std::vector<int32_t> xs; // grid lines along x, rising
    std::vector<int32_t> ys; // grid lines along y, rising
    // Per piece: the grid columns [first_column, end_column) and rows
    // [first_row, end_row) whose cells its extent grown by c reaches into.
    std::vector<int32_t> first_column, end_column, first_row, end_row;
    // The pieces by the column where they start (starting[start_at[a]] ..)
    // and where they end (ending[end_at[a]] ..).
    std::vector<int32_t> start_at, starting, end_at, ending;
    std::vector<int32_t> cover;    // per row of the column swept: pieces reaching into its cell
    std::vector<int32_t> open;     // free rectangles ending at the column swept, rising y
    std::vector<int32_t> reopened; // the same for the next column
    std::vector<TWasteRect> rects;
    // Per free rectangle: its neighbours to the right, rects[right_first[i]]
    // .. rects[right_end[i] - 1], as they were before the cutter gaps.
    std::vector<int32_t> right_first, right_end;

    TFreeRectWork() = default;
    TFreeRectWork(const TFreeRectWork&) = delete;
    TFreeRectWork& operator=(const TFreeRectWork&) = delete;
};

// Builds the free rectangles of the individual's layout on the area length x
// width, then free_area and area_max1..3. The grid lines are the pieces' edges
// moved out by c (c >= 0) and the area's edges; a grid cell is free when no
// piece grown by c on every side reaches into its inside. Free cells above
// each other, then free columns of the same height side by side, make one
// rectangle; where two rectangles meet along x, one of them gives way by c for
// the cut. A stop (stop may be null; see run_stop.h) leaves the individual as
// it was.
void BuildWasteRectangles(TContourIndividual& individual, int32_t length, int32_t width, int32_t c,
                          TFreeRectWork& work, const TRunStop* stop = nullptr);
// The same with work arrays of its own, for a single build.
void BuildWasteRectangles(TContourIndividual& individual, int32_t length, int32_t width, int32_t c,
                          const TRunStop* stop = nullptr);

// -1 when a comes before b in a row-by-row reading, else 1. The sort with it
// is SortPiecesIntoRows (piece_row_sort.h).
int32_t PieceRowOrder(const TPlacedPiece& a, const TPlacedPiece& b);
// True when some piece of layout has x1 - margin < x < x2 + margin and
// y1 - margin < y < y2 + margin.
bool PointInPiece(const TSheetLayout& layout, int32_t x, int32_t y, int32_t margin);
// Keeps the three largest areas, max1 >= max2 >= max3: an area larger than a
// held one (by more than 0.01) goes in its place and pushes the smaller ones
// down, so equal areas are counted separately.
void KeepLargestAreas(double area, double& max1, double& max2, double& max3);
// Appends the free rectangle x1..x2 by y1..y2 (its array grown by one) when both
// sides are at least 1.
void AddWasteRectangle(TSheetLayout& layout, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

#endif
