#include "bench/zarn/bar_bench_run.h"

#ifdef ZARN_BENCH_HAVE_BAR

#include "tests/support/bar/bar_result_checks.h"
#include "bar/morvek.h"

namespace
{

struct t_bar_bench_context
{
    TMorvek* engine;
    t_bar_bench_result* result;
};

// The result exists only while the finish callback runs.
void read_result(void* data)
{
    t_bar_bench_context& context = *static_cast<t_bar_bench_context*>(data);
    context.result->finished = true;
    context.engine->get_NumberOfBars(context.result->bars);
    context.engine->get_NumberOfPlacedPieces(context.result->placed);
    context.result->valid = check_bar_result(*context.engine);
}

} // namespace

bool bar_bench_available()
{
    return true;
}

bool run_bar_bench(const t_bar_instance& instance, const t_bar_bench_settings& settings,
                   t_bar_bench_result& result)
{
    result = t_bar_bench_result();
    TMorvek engine;
    engine.set_OptimizationLevel(settings.level);
    engine.set_RandomSeed(settings.seed);
    engine.set_BladeWidth(0);
    engine.set_OptimizationType(0);
    engine.set_MaxGarbageWaste(0);
    engine.set_MinReusedWaste(0);
    engine.set_MaxPiecesPerBar(0);
    const int32_t n = static_cast<int32_t>(instance.lengths.size());
    engine.set_NumberOfDemandPieces(n);
    engine.set_NumberOfRepositoryPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        engine.SetDemandPiece3(i, instance.lengths[static_cast<size_t>(i)], 90.0, 90.0, 0.0, 0, i);
        engine.SetRepositoryPiece2(i, instance.bar_length, 1.0, 0, i);
    }
    t_bar_bench_context context{&engine, &result};
    engine.finish_slot.function = read_result;
    engine.finish_slot.context = &context;
    engine.Optimize();
    if (!result.finished)
        result.valid = "the finish callback was not called";
    return true;
}

#else

bool bar_bench_available()
{
    return false;
}

bool run_bar_bench(const t_bar_instance&, const t_bar_bench_settings&, t_bar_bench_result& result)
{
    result = t_bar_bench_result();
    return false;
}

#endif
