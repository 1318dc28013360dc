/*
 * Manages the gene arrays and summary of one edge-to-edge candidate and computes the run lengths
 * that go with its order. The piece count and capacity must be set before the allocation methods
 * read them. CopyFrom builds on CopyGenes and adds the totals, leaving the layout arrays alone.
 * The runs depend on the order and the rotation genes, so ComputeRuns has to be called again after
 * either changes.
 */
#include "rectangular/edge_individual.h"

#include <cstring>

namespace
{

template <typename T> void CopyArray(T* destination, const T* source, int32_t n)
{
    // The n > 0 test comes before the cast, since a negative count would turn into a huge size_t.
    // The bytes are copied raw, so T must be trivially copyable.
    if (n > 0 && destination != nullptr && source != nullptr)
        std::memcpy(destination, source, sizeof(T) * static_cast<size_t>(n));
}

} // namespace

void TEdgeIndividual::AllocateGenes()
{
    const int32_t n = PieceCount() > 0 ? PieceCount() : 0;
    delete[] order;
    delete[] rotation_genes;
    delete[] placed_flags;
    delete[] run_same;
    delete[] run_turnable;
    delete[] direction_genes;
    order = new uint32_t[n];
    rotation_genes = new uint8_t[n]();
    placed_flags = new uint8_t[n];
    run_same = new uint32_t[n];
    run_turnable = new uint32_t[n];
    direction_genes = new uint8_t[n]();
    for (int32_t k = 0; k < n; ++k)
    {
        order[k] = static_cast<uint32_t>(k);
        placed_flags[k] = 255;
        // Until ComputeRuns is called, every position counts as a run of one piece.
        run_same[k] = 1;
        run_turnable[k] = 1;
    }
}

void TEdgeIndividual::AllocateWork()
{
    AllocateGenes();
    const int32_t c = capacity > 0 ? capacity : 0;
    delete[] layout.pieces;
    delete[] layout.cuts;
    delete[] layout.wastes;
    // A capacity of 10 gives 84 free rectangles, 10 pieces and 62 cuts. The size_t casts keep the
    // multiplications out of 32-bit signed arithmetic.
    layout.wastes = new TWasteRect[8 * static_cast<size_t>(c) + 4];
    layout.pieces = new TPlacedPiece[c];
    layout.cuts = new TCutLine[6 * static_cast<size_t>(c) + 2];
    layout.num_pieces = 0;
    layout.num_cuts = 0;
    layout.num_wastes = 0;
}

void TEdgeIndividual::Release()
{
    layout.Clear();
    delete[] order;
    delete[] rotation_genes;
    delete[] placed_flags;
    delete[] run_same;
    delete[] run_turnable;
    delete[] direction_genes;
    // Null pointers make a second Release harmless, such as the one from the destructor, because
    // delete[] accepts null.
    order = nullptr;
    rotation_genes = nullptr;
    placed_flags = nullptr;
    run_same = nullptr;
    run_turnable = nullptr;
    direction_genes = nullptr;
    covered_area = 0.0;
    covered_percent = 0.0;
    free_area = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
    last_x = 0;
    last_y = 0;
}

void TEdgeIndividual::CopyGenes(const TEdgeIndividual& source)
{
    if (&source == this)
        return;
    // offered_count is not copied, so the smaller count keeps the copy inside both sets of arrays.
    const int32_t n = PieceCount() < source.PieceCount() ? PieceCount() : source.PieceCount();
    CopyArray(order, source.order, n);
    CopyArray(rotation_genes, source.rotation_genes, n);
    CopyArray(placed_flags, source.placed_flags, n);
    CopyArray(direction_genes, source.direction_genes, n);
    CopyArray(run_same, source.run_same, n);
    CopyArray(run_turnable, source.run_turnable, n);
    layout.sheet_length = source.layout.sheet_length;
    layout.sheet_width = source.layout.sheet_width;
    pair_flag = source.pair_flag;
    rule_bit = source.rule_bit;
    capacity = source.capacity;
    last_x = source.last_x;
    last_y = source.last_y;
    waste_type = source.waste_type;
}

void TEdgeIndividual::CopyFrom(const TEdgeIndividual& source)
{
    if (&source == this)
        return;
    CopyGenes(source);
    covered_area = source.covered_area;
    covered_percent = source.covered_percent;
    free_area = source.free_area;
    area_max1 = source.area_max1;
    area_max2 = source.area_max2;
    area_max3 = source.area_max3;
    layout.num_pieces = source.layout.num_pieces;
    layout.num_cuts = source.layout.num_cuts;
    layout.num_wastes = source.layout.num_wastes;
}

void TEdgeIndividual::ComputeRuns(const TRectDemandPiece* pieces)
{
    ComputeRunLengths(pieces, order, rotation_genes, PieceCount(), run_same, run_turnable);
}

double TEdgeIndividual::CoveredPercent() const
{
    // Both sides are cast before multiplying, so large sheets do not overflow int32_t. A covered
    // area of 3000000 on a 2000 x 2000 sheet gives 75.
    const double area = static_cast<double>(layout.sheet_length) * static_cast<double>(layout.sheet_width);
    if (area <= 0.0)
        return 0.0;
    return covered_area * 100.0 / area;
}

void ComputeRunLengths(const TRectDemandPiece* pieces, const uint32_t* order, const uint8_t* rotation_genes,
                       int32_t n, uint32_t* run_same, uint32_t* run_turnable)
{
    if (n < 1)
        return;
    run_same[n - 1] = 1;
    run_turnable[n - 1] = 1;
    // The walk goes backwards because each run extends the one that starts at the next position.
    // Three pieces of 500 x 300, 300 x 500 and 500 x 300, none laid turned, give run_same 1, 1, 1;
    // if all may turn, run_turnable is 3, 2, 1. Laying the middle one turned makes run_same 3, 2,
    // 1 as well.
    for (int32_t i = n - 2; i >= 0; --i)
    {
        const TRectDemandPiece& p = pieces[order[i]];
        const TRectDemandPiece& q = pieces[order[i + 1]];
        // Genes are looked up by piece index, through order, while the run arrays are indexed by
        // position in the order.
        const bool p_turned = rotation_genes[order[i]] == 1;
        const bool q_turned = rotation_genes[order[i + 1]] == 1;
        const int32_t px = p_turned ? p.width : p.length;
        const int32_t py = p_turned ? p.length : p.width;
        const int32_t qx = q_turned ? q.width : q.length;
        const int32_t qy = q_turned ? q.length : q.width;
        run_same[i] = (px == qx && py == qy) ? run_same[i + 1] + 1 : 1;
        const bool both_turn = p.allow_rotation != 0 && q.allow_rotation != 0;
        // Comparing neighbours is enough: equality up to a quarter turn carries along the chain,
        // so all pieces of a run match each other.
        const bool equal_either_way =
            (p.length == q.length && p.width == q.width) || (p.length == q.width && p.width == q.length);
        run_turnable[i] = (both_turn && equal_either_way) ? run_turnable[i + 1] + 1 : 1;
    }
}
