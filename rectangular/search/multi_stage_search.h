#ifndef ZARN_RECTANGULAR_MULTI_STAGE_SEARCH_H
#define ZARN_RECTANGULAR_MULTI_STAGE_SEARCH_H

#include "rectangular/search/run_stop.h"
#include <cstdint>
#include <memory>

#include "rectangular/search/decode_buffers.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/search/guillotine_decoding.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/search/stage_individual.h"
#include "rectangular/search/tausworthe_random.h"

// Evolutionary search for a good staged guillotine layout of one sheet
// ("Multiple stages"). Owned by the engine core, which writes parameters,
// generation_limit and mutation_rate before each Run. Single-threaded: Stop
// is meant to be called from inside the progress function.
class TMultiStageSearch
{
  public:
    TMultiStageSearch() = default;
    TMultiStageSearch(const TMultiStageSearch&) = delete;
    TMultiStageSearch& operator=(const TMultiStageSearch&) = delete;

    // Fills result (allocated for at least n offered pieces) with the best
    // staged layout found for the n pieces on sheet (size and trims). variant
    // (0..4) picks the first individual's order at level 1; capacity bounds
    // the pieces per sheet; table (for the block decoder) is extended to n.
    // progress(context) is called twice before the generations and once at
    // the end of each; it may call Stop. Without pieces the result is the empty
    // sheet with its one free rectangle. The run's stop byte, seen while the
    // block shapes, genes, decode buffers or margins are made, ends the run
    // there: no report, result as it was apart from the sheet's size.
    void Run(TRectSearchLayout& result, const TRectDemandPiece* pieces, int32_t n,
             const TRectRepositoryPiece& sheet, int32_t variant, int32_t capacity, TFactorPairTable& table,
             void (*progress)(void*), void* context);
    // Raises the stop flag; the run ends after the current generation.
    void Stop() { stop_flag = 1; }
    // Whether the search was asked to stop, through Stop or the run's stop byte.
    bool StopRequested() const { return stop_flag != 0 || StopAsked(run_stop); }

    // One mutation of the individual in slot slot_index, then its run lengths.
    static void Mutate(TStageIndividual& individual, const TRectDemandPiece* pieces, int32_t slot_index,
                       TTauswortheRandom& rng, double rate);
    // Population order, best first: <0 when a sorts before b, >0 after, 0 equal.
    static int32_t CompareIndividuals(const TStageIndividual& a, const TStageIndividual& b);
    // True when a is strictly better than b.
    static bool IsBetterThan(const TStageIndividual& a, const TStageIndividual& b);

    TStageIndividual best;
    TRectangularParameters parameters;
    uint8_t stop_flag = 0;
    // The run's stop byte (run_stop.h), read where no progress call comes; null
    // outside an engine run. Set by the core before each Run.
    const TRunStop* run_stop = nullptr;
    int32_t generation_limit = 1;
    double mutation_rate = 0.1;

  private:
    // The layout arrays of the best record and the work buffers, and the
    // margins of the work buffers' free rectangles (margin_room records):
    // kept from run to run (the core runs one search per sheet) and grown
    // only for a larger capacity.
    TDecodeBuffers buffers;
    std::unique_ptr<TRectMargins[]> work_margins;
    int32_t margin_room = 0;

    // The genes of the first count slots; false when the run's stop came
    // before a pair of them.
    bool InitPopulation(TStageIndividual** slots, int32_t count, const TRectDemandPiece* pieces,
                        int32_t variant, TTauswortheRandom& rng) const;
};

#endif
