/*
 * Allocates a candidate's arrays from its capacity, a negative one counting as 0, and copies one
 * candidate into another, self-copy being a no-op.
 */
#include "rectangular/search/stage_individual.h"

void TStageIndividual::AllocateWork()
{
    AllocateGenes();
    const int32_t c = capacity > 0 ? capacity : 0;
    AllocateLayout(WasteRoom(c), c, CutRoom(c));
}

void TStageIndividual::CopyFrom(const TStageIndividual& source)
{
    if (&source == this)
        return;
    CopyGenes(source);
    CopySummary(source);
    first_direction = source.first_direction;
}
