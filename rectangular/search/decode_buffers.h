#ifndef ZARN_RECTANGULAR_DECODE_BUFFERS_H
#define ZARN_RECTANGULAR_DECODE_BUFFERS_H

#include <cstdint>
#include <vector>

#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"
#include "rectangular/search/stoppable_records.h"

// array := count records as new T[count] leaves them: the array kept while
// room (the records it holds, 0 when null) has place for them, else replaced
// by one of count records. The searches run once per sheet and free
// rectangle; a new array every time cost more in the allocator and the
// kernel than the search itself on large jobs. False when the run's stop
// (stop may be null) came first: array is then either null (room 0) or the
// kept one with only some of its records made new.
template <typename T> bool RenewArray(T*& array, int32_t& room, int32_t count, const TRunStop* stop = nullptr)
{
    const int32_t n = count > 0 ? count : 0;
    if (array == nullptr || room < n)
    {
        delete[] array;
        array = NewRecords<T>(n, stop);
        room = array != nullptr ? n : 0;
        return array != nullptr;
    }
    return FillRecords(array, n, T(), stop);
}

// The layout arrays a guillotine search decodes into, kept by the search from
// run to run. The best record owns one set and work the other; an improvement
// exchanges them by pointer, so both sets always have the room they were made
// with. Single-threaded, not copyable.
struct TDecodeBuffers
{
    TSheetLayout work; // the work buffers; owns its arrays
    int32_t waste_room = 0;
    int32_t piece_room = 0;
    int32_t cut_room = 0;
    // The edge-to-edge decoder's list of the free rectangles that may still
    // take a piece.
    std::vector<int32_t> live_rects;

    TDecodeBuffers() = default;
    TDecodeBuffers(const TDecodeBuffers&) = delete;
    TDecodeBuffers& operator=(const TDecodeBuffers&) = delete;

    // The best record's layout arrays and the work buffers with wastes free
    // rectangles, pieces and cuts as new records, as new arrays of these sizes
    // would hold them; kept while both sets have the room, else both made
    // anew. best's counts := 0. False when the run's stop (stop may be null)
    // came first: the sets are then not to be decoded into (some arrays may
    // be null), and the next Renew makes them whole.
    bool Renew(TSheetLayout& best, int32_t wastes, int32_t pieces, int32_t cuts,
               const TRunStop* stop = nullptr);
};

// As x.Release() (every array freed, counts and summary 0), except that the
// layout arrays stay for the next run of x's search.
template <typename Individual> void ReleaseKeepingLayout(Individual& x)
{
    TPlacedPiece* pieces = x.layout.pieces;
    TCutLine* cuts = x.layout.cuts;
    TWasteRect* wastes = x.layout.wastes;
    x.layout.pieces = nullptr;
    x.layout.cuts = nullptr;
    x.layout.wastes = nullptr;
    x.Release();
    x.layout.pieces = pieces;
    x.layout.cuts = cuts;
    x.layout.wastes = wastes;
}

#endif
