// A bar problem as a file or a typed value can bring it, given through the
// engine's public setters: the bytes choose the settings, the pieces with
// their end angles, the stock bars and, at times, a bar-length sweep. Every
// run must end with exactly one finish call, and what it reports as placed
// must pass the shared result check: pieces within their bars, no closer to
// their neighbours than their cut allows, counts that add up. A run is
// stopped after a bounded number of progress calls or sweep passes, and the
// memory the exact fill and the pricing may ask for is bounded, so that one
// input cannot take minutes or gigabytes.
#include "fuzz/fuzz_input.h"

#include "tests/support/bar/bar_result_checks.h"

#include "bar/exact_fill_arrays.h"
#include "bar/lp/knapsack_memory.h"
#include "bar/morvek.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace
{

const char* const k_target = "bar_problem";
// Progress calls (and sweep passes) after which the run is asked to stop.
const int32_t k_progress_budget = 60;
// Length units the exact fill and the pricing may take arrays for: the
// longest bars would ask for gigabytes, which the engine survives (it falls
// back without them) but the fuzzer counts as a fault.
const int64_t k_cells_budget = int64_t(1) << 20;

struct t_run
{
    TMorvek* engine = nullptr;
    int32_t progress_calls = 0;
    int32_t finish_calls = 0;
    std::string fault;
};

void on_progress(void* context)
{
    t_run& run = *static_cast<t_run*>(context);
    if (++run.progress_calls >= k_progress_budget)
        run.engine->Stop();
}

void on_sweep_pass(void* context)
{
    t_run& run = *static_cast<t_run*>(context);
    const std::string fault = check_bar_result(*run.engine);
    if (!fault.empty() && run.fault.empty())
        run.fault = "sweep pass: " + fault;
    on_progress(context);
}

void on_finish(void* context)
{
    t_run& run = *static_cast<t_run*>(context);
    ++run.finish_calls;
    const std::string fault = check_bar_result(*run.engine);
    if (!fault.empty() && run.fault.empty())
        run.fault = fault;
}

bool cells_within_budget(int64_t cells)
{
    return cells <= k_cells_budget;
}

// A length or setting: mostly a small positive number, sometimes one of the
// values that broke the engine before.
int32_t fuzz_length(t_fuzz_bytes& in)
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
    case 5:
        return 65536;
    default:
        return int32_t(kind) * 8 + in.byte() % 8;
    }
}

// An end angle: square, the mitres of a workshop, near-flat ones, the edges
// of the valid range and any real the bytes make.
double fuzz_angle(t_fuzz_bytes& in)
{
    const double angles[] = {90.0, 45.0,  135.0, 105.0, 120.0, 150.0, 30.0,
                             60.0, 176.7, 179.5, 3.3,   0.0,   180.0, 1e-7};
    const uint8_t kind = in.byte();
    const size_t count = sizeof angles / sizeof angles[0];
    return kind < count ? angles[kind] : in.real();
}

void define_settings(TMorvek& e, t_fuzz_bytes& in)
{
    const uint8_t chosen = in.byte();
    if (chosen & 1)
        e.set_BladeWidth(fuzz_length(in));
    if (chosen & 2)
        e.set_Width(fuzz_length(in));
    if (chosen & 4)
        e.set_SpaceBetweenCuts(in.real());
    if (chosen & 8)
    {
        e.set_MaxGarbageWaste(fuzz_length(in));
        e.set_MinReusedWaste(fuzz_length(in));
    }
    if (chosen & 16)
        e.set_MaxPiecesPerBar(fuzz_length(in));
    if (chosen & 32)
    {
        const uint8_t turns = in.byte();
        e.set_OxRotationAllowed(turns & 1);
        e.set_OyRotationAllowed(turns & 2);
        e.set_OzRotationAllowed(turns & 4);
        e.set_CutNotMatchedAngles(turns >> 3);
    }
    if (chosen & 64)
    {
        e.set_OptimizationType(in.byte() % 4);
        e.set_RandomSeed(in.int32());
    }
    if (chosen & 128)
        e.set_MaxStepsWithoutImprovement(in.byte() % 12);
    e.set_OptimizationLevel(1 + in.byte() % 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetKnapsackMemoryGate(cells_within_budget);
    TExactFillArrays::set_entry_limit_for_tests(k_cells_budget);
    t_fuzz_bytes in(data, size);
    TMorvek engine;
    t_run run;
    run.engine = &engine;
    engine.progress_slot = TMorvekCallback{on_progress, &run};
    engine.step_progress_slot = TMorvekCallback{on_progress, &run};
    engine.sweep_pass_slot = TMorvekCallback{on_sweep_pass, &run};
    engine.finish_slot = TMorvekCallback{on_finish, &run};
    define_settings(engine, in);

    const int32_t pieces = in.byte() % 13;
    engine.set_NumberOfDemandPieces(pieces);
    for (int32_t i = 0; i < pieces; ++i)
    {
        const int32_t length = fuzz_length(in);
        const double angle1 = fuzz_angle(in);
        const double angle2 = fuzz_angle(in);
        const uint8_t extra = in.byte();
        const double utility = (extra & 1) ? in.real() : 0.0;
        engine.SetDemandPiece3(i, length, angle1, angle2, utility, (extra >> 1) % 3, uint64_t(i));
    }
    const int32_t bars = in.byte() % 5;
    engine.set_NumberOfRepositoryPieces(bars);
    for (int32_t b = 0; b < bars; ++b)
    {
        const int32_t length = fuzz_length(in);
        const double cost = in.real();
        const int32_t group = in.byte() % 3;
        engine.SetRepositoryPiece2(b, length, cost, group, 900 + uint64_t(b));
    }
    const uint8_t sweep = in.byte();
    if (sweep & 1)
    {
        const int32_t from = fuzz_length(in);
        const int32_t step = 1 + in.byte();
        const int64_t to = int64_t(from) + int64_t(step) * ((sweep >> 1) % 4);
        engine.SetBarLengthRange(from, to < std::numeric_limits<int32_t>::max() ? int32_t(to) : from, step);
    }

    engine.Optimize();
    if (run.finish_calls != 1)
        fuzz_fault(k_target, "a run did not call its finish callback exactly once");
    if (!run.fault.empty())
        fuzz_fault(k_target, run.fault.c_str());
    return 0;
}
