/*
 * Runs one bar instance through the engine and gathers the outcome from a callback, when the build
 * defines the bar macro; otherwise two stubs report that no bar engine is there. run_bar_bench
 * fills the engine, hooks read_result to its finish slot and calls Optimize. The callback reads
 * the counts, the check's verdict and a digest of the layout into the caller's result through a
 * shared context.
 */
#include "bench/zarn/bar_bench_run.h"

#ifdef ZARN_BENCH_HAVE_BAR

#include "bench/zarn/layout_digest.h"
#include "tests/support/bar/bar_result_checks.h"
#include "bar/morvek.h"

namespace
{

struct t_bar_bench_context
{
    TMorvek* engine;
    t_bar_bench_result* result;
};

// Every bar in result order: the record it is cut from, and each piece with
// its turns and the position the engine reports for it.
std::string bar_layout_digest(const TMorvek& engine, int32_t bars)
{
    // The bar count goes in first and each bar's piece count before its pieces, so equal pieces
    // split differently over the bars feed a different sequence.
    t_layout_digest digest;
    digest.add(bars);
    for (int32_t b = 0; b < bars; ++b)
    {
        int32_t count = 0, repository = -1;
        uint64_t record_data = 0;
        engine.GetBar(b, count, repository, record_data);
        digest.add(repository);
        digest.add(count);
        for (int32_t p = 0; p < count; ++p)
        {
            int32_t piece_repository = -1, demand = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            uint64_t piece_record_data = 0, demand_data = 0;
            engine.GetBarPiece(b, p, piece_repository, demand, ox, oy, oz, piece_record_data, demand_data);
            double start = 0.0, length = 0.0;
            engine.GetBarPiecePosition(b, p, start, length);
            digest.add(demand);
            // Packs the three turn flags into one number, so with flags of 0 or 1 each combination
            // differs: ox 1, oy 0, oz 1 gives 5.
            digest.add(int32_t(ox) * 4 + int32_t(oy) * 2 + int32_t(oz));
            digest.add(start);
            digest.add(length);
        }
    }
    return digest.text();
}

// The result exists only while the finish callback runs.
void read_result(void* data)
{
    t_bar_bench_context& context = *static_cast<t_bar_bench_context*>(data);
    context.result->finished = true;
    context.engine->get_NumberOfBars(context.result->bars);
    context.engine->get_NumberOfPlacedPieces(context.result->placed);
    context.result->valid = check_bar_result(*context.engine);
    context.result->layout = bar_layout_digest(*context.engine, context.result->bars);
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
    // The engine gets a bare pointer to this local, so it must stay alive until Optimize returns.
    t_bar_bench_context context{&engine, &result};
    engine.finish_slot.function = read_result;
    engine.finish_slot.context = &context;
    engine.Optimize();
    // finished is set by read_result alone, so a run that ended without the callback shows up as a
    // failed check, not as an empty layout with an empty verdict.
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
    // Clears the result here too, so a caller that reuses one does not read the figures of an
    // earlier run.
    result = t_bar_bench_result();
    return false;
}

#endif
