/*
 * Builds cut, piece and waste records from corner coordinates, moves cut lists between vectors and
 * a layout's raw array, and captures what a function prints to a FILE.
 */
#ifndef ZARN_TESTS_RECTANGULAR_LAYOUT_TEST_SUPPORT_H
#define ZARN_TESTS_RECTANGULAR_LAYOUT_TEST_SUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "rectangular/model/sheet_layout.h"

// Small builders and readers of layout records shared by the rectangular tests.

inline TCutLine MakeCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness = 4,
                        int32_t stage = 0)
{
    TCutLine c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = thickness;
    c.stage = stage;
    return c;
}

inline TPlacedPiece MakePlacedPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index = 0)
{
    // Length and width are derived from the corners, so the two descriptions cannot disagree; x
    // 304 to 700 gives length 396.
    TPlacedPiece p;
    p.index = index;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.length = x2 - x1;
    p.width = y2 - y1;
    return p;
}

inline TWasteRect MakeWasteRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TWasteRect w;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.length = x2 - x1;
    w.width = y2 - y1;
    return w;
}

// Replaces the layout's cuts by a copy of cuts.
inline void SetCuts(TSheetLayout& layout, const std::vector<TCutLine>& cuts)
{
    // The layout owns this array, so it must be null or come from new[] at this point. The old
    // records are gone afterwards, along with pointers into them.
    delete[] layout.cuts;
    layout.cuts = cuts.empty() ? nullptr : new TCutLine[cuts.size()];
    for (size_t i = 0; i < cuts.size(); ++i)
        layout.cuts[i] = cuts[i];
    layout.num_cuts = static_cast<int32_t>(cuts.size());
}

inline std::vector<TCutLine> CutsOf(const TSheetLayout& layout)
{
    // Returns a copy, so a list read before a reordering can be compared with the one after it. A
    // null array with count 0 gives an empty vector.
    return std::vector<TCutLine>(layout.cuts, layout.cuts + layout.num_cuts);
}

// What print writes to a C file stream.
inline std::string CaptureDump(const std::function<void(FILE*)>& print)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&text, &size);
    print(file);
    // The stream sets text and size reliably only on a flush or close, so closing has to come
    // before they are read.
    std::fclose(file);
    std::string out(text, size);
    // The buffer of open_memstream is allocated with malloc and belongs to the caller, hence free
    // and not delete[].
    std::free(text);
    return out;
}

#endif
