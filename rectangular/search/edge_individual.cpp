/*
 * Keeps the split direction of each piece in step with the gene arrays of the base individual:
 * allocation, release and copying run the base version and do the matching step for
 * direction_genes. CopyFrom builds on CopyGenes and adds the summary.
 */
#include "rectangular/search/edge_individual.h"

#include <cstring>

#include "rectangular/search/stoppable_records.h"

bool TEdgeIndividual::AllocateGenes(const TRunStop* stop)
{
    delete[] direction_genes;
    direction_genes = nullptr;
    if (!TSearchIndividual::AllocateGenes(stop))
        return false;
    const int32_t n = PieceCount() > 0 ? PieceCount() : 0;
    direction_genes = NewRecords<uint8_t>(n, stop);
    if (direction_genes == nullptr)
    {
        // The base genes already exist at this point, so they are freed too and a false return
        // leaves no partial set.
        FreeGenes();
        return false;
    }
    for (int32_t k = 0; k < n; ++k)
        direction_genes[k] = 0;
    return true;
}

void TEdgeIndividual::AllocateWork()
{
    AllocateGenes();
    const int32_t c = capacity > 0 ? capacity : 0;
    AllocateLayout(8 * c + 4, c, 6 * c + 2);
}

void TEdgeIndividual::Release()
{
    TSearchIndividual::Release();
    delete[] direction_genes;
    direction_genes = nullptr;
    covered_percent = 0.0;
}

void TEdgeIndividual::CopyGenes(const TEdgeIndividual& source)
{
    if (&source == this)
        return;
    TSearchIndividual::CopyGenes(source);
    // The smaller count bounds the copy, so neither array is overrun.
    const int32_t n = PieceCount() < source.PieceCount() ? PieceCount() : source.PieceCount();
    if (n > 0 && direction_genes != nullptr && source.direction_genes != nullptr)
        std::memcpy(direction_genes, source.direction_genes, static_cast<size_t>(n));
    rule_bit = source.rule_bit;
}

void TEdgeIndividual::CopyFrom(const TEdgeIndividual& source)
{
    if (&source == this)
        return;
    CopyGenes(source);
    CopySummary(source);
    covered_percent = source.covered_percent;
}
