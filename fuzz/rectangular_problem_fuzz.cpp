// A rectangular problem as a file or a typed value can bring it, given
// through the engine's public setters: the bytes choose the settings, the
// pieces, the sheets and the type of run. Every run must end with its result
// call, and what it reports as placed must be a valid layout: no overlap,
// inside the trimmed sheet, pieces with an area, counts that add up. A run is
// stopped after a bounded number of progress calls.
#include "fuzz/fuzz_input.h"

#include "tests/rectangular/controller_stub.h"
#include "tests/support/rectangular/layout_checks.h"

#include "rectangular/rectangular_optimizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{

const char* const k_target = "rectangular_problem";
// Progress calls after which the run is asked to stop.
const int32_t k_progress_budget = 200;

// A size or setting: mostly a small positive number, sometimes one of the
// values that broke the engine before.
int32_t fuzz_size(t_fuzz_bytes& in)
{
    const uint8_t kind = in.byte();
    switch (kind)
    {
    case 0:
        return std::numeric_limits<int32_t>::max();
    case 1:
        return std::numeric_limits<int32_t>::min();
    case 2:
        return 0;
    case 3:
        return -int32_t(in.byte());
    case 4:
        return in.int32();
    default:
        return int32_t(kind) * 8 + in.byte() % 8;
    }
}

void define_settings(TRectangularOptimizer& e, t_fuzz_bytes& in)
{
    const uint8_t chosen = in.byte();
    if (chosen & 1)
        e.set_CutterThickness(fuzz_size(in));
    if (chosen & 2)
    {
        e.set_MinimalBreakWidth(fuzz_size(in));
        e.set_MinimalBreakLength(fuzz_size(in));
    }
    if (chosen & 4)
    {
        e.set_SizeTolerance(fuzz_size(in));
        e.set_MaximalCutLength(fuzz_size(in));
        e.set_MinimalUsefulSize(fuzz_size(in));
    }
    if (chosen & 8)
    {
        e.set_NumberOfStages(fuzz_size(in));
        e.set_FirstDirectionMultiStages(in.byte());
        e.set_CutAllStripsFirst(in.byte() & 1);
        e.set_OnlyPiecesOfTheSameSizeInAStrip(in.byte() & 1);
        e.set_SinglePieceStrips(in.byte() & 1);
    }
    if (chosen & 16)
        e.set_RandomSeed(in.int32());
    if (chosen & 32)
        e.set_MutationRate(in.real());
    e.set_WasteType(in.byte());
    e.set_OptimizationLevel(1 + in.byte() % 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    t_fuzz_bytes in(data, size);
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    controller.stop_at_progress_call = k_progress_budget;
    define_settings(engine, in);

    const int32_t pieces = in.byte() % 10;
    engine.set_NumberOfDemandPieces(pieces);
    for (int32_t i = 0; i < pieces; ++i)
    {
        const int32_t length = fuzz_size(in);
        const int32_t width = fuzz_size(in);
        if (in.byte() % 3 == 0)
        {
            const int8_t grain = int8_t(in.byte() % 4 - 1);
            engine.SetDemandPieceWithGrain(i, length, width, grain, uint64_t(i));
        }
        else
        {
            const uint8_t rotation = in.byte() & 1;
            engine.SetDemandPiece(i, length, width, rotation, uint64_t(i));
        }
    }
    const int32_t sheets = in.byte() % 3;
    engine.set_NumberOfRepositoryPieces(sheets);
    for (int32_t s = 0; s < sheets; ++s)
    {
        const int32_t length = fuzz_size(in);
        const int32_t width = fuzz_size(in);
        int32_t trims[4] = {0, 0, 0, 0};
        if (in.byte() % 2 == 0)
            for (int32_t& trim : trims)
                trim = fuzz_size(in) % 64;
        const int32_t priority = in.byte() % 3;
        const int8_t grain = int8_t(in.byte() % 4 - 1);
        engine.SetRepositoryPiece(s, length, width, trims[0], trims[1], trims[2], trims[3], 900 + uint64_t(s),
                                  priority, grain, 1.0);
    }

    const int32_t type = in.byte() % 3;
    if (type == 0)
        engine.OptimizeEdgeToEdge();
    else if (type == 1)
        engine.OptimizeFollowContour();
    else
        engine.OptimizeMultiStage();

    if (controller.result_calls > 1)
        fuzz_fault(k_target, "a run reported its result more than once");
    int32_t total = 0;
    for (const TReadLayout& read : controller.layouts)
    {
        total += int32_t(read.layout.pieces.size());
        if (!layout_checks::CheckNoOverlap(read.layout))
            fuzz_fault(k_target, "a reported layout has overlapping pieces");
        if (!layout_checks::CheckInsideTrimmedSheet(read.layout))
            fuzz_fault(k_target, "a reported layout has a piece outside its trimmed sheet");
        for (const layout_checks::TCheckPiece& p : read.layout.pieces)
            if (p.x2 <= p.x1 || p.y2 <= p.y1)
                fuzz_fault(k_target, "a reported piece has no area");
    }
    if (controller.result_calls == 1 && total != std::max(controller.placed_pieces, 0))
        fuzz_fault(k_target, "the placed count differs from the pieces on the layouts");
    return 0;
}
