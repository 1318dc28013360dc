#include "rectangular/search/contour_search.h"

#include "geometry/tolerance.h"

#include <algorithm>
#include <utility>

#include "rectangular/search/piece_groups.h"
#include "rectangular/search/contour_placement.h"
#include "rectangular/search/engine_sort.h"
#include "rectangular/search/evolutionary_search.h"
#include "rectangular/search/layout_postprocess.h"
#include "rectangular/search/search_individual.h"
#include "rectangular/search/piece_fit.h"
#include "rectangular/search/piece_row_sort.h"
#include "rectangular/search/stoppable_records.h"
#include "rectangular/search/tausworthe_random.h"

namespace
{

constexpr double kAreaTolerance = 0.01;

double UncoveredArea(const TContourIndividual& individual)
{
    return static_cast<double>(individual.layout.sheet_length) * individual.layout.sheet_width -
           individual.covered_area;
}

// Population order: less uncovered area, then lower last_y, then fewer x-skyline
// segments first. -1, 0 or 1.
int32_t CompareInPopulation(double free_a, int32_t last_y_a, int32_t segments_a, double free_b,
                            int32_t last_y_b, int32_t segments_b)
{
    const int32_t by_free = compare_with_tolerance(free_a, free_b, kAreaTolerance);
    if (by_free != 0)
        return by_free;
    if (last_y_a != last_y_b)
        return last_y_a < last_y_b ? -1 : 1;
    if (segments_a != segments_b)
        return segments_a < segments_b ? -1 : 1;
    return 0;
}

// Sorts population slots by CompareInPopulation; individuals move by pointer.
struct TPopulationSorter
{
    struct Key
    {
        double free;
        int32_t last_y;
        int32_t segments;
    };

    TContourIndividual* population;

    Key Get(int32_t i) const
    {
        const TContourIndividual& individual = population[i];
        return Key{UncoveredArea(individual), individual.last_y, individual.x_segment_count};
    }
    bool Before(const Key& a, const Key& b) const
    {
        return CompareInPopulation(a.free, a.last_y, a.segments, b.free, b.last_y, b.segments) < 0;
    }
    void Swap(int32_t i, int32_t j) { population[i].SwapWith(population[j]); }
};

// What one genetic search over a placement area works with.
struct TContourProblem
{
    const TRectDemandPiece* pieces;
    int32_t n;
    int32_t variant;
    int32_t capacity;
    TRectRepositoryPiece area; // usable size, no trims
    int32_t c;
    TPlacedPiece* scratch; // room for capacity pieces; exchanged with the best's array
    TContourSkylines* skylines;
    TTauswortheRandom* rng;
    void (*progress)(void*);
    void* context;
};

void CallProgress(const TContourProblem& problem)
{
    if (problem.progress != nullptr)
        problem.progress(problem.context);
}

// Sizes an individual for the problem; false when the run's stop came first
// (the individual is then released).
bool PrepareIndividual(TContourIndividual& individual, const TContourProblem& problem, uint8_t waste_type,
                       bool with_layout, const TRunStop* stop)
{
    individual.layout.sheet_length = problem.area.length;
    individual.layout.sheet_width = problem.area.width;
    individual.layout.offered_count = problem.n;
    individual.capacity = problem.capacity;
    individual.waste_type = waste_type;
    return individual.Allocate(with_layout, stop);
}

// best := individual: the summary is copied and the decoded pieces move in from
// the scratch array by exchanging pointers.
void TakeAsBest(TContourIndividual& best, const TContourIndividual& individual, TPlacedPiece*& scratch)
{
    best.CopySummary(individual);
    std::swap(best.layout.pieces, scratch);
}

void Decode(TContourIndividual& individual, const TContourProblem& problem)
{
    DecodeContour(individual, problem.pieces, problem.area, problem.scratch, problem.c, *problem.skylines);
}

} // namespace

bool TMultiSheetSearch::IsBetterThan(const TContourIndividual& a, const TContourIndividual& b)
{
    return CompareInPopulation(UncoveredArea(a), a.last_y, a.x_segment_count, UncoveredArea(b), b.last_y,
                               b.x_segment_count) < 0;
}

bool TMultiSheetSearch::IsTurnedBetter(const TContourIndividual& a, const TContourIndividual& b)
{
    const int32_t by_free = compare_with_tolerance(UncoveredArea(a), UncoveredArea(b), kAreaTolerance);
    if (by_free != 0)
        return by_free < 0;
    const double strip_a = static_cast<double>(a.layout.sheet_width) * (a.layout.sheet_length - a.last_x);
    const double strip_b = static_cast<double>(b.layout.sheet_length) * (b.layout.sheet_width - b.last_y);
    const int32_t by_strip = compare_with_tolerance(strip_a, strip_b, kAreaTolerance);
    if (by_strip != 0)
        return by_strip > 0;
    return a.x_segment_count < b.x_segment_count;
}

bool TMultiSheetSearch::IsCompactedBetter(const TContourIndividual& a, const TContourIndividual& b)
{
    const int32_t by_free = compare_with_tolerance(a.free_area, b.free_area, kAreaTolerance);
    if (by_free != 0)
        return by_free < 0;
    const double a_max[3] = {a.area_max1, a.area_max2, a.area_max3};
    const double b_max[3] = {b.area_max1, b.area_max2, b.area_max3};
    for (int32_t k = 0; k < 3; ++k)
    {
        const int32_t by_max = compare_with_tolerance(a_max[k], b_max[k], kAreaTolerance);
        if (by_max != 0)
            return by_max > 0;
    }
    return a.layout.num_wastes < b.layout.num_wastes;
}

void TMultiSheetSearch::Mutate(TContourIndividual& individual, const TRectDemandPiece* pieces, int32_t slot,
                               TTauswortheRandom& rng, double rate)
{
    const int32_t n = individual.PieceCount();
    const int32_t steps = MutationSteps(n, rate);
    if (n < 1 || steps < 0)
        return;
    for (int32_t s = 0; s <= steps; ++s)
    {
        if (slot >= 5)
            SwapRandomOrderPlaces(individual.order, n, rng);
        const int32_t k = rng.NextInt(0, n - 1);
        if (pieces[k].allow_rotation != 0)
            individual.rotation_genes[k] = static_cast<uint8_t>(1 - individual.rotation_genes[k]);
    }
}

namespace
{

// One genetic search on problem with 2 x level individuals; improves best.
void Evolve(TMultiSheetSearch& search, TContourIndividual* population, TContourIndividual& best,
            TContourProblem& problem)
{
    const int32_t level = search.parameters.optimization_level > 1 ? search.parameters.optimization_level : 1;
    const int32_t slots = 2 * level;
    const int32_t elite = std::min(level, 5);
    // The genes of every member are records per piece.
    for (int32_t i = 0; i < slots; ++i)
        if (!PrepareIndividual(population[i], problem, search.parameters.waste_type, false, search.run_stop))
            return;

    for (int32_t i = 0; i < level; ++i)
    {
        // Each ordering sorts every piece: a stop is honoured between two.
        if (StopAsked(search.run_stop))
            return;
        TContourIndividual& individual = population[i];
        for (int32_t k = 0; k < problem.n; ++k)
            individual.rotation_genes[k] =
                problem.pieces[k].allow_rotation != 0 ? problem.rng->NextBool() : 0;
        if (i < 5)
        {
            // Slot 0 follows the variant when it is the only individual with genes.
            const int32_t heuristic = i == 0 ? (level == 1 ? problem.variant : 0) : i;
            ApplyOrderHeuristic(heuristic, problem.pieces, individual.order, individual.rotation_genes,
                                problem.n, search.run_stop);
        }
        else
            RandomGroupPermutation(problem.pieces, individual.order, problem.n, *problem.rng,
                                   search.run_stop);
    }

    for (int32_t i = 0; i < level; ++i)
    {
        // One decode of tens of thousands of pieces takes a while: the run's
        // stop byte is read before each.
        if (StopAsked(search.run_stop))
            return;
        Decode(population[i], problem);
        if (TMultiSheetSearch::IsBetterThan(population[i], best))
            TakeAsBest(best, population[i], problem.scratch);
    }
    CallProgress(problem);

    int32_t stale = 0;
    while (true)
    {
        CallProgress(problem);
        if (search.StopRequested() || stale >= search.generation_limit)
            break;
        bool improved = false;
        for (int32_t j = 0; j < level; ++j)
        {
            TContourIndividual& child = population[slots - 1 - j];
            child.CopySummary(population[j]);
            TMultiSheetSearch::Mutate(child, problem.pieces, j, *problem.rng, search.mutation_rate);
            Decode(child, problem);
            if (TMultiSheetSearch::IsBetterThan(child, best))
            {
                TakeAsBest(best, child, problem.scratch);
                improved = true;
            }
            if (j < elite && TMultiSheetSearch::IsBetterThan(child, population[j]))
                population[j].CopySummary(child);
        }
        if (slots - 10 > 0)
        {
            TPopulationSorter sorter{population};
            EngineQuickSort(sorter, 5, slots - 6);
        }
        stale = improved ? 0 : stale + 1;
    }
}

// Exchanges x and y of a rectangle record and recomputes its extents.
template <typename Rect> void TurnRecord(Rect& rect)
{
    std::swap(rect.x1, rect.y1);
    std::swap(rect.x2, rect.y2);
    rect.length = rect.x2 - rect.x1;
    rect.width = rect.y2 - rect.y1;
}

// Turns a layout of the turned problem back: x and y exchanged in every piece
// and free rectangle, last_x and last_y exchanged.
void TurnBack(TContourIndividual& individual)
{
    TSheetLayout& layout = individual.layout;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        TurnRecord(layout.pieces[i]);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
        TurnRecord(layout.wastes[i]);
    std::swap(individual.last_x, individual.last_y);
}

// The empty result of an area too small for anything.
void EmptyOutput(TRectSearchLayout& output, int32_t length, int32_t width)
{
    output.Reset();
    output.layout.sheet_length = length;
    output.layout.sheet_width = width;
}

} // namespace

TMultiSheetSearch::TMultiSheetSearch() = default;

TMultiSheetSearch::~TMultiSheetSearch()
{
    delete[] population;
    delete[] turned_population;
}

void TMultiSheetSearch::Run(TRectSearchLayout& output, const TRectDemandPiece* pieces, int32_t n,
                            const TWasteRect& rect, TRectRepositoryPiece& sheet, int32_t variant,
                            int32_t capacity, TFactorPairTable& factor_pairs, void (*progress)(void* context),
                            void* context)
{
    const TTrim trims = sheet.trim;
    const bool whole_sheet =
        rect.x1 == 0 && rect.y1 == 0 && rect.length == sheet.length && rect.width == sheet.width;
    int32_t length = rect.length;
    int32_t width = rect.width;
    if (whole_sheet && trims != TTrim())
    {
        length = sheet.length - trims.left - trims.right;
        width = sheet.width - trims.top - trims.bottom;
    }
    if (length < 1 || width < 1 || n < 0)
    {
        EmptyOutput(output, std::max(length, 0), std::max(width, 0));
        return;
    }
    if (capacity < 0)
        capacity = 0;
    sheet.trim = TTrim();

    const int32_t c = parameters.cutter_thickness > 0 ? parameters.cutter_thickness : 0;
    const int32_t level = parameters.optimization_level > 1 ? parameters.optimization_level : 1;
    TTauswortheRandom rng;
    rng.Seed(parameters.random_seed);
    TContourSkylines skylines;
    TContourProblem problem{pieces,    n,    variant,  capacity, TRectRepositoryPiece(), c, nullptr,
                            &skylines, &rng, progress, context};
    problem.area.length = length;
    problem.area.width = width;

    // The skylines, the scratch pieces and the best record hold records per
    // piece: a stop while they are made leaves the area empty.
    bool made = skylines.Allocate(n, run_stop);
    if (made)
    {
        problem.scratch = NewRecords<TPlacedPiece>(capacity, run_stop);
        made = problem.scratch != nullptr &&
               PrepareIndividual(best, problem, parameters.waste_type, true, run_stop);
    }
    if (!made)
    {
        delete[] problem.scratch;
        best.Release();
        sheet.trim = trims;
        EmptyOutput(output, length, width);
        return;
    }
    stop_flag = 0;

    population = new TContourIndividual[2 * level];
    Evolve(*this, population, best, problem);
    delete[] population;
    population = nullptr;

    if (length != width && !StopAsked(run_stop))
    {
        TRectDemandPiece* turned = NewRecords<TRectDemandPiece>(n > 0 ? n : 1, run_stop);
        if (turned != nullptr)
        {
            TurnDemandTable(pieces, n, turned);
            TContourProblem turned_problem = problem;
            turned_problem.pieces = turned;
            turned_problem.area.length = width;
            turned_problem.area.width = length;
            if (PrepareIndividual(turned_best, turned_problem, parameters.waste_type, true, run_stop))
            {
                turned_population = new TContourIndividual[2 * level];
                Evolve(*this, turned_population, turned_best, turned_problem);
                delete[] turned_population;
                turned_population = nullptr;
                problem.scratch = turned_problem.scratch;
                if (TMultiSheetSearch::IsTurnedBetter(turned_best, best))
                {
                    TurnBack(turned_best);
                    turned_best.layout.sheet_length = length;
                    turned_best.layout.sheet_width = width;
                    best.CopySummary(turned_best);
                    std::swap(best.layout.pieces, turned_best.layout.pieces);
                }
            }
            turned_best.Release();
            delete[] turned;
        }
    }

    BuildWasteRectangles(best, length, width, c, free_rect_work, run_stop);

    // The guillotine search on the same pieces, compacted along the contour. It is
    // a separate object that Stop does not reach; the run's stop byte does, and
    // after a stop the layout found so far is taken as it stands: the
    // compacted layout competes only when it was built whole.
    bool compacted = false;
    if (!StopAsked(run_stop))
    {
        // Kept with its arrays from run to run; its best record starts empty,
        // as that of a new search.
        guillotine.ClearBest();
        guillotine.release = 0;
        guillotine.parameters = parameters;
        guillotine.parameters.maximal_cut_length = std::max(length, width);
        guillotine.mutation_rate = mutation_rate;
        guillotine.generation_limit = generation_limit;
        guillotine.run_stop = run_stop;
        guillotine_output.layout.offered_count = n;
        const bool output_made = guillotine_output.AllocateReusing(run_stop);
        guillotine_output.Reset();
        if (output_made && n > 0 && capacity > 0)
            guillotine.Run(guillotine_output, pieces, n, problem.area, variant, capacity, factor_pairs,
                           progress, context);
        if (!StopAsked(run_stop) &&
            PrepareIndividual(compacted_best, problem, parameters.waste_type, true, run_stop))
        {
            // A stop within the sort leaves the compaction out, as its layout
            // would not be taken; once begun, the compaction ends (it is about
            // as quick as one decoding).
            const bool sorted = SortPiecesIntoRows(guillotine.best.layout, row_sort_work, run_stop);
            if (sorted && guillotine.best.PieceCount() == n && guillotine.best.order != nullptr)
                CompactLayout(compacted_best, guillotine.best, pieces, length, width, c, skylines,
                              compact_work);
            if (sorted)
                BuildWasteRectangles(compacted_best, length, width, c, free_rect_work, run_stop);
            compacted = sorted && !StopAsked(run_stop);
        }
    }

    stop_flag = 1;
    const TContourIndividual& chosen =
        compacted && TMultiSheetSearch::IsCompactedBetter(compacted_best, best) ? compacted_best : best;
    chosen.CopyToWorkLayout(output);
    output.layout.sheet_length = length;
    output.layout.sheet_width = width;

    sheet.trim = trims;
    if (rect.x1 == 0)
        ShiftLayoutX(output.layout, trims.left);
    if (rect.y1 == 0)
        ShiftLayoutY(output.layout, trims.top);

    delete[] problem.scratch;
    compacted_best.Release();
    best.Release();
}

bool TMultiSheetSearch::FillFreeRectangles(TRectSearchLayout& layout, const TRectDemandPiece* pieces,
                                           int32_t n, int32_t variant, TRectRepositoryPiece& sheet,
                                           TFactorPairTable& factor_pairs, void (*progress)(void* context),
                                           void* context)
{
    bool added = false;
    if (n < 1)
        return false;
    // Each free rectangle sets up a search of its own: a stop ends the pass
    // before the next one.
    TRectDemandPiece* unplaced = NewRecords<TRectDemandPiece>(n, run_stop);
    TRectDemandPiece* fitting = unplaced != nullptr ? NewRecords<TRectDemandPiece>(n, run_stop) : nullptr;
    int32_t w = 0;
    while (fitting != nullptr && w < layout.layout.num_wastes && !StopAsked(run_stop))
    {
        const TWasteRect rect = layout.layout.wastes[w];
        // The pieces not placed yet, in table order, so that equal pieces left
        // over form one run.
        int32_t unplaced_count = 0;
        for (int32_t k = 0; k < n; ++k)
            if (layout.piece_sheet[k] == -1)
                unplaced[unplaced_count++] = pieces[k];
        int32_t count = 0;
        int32_t capacity = 0;
        SelectFittingPieces(unplaced, unplaced_count, rect, fitting, count, capacity, sheet, parameters);
        if (count == 0)
        {
            ++w;
            continue;
        }
        // A piece taken turned has its pre-rotated byte inverted.
        for (int32_t k = 0; k < count; ++k)
        {
            for (int32_t u = 0; u < unplaced_count; ++u)
            {
                if (unplaced[u].index != fitting[k].index)
                    continue;
                if (unplaced[u].length != fitting[k].length || unplaced[u].width != fitting[k].width)
                    fitting[k].pre_rotated = static_cast<uint8_t>(unplaced[u].pre_rotated == 0 ? 1 : 0);
                break;
            }
        }

        TRectSearchLayout& sub = sub_layout;
        sub.layout.offered_count = count;
        if (!sub.AllocateReusing(run_stop))
            break;
        sub.Reset();
        Run(sub, fitting, count, rect, sheet, variant, count, factor_pairs, progress, context);

        const bool taken = sub.layout.num_wastes == 1 && (sub.layout.wastes[0].length != rect.length ||
                                                          sub.layout.wastes[0].width != rect.width);
        if (!taken)
        {
            ++w;
            continue;
        }
        layout.covered_area += sub.covered_area;
        for (int32_t i = 0; i < sub.layout.num_pieces; ++i)
        {
            TPlacedPiece piece = sub.layout.pieces[i];
            piece.x1 += rect.x1;
            piece.x2 += rect.x1;
            piece.y1 += rect.y1;
            piece.y2 += rect.y1;
            for (int32_t k = 0; k < n; ++k)
            {
                if (pieces[k].index == piece.index && layout.piece_sheet[k] == -1)
                {
                    layout.piece_sheet[k] = 0;
                    break;
                }
            }
            if (layout.layout.num_pieces < layout.layout.offered_count)
                layout.layout.pieces[layout.layout.num_pieces++] = piece;
        }
        TWasteRect remainder = sub.layout.wastes[0];
        remainder.x1 += rect.x1;
        remainder.x2 += rect.x1;
        remainder.y1 += rect.y1;
        remainder.y2 += rect.y1;
        for (int32_t k = w; k < layout.layout.num_wastes - 1; ++k)
            layout.layout.wastes[k] = layout.layout.wastes[k + 1];
        layout.layout.wastes[layout.layout.num_wastes - 1] = remainder;
        added = true;
        // w now holds the rectangle that followed the one just filled.
    }
    delete[] unplaced;
    delete[] fitting;

    if (added)
    {
        // The totals describe the free rectangles as they are now.
        layout.free_area = 0.0;
        layout.area_max1 = 0.0;
        layout.area_max2 = 0.0;
        layout.area_max3 = 0.0;
        for (int32_t i = 0; i < layout.layout.num_wastes; ++i)
        {
            const TWasteRect& rect = layout.layout.wastes[i];
            const double area = static_cast<double>(rect.length) * rect.width;
            layout.free_area += area;
            KeepLargestAreas(area, layout.area_max1, layout.area_max2, layout.area_max3);
        }
    }
    return added;
}
