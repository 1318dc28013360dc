// The staged decoders on one sheet with trims on every side: one decode of
// an individual of n generated pieces (a run of the multi-stage search
// decodes thousands). Called as the tests call them, so a build before a
// change runs the same cases.

#include "rectangular/search/factor_pair_table.h"
#include "rectangular/search/multi_stage_decoder.h"
#include "rectangular/search/stage_individual.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

struct StageDecodeJob
{
    TRectangularParameters params;
    TRectRepositoryPiece sheet;
    std::vector<TRectDemandPiece> pieces;
    TFactorPairTable table;
    TStageIndividual individual;

    // n pieces of sizes 40 .. 439 in runs of one to three equal ones, on a
    // sheet of 2800 x 2070 with trims of 10 and a cutter of 4, three stages.
    explicit StageDecodeJob(int32_t n)
    {
        params.cutter_thickness = 4;
        params.maximal_cut_length = 1 << 30;
        params.number_of_stages = 3;
        sheet.length = 2800;
        sheet.width = 2070;
        sheet.trim.left = 10;
        sheet.trim.top = 10;
        sheet.trim.right = 10;
        sheet.trim.bottom = 10;
        std::mt19937 random(7);
        while (static_cast<int32_t>(pieces.size()) < n)
        {
            TRectDemandPiece p;
            p.length = 40 + static_cast<int32_t>(random() % 400);
            p.width = 40 + static_cast<int32_t>(random() % 400);
            p.allow_rotation = 1;
            const int32_t run = 1 + static_cast<int32_t>(random() % 3);
            for (int32_t k = 0; k < run && static_cast<int32_t>(pieces.size()) < n; ++k)
            {
                p.index = static_cast<int32_t>(pieces.size());
                pieces.push_back(p);
            }
        }
        table.Ensure(n);
        individual.SetUp(sheet.length, sheet.width, n, n, 0);
        individual.AllocateWork();
        individual.ComputeRuns(pieces.data());
    }
    StageDecodeJob(const StageDecodeJob&) = delete;
    StageDecodeJob& operator=(const StageDecodeJob&) = delete;
};

void RunStageDecoder(benchmark::State& state, bool strips)
{
    StageDecodeJob job(static_cast<int32_t>(state.range(0)));
    TStageIndividual& x = job.individual;
    // A decode rewrites the rotation genes: every one starts from the same.
    const std::vector<uint8_t> genes(x.rotation_genes, x.rotation_genes + x.PieceCount());
    for (auto _ : state)
    {
        std::copy(genes.begin(), genes.end(), x.rotation_genes);
        if (strips)
            StripDecoder(x, job.pieces.data(), job.sheet, job.params, x.layout.pieces, x.layout.cuts,
                         x.layout.wastes);
        else
            BlockStripDecoder(x, job.pieces.data(), job.sheet, job.table, job.params, x.layout.pieces,
                              x.layout.cuts, x.layout.wastes);
        benchmark::DoNotOptimize(x.layout.num_pieces);
    }
    state.counters["placed"] = x.layout.num_pieces;
}

void BM_BlockStripDecoder(benchmark::State& state)
{
    RunStageDecoder(state, false);
}
BENCHMARK(BM_BlockStripDecoder)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_StripDecoder(benchmark::State& state)
{
    RunStageDecoder(state, true);
}
BENCHMARK(BM_StripDecoder)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
