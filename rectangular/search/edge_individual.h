#ifndef ZARN_RECTANGULAR_EDGE_INDIVIDUAL_H
#define ZARN_RECTANGULAR_EDGE_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/search/search_individual.h"

// One candidate of the edge-to-edge search: the shared encoding plus a
// first-cut direction per piece and the rule bit that picks how the decoder
// chooses split directions. See TSearchIndividual for ownership.
struct TEdgeIndividual : TSearchIndividual
{
    double covered_percent = 0.0;
    uint8_t* direction_genes = nullptr; // [n] by piece: 0 first cut along x, 1 along y
    uint8_t rule_bit = 0;               // 1: split direction from the remainders, 0: from the direction gene

    TEdgeIndividual() = default;
    ~TEdgeIndividual() { Release(); }

    // The gene arrays for n pieces (order identity, genes 0, nothing placed);
    // no layout arrays. False when the run's stop (stop may be null) came
    // first: no gene arrays then.
    bool AllocateGenes(const TRunStop* stop = nullptr);
    // AllocateGenes plus layout arrays for the capacity c: 8c + 4 free
    // rectangles, c pieces, 6c + 2 cuts.
    void AllocateWork();
    // Frees every array; counts and summary 0.
    void Release();
    // Genes, run lengths, placed flags, sheet size, pair flag, rule bit,
    // capacity, last_x/last_y and waste_type of source (same n).
    void CopyGenes(const TEdgeIndividual& source);
    // CopyGenes plus the layout summary (covered percent included). Never the
    // layout arrays.
    void CopyFrom(const TEdgeIndividual& source);
};

#endif
