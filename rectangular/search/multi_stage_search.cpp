/*
 * Searches for a staged guillotine layout of one sheet by evolving piece orders and rotation
 * genes. Run gives the first half of its individuals their start genes, decodes them with one of
 * the two staged decoders, then breeds generations whose children are mutated copies of parents.
 * The decodes share one set of work buffers, so an improvement has to move into best before the
 * next decode overwrites it. One comparison decides whether best is replaced, a finer one ranks
 * the population. The search ends on a stop request or after enough generations in a row without
 * improvement.
 */
#include "rectangular/search/multi_stage_search.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "geometry/tolerance.h"
#include "rectangular/search/piece_groups.h"
#include "rectangular/search/decode_buffers.h"
#include "rectangular/search/multi_stage_decoder.h"
#include "rectangular/search/search_generation.h"
#include "rectangular/search/stoppable_records.h"

namespace
{

const double k_area_tolerance = 0.01;

double FreeArea(const TStageIndividual& x)
{
    return static_cast<double>(x.layout.sheet_length) * static_cast<double>(x.layout.sheet_width) -
           x.covered_area;
}

// The end of material that waste_type 1 minimises: along x when the first
// cuts run vertically, else along y.
int32_t MaterialEnd(const TStageIndividual& x, const TStageIndividual& rule)
{
    // The direction comes from rule, not from x, so that a comparison passing the same rule twice
    // measures both individuals along one axis.
    return rule.first_direction != 0 ? x.last_x : x.last_y;
}

int QsortIndividuals(const void* a, const void* b)
{
    const TStageIndividual* x = *static_cast<TStageIndividual* const*>(a);
    const TStageIndividual* y = *static_cast<TStageIndividual* const*>(b);
    return TMultiStageSearch::CompareIndividuals(*x, *y);
}

} // namespace

// Goes on to the next criterion only when the one before ties: less free area, for waste_type 1
// the smaller material end, then larger area_max1, area_max2 and area_max3. With the tolerance,
// free areas 500.000 and 500.004 tie. A full tie gives false, so an equal layout does not displace
// the best one.
bool TMultiStageSearch::IsBetterThan(const TStageIndividual& a, const TStageIndividual& b)
{
    const int32_t by_free = compare_with_tolerance(FreeArea(a), FreeArea(b), k_area_tolerance);
    if (by_free != 0)
        return by_free < 0;
    if (a.waste_type == 1)
    {
        const int32_t end_a = MaterialEnd(a, a);
        const int32_t end_b = MaterialEnd(b, a);
        if (end_a != end_b)
            return end_a < end_b;
    }
    const double av[3] = {a.area_max1, a.area_max2, a.area_max3};
    const double bv[3] = {b.area_max1, b.area_max2, b.area_max3};
    for (int32_t k = 0; k < 3; ++k)
    {
        const int32_t order = compare_with_tolerance(av[k], bv[k], k_area_tolerance);
        if (order != 0)
            return order > 0;
    }
    return false;
}

// Takes the criteria in the order IsBetterThan does, then lets fewer free rectangles break the
// last tie. Two individuals can therefore be ranked here although neither is better than the other
// by IsBetterThan.
int32_t TMultiStageSearch::CompareIndividuals(const TStageIndividual& a, const TStageIndividual& b)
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
    // The three largest areas compare exactly here.
    const double av[3] = {a.area_max1, a.area_max2, a.area_max3};
    const double bv[3] = {b.area_max1, b.area_max2, b.area_max3};
    for (int32_t k = 0; k < 3; ++k)
    {
        const int32_t order = compare_with_tolerance(av[k], bv[k], 0.0);
        if (order != 0)
            return -order;
    }
    if (a.layout.num_wastes != b.layout.num_wastes)
        return a.layout.num_wastes < b.layout.num_wastes ? -1 : 1;
    return 0;
}

// The loop runs MutationSteps + 1 times, so a count of 0 still makes one step. Without pieces
// steps is -1 and nothing is drawn, which keeps the range 0..n - 1 from being empty.
void TMultiStageSearch::Mutate(TStageIndividual& individual, const TRectDemandPiece* pieces,
                               int32_t slot_index, TTauswortheRandom& rng, double rate)
{
    const int32_t n = individual.PieceCount();
    const int32_t steps = n >= 1 ? MutationSteps(n, rate) : -1;
    for (int32_t step = 0; step <= steps; ++step)
    {
        // Individuals mutated for slots below 5 keep their parent's order and can differ from it
        // only in rotation genes.
        if (slot_index >= 5)
            SwapRandomOrderPlaces(individual.order, n, rng);
        const int32_t k = rng.NextInt(0, n - 1);
        if (pieces[k].allow_rotation == 1)
            individual.rotation_genes[k] = static_cast<uint8_t>(1 - individual.rotation_genes[k]);
        rng.NextInt(0, n - 1); // drawn and not used, which keeps the sequence of draws
    }
    individual.ComputeRuns(pieces);
}

bool TMultiStageSearch::InitPopulation(TStageIndividual** slots, int32_t count,
                                       const TRectDemandPiece* pieces, int32_t variant,
                                       TTauswortheRandom& rng) const
{
    const int32_t level = parameters.optimization_level;
    // Run passes 2 x level as count: level 1 fills one pair, level 3 uses the three heuristic
    // pairs, and the random branch from slot 6 on is first reached at level 4.
    for (int32_t i = 0; i + 1 < count; i += 2)
    {
        // Each pair orders every piece.
        if (StopAsked(run_stop))
            return false;
        TStageIndividual& x = *slots[i];
        TStageIndividual& twin = *slots[i + 1];
        const int32_t n = x.PieceCount();
        x.pair_flag = 0;
        if (i >= 6)
        {
            for (int32_t k = 0; k < n; ++k)
                x.rotation_genes[k] = pieces[k].allow_rotation != 0 ? (rng.NextBool() ? 1 : 0) : 0;
            RandomGroupPermutation(pieces, x.order, n, rng, run_stop);
        }
        else
        {
            for (int32_t k = 0; k < n; ++k)
            {
                x.order[k] = static_cast<uint32_t>(k);
                x.rotation_genes[k] =
                    AlignedRotationGene(pieces[k], x.layout.sheet_length, x.layout.sheet_width);
            }
            // Slot 0 by the variant at level 1; slot 2 groups by total area;
            // slot 4 by the shorter side.
            const int32_t heuristic = i == 0 ? (level == 1 ? variant : 0) : (i == 2 ? 2 : 4);
            ApplyOrderHeuristic(heuristic, pieces, x.order, x.rotation_genes, n, run_stop);
        }
        x.ComputeRuns(pieces);
        twin.TakeTwinGenes(x);
        twin.pair_flag = 1;
    }
    return true;
}

void TMultiStageSearch::Run(TRectSearchLayout& result, const TRectDemandPiece* pieces, int32_t n,
                            const TRectRepositoryPiece& sheet, int32_t variant, int32_t capacity,
                            TFactorPairTable& table, void (*progress)(void*), void* context)
{
    // No early end: without pieces the result still gets the sheet and its one
    // free rectangle.
    if (capacity < 0)
        capacity = 0;
    result.layout.sheet_length = sheet.length;
    result.layout.sheet_width = sheet.width;
    table.Ensure(n, run_stop);
    // A stop while the block shapes were built: the result stays empty.
    if (StopAsked(run_stop))
        return;
    const int32_t level = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
    // Levels 1, 2 and 3 give an elite of 2, 4 and 5, and it stays at 5 beyond, while the parents
    // and slots keep growing: level 3 has 6 parents in 12 slots.
    const int32_t elite = level < 3 ? 2 * level : 5;
    const int32_t parents = 2 * level;
    const int32_t count = 4 * level;

    std::unique_ptr<TStageIndividual[]> population(new TStageIndividual[count]);
    std::unique_ptr<TStageIndividual*[]> slots(new TStageIndividual*[count]);
    // The genes, the population's first members, the decode buffers and the
    // margins are records per piece: for a million pieces they take seconds,
    // and a stop leaves at the step it comes in, the result as it was.
    bool made = true;
    for (int32_t s = 0; s < count && made; ++s)
    {
        TStageIndividual& x = population[s];
        x.SetUp(sheet.length, sheet.width, n, capacity, parameters.waste_type);
        x.first_direction = parameters.first_direction_multi_stages;
        made = x.AllocateGenes(run_stop);
        slots[s] = &x;
    }
    if (!made)
        return;

    ReleaseKeepingLayout(best);
    best.SetUp(sheet.length, sheet.width, n, capacity, parameters.waste_type);
    best.first_direction = parameters.first_direction_multi_stages;
    best.pair_flag = 0;
    // Forgets a Stop from before this run; the run's stop byte is separate and stays in force.
    stop_flag = 0;
    TTauswortheRandom rng;
    rng.Seed(parameters.random_seed);
    // Every individual decodes into the work buffers; an improvement moves
    // them into the best record by exchanging pointers. A decoder writes the
    // margins of a free rectangle before it reads them.
    made = best.AllocateGenes(run_stop) && InitPopulation(slots.get(), parents, pieces, variant, rng) &&
           buffers.Renew(best.layout, TStageIndividual::WasteRoom(capacity), capacity,
                         TStageIndividual::CutRoom(capacity), run_stop);
    // Margins from an earlier run are reused when there are enough of them. If making new ones
    // fails, margin_room drops to 0, so the next run does not count on an array that is gone.
    if (made && margin_room < TStageIndividual::WasteRoom(capacity))
    {
        work_margins.reset(NewRecords<TRectMargins>(TStageIndividual::WasteRoom(capacity), run_stop));
        margin_room = work_margins != nullptr ? TStageIndividual::WasteRoom(capacity) : 0;
        made = work_margins != nullptr;
    }
    if (!made)
    {
        stop_flag = 1;
        ReleaseKeepingLayout(best);
        return;
    }
    // A reference, because take_as_best exchanges the pointers inside work and each decode has to
    // read the current ones.
    TSheetLayout& work = buffers.work;

    const bool strips = parameters.single_piece_strips != 0;
    auto decode = [&](TStageIndividual& x)
    {
        if (strips)
            StripDecoder(x, pieces, sheet, parameters, work.pieces, work.cuts, work.wastes,
                         work_margins.get(), run_stop);
        else
            BlockStripDecoder(x, pieces, sheet, table, parameters, work.pieces, work.cuts, work.wastes,
                              work_margins.get(), run_stop);
        RemoveEmptyWastes(work.wastes, x.layout.num_wastes);
    };
    // x must be the individual decoded last, since the work buffers hold that decode's records
    // alone. After the exchange they hold the previous best's arrays, free to be overwritten.
    auto take_as_best = [&](const TStageIndividual& x)
    {
        best.CopyFrom(x);
        best.layout.SwapArrays(work.pieces, work.cuts, work.wastes);
    };

    // A stop here skips the remaining first decodes and the generations below, but the best layout
    // found until then is still exported.
    for (int32_t s = 0; s < parents && !StopAsked(run_stop); ++s)
    {
        decode(*slots[s]);
        if (IsBetterThan(*slots[s], best))
            take_as_best(*slots[s]);
    }
    if (progress != nullptr)
    {
        progress(context);
        progress(context);
    }

    int32_t without_improvement = 0;
    while (!StopRequested())
    {
        // The limit counts generations in a row without improvement, not generations in all. With
        // a limit of 3 and an improvement in the first generation only, generations 2, 3 and 4
        // raise the count to 3 and no fifth is bred.
        if (without_improvement >= generation_limit)
            break;
        const bool improved = BreedGeneration(
            slots.get(), count, parents, elite, best,
            [&](TStageIndividual& child, const TStageIndividual& parent, int32_t j)
            {
                child.CopyFrom(parent);
                Mutate(child, pieces, j, rng, mutation_rate);
            },
            decode, IsBetterThan, take_as_best, QsortIndividuals);
        without_improvement = improved ? 0 : without_improvement + 1;
        if (progress != nullptr)
            progress(context);
    }

    // Raised on a normal end too, so StopRequested answers true once the search is over.
    stop_flag = 1;
    population.reset();
    best.ExportTo(result);
    ReleaseKeepingLayout(best);
}
