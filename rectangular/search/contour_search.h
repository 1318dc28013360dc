#ifndef ZARN_RECTANGULAR_CONTOUR_SEARCH_H
#define ZARN_RECTANGULAR_CONTOUR_SEARCH_H

#include "rectangular/search/run_stop.h"
#include <cstdint>

#include "rectangular/search/contour_individual.h"
#include "rectangular/search/contour_placement.h"
#include "rectangular/search/evolutionary_search.h"
#include "rectangular/search/piece_row_sort.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/search/tausworthe_random.h"
#include "rectangular/model/waste_rect.h"

// The search of the contour-following type for one sheet: a genetic search over
// piece orders and rotations decoded by the contour placement, repeated on the
// turned area, against a guillotine search whose result is compacted along the
// contour. Single-threaded; Stop is called from the progress function on the
// running thread.
class TMultiSheetSearch
{
  public:
    TMultiSheetSearch();
    ~TMultiSheetSearch();
    TMultiSheetSearch(const TMultiSheetSearch&) = delete;
    TMultiSheetSearch& operator=(const TMultiSheetSearch&) = delete;

    // Fills rect of sheet (x1, y1, length and width are read; the whole sheet on
    // the core's first call, when the trims are taken off its size) with some of
    // the n pieces; output (allocated for n pieces) receives the layout with the
    // usable size, shifted past the leading trims when rect starts at the sheet's
    // edge. sheet's trims are zero during the run and restored before returning.
    // An area with a side below 1 gives an empty layout, and so does the run's
    // stop byte seen while the run's arrays are made. After a stop the
    // guillotine layout is not compacted: the best found so far is taken.
    void Run(TRectSearchLayout& output, const TRectDemandPiece* pieces, int32_t n, const TWasteRect& rect,
             TRectRepositoryPiece& sheet, int32_t variant, int32_t capacity, TFactorPairTable& factor_pairs,
             void (*progress)(void* context), void* context);
    // One pass over layout's free rectangles (sheet coordinates), each filled
    // with the unplaced pieces (piece_sheet -1) that fit it; a fill is kept only
    // when it leaves exactly one free rectangle of another size. true when
    // anything was added; the totals then describe the new free rectangles.
    // The run's stop byte ends the pass before the next rectangle.
    bool FillFreeRectangles(TRectSearchLayout& layout, const TRectDemandPiece* pieces, int32_t n,
                            int32_t variant, TRectRepositoryPiece& sheet, TFactorPairTable& factor_pairs,
                            void (*progress)(void* context), void* context);
    // Ends the running generation loops at their next check.
    void Stop() { stop_flag = 1; }
    // Whether the search was asked to stop, through Stop or the run's stop byte.
    bool StopRequested() const { return stop_flag != 0 || StopAsked(run_stop); }

    // Mutation of the child in slot: trunc(n x rate) + 1 steps, each exchanging
    // two order positions (only when slot >= 5) and then flipping the rotation
    // gene of a drawn piece that may turn. Draws from rng in that order.
    static void Mutate(TContourIndividual& individual, const TRectDemandPiece* pieces, int32_t slot,
                       TTauswortheRandom& rng, double rate);
    // Comparison of the population (A): less uncovered area (length x width -
    // covered, within 0.01), then lower last_y, then fewer x-skyline segments.
    static bool IsBetterThan(const TContourIndividual& a, const TContourIndividual& b);
    // The best of the turned problem a against the best b (T): less uncovered
    // area; then the larger free strip beyond the last piece; then fewer
    // x-skyline segments.
    static bool IsTurnedBetter(const TContourIndividual& a, const TContourIndividual& b);
    // The compacted guillotine layout a against the best b (W), both with free
    // rectangles built: less free area; then larger area_max1, area_max2,
    // area_max3; then fewer free rectangles.
    static bool IsCompactedBetter(const TContourIndividual& a, const TContourIndividual& b);

    TContourIndividual* population = nullptr;
    TContourIndividual* turned_population = nullptr;
    TContourIndividual turned_best;
    TContourIndividual compacted_best;
    TContourIndividual best;
    TRectangularParameters parameters;
    uint8_t stop_flag = 1;
    // The run's stop byte (run_stop.h), read where no progress call comes; null
    // outside an engine run. Set by the core before each Run.
    const TRunStop* run_stop = nullptr;
    int32_t generation_limit = 1;
    double mutation_rate = 0.1;

  private:
    // Kept from run to run (one per sheet and per free rectangle filled),
    // their arrays grown only for a larger piece count: the guillotine search
    // whose best layout is compacted along the contour (a separate search that
    // Stop does not reach), the layout it fills and that is discarded, and
    // the layout of one free rectangle's fill.
    TEvolutionarySearch guillotine;
    TRectSearchLayout guillotine_output;
    TRectSearchLayout sub_layout;
    // The work arrays of every free-rectangle build, row sort and compaction
    // of the search.
    TFreeRectWork free_rect_work;
    TRowSortWork row_sort_work;
    TCompactWork compact_work;
};

#endif
