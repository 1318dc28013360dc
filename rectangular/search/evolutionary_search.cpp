/*
 * Searches for a guillotine layout of one sheet by evolving piece orders, rotation genes and
 * first-cut direction genes. Run seeds pairs of individuals, decodes them into shared work buffers
 * and keeps the winner in best; generations then copy and mutate parents until the sheet is full,
 * a stop is asked for or too many generations pass without a gain. Two orderings are at work:
 * IsBetterThan decides what replaces best, CompareIndividuals sorts the population. The buffers
 * hold only the latest decode, so an improvement has to be taken before the next one.
 */
#include "rectangular/search/evolutionary_search.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "geometry/tolerance.h"
#include "rectangular/search/piece_groups.h"
#include "rectangular/search/decode_buffers.h"
#include "rectangular/search/edge_to_edge_decoder.h"
#include "rectangular/search/search_generation.h"
#include "rectangular/search/rect_search_layout.h"

namespace
{

const double k_area_tolerance = 0.01;
// Run stops breeding once best.free_area is no larger than this: the sheet then counts as full.
const double k_no_free_area = 0.0001;

double FreeArea(const TEdgeIndividual& x)
{
    // The factors become doubles before the product, since a 50000 x 50000 sheet already exceeds
    // the range of int32_t.
    return static_cast<double>(x.layout.sheet_length) * static_cast<double>(x.layout.sheet_width) -
           x.covered_area;
}

// The end of material that waste_type 1 minimises, by the sheet's shape.
int32_t MaterialEnd(const TEdgeIndividual& x, const TEdgeIndividual& shape)
{
    // The longer side decides: a sheet longer along x is judged by last_x, one longer along y by
    // last_y, and a square one by the smaller of the two.
    if (shape.layout.sheet_length > shape.layout.sheet_width)
        return x.last_x;
    if (shape.layout.sheet_length < shape.layout.sheet_width)
        return x.last_y;
    return x.last_x < x.last_y ? x.last_x : x.last_y;
}

// 1 when a's three largest free areas beat b's (larger first, 0.01), -1 when
// they lose, 0 when equal.
int32_t CompareLargestAreas(const TEdgeIndividual& a, const TEdgeIndividual& b)
{
    const double av[3] = {a.area_max1, a.area_max2, a.area_max3};
    const double bv[3] = {b.area_max1, b.area_max2, b.area_max3};
    for (int32_t k = 0; k < 3; ++k)
    {
        // The first pair that differs by more than the tolerance decides. Largest areas of 500.004
        // and 500 tie, so the second largest are compared next.
        const int32_t order = compare_with_tolerance(av[k], bv[k], k_area_tolerance);
        if (order != 0)
            return order;
    }
    return 0;
}

int QsortIndividuals(const void* a, const void* b)
{
    // The sorted array holds pointers, so each argument points to a pointer; sorting moves these
    // and leaves the individuals in place.
    const TEdgeIndividual* x = *static_cast<TEdgeIndividual* const*>(a);
    const TEdgeIndividual* y = *static_cast<TEdgeIndividual* const*>(b);
    return TEvolutionarySearch::CompareIndividuals(*x, *y);
}

} // namespace

TEvolutionarySearch::TEvolutionarySearch()
{
    parameters = TRectangularParameters();
}

// Criteria in falling weight: less free area, the nearer material end for waste_type 1, fewer free
// rectangles, larger largest areas. A full tie gives false, so an equal newcomer does not displace
// best.
bool TEvolutionarySearch::IsBetterThan(const TEdgeIndividual& a, const TEdgeIndividual& b)
{
    const int32_t by_free = compare_with_tolerance(FreeArea(a), FreeArea(b), k_area_tolerance);
    if (by_free != 0)
        return by_free < 0;
    if (a.waste_type == 1)
    {
        const int32_t end_a = MaterialEnd(a, a);
        // b is measured along the axis chosen by a's sheet, so both ends refer to the same
        // direction.
        const int32_t end_b = MaterialEnd(b, a);
        if (end_a != end_b)
            return end_a < end_b;
    }
    if (a.layout.num_wastes != b.layout.num_wastes)
        return a.layout.num_wastes < b.layout.num_wastes;
    return CompareLargestAreas(a, b) > 0;
}

// Ranks the largest areas before the rectangle count, the reverse of IsBetterThan. With equal free
// area and no waste_type 1, three rectangles with a largest of 500 sort ahead of two with a
// largest of 400, although IsBetterThan prefers the latter.
int32_t TEvolutionarySearch::CompareIndividuals(const TEdgeIndividual& a, const TEdgeIndividual& b)
{
    const int32_t by_free = compare_with_tolerance(FreeArea(a), FreeArea(b), k_area_tolerance);
    if (by_free != 0)
        return by_free;
    if (a.waste_type == 1)
    {
        const int32_t end_a = MaterialEnd(a, a);
        const int32_t end_b = MaterialEnd(b, a);
        if (end_a != end_b)
            return end_a < end_b ? -1 : 1;
    }
    const int32_t by_areas = CompareLargestAreas(a, b);
    // A win of a is reported as 1, while a sort needs a negative value to put a first, hence the
    // sign change.
    if (by_areas != 0)
        return -by_areas;
    if (a.layout.num_wastes != b.layout.num_wastes)
        return a.layout.num_wastes < b.layout.num_wastes ? -1 : 1;
    return 0;
}

void TEvolutionarySearch::Mutate(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                                 int32_t slot_index, TTauswortheRandom& rng, double rate)
{
    const int32_t n = individual.PieceCount();
    // The loop below runs steps + 1 times. Without pieces, -1 skips it entirely, so no index is
    // drawn from the empty range 0 .. -1.
    const int32_t steps = n >= 1 ? MutationSteps(n, rate) : -1;
    for (int32_t step = 0; step <= steps; ++step)
    {
        // Slots below 10 keep the order copied from their parent and vary only in their genes.
        if (slot_index >= 10)
            SwapRandomOrderPlaces(individual.order, n, rng);
        // If piece k may not be rotated its gene stays as it is, and the step still flips a
        // direction gene.
        const int32_t k = rng.NextInt(0, n - 1);
        if (pieces[k].allow_rotation != 0)
            individual.rotation_genes[k] = static_cast<uint8_t>(1 - individual.rotation_genes[k]);
        const int32_t m = rng.NextInt(0, n - 1);
        individual.direction_genes[m] = static_cast<uint8_t>(1 - individual.direction_genes[m]);
    }
    individual.ComputeRuns(pieces);
}

bool TEvolutionarySearch::InitPopulation(TEdgeIndividual** slots, int32_t count,
                                         const TRectDemandPiece* pieces, int32_t variant,
                                         TTauswortheRandom& rng) const
{
    const int32_t level = parameters.optimization_level;
    // Slots are filled in twos, an individual and its twin, so count has to be even for every slot
    // to get genes; Run passes 2 x level.
    for (int32_t i = 0; i + 1 < count; i += 2)
    {
        // Each pair orders every piece.
        if (StopAsked(run_stop))
            return false;
        TEdgeIndividual& x = *slots[i];
        TEdgeIndividual& twin = *slots[i + 1];
        const int32_t n = x.PieceCount();
        x.pair_flag = 0;
        x.rule_bit = rng.NextBool() ? 1 : 0;
        // The pairs at 0, 2, 4, 6 and 8 start from heuristic orders; those from 10 on are random.
        if (i > 8)
        {
            for (int32_t k = 0; k < n; ++k)
            {
                x.rotation_genes[k] = pieces[k].allow_rotation != 0 ? (rng.NextBool() ? 1 : 0) : 0;
                x.direction_genes[k] = rng.NextBool() ? 1 : 0;
            }
            RandomGroupPermutation(pieces, x.order, n, rng, run_stop);
        }
        else
        {
            for (int32_t k = 0; k < n; ++k)
            {
                x.order[k] = static_cast<uint32_t>(k);
                x.rotation_genes[k] =
                    AlignedRotationGene(pieces[k], x.layout.sheet_length, x.layout.sheet_width);
                x.direction_genes[k] = rng.NextBool() ? 1 : 0;
            }
            // Pair i uses heuristic i / 2, so i = 8 gives 4. Level 1 has only the pair at 0, which
            // is why variant chooses its heuristic there.
            ApplyOrderHeuristic(i == 0 ? (level == 1 ? variant : 0) : i / 2, pieces, x.order,
                                x.rotation_genes, n, run_stop);
        }
        // Runs depend on the finished genes, so they are computed after the order and rotations
        // are settled.
        x.ComputeRuns(pieces);
        twin.TakeTwinGenes(x);
        if (n > 0)
            std::memcpy(twin.direction_genes, x.direction_genes, static_cast<size_t>(n));
        // The twin starts from the same directions as x and differs in pair_flag and in its own
        // draw of rule_bit.
        twin.pair_flag = 1;
        twin.rule_bit = rng.NextBool() ? 1 : 0;
    }
    return true;
}

void TEvolutionarySearch::Run(TRectSearchLayout& result, const TRectDemandPiece* pieces, int32_t n,
                              const TRectRepositoryPiece& sheet, int32_t variant, int32_t capacity,
                              TFactorPairTable& table, void (*progress)(void*), void* context)
{
    // Only a sheet that can hold no piece ends the run before it starts; without
    // pieces the result still gets the sheet's size.
    if (capacity <= 0)
        return;
    result.layout.sheet_length = sheet.length;
    result.layout.sheet_width = sheet.width;
    // A stop leaves the table without the new lists, and the decoder needs them up to the piece
    // count, so the check below must precede any decode.
    table.Ensure(n, run_stop);
    // A stop while the block shapes were built: the result stays empty.
    if (StopAsked(run_stop))
        return;

    const int32_t level = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
    // Levels 1, 2 and 3 give 2, 4 and 5 elite, 2, 4 and 6 parents, and 4, 8 and 12 slots; elite
    // stays at 5 from there on.
    const int32_t elite = level < 3 ? 2 * level : 5;
    const int32_t parents = 2 * level;
    const int32_t count = 4 * level;
    std::unique_ptr<TEdgeIndividual[]> population(new TEdgeIndividual[count]);
    std::unique_ptr<TEdgeIndividual*[]> slots(new TEdgeIndividual*[count]);
    // The genes, the population's first members and the decode buffers are
    // records per piece: for a million pieces they take seconds, and a stop
    // leaves at the step it comes in, the result as it was.
    bool made = true;
    for (int32_t s = 0; s < count && made; ++s)
    {
        TEdgeIndividual& x = population[s];
        x.SetUp(sheet.length, sheet.width, n, capacity, parameters.waste_type);
        made = x.AllocateGenes(run_stop);
        slots[s] = &x;
    }
    if (!made)
        return;

    ClearBest();
    best.SetUp(sheet.length, sheet.width, n, capacity, parameters.waste_type);
    best.pair_flag = 0;
    best.rule_bit = 0;
    // Discards a Stop made before the run; the run's stop byte is not touched and still counts.
    stop_flag = 0;

    TTauswortheRandom rng;
    // Seeding in each run makes the draws start from the same point for the same seed.
    rng.Seed(parameters.random_seed);
    // Every individual decodes into the work buffers; an improvement moves
    // them into the best record by exchanging pointers. Room for capacity c:
    // 8c + 4 free rectangles, c pieces, 6c + 2 cuts.
    if (!best.AllocateGenes(run_stop) || !InitPopulation(slots.get(), parents, pieces, variant, rng) ||
        !buffers.Renew(best.layout, 8 * capacity + 4, capacity, 6 * capacity + 2, run_stop))
    {
        stop_flag = 1;
        ClearBest();
        return;
    }
    // A reference, because taking a best exchanges the array pointers: each decode must read the
    // current ones.
    TSheetLayout& work = buffers.work;

    auto decode = [&](TEdgeIndividual& x)
    {
        EdgeToEdgeDecoder(x, pieces, sheet, table, parameters, work.pieces, work.cuts, work.wastes,
                          buffers.live_rects, run_stop);
        // Merging leaves emptied rectangles in the list. They go before any comparison, as
        // num_wastes is one of the criteria.
        RemoveEmptyWastes(work.wastes, x.layout.num_wastes);
    };
    // x must be the individual decoded last, since the arrays exchanged here hold that layout
    // only. The old arrays of best become the next work buffers.
    auto take_as_best = [&](const TEdgeIndividual& x)
    {
        best.CopyFrom(x);
        best.layout.SwapArrays(work.pieces, work.cuts, work.wastes);
    };

    for (int32_t s = 0; s < parents && !StopAsked(run_stop); ++s)
    {
        decode(*slots[s]);
        if (IsBetterThan(*slots[s], best))
            take_as_best(*slots[s]);
    }
    if (progress != nullptr)
        progress(context);

    if (best.free_area > k_no_free_area)
    {
        // Counts generations in a row without a gain. With generation_limit 1 the first fruitless
        // generation ends the search, after one more progress call; any improvement starts the
        // count again.
        int32_t without_improvement = 0;
        do
        {
            if (progress != nullptr)
                progress(context);
            if (StopRequested() || without_improvement >= generation_limit)
                break;
            const bool improved = BreedGeneration(
                slots.get(), count, parents, elite, best,
                [&](TEdgeIndividual& child, const TEdgeIndividual& parent, int32_t j)
                {
                    child.CopyGenes(parent);
                    Mutate(child, pieces, j, rng, mutation_rate);
                },
                decode, IsBetterThan, take_as_best, QsortIndividuals);
            without_improvement = improved ? 0 : without_improvement + 1;
        } while (best.free_area > k_no_free_area);
    }

    stop_flag = 1;
    // The pointers in slots are invalid from here on; the export reads only best.
    population.reset();
    best.ExportTo(result);
    // Must follow the export, which reads the record emptied here.
    if (release == 1)
        ClearBest();
}

void TEvolutionarySearch::ClearBest()
{
    ReleaseKeepingLayout(best);
}
