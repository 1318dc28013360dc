/*
 * Manages the arrays of a search result: makes them for the offered pieces, reuses them between
 * searches, takes over free rectangles, and copies or forgets records. layout.offered_count has to
 * be set before Allocate or AllocateReusing, as both derive the capacities from it. Allocate notes
 * what it made in the made_ fields; AllocateReusing compares them with the current pointers to
 * decide whether refilling is enough. Two free functions drop empty rectangles and test a piece
 * position against the later pieces.
 */
#include "rectangular/search/rect_search_layout.h"

#include "geometry/tolerance.h"
#include "rectangular/search/stoppable_records.h"

#include <cmath>

TRectSearchLayout::TRectSearchLayout()
    : last_x(0), last_y(0), covered_area(0.0), area_max1(0.0), area_max2(0.0), area_max3(0.0), free_area(0.0),
      piece_sheet(nullptr), made_for(-1), waste_room(0), made_wastes(nullptr), made_cuts(nullptr),
      made_pieces(nullptr), made_piece_sheet(nullptr)
{
}

TRectSearchLayout::~TRectSearchLayout()
{
    delete[] piece_sheet;
}

bool TRectSearchLayout::Allocate(const TRunStop* stop)
{
    // FreeArrays zeroes the offered count too, so it is saved here and put back.
    const int32_t offered = layout.offered_count;
    FreeArrays();
    layout.offered_count = offered;
    const int32_t n = offered > 0 ? offered : 0;
    // A stop leaves the arrays made so far to FreeArrays: no record holds a
    // part of them.
    layout.cuts = NewRecords<TCutLine>(6 * n + 2, stop);
    // With no offered pieces only 2 cuts and 4 free rectangles are made; pieces and piece_sheet
    // stay null, and that still counts as success.
    if (layout.cuts != nullptr && n > 0)
    {
        piece_sheet = NewRecords<int32_t>(n, stop);
        if (piece_sheet != nullptr)
            FillRecords(piece_sheet, n, 0, nullptr);
    }
    if (layout.cuts != nullptr && (n == 0 || piece_sheet != nullptr))
        layout.wastes = NewRecords<TWasteRect>(8 * n + 4, stop);
    if (layout.wastes != nullptr && n > 0)
        layout.pieces = NewRecords<TPlacedPiece>(n, stop);
    if (layout.wastes == nullptr || (n > 0 && layout.pieces == nullptr))
    {
        // This also leaves the offered count at 0, so it must be set again before another try.
        FreeArrays();
        return false;
    }
    made_for = n;
    waste_room = 8 * n + 4;
    made_wastes = layout.wastes;
    made_cuts = layout.cuts;
    made_pieces = layout.pieces;
    made_piece_sheet = piece_sheet;
    return true;
}

bool TRectSearchLayout::AllocateReusing(const TRunStop* stop)
{
    const int32_t n = layout.offered_count > 0 ? layout.offered_count : 0;
    // An array exchanged directly in layout has an unknown size, so each pointer must still be the
    // one noted. For 10 pieces the free-rectangle array needs 84 records; a smaller one left by
    // TakeWastes sends the call to Allocate.
    const bool ours = made_for >= n && n > 0 && layout.cuts == made_cuts && layout.pieces == made_pieces &&
                      piece_sheet == made_piece_sheet && layout.wastes == made_wastes &&
                      waste_room >= 8 * n + 4;
    if (!ours)
        return Allocate(stop);
    // Only the part the present count needs is refilled: with arrays made for 100 pieces and 40
    // offered, 242 cuts, 324 free rectangles and 40 pieces. Records beyond keep old contents.
    return FillRecords(layout.cuts, 6 * n + 2, TCutLine(), stop) &&
           FillRecords(layout.wastes, 8 * n + 4, TWasteRect(), stop) &&
           FillRecords(layout.pieces, n, TPlacedPiece(), stop) && FillRecords(piece_sheet, n, 0, stop);
}

// Leaves layout.num_wastes alone, so the caller sets it. The old array is freed before the copy,
// so wastes must not point into it when it has to be replaced.
void TRectSearchLayout::TakeWastes(const TWasteRect* wastes, int32_t count, int32_t room)
{
    const int32_t n = count > 0 ? count : 0;
    const int32_t needed = room > n ? room : n;
    if (layout.wastes == nullptr || layout.wastes != made_wastes || waste_room < needed)
    {
        delete[] layout.wastes;
        layout.wastes = new TWasteRect[needed];
        made_wastes = layout.wastes;
        waste_room = needed;
    }
    for (int32_t k = 0; k < n; ++k)
        layout.wastes[k] = wastes[k];
}

void TRectSearchLayout::FreeArrays()
{
    layout.Clear();
    delete[] piece_sheet;
    piece_sheet = nullptr;
    // With -1 here AllocateReusing cannot take the stale made_ pointers for arrays still held.
    made_for = -1;
    made_wastes = nullptr;
    waste_room = 0;
}

// The counts in layout stay as they were and no longer describe records held here.
void TRectSearchLayout::DetachArrays()
{
    layout.cuts = nullptr;
    piece_sheet = nullptr;
    layout.wastes = nullptr;
    layout.pieces = nullptr;
    made_for = -1;
    made_wastes = nullptr;
    waste_room = 0;
}

void TRectSearchLayout::Reset()
{
    for (int32_t i = 0; i < layout.offered_count && piece_sheet; ++i)
        piece_sheet[i] = -1;
    // Zero counts are enough: the old records stay in the arrays and are overwritten as a search
    // adds new ones.
    layout.num_cuts = 0;
    layout.num_pieces = 0;
    layout.num_wastes = 0;
    last_x = 0;
    last_y = 0;
    covered_area = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
    free_area = 0.0;
}

void TRectSearchLayout::CopyFrom(const TRectSearchLayout& source)
{
    if (&source == this)
        return;
    const TSheetLayout& from = source.layout;
    for (int32_t i = 0; i < from.num_cuts; ++i)
        layout.cuts[i] = from.cuts[i];
    // Runs over the source's offered count, so piece_sheet must have at least that many entries;
    // entries past it keep their values.
    for (int32_t i = 0; i < from.offered_count; ++i)
        piece_sheet[i] = source.piece_sheet[i];
    for (int32_t i = 0; i < from.num_wastes; ++i)
        layout.wastes[i] = from.wastes[i];
    for (int32_t i = 0; i < from.num_pieces; ++i)
        layout.pieces[i] = from.pieces[i];
    free_area = source.free_area;
    covered_area = source.covered_area;
    area_max1 = source.area_max1;
    area_max2 = source.area_max2;
    area_max3 = source.area_max3;
    layout.num_cuts = from.num_cuts;
    layout.num_wastes = from.num_wastes;
    layout.num_pieces = from.num_pieces;
    layout.sheet_length = from.sheet_length;
    layout.sheet_width = from.sheet_width;
    last_x = source.last_x;
    last_y = source.last_y;
}

void TRectSearchLayout::RemoveEmptyWastes()
{
    ::RemoveEmptyWastes(layout.wastes, layout.num_wastes);
}

void RemoveEmptyWastes(TWasteRect* wastes, int32_t& count)
{
    // One pass that moves each kept rectangle down once: a layout of thousands
    // of free rectangles may lose as many.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (wastes[i].width < 1 || wastes[i].length < 1)
            continue;
        // For sides 5x3, 0x4 and 2x2 the third record moves to place 1 and count becomes 2.
        if (kept != i)
            wastes[kept] = wastes[i];
        ++kept;
    }
    count = kept;
}

bool PieceClearOfLaterPieces(const TSheetLayout& layout, int32_t i, int32_t x, int32_t y, int32_t gap)
{
    // The piece's stored corners are ignored in favour of x and y, while a later piece is centred
    // by its corners and sized by its length and width, so those must agree.
    const TPlacedPiece& piece = layout.pieces[i];
    double cx = x + piece.length / 2.0;
    double cy = y + piece.width / 2.0;
    for (int32_t j = i + 1; j < layout.num_pieces; ++j)
    {
        const TPlacedPiece& other = layout.pieces[j];
        double ox = (static_cast<double>(other.x1) + other.x2) / 2.0;
        double oy = (static_cast<double>(other.y1) + other.y2) / 2.0;
        double bound_x = (static_cast<double>(piece.length) + other.length) / 2.0 + gap;
        double bound_y = (static_cast<double>(piece.width) + other.width) / 2.0 + gap;
        bool below_x = compare_with_tolerance(std::fabs(cx - ox), bound_x, 0.01) < 0;
        bool below_y = compare_with_tolerance(std::fabs(cy - oy), bound_y, 0.01) < 0;
        // Pieces collide only when too close on both axes. With lengths of 100 and a gap of 5 the
        // bound along x is 105: centres 104 apart are too close there, 105 apart are not.
        if (below_x && below_y)
            return false;
    }
    return true;
}
