#ifndef ZARN_RECTANGULAR_SEARCH_INDIVIDUAL_H
#define ZARN_RECTANGULAR_SEARCH_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/search/run_stop.h"
#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/tausworthe_random.h"

// What the individuals of the guillotine searches (edge to edge, multiple
// stages) share: an encoding of the offered pieces (decoding order,
// orientation per piece, pair flag) and the summary of the layout it decoded
// to.
//
// layout.sheet_length/sheet_width give the sheet, layout.offered_count is n,
// the number of pieces. Population members hold no layout arrays (they decode
// into their search's work buffers and keep only the counts in layout); a
// search's best record owns layout arrays. The individual owns every array it
// points to and frees them in Release and on destruction.
struct TSearchIndividual
{
    TSheetLayout layout;
    uint8_t waste_type = 0;
    int32_t capacity = 0;              // most pieces this sheet can hold
    uint32_t* order = nullptr;         // [n] decoding order of piece indices
    uint8_t* rotation_genes = nullptr; // [n] by piece: 1 = laid turned
    uint8_t* placed_flags = nullptr;   // [n] by piece: 255 not placed, 0 placed
    double covered_area = 0.0;
    double free_area = 0.0;
    double area_max1 = 0.0;
    double area_max2 = 0.0;
    double area_max3 = 0.0;
    int32_t last_x = 0;               // largest x reached by placed material
    int32_t last_y = 0;               // largest y reached by placed material
    uint32_t* run_same = nullptr;     // [n] by order position
    uint32_t* run_turnable = nullptr; // [n] by order position
    uint8_t pair_flag = 0;            // 0 in even slots, 1 in odd slots

    TSearchIndividual() = default;
    TSearchIndividual(const TSearchIndividual&) = delete;
    TSearchIndividual& operator=(const TSearchIndividual&) = delete;
    ~TSearchIndividual() { Release(); }

    int32_t PieceCount() const { return layout.offered_count; }

    // Sheet size, piece count n, capacity and waste_type of a search member
    // (arrays are allocated separately).
    void SetUp(int32_t length, int32_t width, int32_t n, int32_t capacity_, uint8_t waste);
    // Order, rotation genes and run lengths of x, the first of a pair of twins
    // (same n).
    void TakeTwinGenes(const TSearchIndividual& x);

    // The per-piece arrays for n = layout.offered_count (order identity, genes
    // 0, nothing placed, runs 1); no layout arrays. False when the run's stop
    // (stop may be null) came first: the individual then holds no per-piece
    // arrays.
    bool AllocateGenes(const TRunStop* stop = nullptr);
    // Layout arrays with room for the given numbers of free rectangles,
    // pieces and cuts (freeing any held before); counts 0. False on a stop:
    // no layout arrays.
    bool AllocateLayout(int32_t wastes, int32_t pieces, int32_t cuts, const TRunStop* stop = nullptr);
    // Frees every array; counts and summary 0.
    void Release();
    // Frees the per-piece arrays only.
    void FreeGenes();
    // Order, genes, placed flags and run lengths of source (same n), its
    // sheet size, pair flag, capacity, last_x/last_y and waste_type.
    void CopyGenes(const TSearchIndividual& source);
    // The layout summary of source: covered and free areas, the three largest
    // free areas and the three counts. Never the layout arrays.
    void CopySummary(const TSearchIndividual& source);
    // Run lengths of equal pieces along the order (see ComputeRunLengths).
    void ComputeRuns(const TRectDemandPiece* pieces);
    // covered_area x 100 / sheet area; 0 for a sheet of area 0.
    double CoveredPercent() const;
    // Writes this layout and summary into result, which was allocated for at
    // least n offered pieces: piece_sheet -1/0 per piece, pieces and cuts into
    // result's arrays, the free rectangles into a new array of their exact
    // count, the summary and sheet size.
    void ExportTo(TRectSearchLayout& result) const;
};

// run_same[i]: how many order positions from i on hold pieces of the same size
// along x and along y as laid (by their rotation genes). run_turnable[i]: how
// many from i on hold pieces that may all turn and are equal either as they are
// or crosswise. Both end with 1 at position n - 1.
void ComputeRunLengths(const TRectDemandPiece* pieces, const uint32_t* order, const uint8_t* rotation_genes,
                       int32_t n, uint32_t* run_same, uint32_t* run_turnable);

// Free area and the three largest free-rectangle areas of count rectangles
// into the individual's summary (see ComputeWasteAreas).
void ComputeWasteStats(TSearchIndividual& individual, const TWasteRect* rects, int32_t count);

// Rotation gene that lays a piece's longer side along the sheet's longer side;
// 0 for a piece that may not turn.
uint8_t AlignedRotationGene(const TRectDemandPiece& piece, int32_t sheet_length, int32_t sheet_width);

// The heuristic piece orders by number: 0 fit and area, 1 groups by count and
// area, 2 groups by total area, 3 fit and longer side, 4 fit and shorter side;
// any other number leaves order as it is. order must hold the identity. The
// run's stop (stop may be null) ends the group orders early (see
// order_heuristics.h).
void ApplyOrderHeuristic(int32_t heuristic, const TRectDemandPiece* pieces, uint32_t* order,
                         const uint8_t* rotation_genes, int32_t n, const TRunStop* stop = nullptr);

// How many mutation steps floor(n x rate) + 1 gives: -1 (none) for a negative
// or undefined product, capped far above any useful count.
int32_t MutationSteps(int32_t n, double rate);

// Exchanges two order places drawn a, then b, from rng.
void SwapRandomOrderPlaces(uint32_t* order, int32_t n, TTauswortheRandom& rng);

#endif
