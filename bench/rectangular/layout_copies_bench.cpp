// The copies of one sheet's layout on a job of many equal pieces: n pieces of
// 300 x 200 that may turn, boards of 2800 x 2070, edge to edge, no kerf. One
// layout holds about 90 pieces, so the pieces left over allow n / 90 copies
// of it, and each core run counts them all. BM_CoreRunWithCopies times one
// core run on one sheet (its search and the count of the copies);
// BM_OneRowJob the engine's whole run at level 1 with n boards, which
// counts copies after every core run of every solution. Only the public
// interfaces: a build before a change runs the same cases.
// Counters: copies (the core run's copy count) and placed (the whole run's
// placed pieces), to be equal in both builds.

#include "rectangular/rectangular_core.h"
#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

const int32_t k_sheet_length = 2800;
const int32_t k_sheet_width = 2070;
const int32_t k_piece_length = 300;
const int32_t k_piece_width = 200;

void IgnoreCall(void*) {}

// The core as the frame sets it up before a sheet: n offered pieces.
void OfferPieces(TRectangularCore& core, int32_t n)
{
    core.SetNumberOfPieces(n);
    for (int32_t i = 0; i < n; ++i)
        core.SetPiece(i, k_piece_length, k_piece_width, 1, static_cast<uint64_t>(i), n, 0);
}

// Argument: the number of offered pieces. The core is made and run once
// before the timed runs: its arrays for n pieces are then kept from run to
// run, as from sheet to sheet of an engine run, and the first mapping of
// their memory (seconds on a loaded machine for the largest n) stays out.
void BM_CoreRunWithCopies(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    TRectangularCore core;
    core.SetCallbacks(nullptr, &IgnoreCall, &IgnoreCall);
    TRectangularParameters parameters;
    parameters.cutter_thickness = 0;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.optimization_level = 1;
    parameters.maximal_cut_length = 0;
    parameters.number_of_stages = 2;
    core.SetParameters(parameters);
    core.set_SheetLength(k_sheet_length);
    core.set_SheetWidth(k_sheet_width);
    core.set_GenerationLimit(5);
    TFactorPairTable table;
    table.Init();
    OfferPieces(core, n);
    core.RunEdgeToEdge(0, table);
    int32_t copies = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        OfferPieces(core, n);
        state.ResumeTiming();
        core.RunEdgeToEdge(0, table);
        state.PauseTiming();
        copies = core.get_CopyCount();
        state.ResumeTiming();
    }
    table.Clear();
    state.counters["copies"] = copies;
}
BENCHMARK(BM_CoreRunWithCopies)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Arg(128000)
    ->Arg(256000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

struct t_placed
{
    TRectangularOptimizer* engine = nullptr;
    int32_t placed = 0;
};

void ReadPlaced(void* context)
{
    t_placed& result = *static_cast<t_placed*>(context);
    result.engine->get_NumberOfPlacedPieces(result.placed);
}

// Argument: the number of pieces, and of boards.
void BM_OneRowJob(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    int32_t placed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TRectangularOptimizer engine;
        engine.set_OptimizationLevel(1);
        engine.set_RandomSeed(0);
        engine.set_CutterThickness(0);
        engine.set_NumberOfDemandPieces(n);
        for (int32_t i = 0; i < n; ++i)
            engine.SetDemandPiece(i, k_piece_length, k_piece_width, 1, static_cast<uint64_t>(i));
        engine.set_NumberOfRepositoryPieces(n);
        for (int32_t s = 0; s < n; ++s)
            engine.SetRepositoryPiece(s, k_sheet_length, k_sheet_width, 0, 0, 0, 0, static_cast<uint64_t>(s),
                                      0, -1, 0.0);
        t_placed result;
        result.engine = &engine;
        engine.progress_callback = &IgnoreCall;
        engine.result_callback = &ReadPlaced;
        engine.result_context = &result;
        state.ResumeTiming();
        engine.OptimizeEdgeToEdge();
        state.PauseTiming();
        placed = result.placed;
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_OneRowJob)->Arg(16000)->Arg(32000)->Arg(64000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
