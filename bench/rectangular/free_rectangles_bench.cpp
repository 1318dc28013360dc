// The free rectangles of one follow-contour layout of n small pieces (25 x 20,
// cutter 3) laid by the contour placement on a sheet that holds them all: a
// run of the follow-contour type builds them twice per sheet and once per
// free rectangle it fills. Called as the tests call it (work arrays made for
// the one build), so a build before a change runs the same cases.

#include "rectangular/search/contour_placement.h"
#include "rectangular/search/tausworthe_random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

struct FreeRectangleJob
{
    std::vector<TRectDemandPiece> pieces;
    TContourIndividual individual;
    int32_t length = 0;
    int32_t width = 0;
    static constexpr int32_t c = 3;

    // turned: every piece may turn and its rotation gene is drawn, so that the
    // rows of the layout do not line up; otherwise all lie alike in rows.
    FreeRectangleJob(int32_t n, bool turned)
    {
        // The pieces with their cutter margins, and a twentieth to spare.
        const double area = 1.05 * n * (25 + c) * (20 + c);
        length = static_cast<int32_t>(std::sqrt(area * 1.35));
        width = static_cast<int32_t>(area / length) + 1;
        for (int32_t k = 0; k < n; ++k)
        {
            TRectDemandPiece p;
            p.index = k;
            p.length = 25;
            p.width = 20;
            p.allow_rotation = turned ? 1 : 0;
            pieces.push_back(p);
        }
        individual.layout.offered_count = n;
        individual.layout.sheet_length = length;
        individual.layout.sheet_width = width;
        individual.capacity = n;
        individual.Allocate(true);
        TTauswortheRandom rng;
        rng.Seed(5);
        for (int32_t k = 0; k < n; ++k)
        {
            individual.order[k] = static_cast<uint32_t>(k);
            individual.rotation_genes[k] = turned ? static_cast<uint8_t>(rng.NextInt(0, 1)) : 0;
        }
        TContourSkylines skylines;
        skylines.Allocate(n);
        TRectRepositoryPiece sheet;
        sheet.length = length;
        sheet.width = width;
        DecodeContour(individual, pieces.data(), sheet, individual.layout.pieces, c, skylines);
    }
    FreeRectangleJob(const FreeRectangleJob&) = delete;
    FreeRectangleJob& operator=(const FreeRectangleJob&) = delete;
};

void RunBuild(benchmark::State& state, bool turned)
{
    FreeRectangleJob job(static_cast<int32_t>(state.range(0)), turned);
    for (auto _ : state)
    {
        BuildWasteRectangles(job.individual, job.length, job.width, FreeRectangleJob::c);
        benchmark::DoNotOptimize(job.individual.free_area);
    }
    state.counters["pieces"] = job.individual.layout.num_pieces;
    state.counters["free_rectangles"] = job.individual.layout.num_wastes;
}

void BM_BuildWasteRectangles(benchmark::State& state)
{
    RunBuild(state, false);
}

void BM_BuildWasteRectanglesTurnedPieces(benchmark::State& state)
{
    RunBuild(state, true);
}

} // namespace

BENCHMARK(BM_BuildWasteRectangles)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWasteRectanglesTurnedPieces)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
