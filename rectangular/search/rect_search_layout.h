#ifndef ZARN_RECTANGULAR_RECT_SEARCH_LAYOUT_H
#define ZARN_RECTANGULAR_RECT_SEARCH_LAYOUT_H

#include <cstdint>

#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"

// What a search hands back to the core for one sheet: the layout, its summary
// figures and, per offered piece, whether it was placed. Owns its arrays; the
// capacities come from Allocate and are never exceeded by a search.
struct TRectSearchLayout
{
    TSheetLayout layout;
    int32_t last_x;                         // largest x reached by placed material
    int32_t last_y;                         // largest y reached by placed material
    double covered_area;                    // total area of the placed pieces
    double area_max1, area_max2, area_max3; // three largest free-rectangle areas, largest first
    double free_area;                       // total area of the free rectangles
    int32_t* piece_sheet; // per offered piece: 0 placed here, -1 not (the core may write a sheet copy number)

    // Empty layout, counts and totals 0, no piece_sheet.
    TRectSearchLayout();
    ~TRectSearchLayout();
    TRectSearchLayout(const TRectSearchLayout&) = delete;
    TRectSearchLayout& operator=(const TRectSearchLayout&) = delete;

    // n := layout.offered_count: room for 6n + 2 cuts, 8n + 4 free rectangles, n
    // pieces and n piece_sheet entries, every record initialised. Arrays held
    // before are freed first. For a million pieces this takes seconds: the
    // run's stop (stop may be null) ends it, and false then says that the
    // record holds no arrays (as after FreeArrays).
    bool Allocate(const TRunStop* stop = nullptr);
    // As Allocate, but keeps the arrays of an earlier Allocate when they were
    // made for at least offered_count pieces and are still the ones made then
    // (the free rectangles: an array that TakeWastes left large enough); the
    // records within the capacities of offered_count are initialised again,
    // so a search sees them as Allocate leaves them. False on a stop: either
    // no arrays, or the kept arrays with only some of their records
    // initialised again (the next call does them all).
    bool AllocateReusing(const TRunStop* stop = nullptr);
    // The layout's free rectangles := wastes[0 .. count), in place when the
    // array has room for max(count, room) records, else in a new array of that
    // many.
    void TakeWastes(const TWasteRect* wastes, int32_t count, int32_t room = 0);
    // Frees every array; counts and offered count 0.
    void FreeArrays();
    // Forgets the four arrays without freeing them (their owner is elsewhere).
    void DetachArrays();
    // piece_sheet all -1; counts, last_x, last_y and the area totals 0.
    void Reset();
    // Unless source is this record: copies the source's records into the arrays
    // already allocated here (which must be at least as large), then its totals,
    // counts, sheet sizes, last_x and last_y; the offered count stays.
    void CopyFrom(const TRectSearchLayout& source);
    // Removes the free rectangles with a side below 1, keeping the order.
    void RemoveEmptyWastes();

  private:
    // What the last Allocate made: the pieces it was made for (-1 none) and
    // its arrays; waste_room: records of the free-rectangle array.
    int32_t made_for;
    int32_t waste_room;
    const TWasteRect* made_wastes;
    const TCutLine* made_cuts;
    const TPlacedPiece* made_pieces;
    const int32_t* made_piece_sheet;
};

// Removes from wastes[0 .. count) every rectangle whose width or length is below
// 1, moving the later ones down; order kept.
void RemoveEmptyWastes(TWasteRect* wastes, int32_t& count);

// True when piece i of layout, with its lower corner at (x, y) and its own length
// and width, keeps clear of every later piece of the list: the distance of the
// centres along x is not below half the sum of the lengths plus gap, or the same
// along y with widths (tolerance 0.01). True when there is no later piece.
bool PieceClearOfLaterPieces(const TSheetLayout& layout, int32_t i, int32_t x, int32_t y, int32_t gap);

#endif
