#ifndef ZARN_RECTANGULAR_LAYOUT_COPIES_H
#define ZARN_RECTANGULAR_LAYOUT_COPIES_H

#include <cstdint>
#include <vector>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"

// Work arrays of CountLayoutCopies, kept by their owner from count to count
// so that a count allocates only when a layout or a piece table is larger
// than every one before. Holds nothing between counts that a count reads.
struct TLayoutCopyBuffers
{
    // A part size (length, width) of the layout's pieces, as offered.
    struct TSize
    {
        int32_t length;
        int32_t width;
    };
    // An offered piece that can stand in for the pieces of one size: of that
    // size, or of the swapped size (turned 1) and free to turn.
    struct TCandidate
    {
        int32_t piece;
        uint8_t turned;   // its length and width are the size's swapped
        uint8_t may_turn; // its allow_rotation byte is nonzero
    };

    std::vector<TSize> sizes;           // distinct sizes, ascending by length, then width
    std::vector<int32_t> size_of_piece; // per layout piece: its size's position in sizes
    std::vector<uint8_t> lies_turned;   // per layout piece: it lies turned against its offered record
    std::vector<int32_t> first;         // per size: its first candidate; one more entry closes the last
    std::vector<int32_t> cursor;        // per size, two: the next candidate for a piece lying as
                                        // offered (2s) and for one lying turned (2s + 1)
    std::vector<TCandidate> candidates; // per size, in offered order
    std::vector<int32_t> found;         // per layout piece: the offered piece of the copy being built
    std::vector<uint8_t> found_turned;  // per layout piece: that piece lies turned against its offered record
};

// How many identical copies of layout the offered pieces allow, the layout
// itself included (1 when it has no piece). Copy c takes, for each layout
// piece in order, the first offered piece in offered order that is still
// unplaced (piece_sheet -1), has the length and width of the layout piece's
// part (pieces[layout piece's index]) or may rotate and has them swapped,
// and may lie in the layout piece's place: a piece that may not rotate (its
// allow_rotation byte 0, as the grain rule offers a piece that must follow
// the sheet's grain) never lies turned against its offered record, so it
// does not stand in for a piece that lies so (a square one then lies as
// offered). On the same piece the unturned match wins. The pieces taken get
// copy number c in piece_sheet, and slot c x m + i of layout.pieces (m
// layout pieces) gets piece i's record with the taken piece's index and id
// and that piece's own rotated byte: whether it lies turned against its
// offered record, flipped when it was offered turned (pre_rotated), as a
// search writes it. Copies go on while (c + 1) x m <= layout.offered_count;
// the first layout piece without a match ends the count, and the pieces its
// unfinished copy took go back to -1. The run's stop (stop may be null),
// looked at before the count and every k_steps_between_stop_polls layout
// pieces of a copy, ends the count as a piece without a match does, the
// copies found kept.
//
// Pieces only go from unplaced to placed while a count runs, so each size
// reads its candidates with one forward cursor per way its layout pieces
// lie: the count costs O(piece_count log(sizes) + m log m) plus O(1) per
// copied piece and per candidate a cursor passes over, where a walk from
// the first offered piece cost O(piece_count) per copied piece. piece_sheet
// holds piece_count entries; layout.pieces has room for
// layout.offered_count records.
int32_t CountLayoutCopies(TSheetLayout& layout, int32_t* piece_sheet, const TRectDemandPiece* pieces,
                          int32_t piece_count, TLayoutCopyBuffers& buffers, const TRunStop* stop = nullptr);

#endif
