#ifndef ZARN_RECTANGULAR_EVOLUTIONARY_SEARCH_H
#define ZARN_RECTANGULAR_EVOLUTIONARY_SEARCH_H

#include "rectangular/search/run_stop.h"
#include <cstdint>

#include "rectangular/search/decode_buffers.h"
#include "rectangular/search/edge_individual.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/search/tausworthe_random.h"

// Evolutionary search for a good guillotine layout of one sheet ("From edge to
// edge"). Owned by the engine core, which writes parameters, generation_limit
// and mutation_rate before each Run. Single-threaded: Stop is meant to be
// called from inside the progress function, on the running thread.
class TEvolutionarySearch
{
  public:
    TEvolutionarySearch();
    TEvolutionarySearch(const TEvolutionarySearch&) = delete;
    TEvolutionarySearch& operator=(const TEvolutionarySearch&) = delete;

    // Fills result (allocated for at least n offered pieces) with the best
    // layout found for the n pieces on sheet (size and trims). variant (0..4)
    // picks the first individual's order at level 1; capacity bounds the
    // pieces per sheet (0: returns at once, result untouched; without pieces
    // the run still goes through and the result gets the sheet's size); table is
    // extended to n. progress(context) is called once before the generations
    // and once at the top of each; it may call Stop. The run's stop byte,
    // seen while the block shapes, genes or decode buffers are made, ends the
    // run there: no report, result as it was apart from the sheet's size.
    void Run(TRectSearchLayout& result, const TRectDemandPiece* pieces, int32_t n,
             const TRectRepositoryPiece& sheet, int32_t variant, int32_t capacity, TFactorPairTable& table,
             void (*progress)(void*), void* context);
    // Raises the stop flag; the run ends at its next generation.
    void Stop() { stop_flag = 1; }
    // Whether the search was asked to stop, through Stop or the run's stop byte.
    bool StopRequested() const { return stop_flag != 0 || StopAsked(run_stop); }

    // Applies one mutation to individual in slot slot_index (see the source),
    // then recomputes its run lengths.
    static void Mutate(TEdgeIndividual& individual, const TRectDemandPiece* pieces, int32_t slot_index,
                       TTauswortheRandom& rng, double rate);
    // Population order, best first: <0 when a sorts before b, >0 after, 0 equal.
    static int32_t CompareIndividuals(const TEdgeIndividual& a, const TEdgeIndividual& b);
    // True when a is strictly better than b.
    static bool IsBetterThan(const TEdgeIndividual& a, const TEdgeIndividual& b);
    // Empties the best record as Release does, keeping its layout arrays for
    // the next run.
    void ClearBest();

    // 1: the best record is emptied when a run ends (its layout arrays stay
    // with the search for the next run); 0 keeps it for a caller that reads
    // best after the run.
    uint8_t release = 1;
    TEdgeIndividual best;
    uint8_t stop_flag = 0;
    // The run's stop byte (run_stop.h), read where no progress call comes; null
    // outside an engine run. Set by the core before each Run.
    const TRunStop* run_stop = nullptr;
    TRectangularParameters parameters;
    int32_t generation_limit = 1;
    double mutation_rate = 0.1;

  private:
    // The layout arrays of the best record and the work buffers, kept from
    // run to run (the core runs one search per sheet) and grown only for a
    // larger capacity.
    TDecodeBuffers buffers;

    // The genes of the first count slots; false when the run's stop came
    // before a pair of them.
    bool InitPopulation(TEdgeIndividual** slots, int32_t count, const TRectDemandPiece* pieces,
                        int32_t variant, TTauswortheRandom& rng) const;
};

#endif
