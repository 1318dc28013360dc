// The rectangular engine's searches at level 1 on generated jobs of 100 and
// 200 pieces (one type each), and the random group order that starts them.
// Only the public interfaces: a build before a change runs the same cases.

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/rectangular_optimizer.h"
#include "rectangular/search/piece_groups.h"
#include "rectangular/search/tausworthe_random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{

const int32_t k_sheet_length = 2800;
const int32_t k_sheet_width = 2070;

// count pieces of sizes 50 .. 649, drawn with a fixed seed, most of them
// distinct, so that the group order has about count groups.
std::vector<TRectDemandPiece> MakePieces(int32_t count)
{
    std::mt19937 random(99);
    std::vector<TRectDemandPiece> pieces(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++)
    {
        pieces[i].length = 50 + static_cast<int32_t>(random() % 600);
        pieces[i].width = 50 + static_cast<int32_t>(random() % 600);
        pieces[i].allow_rotation = 1;
        pieces[i].index = i;
    }
    return pieces;
}

// g(g - 1) / 2 random exchanges of neighbouring groups.
void BM_RandomGroupOrder(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::vector<TRectDemandPiece> pieces = MakePieces(n);
    std::vector<uint32_t> order(static_cast<size_t>(n));
    TTauswortheRandom random;
    for (auto _ : state)
    {
        RandomGroupPermutation(pieces.data(), order.data(), n, random);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_RandomGroupOrder)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

int32_t g_placed = 0;

void CountPlaced(void* context)
{
    static_cast<TRectangularOptimizer*>(context)->get_NumberOfPlacedPieces(g_placed);
}

// One run of the given type (0 edge to edge, 1 follow the contour, 2 multiple
// stages) at level 1 on enough sheets for every piece.
void RunSearch(benchmark::State& state, int32_t type)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::vector<TRectDemandPiece> pieces = MakePieces(n);
    int64_t placed = 0;
    for (auto _ : state)
    {
        TRectangularOptimizer optimizer;
        optimizer.set_OptimizationLevel(1);
        optimizer.set_RandomSeed(1);
        optimizer.set_NumberOfDemandPieces(n);
        for (int32_t i = 0; i < n; i++)
            optimizer.SetDemandPiece(i, pieces[i].length, pieces[i].width, 1, static_cast<uint64_t>(i));
        optimizer.set_NumberOfRepositoryPieces(n);
        for (int32_t s = 0; s < n; s++)
            optimizer.SetRepositoryPiece(s, k_sheet_length, k_sheet_width, 0, 0, 0, 0,
                                         static_cast<uint64_t>(s), 0, -1, 0.0);
        optimizer.result_callback = CountPlaced;
        optimizer.result_context = &optimizer;
        g_placed = 0;
        if (type == 0)
            optimizer.OptimizeEdgeToEdge();
        else if (type == 1)
            optimizer.OptimizeFollowContour();
        else
            optimizer.OptimizeMultiStage();
        placed += g_placed;
    }
    state.counters["placed"] = benchmark::Counter(static_cast<double>(placed) / state.iterations());
}

void BM_EdgeToEdgeLevel1(benchmark::State& state)
{
    RunSearch(state, 0);
}
BENCHMARK(BM_EdgeToEdgeLevel1)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_FollowContourLevel1(benchmark::State& state)
{
    RunSearch(state, 1);
}
BENCHMARK(BM_FollowContourLevel1)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_MultiStageLevel1(benchmark::State& state)
{
    RunSearch(state, 2);
}
BENCHMARK(BM_MultiStageLevel1)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
