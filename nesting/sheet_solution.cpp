/*
 * Owns the arrays of a candidate sheet layout, copies one layout into another and ranks two of
 * them. A layout is sized first, which frees what it held, and only then filled, copied into or
 * compared. Genes are optional: sized without them, a layout has a positive count but null gene
 * tables, which the methods here test for.
 */
#include "nesting/sheet_solution.h"

#include "geometry/tolerance.h"

TSheetSolution::TSheetSolution()
    : scan_mode(0), count(0), order(nullptr), pieces(nullptr), placed(0), genes(nullptr),
      gene_counts(nullptr), placed_area(0.0), extent()
{
}

TSheetSolution::~TSheetSolution()
{
    Clear();
}

void TSheetSolution::Clear()
{
    // The test of genes covers a layout sized without them, whose count is still above 0. Rows are
    // freed before the table that points to them and before count is reset.
    for (int32_t i = 0; genes && i < count; i++)
        delete[] genes[i];
    delete[] genes;
    delete[] gene_counts;
    delete[] order;
    delete[] pieces;
    genes = nullptr;
    gene_counts = nullptr;
    order = nullptr;
    pieces = nullptr;
    count = 0;
    placed = 0;
    placed_area = 0.0;
}

void TSheetSolution::AllocateWithoutGenes(const TNestPart* parts, const int32_t* candidates, int32_t n)
{
    (void)parts;
    (void)candidates;
    Clear();
    if (n < 1)
        return;
    count = n;
    order = new int32_t[n];
    for (int32_t i = 0; i < n; i++)
        order[i] = i;
    pieces = new TNestPlacedPiece[n];
}

void TSheetSolution::Allocate(const TNestPart* parts, const int32_t* candidates, int32_t n)
{
    AllocateWithoutGenes(parts, candidates, n);
    if (n < 1)
        return;
    // The parentheses zero the table, so a candidate without orientations keeps a null row, which
    // delete[] accepts.
    genes = new uint8_t*[n]();
    gene_counts = new int32_t[n]();
    for (int32_t i = 0; i < n; i++)
    {
        const TNestPart& part = parts[candidates[i]];
        // With mirroring allowed and 4 rotations this is (1 + 1) * 4 = 8 genes; a rotation count
        // of 0 or less gives none.
        const int32_t k = (part.allow_mirror + 1) * (part.num_rotations > 0 ? part.num_rotations : 0);
        gene_counts[i] = k;
        if (k > 0)
            genes[i] = new uint8_t[k]();
    }
}

void TSheetSolution::CopyFrom(const TSheetSolution& other)
{
    if (this == &other)
        return;
    const int32_t n = count < other.count ? count : other.count;
    for (int32_t i = 0; i < n; i++)
    {
        if (order && other.order)
            order[i] = other.order[i];
        if (!gene_counts || !other.gene_counts)
            continue;
        // Equal sizes for the same candidates; the smaller count guards a mismatch.
        const int32_t k = gene_counts[i] < other.gene_counts[i] ? gene_counts[i] : other.gene_counts[i];
        for (int32_t g = 0; g < k; g++)
            genes[i][g] = other.genes[i][g];
    }
    // Capped by the smaller count so that pieces is not written past its end: 4 placed, copied
    // into a layout of 3, gives 3.
    const int32_t valid = other.placed < n ? other.placed : n;
    for (int32_t i = 0; i < valid; i++)
    {
        TNestPlacedPiece& to = pieces[i];
        const TNestPlacedPiece& from = other.pieces[i];
        to.kind = from.kind;
        to.mirrored = from.mirrored;
        to.rotation_index = from.rotation_index;
        to.index = from.index;
        to.UserDefinedData = from.UserDefinedData;
        to.position = from.position;
    }
    placed = valid;
    scan_mode = other.scan_mode;
    placed_area = other.placed_area;
    extent = other.extent;
}

bool TSheetSolution::SameGenes(const TSheetSolution& other) const
{
    if (scan_mode != other.scan_mode || count != other.count)
        return false;
    for (int32_t i = 0; i < count; i++)
    {
        // Missing genes count as 0 per candidate, so two layouts without genes match when scan
        // mode and count agree.
        const int32_t k = gene_counts ? gene_counts[i] : 0;
        const int32_t other_k = other.gene_counts ? other.gene_counts[i] : 0;
        if (k != other_k)
            return false;
        for (int32_t g = 0; g < k; g++)
        {
            if (genes[i][g] != other.genes[i][g])
                return false;
        }
    }
    return true;
}

namespace
{

TSolutionComparisonObserver g_comparison_observer = nullptr;
void* g_comparison_context = nullptr;

// An empty layout never wins, and any placed piece beats an empty one. Areas that tie within the
// tolerance are decided by the top edge: with equal areas, a top of 12 beats one of 15. Equal tops
// give false, so neither of two such layouts beats the other.
bool Better(const TSheetSolution& a, const TSheetSolution& b, const TNestingParameters& parameters)
{
    const double tol = parameters.precision;
    if (b.placed < 1 && a.placed > 0)
        return true;
    if (a.placed < 1)
        return false;
    const int32_t area = compare_with_tolerance(a.placed_area, b.placed_area, tol);
    if (area > 0)
        return true;
    if (area < 0)
        return false;
    if (is_equal(a.extent.min.y, k_empty_box_extent, tol))
        return true;
    return compare_with_tolerance(a.extent.max.y, b.extent.max.y, tol) < 0;
}

} // namespace

bool IsBetterSolution(const TSheetSolution& a, const TSheetSolution& b, const TNestingParameters& parameters)
{
    const bool better = Better(a, b, parameters);
    // The verdict is fixed before the call, so the observer sees it but cannot change it.
    if (g_comparison_observer != nullptr)
        g_comparison_observer(a, b, better, g_comparison_context);
    return better;
}

void SetSolutionComparisonObserver(TSolutionComparisonObserver observer, void* context)
{
    g_comparison_observer = observer;
    g_comparison_context = context;
}
