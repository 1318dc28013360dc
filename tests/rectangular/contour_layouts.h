#ifndef ZARN_TESTS_RECTANGULAR_CONTOUR_LAYOUTS_H
#define ZARN_TESTS_RECTANGULAR_CONTOUR_LAYOUTS_H

#include <cstdint>
#include <vector>

#include "rectangular/search/contour_placement.h"
#include "rectangular/search/tausworthe_random.h"
#include "tests/rectangular/contour_checks.h"

// n demand pieces of random sizes size_min .. size_max (about a third of
// them the size of the one before, so that rows line up), laid by the
// contour placement on an area of length x width, c apart, with random
// rotation genes: the pieces placed, as the placement lists them.
inline std::vector<TPlacedPiece> DecodedContourPieces(TTauswortheRandom& rng, int32_t n, int32_t length,
                                                      int32_t width, int32_t c, int32_t size_min,
                                                      int32_t size_max)
{
    std::vector<TRectDemandPiece> demand;
    for (int32_t k = 0; k < n; ++k)
    {
        if (k > 0 && rng.NextInt(0, 2) == 0)
            demand.push_back(ContourPiece(k, demand.back().length, demand.back().width, 1));
        else
            demand.push_back(
                ContourPiece(k, rng.NextInt(size_min, size_max), rng.NextInt(size_min, size_max), 1));
    }
    TContourIndividual individual;
    individual.layout.offered_count = n;
    individual.layout.sheet_length = length;
    individual.layout.sheet_width = width;
    individual.capacity = n;
    individual.Allocate(true);
    for (int32_t k = 0; k < n; ++k)
    {
        individual.order[k] = static_cast<uint32_t>(k);
        individual.rotation_genes[k] = static_cast<uint8_t>(rng.NextInt(0, 1));
    }
    TContourSkylines skylines;
    skylines.Allocate(n);
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    DecodeContour(individual, demand.data(), sheet, individual.layout.pieces, c, skylines);
    return std::vector<TPlacedPiece>(individual.layout.pieces,
                                     individual.layout.pieces + individual.layout.num_pieces);
}

#endif
