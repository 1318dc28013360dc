#ifndef ZARN_TESTS_RECTANGULAR_SEARCH_TEST_PIECES_H
#define ZARN_TESTS_RECTANGULAR_SEARCH_TEST_PIECES_H

#include <cstdint>
#include <vector>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"

// Inputs of the sheet searches' tests: offered pieces, a sheet and a progress
// log that can stop the search it watches.

// Pieces from groups of {length, width, allow_rotation, count}, equal pieces
// adjacent; piece k gets own index k, id first_id + k and fit count 1.
inline std::vector<TRectDemandPiece> MakePieces(const std::vector<std::vector<int32_t>>& groups,
                                                uint64_t first_id)
{
    std::vector<TRectDemandPiece> pieces;
    for (const std::vector<int32_t>& g : groups)
        for (int32_t k = 0; k < g[3]; ++k)
        {
            TRectDemandPiece p;
            p.length = g[0];
            p.width = g[1];
            p.allow_rotation = static_cast<uint8_t>(g[2]);
            p.index = static_cast<int32_t>(pieces.size());
            p.id = first_id + pieces.size();
            p.fit_count = 1;
            pieces.push_back(p);
        }
    return pieces;
}

// A sheet without trims.
inline TRectRepositoryPiece MakeSheet(int32_t length, int32_t width)
{
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    return sheet;
}

// Counts the progress calls of a search and stops it at call stop_at.
template <typename Search> struct SearchProgressLog
{
    int32_t calls = 0;
    int32_t stop_at = -1;
    Search* search = nullptr;

    // The progress function to hand to the search, with the log as context.
    static void Count(void* context)
    {
        SearchProgressLog* log = static_cast<SearchProgressLog*>(context);
        ++log->calls;
        if (log->calls == log->stop_at)
            log->search->Stop();
    }
};

#endif
