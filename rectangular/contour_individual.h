#ifndef ZARN_RECTANGULAR_CONTOUR_INDIVIDUAL_H
#define ZARN_RECTANGULAR_CONTOUR_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/rect_search_layout.h"
#include "rectangular/sheet_layout.h"

// One candidate of the contour-following search: a piece order and a rotation
// gene per piece, and the summary of the layout it decoded to.
//
// layout.sheet_length/sheet_width give the area being filled, layout.offered_count
// is n. Population members hold no layout arrays (they decode into the search's
// scratch piece array and keep only the counts); the best records own arrays
// from Allocate(true). The individual owns every array it points to.
struct TContourIndividual
{
    TSheetLayout layout;
    uint8_t waste_type = 0;
    int32_t capacity = 0;              // most pieces the layout must hold
    uint32_t* order = nullptr;         // [n] placement order of piece indices
    uint8_t* rotation_genes = nullptr; // [n] by piece: 1 = laid turned
    uint8_t* placed_flags = nullptr;   // [n] by piece: 255 not placed, 0 placed
    double covered_area = 0.0;
    double free_area = 0.0; // sum of the free rectangles' areas
    double area_max1 = 0.0;
    double area_max2 = 0.0;
    double area_max3 = 0.0;
    int32_t last_x = 0; // largest x2 of the pieces
    int32_t last_y = 0; // largest y2 of the pieces
    int32_t x_segment_count = 0;
    int32_t y_segment_count = 0;
    int32_t waste_capacity = 0; // records the free-rectangle array can hold

    TContourIndividual() = default;
    TContourIndividual(const TContourIndividual&) = delete;
    TContourIndividual& operator=(const TContourIndividual&) = delete;
    ~TContourIndividual() { Release(); }

    int32_t PieceCount() const { return layout.offered_count; }

    // The three per-piece arrays for n = layout.offered_count (order identity,
    // genes 0, every piece not placed); with_layout also gives the layout arrays
    // for the capacity: capacity pieces and 4 x capacity + 4 free rectangles.
    void Allocate(bool with_layout);
    // Frees every array; counts and summary 0.
    void Release();
    // Order, genes, flags, areas, counts, size, last_x, last_y, segment counts and
    // capacity of source (same n). Never the layout arrays.
    void CopySummary(const TContourIndividual& source);
    // Exchanges every field with other (arrays by pointer).
    void SwapWith(TContourIndividual& other);
    // covered_area x 100 / (length x width); 0 for an area of 0.
    double Utilization() const;
    // Hands the layout to the core's work record, whose arrays must hold n pieces
    // and n piece_sheet entries: piece_sheet -1 for a piece not placed, else 0;
    // pieces copied; the free-rectangle array replaced by one of this count;
    // totals, counts (no cuts), size, last_x and last_y copied.
    void CopyToWorkLayout(TRectSearchLayout& work) const;
};

#endif
