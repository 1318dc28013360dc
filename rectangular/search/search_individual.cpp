/*
 * Holds the genes of a search individual, copies them between individuals, and exports a decoded
 * layout as a search result. SetUp comes before AllocateGenes, which sizes its arrays by the piece
 * count. order and the two run arrays are indexed by order position, rotation_genes and
 * placed_flags by piece, so a lookup along the order goes through order[i]. The free functions
 * compute run lengths, choose starting orders and orientations, and help with mutation.
 */
#include "rectangular/search/search_individual.h"

#include <cmath>
#include <cstring>

#include "rectangular/search/guillotine_decoding.h"
#include "rectangular/search/order_heuristics.h"
#include "rectangular/search/stoppable_records.h"

namespace
{

// Copies nothing when either array is missing, so individuals without genes can be passed. memcpy
// needs plain element types and arrays that do not overlap.
template <typename T> void CopyArray(T* destination, const T* source, int32_t n)
{
    if (n > 0 && destination != nullptr && source != nullptr)
        std::memcpy(destination, source, sizeof(T) * static_cast<size_t>(n));
}

} // namespace

void TSearchIndividual::SetUp(int32_t length, int32_t width, int32_t n, int32_t capacity_, uint8_t waste)
{
    layout.sheet_length = length;
    layout.sheet_width = width;
    layout.offered_count = n;
    capacity = capacity_;
    waste_type = waste;
}

// Placed flags, pair flag and sheet data are not taken: the twin keeps its own.
void TSearchIndividual::TakeTwinGenes(const TSearchIndividual& x)
{
    const int32_t n = PieceCount() < x.PieceCount() ? PieceCount() : x.PieceCount();
    CopyArray(order, x.order, n);
    CopyArray(rotation_genes, x.rotation_genes, n);
    CopyArray(run_same, x.run_same, n);
    CopyArray(run_turnable, x.run_turnable, n);
}

bool TSearchIndividual::AllocateGenes(const TRunStop* stop)
{
    const int32_t n = PieceCount() > 0 ? PieceCount() : 0;
    FreeGenes();
    // Each array is made only if the one before it was, so a null run_turnable at the end reveals
    // a stop at any of the five.
    order = NewRecords<uint32_t>(n, stop);
    rotation_genes = order != nullptr ? NewRecords<uint8_t>(n, stop) : nullptr;
    placed_flags = rotation_genes != nullptr ? NewRecords<uint8_t>(n, stop) : nullptr;
    run_same = placed_flags != nullptr ? NewRecords<uint32_t>(n, stop) : nullptr;
    run_turnable = run_same != nullptr ? NewRecords<uint32_t>(n, stop) : nullptr;
    if (run_turnable == nullptr)
    {
        FreeGenes();
        return false;
    }
    // Runs of 1 claim no equal neighbours, which holds for any pieces until ComputeRuns finds the
    // real lengths.
    for (int32_t k = 0; k < n; ++k)
    {
        order[k] = static_cast<uint32_t>(k);
        rotation_genes[k] = 0;
        placed_flags[k] = 255;
        run_same[k] = 1;
        run_turnable[k] = 1;
    }
    return true;
}

bool TSearchIndividual::AllocateLayout(int32_t wastes, int32_t pieces, int32_t cuts, const TRunStop* stop)
{
    delete[] layout.pieces;
    delete[] layout.cuts;
    delete[] layout.wastes;
    layout.num_pieces = 0;
    layout.num_cuts = 0;
    layout.num_wastes = 0;
    // The same chain as in AllocateGenes: each pointer freed above is overwritten with a new array
    // or null, and cuts alone tells whether all three were made.
    layout.wastes = NewRecords<TWasteRect>(wastes, stop);
    layout.pieces = layout.wastes != nullptr ? NewRecords<TPlacedPiece>(pieces, stop) : nullptr;
    layout.cuts = layout.pieces != nullptr ? NewRecords<TCutLine>(cuts, stop) : nullptr;
    if (layout.cuts != nullptr)
        return true;
    delete[] layout.wastes;
    delete[] layout.pieces;
    layout.wastes = nullptr;
    layout.pieces = nullptr;
    return false;
}

// Sheet capacity, waste_type and pair_flag keep their values.
void TSearchIndividual::Release()
{
    layout.Clear();
    FreeGenes();
    covered_area = 0.0;
    free_area = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
    last_x = 0;
    last_y = 0;
}

void TSearchIndividual::FreeGenes()
{
    delete[] order;
    delete[] rotation_genes;
    delete[] placed_flags;
    delete[] run_same;
    delete[] run_turnable;
    // Null pointers make a second call harmless, as when Release is followed by the destructor.
    order = nullptr;
    rotation_genes = nullptr;
    placed_flags = nullptr;
    run_same = nullptr;
    run_turnable = nullptr;
}

// A full copy of an individual without layout arrays also needs CopySummary; last_x and last_y
// travel here, the areas and counts there.
void TSearchIndividual::CopyGenes(const TSearchIndividual& source)
{
    if (&source == this)
        return;
    // The smaller count guards both sides; the offered count itself is not copied.
    const int32_t n = PieceCount() < source.PieceCount() ? PieceCount() : source.PieceCount();
    CopyArray(order, source.order, n);
    CopyArray(rotation_genes, source.rotation_genes, n);
    CopyArray(placed_flags, source.placed_flags, n);
    CopyArray(run_same, source.run_same, n);
    CopyArray(run_turnable, source.run_turnable, n);
    layout.sheet_length = source.layout.sheet_length;
    layout.sheet_width = source.layout.sheet_width;
    pair_flag = source.pair_flag;
    capacity = source.capacity;
    last_x = source.last_x;
    last_y = source.last_y;
    waste_type = source.waste_type;
}

// Afterwards the counts may describe records this individual does not hold, so they must not be
// used to index its own layout arrays.
void TSearchIndividual::CopySummary(const TSearchIndividual& source)
{
    covered_area = source.covered_area;
    free_area = source.free_area;
    area_max1 = source.area_max1;
    area_max2 = source.area_max2;
    area_max3 = source.area_max3;
    layout.num_pieces = source.layout.num_pieces;
    layout.num_cuts = source.layout.num_cuts;
    layout.num_wastes = source.layout.num_wastes;
}

// Has to be called again after order or the rotation genes change, since the runs depend on both.
void TSearchIndividual::ComputeRuns(const TRectDemandPiece* pieces)
{
    ComputeRunLengths(pieces, order, rotation_genes, PieceCount(), run_same, run_turnable);
}

// The sides are multiplied as doubles, so large sheets do not overflow. A covered area of 4000 on
// a 100 x 50 sheet gives 80.
double TSearchIndividual::CoveredPercent() const
{
    const double area = static_cast<double>(layout.sheet_length) * static_cast<double>(layout.sheet_width);
    if (area <= 0.0)
        return 0.0;
    return covered_area * 100.0 / area;
}

// Needs an individual that owns layout arrays if its counts are not 0. Pieces and cuts are copied
// without a capacity check, so result must have room for them.
void TSearchIndividual::ExportTo(TRectSearchLayout& result) const
{
    for (int32_t k = 0; k < PieceCount(); ++k)
        result.piece_sheet[k] = placed_flags[k] == 255 ? -1 : 0;
    TSheetLayout& out = result.layout;
    for (int32_t k = 0; k < layout.num_pieces; ++k)
        out.pieces[k] = layout.pieces[k];
    // TakeWastes fits the array but not the count, which is set below.
    result.TakeWastes(layout.wastes, layout.num_wastes);
    for (int32_t k = 0; k < layout.num_cuts; ++k)
        out.cuts[k] = layout.cuts[k];
    result.covered_area = covered_area;
    result.area_max1 = area_max1;
    result.area_max2 = area_max2;
    result.area_max3 = area_max3;
    result.free_area = free_area;
    out.num_pieces = layout.num_pieces;
    out.num_cuts = layout.num_cuts;
    out.num_wastes = layout.num_wastes;
    out.sheet_length = layout.sheet_length;
    out.sheet_width = layout.sheet_width;
    result.last_x = last_x;
    result.last_y = last_y;
}

void ComputeRunLengths(const TRectDemandPiece* pieces, const uint32_t* order, const uint8_t* rotation_genes,
                       int32_t n, uint32_t* run_same, uint32_t* run_turnable)
{
    if (n < 1)
        return;
    run_same[n - 1] = 1;
    run_turnable[n - 1] = 1;
    // Going backwards, each run is the next position's run plus one, or 1 where the neighbours
    // differ. For pieces 30x20, 30x20 and 20x30, all unturned and free to turn, run_same is 2, 1,
    // 1 and run_turnable 3, 2, 1.
    for (int32_t i = n - 2; i >= 0; --i)
    {
        const TRectDemandPiece& p = pieces[order[i]];
        const TRectDemandPiece& q = pieces[order[i + 1]];
        const bool p_turned = rotation_genes[order[i]] == 1;
        const bool q_turned = rotation_genes[order[i + 1]] == 1;
        const int32_t px = p_turned ? p.width : p.length;
        const int32_t py = p_turned ? p.length : p.width;
        const int32_t qx = q_turned ? q.width : q.length;
        const int32_t qy = q_turned ? q.length : q.width;
        run_same[i] = (px == qx && py == qy) ? run_same[i + 1] + 1 : 1;
        const bool both_turn = p.allow_rotation != 0 && q.allow_rotation != 0;
        const bool equal_either_way =
            (p.length == q.length && p.width == q.width) || (p.length == q.width && p.width == q.length);
        // A piece that may not turn also gets 1, so a run of 1 does not show that its piece can be
        // turned.
        run_turnable[i] = (both_turn && equal_either_way) ? run_turnable[i + 1] + 1 : 1;
    }
}

void ComputeWasteStats(TSearchIndividual& individual, const TWasteRect* rects, int32_t count)
{
    ComputeWasteAreas(rects, count, individual.free_area, individual.area_max1, individual.area_max2,
                      individual.area_max3);
}

uint8_t AlignedRotationGene(const TRectDemandPiece& piece, int32_t sheet_length, int32_t sheet_width)
{
    if (piece.allow_rotation == 0)
        return 0;
    // A square sheet counts as longest along x. On a 200 x 100 sheet a 30 x 50 piece gets 1, which
    // lays its 50 along x. A square piece gets 1 on a sheet longer in y and 0 otherwise.
    if (sheet_length < sheet_width)
        return piece.length >= piece.width ? 1 : 0;
    return piece.length < piece.width ? 1 : 0;
}

void ApplyOrderHeuristic(int32_t heuristic, const TRectDemandPiece* pieces, uint32_t* order,
                         const uint8_t* rotation_genes, int32_t n, const TRunStop* stop)
{
    switch (heuristic)
    {
    case 0:
        // The sorts take the first and last position, both included, hence n - 1; only the group
        // orders receive the stop.
        SortOrderByFitAndArea(pieces, order, rotation_genes, 0, n - 1);
        break;
    case 1:
        OrderGroupsByCountAndArea(pieces, order, rotation_genes, n, stop);
        break;
    case 2:
        OrderGroupsByTotalArea(pieces, order, rotation_genes, n, stop);
        break;
    case 3:
        SortOrderByFitAndLongerSide(pieces, order, rotation_genes, 0, n - 1);
        break;
    case 4:
        SortOrderByFitAndShorterSide(pieces, order, rotation_genes, 0, n - 1);
        break;
    default:
        break;
    }
}

int32_t MutationSteps(int32_t n, double rate)
{
    const double scaled = std::floor(static_cast<double>(n) * rate);
    // Written as a negated comparison so that an undefined product (NaN) also ends here.
    if (!(scaled >= 0.0))
        return -1;
    // The result is one less than the number of steps: 50 pieces at rate 0.05 give 2, meaning 3
    // steps. The cap keeps the cast in range and leaves room to add 1 without overflow.
    return scaled < 1073741824.0 ? static_cast<int32_t>(scaled) : 1073741824;
}

void SwapRandomOrderPlaces(uint32_t* order, int32_t n, TTauswortheRandom& rng)
{
    // Two separate statements fix the order of the draws, so the same generator state gives the
    // same exchange. Both may hit one place, which leaves the order unchanged. n must be at least
    // 1.
    const int32_t a = rng.NextInt(0, n - 1);
    const int32_t b = rng.NextInt(0, n - 1);
    const uint32_t kept = order[a];
    order[a] = order[b];
    order[b] = kept;
}
