#ifndef ZARN_RECTANGULAR_STAGE_INDIVIDUAL_H
#define ZARN_RECTANGULAR_STAGE_INDIVIDUAL_H

#include <cstdint>

#include "rectangular/search/search_individual.h"

// One candidate of the multi-stage search: the shared encoding plus the first
// cut direction of the run. See TSearchIndividual for ownership.
struct TStageIndividual : TSearchIndividual
{
    uint8_t first_direction = 0; // copy of first_direction_multi_stages

    // Layout room a decode needs for capacity c: free rectangles, pieces and
    // cuts. A placement of k pieces adds at most k + 3 cuts and 3 free
    // rectangles, and no more than c pieces are placed.
    static int32_t WasteRoom(int32_t c) { return 4 * c + 4; }
    static int32_t CutRoom(int32_t c) { return 4 * c + 2; }

    // AllocateGenes plus layout arrays with the room above.
    void AllocateWork();
    // Genes, run lengths and the whole summary of source (same n): sizes,
    // counts, areas, ends, pair flag, first direction, waste_type, capacity.
    // Never the layout arrays.
    void CopyFrom(const TStageIndividual& source);
};

#endif
