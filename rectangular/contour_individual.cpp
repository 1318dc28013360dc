/*
 * Manages the memory and summary of one search candidate and hands its finished layout to the
 * core's work record. Allocate sizes the arrays from layout.offered_count and capacity, so both
 * must be set before it. CopySummary then moves genes and totals between candidates that keep
 * their own arrays, while SwapWith exchanges the arrays themselves. CopyToWorkLayout is the way
 * out, writing into a TRectSearchLayout.
 */
#include "rectangular/contour_individual.h"

#include <utility>

namespace
{

// A null on either side skips the copy, which lets records without layout arrays go through the
// same calls as those with them.
template <typename T> void CopyArray(T* destination, const T* source, int32_t n)
{
    if (destination == nullptr || source == nullptr)
        return;
    for (int32_t i = 0; i < n; ++i)
        destination[i] = source[i];
}

} // namespace

void TContourIndividual::Allocate(bool with_layout)
{
    // A negative count is treated as 0. The arrays then have no elements but still exist, and
    // Release frees them as usual.
    const int32_t n = PieceCount() > 0 ? PieceCount() : 0;
    delete[] order;
    delete[] rotation_genes;
    delete[] placed_flags;
    order = new uint32_t[n];
    rotation_genes = new uint8_t[n]();
    placed_flags = new uint8_t[n];
    for (int32_t k = 0; k < n; ++k)
    {
        order[k] = static_cast<uint32_t>(k);
        // 255 marks a piece as not placed; CopyToWorkLayout turns this mark into sheet -1.
        placed_flags[k] = 255;
    }
    delete[] layout.pieces;
    delete[] layout.cuts;
    delete[] layout.wastes;
    // The pointers are cleared even when no layout is wanted, so a record allocated again without
    // one keeps no pointer to freed memory.
    layout.pieces = nullptr;
    layout.cuts = nullptr;
    layout.wastes = nullptr;
    waste_capacity = 0;
    if (with_layout)
    {
        const int32_t c = capacity > 0 ? capacity : 0;
        // A capacity of 10 gives room for 44 free rectangles.
        waste_capacity = 4 * c + 4;
        layout.pieces = new TPlacedPiece[c];
        layout.wastes = new TWasteRect[waste_capacity];
    }
    layout.num_pieces = 0;
    layout.num_cuts = 0;
    layout.num_wastes = 0;
}

void TContourIndividual::Release()
{
    // The sheet size is saved around Clear, so a released record still knows the area it was meant
    // to fill.
    const int32_t length = layout.sheet_length;
    const int32_t width = layout.sheet_width;
    layout.Clear();
    layout.sheet_length = length;
    layout.sheet_width = width;
    delete[] order;
    delete[] rotation_genes;
    delete[] placed_flags;
    order = nullptr;
    rotation_genes = nullptr;
    placed_flags = nullptr;
    covered_area = 0.0;
    free_area = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
    last_x = 0;
    last_y = 0;
    x_segment_count = 0;
    y_segment_count = 0;
    waste_capacity = 0;
}

void TContourIndividual::CopySummary(const TContourIndividual& source)
{
    if (&source == this)
        return;
    // The smaller of the two piece counts bounds the copy, so neither side's per-piece arrays are
    // overrun. The count itself is not copied.
    const int32_t n = PieceCount() < source.PieceCount() ? PieceCount() : source.PieceCount();
    CopyArray(order, source.order, n);
    CopyArray(rotation_genes, source.rotation_genes, n);
    CopyArray(placed_flags, source.placed_flags, n);
    covered_area = source.covered_area;
    free_area = source.free_area;
    area_max1 = source.area_max1;
    area_max2 = source.area_max2;
    area_max3 = source.area_max3;
    layout.num_pieces = source.layout.num_pieces;
    layout.num_cuts = source.layout.num_cuts;
    layout.num_wastes = source.layout.num_wastes;
    layout.sheet_length = source.layout.sheet_length;
    layout.sheet_width = source.layout.sheet_width;
    last_x = source.last_x;
    last_y = source.last_y;
    x_segment_count = source.x_segment_count;
    y_segment_count = source.y_segment_count;
    // waste_capacity is left alone because it describes this record's own free-rectangle array,
    // which is not replaced here.
    capacity = source.capacity;
}

// Each array pointer must move together with its counts and capacities, or a record would describe
// memory it does not hold. A field added to the struct needs a line here too.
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
    std::swap(x_segment_count, other.x_segment_count);
    std::swap(y_segment_count, other.y_segment_count);
    std::swap(waste_capacity, other.waste_capacity);
}

double TContourIndividual::Utilization() const
{
    // The cast makes the product a double: 60000 x 40000 is 2400000000, more than an int32_t can
    // hold.
    const double area = static_cast<double>(layout.sheet_length) * layout.sheet_width;
    if (area <= 0.0)
        return 0.0;
    return covered_area * 100.0 / area;
}

void TContourIndividual::CopyToWorkLayout(TRectSearchLayout& work) const
{
    const int32_t n = PieceCount();
    for (int32_t k = 0; k < n && work.piece_sheet != nullptr; ++k)
        work.piece_sheet[k] = placed_flags[k] == 255 ? -1 : 0;
    CopyArray(work.layout.pieces, layout.pieces, layout.num_pieces);
    // The core's work record relies on room for 8n + 4 free rectangles; keep at
    // least that much so that later fills stay inside the array.
    int32_t room = 8 * (work.layout.offered_count > 0 ? work.layout.offered_count : 0) + 4;
    // The room follows the work record's own offered count: 10 pieces give 84 rectangles, raised
    // to 90 if this layout has 90 to copy.
    if (room < layout.num_wastes)
        room = layout.num_wastes;
    delete[] work.layout.wastes;
    work.layout.wastes = new TWasteRect[room];
    CopyArray(work.layout.wastes, layout.wastes, layout.num_wastes);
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
