#ifndef ZARN_RECTANGULAR_SHEET_LAYOUT_H
#define ZARN_RECTANGULAR_SHEET_LAYOUT_H

#include <cstdint>
#include <cstdio>

#include "rectangular/model/cut_line.h"
#include "rectangular/model/placed_piece.h"
#include "rectangular/model/waste_rect.h"

// The layout of one sheet: placed pieces, guillotine cuts and free rectangles in
// engine units, origin at the sheet corner where x and y start. Owns the three
// arrays (new[]); the counts say how many records are in use.
struct TSheetLayout
{
    int32_t sheet_length;
    int32_t sheet_width;
    int32_t offered_count; // pieces offered to the search for this sheet
    TPlacedPiece* pieces;
    int32_t num_pieces;
    TCutLine* cuts;
    int32_t num_cuts;
    TWasteRect* wastes;
    int32_t num_wastes;

    // Sizes and counts 0, no arrays.
    TSheetLayout();
    // A deep copy.
    TSheetLayout(const TSheetLayout& source);
    ~TSheetLayout();

    // Sizes and counts 0, array pointers null (does not free).
    void Init();
    // Unless source is this layout: every array replaced by a copy of the
    // source's used records; counts, offered count and sheet sizes copied.
    TSheetLayout& operator=(const TSheetLayout& source);
    // Equal sheet sizes, counts, cuts (cut equality), free rectangles and pieces
    // (corners), element by element; the offered count is not compared.
    bool operator==(const TSheetLayout& other) const;
    bool operator!=(const TSheetLayout& other) const { return !(*this == other); }
    // Frees the three arrays, counts and offered count 0; sheet sizes stay.
    void Clear();
    // Exchanges the three array pointers with the given ones; counts untouched.
    void SwapArrays(TPlacedPiece*& piece_holder, TCutLine*& cut_holder, TWasteRect*& waste_holder);
    // A layout has no file form of its own: both write and read nothing and
    // return true.
    bool WriteXml(pugi::xml_node element) const;
    bool ReadXml(pugi::xml_node element);
    // Debug print: sheet size, piece count, the cuts and the free rectangles.
    void Dump(FILE* file) const;
};

// Cleans in place a contour of count segments, each three i32 (start x, length
// along x, height): bad segments are zeroed, heights capped at max_height, and
// neighbours of equal height (or of a length below 1) merged, a merged length
// never passing total_length. Segment 0 is never removed.
void NormalizeContour(int32_t* segments, int32_t& count, int32_t total_length, int32_t max_height);

// The clamp of NormalizeContour for one segment (three i32): a height below 0
// or a length below 1 zeroes both, a height above max_height is capped.
void ClampContourSegment(int32_t* segment, int32_t max_height);
// One merge pass of NormalizeContour over segments from .. end - 1, behind
// the clean segment kept (kept < from): each is clamped, then taken into the
// last segment kept (its length never passing total_length) or kept as the
// next one, moved down to stand right after it. Returns the last segment
// kept; sets merged when one was taken in, leaves it as it was otherwise.
// The places from the returned one + 1 to end - 1 are left over.
int32_t MergeContourSegments(int32_t* segments, int32_t kept, int32_t from, int32_t end, int32_t total_length,
                             int32_t max_height, bool& merged);

#endif
