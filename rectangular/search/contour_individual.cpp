/*
 * Manages the memory and summary of one candidate of the contour search and hands its layout to
 * the core's work record. Allocate sizes the arrays from the record's own piece count and
 * capacity, and Release also serves as its failure path. CopySummary duplicates genes and figures,
 * while SwapWith trades whole records by pointer. Throughout, waste_capacity has to match the
 * free-rectangle array the record owns, since BuildWasteRectangles decides by it whether to
 * allocate a larger one.
 */
#include "rectangular/search/contour_individual.h"

#include <utility>

bool TContourIndividual::Allocate(bool with_layout, const TRunStop* stop)
{
    bool made = AllocateGenes(stop);
    waste_capacity = 0;
    if (with_layout)
    {
        const int32_t c = capacity > 0 ? capacity : 0;
        // A capacity of 10 gives room for 44 free rectangles; a negative one counts as 0 and gives
        // 4.
        waste_capacity = 4 * c + 4;
        made = made && AllocateLayout(waste_capacity, c, 0, stop);
    }
    else
    {
        // Read before the layout is cleared, so that the piece count can be put back afterwards.
        const int32_t n = PieceCount();
        layout.Clear();
        layout.offered_count = n;
    }
    if (!made)
        Release();
    return made;
}

void TContourIndividual::Release()
{
    TSearchIndividual::Release();
    x_segment_count = 0;
    y_segment_count = 0;
    waste_capacity = 0;
}

void TContourIndividual::CopySummary(const TContourIndividual& source)
{
    if (&source == this)
        return;
    CopyGenes(source);
    TSearchIndividual::CopySummary(source);
    // waste_capacity stays as it is, because the target keeps its own free-rectangle array.
    x_segment_count = source.x_segment_count;
    y_segment_count = source.y_segment_count;
}

void TContourIndividual::SwapWith(TContourIndividual& other)
{
    std::swap(layout.sheet_length, other.layout.sheet_length);
    std::swap(layout.sheet_width, other.layout.sheet_width);
    std::swap(layout.offered_count, other.layout.offered_count);
    std::swap(layout.pieces, other.layout.pieces);
    std::swap(layout.num_pieces, other.layout.num_pieces);
    std::swap(layout.cuts, other.layout.cuts);
    std::swap(layout.num_cuts, other.layout.num_cuts);
    std::swap(layout.wastes, other.layout.wastes);
    std::swap(layout.num_wastes, other.layout.num_wastes);
    std::swap(waste_type, other.waste_type);
    std::swap(capacity, other.capacity);
    std::swap(order, other.order);
    std::swap(rotation_genes, other.rotation_genes);
    std::swap(placed_flags, other.placed_flags);
    std::swap(covered_area, other.covered_area);
    std::swap(free_area, other.free_area);
    std::swap(area_max1, other.area_max1);
    std::swap(area_max2, other.area_max2);
    std::swap(area_max3, other.area_max3);
    std::swap(last_x, other.last_x);
    std::swap(last_y, other.last_y);
    std::swap(run_same, other.run_same);
    std::swap(run_turnable, other.run_turnable);
    std::swap(pair_flag, other.pair_flag);
    std::swap(x_segment_count, other.x_segment_count);
    std::swap(y_segment_count, other.y_segment_count);
    // Has to move with layout.wastes: too large a figure beside a smaller array would let
    // BuildWasteRectangles write past its end.
    std::swap(waste_capacity, other.waste_capacity);
}

void TContourIndividual::CopyToWorkLayout(TRectSearchLayout& work) const
{
    const int32_t n = PieceCount();
    // Indexed by piece, not by place in the order; a work record without piece_sheet skips the
    // loop.
    for (int32_t k = 0; k < n && work.piece_sheet != nullptr; ++k)
        work.piece_sheet[k] = placed_flags[k] == 255 ? -1 : 0;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        work.layout.pieces[i] = layout.pieces[i];
    // The core's work record relies on room for 8n + 4 free rectangles; keep at
    // least that much so that later fills stay inside the array. An array that
    // holds them is kept: this runs once per sheet and per free rectangle filled.
    const int32_t room = 8 * (work.layout.offered_count > 0 ? work.layout.offered_count : 0) + 4;
    // The room follows the work record's piece count, not this candidate's: 10 offered pieces ask
    // for 84.
    work.TakeWastes(layout.wastes, layout.num_wastes, room);
    work.covered_area = covered_area;
    work.free_area = free_area;
    work.area_max1 = area_max1;
    work.area_max2 = area_max2;
    work.area_max3 = area_max3;
    work.layout.num_cuts = 0;
    work.layout.num_pieces = layout.num_pieces;
    work.layout.num_wastes = layout.num_wastes;
    work.layout.sheet_length = layout.sheet_length;
    work.layout.sheet_width = layout.sheet_width;
    work.last_x = last_x;
    work.last_y = last_y;
}
