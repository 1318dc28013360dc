#ifndef ZARN_RECTANGULAR_EDGE_INDIVIDUAL_H
#define ZARN_RECTANGULAR_EDGE_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/rect_demand_piece.h"
#include "rectangular/sheet_layout.h"

// One candidate of the edge-to-edge search: an encoding of the offered pieces
// (decoding order, orientation and first-cut direction per piece, two flags)
// and the summary of the layout it decoded to.
//
// layout.sheet_length/sheet_width give the sheet, layout.offered_count is n,
// the number of pieces. Population members hold no layout arrays (they decode
// into the search's work buffers and only the counts stay in layout); the best
// record owns arrays sized by AllocateWork. The individual owns every array it
// points to and frees them in Release and on destruction.
struct TEdgeIndividual
{
    TSheetLayout layout;
    uint8_t waste_type = 0;
    int32_t capacity = 0;              // most pieces this sheet can hold
    uint32_t* order = nullptr;         // [n] decoding order of piece indices
    uint8_t* rotation_genes = nullptr; // [n] by piece: 1 = laid turned
    uint8_t* placed_flags = nullptr;   // [n] by piece: 255 not placed, 0 placed
    double covered_area = 0.0;
    double covered_percent = 0.0;
    double free_area = 0.0;
    double area_max1 = 0.0;
    double area_max2 = 0.0;
    double area_max3 = 0.0;
    int32_t last_x = 0;
    int32_t last_y = 0;
    uint32_t* run_same = nullptr;       // [n] by order position
    uint32_t* run_turnable = nullptr;   // [n] by order position
    uint8_t* direction_genes = nullptr; // [n] by piece: 0 first cut along x, 1 along y
    uint8_t pair_flag = 0;              // 0 in even slots, 1 in odd slots
    uint8_t rule_bit = 0;               // 1: split direction from the remainders, 0: from the direction gene

    TEdgeIndividual() = default;
    TEdgeIndividual(const TEdgeIndividual&) = delete;
    TEdgeIndividual& operator=(const TEdgeIndividual&) = delete;
    ~TEdgeIndividual() { Release(); }

    int32_t PieceCount() const { return layout.offered_count; }

    // The six gene arrays for n = layout.offered_count pieces (order identity,
    // genes 0, every piece not placed); no layout arrays.
    void AllocateGenes();
    // AllocateGenes plus layout arrays for the capacity: 8c + 4 free
    // rectangles, c pieces, 6c + 2 cuts.
    void AllocateWork();
    // Frees every array; counts and summary 0.
    void Release();
    // Genes, run lengths, placed flags, sheet size, pair flag, rule bit,
    // capacity, last_x/last_y and waste_type of source (same n).
    void CopyGenes(const TEdgeIndividual& source);
    // CopyGenes plus the layout summary: covered and free areas, the three
    // largest free areas and the three counts. Never the layout arrays.
    void CopyFrom(const TEdgeIndividual& source);
    // Run lengths of equal pieces along the order (see ComputeRunLengths).
    void ComputeRuns(const TRectDemandPiece* pieces);
    // covered_area x 100 / sheet area; 0 for a sheet of area 0.
    double CoveredPercent() const;
};

// run_same[i]: how many order positions from i on hold pieces of the same size
// along x and along y as laid (by their rotation genes). run_turnable[i]: how
// many from i on hold pieces that may all turn and are equal either as they are
// or crosswise. Both end with 1 at position n - 1.
void ComputeRunLengths(const TRectDemandPiece* pieces, const uint32_t* order, const uint8_t* rotation_genes,
                       int32_t n, uint32_t* run_same, uint32_t* run_turnable);

#endif
