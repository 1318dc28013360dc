// Follow the contour on boards of many small pieces: the compaction of the
// guillotine layout (the pieces sorted into rows, then each re-seated with a
// clearance test against the later ones), which such a board's run used to
// spend most of its time in, and the whole run.
//
// BM_CompactGuillotineLayout/n: the row sort and the compaction alone, on a
// layout of n pieces of 25 x 20 (cutter 3) as the guillotine search leaves
// it: in columns, listed column by column, a tenth of them turned. Counters:
// pieces (of the compacted layout), digest (of their places, the same in two
// builds that give the same compaction).
//
// BM_FollowContourBoard/n: the engine on one board holding n pieces of
// 25 x 20 that may turn (cutter 3, level 1): the board series of a workshop
// job, counters placed and digest of the layouts.
//
// BM_StopDuringSmallPiecesBoard: pieces of 1 x 1 (100,000 on boards of
// 400 x 400, or 1,000,000 on boards of 1000 x 1000; no cutter, level 1), a
// stop from another thread a given time after the start; the counters are
// t_stop_latency's (stop_cpu_max_s: the processor time the run's thread spent
// between the stop and its return).

#include "bench/rectangular/rectangular_stop_runs.h"
#include "rectangular/rectangular_optimizer.h"
#include "rectangular/search/contour_placement.h"
#include "tests/support/rectangular/column_layouts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr int32_t k_cutter = 3;

// FNV-1a over the values, shown as a double that two builds can compare.
struct t_digest
{
    uint64_t hash = 1469598103934665603ull;
    void add(int64_t value)
    {
        hash ^= static_cast<uint64_t>(value);
        hash *= 1099511628211ull;
    }
    double shown() const { return static_cast<double>(hash >> 12); }
};

// A board that takes n pieces of 25 x 20 with their cutter margins and a
// twentieth to spare, 1.35 times as long as wide.
void BoardFor(int32_t n, int32_t& length, int32_t& width)
{
    const double area = 1.05 * n * (25 + k_cutter) * (20 + k_cutter);
    length = static_cast<int32_t>(std::sqrt(area * 1.35));
    width = static_cast<int32_t>(area / length) + 1;
}

struct t_guillotine_layout
{
    std::vector<TRectDemandPiece> pieces;
    TEdgeIndividual source;
    int32_t length = 0;
    int32_t width = 0;

    explicit t_guillotine_layout(int32_t n)
    {
        BoardFor(n, length, width);
        for (int32_t k = 0; k < n; ++k)
        {
            TRectDemandPiece p;
            p.index = k;
            p.length = 25;
            p.width = 20;
            p.allow_rotation = 1;
            pieces.push_back(p);
        }
        // Columns of pieces from the bottom, each as wide as its widest
        // piece plus the cutter; every tenth piece turned.
        HoldInSource(source, PiecesInColumns(n, 25, 20, k_cutter, width, 10), n, length, width);
    }
};

void BM_CompactGuillotineLayout(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    t_guillotine_layout job(n);
    const TSheetLayout columns = job.source.layout;
    TContourIndividual target;
    target.layout.offered_count = n;
    target.layout.sheet_length = job.length;
    target.layout.sheet_width = job.width;
    target.capacity = n;
    target.Allocate(true);
    TContourSkylines skylines;
    skylines.Allocate(n);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int32_t i = 0; i < n; ++i)
            job.source.layout.pieces[i] = columns.pieces[i];
        state.ResumeTiming();
        SortPiecesIntoRows(job.source.layout);
        CompactLayout(target, job.source, job.pieces.data(), job.length, job.width, k_cutter, skylines);
    }
    t_digest digest;
    for (int32_t i = 0; i < target.layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = target.layout.pieces[i];
        digest.add(p.index);
        digest.add(p.x1);
        digest.add(p.y1);
    }
    state.counters["pieces"] = target.layout.num_pieces;
    state.counters["digest"] = digest.shown();
}
BENCHMARK(BM_CompactGuillotineLayout)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

struct t_board_result
{
    TRectangularOptimizer* engine = nullptr;
    int32_t placed = 0;
    t_digest digest;
};

void ReadBoardResult(void* context)
{
    t_board_result& result = *static_cast<t_board_result*>(context);
    int32_t layouts = 0;
    result.engine->get_NumberOfLayouts(layouts);
    for (int32_t l = 0; l < layouts; ++l)
    {
        int32_t count = 0;
        int32_t stock_index = 0;
        uint64_t stock_id = 0;
        result.engine->GetLayoutNumberOfPieces(l, count, stock_index, stock_id);
        for (int32_t k = 0; k < count; ++k)
        {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, part_index = 0;
            uint8_t rotated = 0;
            uint64_t piece_id = 0;
            result.engine->GetLayoutPiece(l, k, x1, y1, x2, y2, rotated, stock_index, part_index, stock_id,
                                          piece_id);
            result.digest.add(x1);
            result.digest.add(y1);
            result.digest.add(x2);
            result.digest.add(y2);
            result.digest.add(part_index);
        }
        result.placed += count;
    }
}

void BM_FollowContourBoard(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    int32_t length = 0;
    int32_t width = 0;
    BoardFor(n, length, width);
    t_board_result result;
    for (auto _ : state)
    {
        state.PauseTiming();
        TRectangularOptimizer engine;
        engine.set_NumberOfDemandPieces(n);
        for (int32_t i = 0; i < n; ++i)
            engine.SetDemandPiece(i, 25, 20, 1, uint64_t(i));
        engine.set_NumberOfRepositoryPieces(1);
        engine.SetRepositoryPiece(0, length, width, 0, 0, 0, 0, 900, 0, -1, 1.0);
        engine.set_CutterThickness(k_cutter);
        engine.set_OptimizationLevel(1);
        engine.progress_callback = &IgnoreEngineCall;
        result = t_board_result();
        result.engine = &engine;
        engine.result_callback = &ReadBoardResult;
        engine.result_context = &result;
        state.ResumeTiming();
        engine.OptimizeFollowContour();
    }
    state.counters["placed"] = result.placed;
    state.counters["digest"] = result.digest.shown();
}
BENCHMARK(BM_FollowContourBoard)->Arg(9000)->Arg(18000)->Arg(36000)->Unit(benchmark::kMillisecond);

// Arguments: the pieces (100,000 or 1,000,000), then the stop's time after
// the start in ms.
void BM_StopDuringSmallPiecesBoard(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const int32_t side = n > 100000 ? 1000 : 400;
    TRectangularOptimizer engine;
    engine.progress_callback = &IgnoreEngineCall;
    engine.result_callback = &IgnoreEngineCall;
    t_stop_latency latency(std::chrono::milliseconds(state.range(1)));
    for (auto _ : state)
    {
        state.PauseTiming();
        engine.set_NumberOfDemandPieces(n);
        for (int32_t i = 0; i < n; ++i)
            engine.SetDemandPiece(i, 1, 1, 1, uint64_t(i));
        engine.set_NumberOfRepositoryPieces(10);
        for (int32_t s = 0; s < 10; ++s)
            engine.SetRepositoryPiece(s, side, side, 0, 0, 0, 0, 900, 0, -1, 1.0);
        engine.set_CutterThickness(0);
        engine.set_OptimizationLevel(1);
        state.ResumeTiming();
        latency.time(
            state, [&engine] { engine.OptimizeFollowContour(); }, [&engine] { engine.Stop(); });
    }
    latency.report(state, true);
}
void SmallPiecesStopMoments(benchmark::internal::Benchmark* b)
{
    for (int64_t ms : {100, 300, 600, 1000})
        b->Args({100000, ms});
    for (int64_t ms : {500, 1000, 2000, 3000, 4000, 6000, 8000, 10000})
        b->Args({1000000, ms});
}
BENCHMARK(BM_StopDuringSmallPiecesBoard)
    ->Apply(SmallPiecesStopMoments)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
