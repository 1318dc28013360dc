#ifndef ZARN_NESTING_SHEET_SOLUTION_H
#define ZARN_NESTING_SHEET_SOLUTION_H

#include "geometry/bounding_box.h"
#include "nesting/nest_part.h"
#include "nesting/nest_placed_piece.h"
#include "nesting/nesting_parameters.h"

#include <cstdint>

// A candidate layout of one sheet, the unit of the per-sheet search: the order
// in which the candidate parts are tried, which orientations of each may be
// tried in the first pass (genes), the scan that places them, and the
// placements of its last evaluation. Owns every array; not copyable (CopyFrom
// copies into a layout of the same size).
struct TSheetSolution
{
    uint8_t scan_mode; // 0 lowest bottom edge first, 1 lowest top edge first; other values place nothing
    int32_t count;     // number of candidate parts
    int32_t* order;    // [count], a permutation of the candidate positions
    TNestPlacedPiece* pieces; // [count], the first `placed` are valid
    int32_t placed;
    uint8_t** genes;      // [count][gene_counts[i]], 1: the orientation may be tried first; null for 0 genes
    int32_t* gene_counts; // [count], (allow_mirror + 1) * num_rotations of the candidate's part
    double placed_area;
    t_bounding_box extent; // of the placed outlines on the sheet; empty when nothing is placed

    TSheetSolution();
    ~TSheetSolution();
    TSheetSolution(const TSheetSolution&) = delete;
    TSheetSolution& operator=(const TSheetSolution&) = delete;

    // Sizes the layout for the n candidates (indices into parts): identity
    // order, default pieces, zeroed genes per candidate.
    void Allocate(const TNestPart* parts, const int32_t* candidates, int32_t n);
    // As Allocate with order and pieces only.
    void AllocateWithoutGenes(const TNestPart* parts, const int32_t* candidates, int32_t n);
    // Frees every array; count, placed and placed area 0.
    void Clear();
    // Copies other into this layout of the same size: order, genes, the placed
    // pieces' placement fields (not their outlines), counts, scan mode, placed
    // area and extent.
    void CopyFrom(const TSheetSolution& other);
    // Same scan mode and, per candidate, the same genes (the order is not compared).
    bool SameGenes(const TSheetSolution& other) const;

    // Search steps (defined with the sheet search). InitMember: member k of a
    // new population: identity order, then for k >= 27 a shuffled order, random
    // genes and a random scan mode, else rotation strategy k mod 14 with scan
    // mode k > 13. Mutate: for k >= 27 trunc(0.3 count) order exchanges and
    // gene flips; then, unless all circles or no multi-rotation, a rare scan
    // mode flip. Both draw from rand() in a fixed order.
    void InitMember(int32_t k, const TNestPart* parts, const int32_t* candidates, double tol);
    void Mutate(int32_t k, uint8_t all_circles, uint8_t no_multi_rotation);
    // Exchanges everything with other (both sized for the same candidates).
    void SwapWith(TSheetSolution& other);
};

// Whether layout a beats layout b: more placed area first, then the lower
// extent (tolerance: the parameters' precision).
bool IsBetterSolution(const TSheetSolution& a, const TSheetSolution& b, const TNestingParameters& parameters);

// Test hook: called by every IsBetterSolution with both layouts and the
// verdict. Nothing in the program sets it; a null observer removes it.
typedef void (*TSolutionComparisonObserver)(const TSheetSolution& a, const TSheetSolution& b, bool better,
                                            void* context);
void SetSolutionComparisonObserver(TSolutionComparisonObserver observer, void* context);

#endif
