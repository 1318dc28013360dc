#ifndef ZARN_RECTANGULAR_CONTOUR_INDIVIDUAL_H
#define ZARN_RECTANGULAR_CONTOUR_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/search/rect_search_layout.h"
#include "rectangular/search/search_individual.h"

// One candidate of the contour-following search: the shared encoding (piece
// order, a rotation gene and a placed flag per piece) and the summary of the
// layout it decoded to, plus the segment counts of its skylines. The run
// lengths and pair flag of the shared record are not used here.
//
// layout.sheet_length/sheet_width give the area being filled, layout.offered_count
// is n. Population members hold no layout arrays (they decode into the search's
// scratch piece array and keep only the counts); the best records own arrays
// from Allocate(true). See TSearchIndividual for ownership.
struct TContourIndividual : TSearchIndividual
{
    int32_t x_segment_count = 0;
    int32_t y_segment_count = 0;
    int32_t waste_capacity = 0; // records the free-rectangle array can hold

    TContourIndividual() = default;
    ~TContourIndividual() { Release(); }

    // The per-piece arrays for n = layout.offered_count (order identity, genes
    // 0, every piece not placed); with_layout also gives the layout arrays for
    // the capacity: capacity pieces and 4 x capacity + 4 free rectangles.
    // False when the run's stop (stop may be null) came first: the individual
    // is then released (no arrays, n 0).
    bool Allocate(bool with_layout, const TRunStop* stop = nullptr);
    // Frees every array; counts and summary 0.
    void Release();
    // Order, genes, flags, areas, counts, size, last_x, last_y, segment counts and
    // capacity of source (same n). Never the layout arrays.
    void CopySummary(const TContourIndividual& source);
    // Exchanges every field with other (arrays by pointer).
    void SwapWith(TContourIndividual& other);
    // covered_area x 100 / (length x width); 0 for an area of 0.
    double Utilization() const { return CoveredPercent(); }
    // Hands the layout to the core's work record, whose arrays must hold n pieces
    // and n piece_sheet entries: piece_sheet -1 for a piece not placed, else 0;
    // pieces copied; the free rectangles copied into an array with room for
    // this count and at least the record's 8n + 4 (the record's own while it
    // has that room, TRectSearchLayout::TakeWastes); totals, counts (no cuts),
    // size, last_x and last_y copied.
    void CopyToWorkLayout(TRectSearchLayout& work) const;
};

#endif
