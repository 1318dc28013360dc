// A nesting problem as a file or a DXF import can bring it, given through the
// engine's public setters: the bytes choose the settings, the parts (polygons,
// circles, arcs, holes, rotations, kinds the engine does not know) and the
// sheets. Every run must end with the engine idle, and what it reports as
// placed must pass the layout check. A run is stopped after a bounded number
// of evaluations or of seconds (fine rotation steps make a long preparation
// without evaluations), so that one input cannot take minutes.
#include "fuzz/fuzz_input.h"

#include "tests/support/nesting/layout_checks.h"

#include "nesting/true_shape_optimizer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

const char* const k_target = "nesting_problem";
// Evaluations after which the run is asked to stop.
const int32_t k_evaluation_budget = 200;
// Seconds after which a run still going is asked to stop.
const int k_seconds_budget = 2;
// The checking tolerance below the engine's own precision.
const double k_check_tolerance = 0.02;

struct t_run
{
    TTrueShapeOptimizer* optimizer = nullptr;
    int32_t evaluations = 0;
    int32_t finish_calls = 0;
    TCheckLayout layout;
};

void on_progress(void* context)
{
    t_run& run = *static_cast<t_run*>(context);
    if (++run.evaluations == k_evaluation_budget)
        run.optimizer->Stop();
}

void on_finish(void* context)
{
    t_run& run = *static_cast<t_run*>(context);
    ++run.finish_calls;
    run.layout = ReadLayout(*run.optimizer);
}

void on_preparation_time(void*, double) {}

// Asks the run to stop once the time budget is spent, unless it ended first.
class t_watchdog
{
  public:
    explicit t_watchdog(TTrueShapeOptimizer& optimizer)
        : thread(
              [this, &optimizer]
              {
                  std::unique_lock<std::mutex> lock(mutex);
                  if (!ended.wait_for(lock, std::chrono::seconds(k_seconds_budget), [this] { return done; }))
                      optimizer.Stop();
              })
    {
    }
    t_watchdog(const t_watchdog&) = delete;
    t_watchdog& operator=(const t_watchdog&) = delete;
    ~t_watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_one();
        thread.join();
    }

  private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};
void plain_progress() {}

void define_settings(TTrueShapeOptimizer& o, t_fuzz_bytes& in)
{
    const uint8_t chosen = in.byte();
    if (chosen & 1)
        o.set_Precision(in.real());
    if (chosen & 2)
        o.set_Resolution(in.real());
    if (chosen & 4)
        o.set_CutterDiameter(in.real());
    if (chosen & 8)
    {
        o.set_RotationCenter(in.byte());
        o.set_OptimizationStartingCorner(in.byte());
        o.set_OptimizationStartingDirection(in.byte());
    }
    if (chosen & 16)
        o.set_CutterType(in.byte());
    if (chosen & 32)
        o.set_RandomSeed(in.int32());
    o.set_OptimizationLevel(1 + in.byte() % 2);
}

// Two values read in this order (the order of a call's arguments is not).
struct t_pair
{
    double a, b;
};

t_pair read_pair(t_fuzz_bytes& in)
{
    const double a = in.real();
    const double b = in.real();
    return {a, b};
}

void define_part(TTrueShapeOptimizer& o, int32_t part, t_fuzz_bytes& in)
{
    const int32_t kind = in.byte() % 3; // 2 is no kind the engine knows
    const int32_t vertices = in.byte() % 8;
    const int32_t holes = in.byte() % 2;
    const uint8_t mirror = in.byte() & 1;
    const uint64_t user = 100 + uint64_t(part);
    if (in.byte() % 4 == 0)
    {
        const int32_t rotations = in.byte() % 4;
        const t_pair centre = read_pair(in);
        const double radius = in.real();
        o.SetPart2(part, kind, vertices, holes, rotations, mirror, 0, user, centre.a, centre.b, radius, 0, 0);
        for (int32_t r = 0; r < rotations; ++r)
            o.SetPartRotation(part, r, in.real());
    }
    else
    {
        const t_pair centre = read_pair(in);
        const double radius = in.real();
        const double step = in.real();
        o.SetPart(part, kind, vertices, holes, mirror, 0, user, centre.a, centre.b, radius, step, 0, 0);
    }
    for (int32_t v = 0; v < vertices; ++v)
    {
        const t_pair at = read_pair(in);
        o.SetPartVertex(part, v, 0, at.a, at.b);
        if (in.byte() % 4 == 0)
        {
            const uint8_t direction = in.byte() & 1;
            const t_pair centre = read_pair(in);
            o.SetPartArc(part, v, direction, 0, centre.a, centre.b);
        }
    }
    for (int32_t h = 0; h < holes; ++h)
    {
        const int32_t hole_vertices = in.byte() % 6;
        const int32_t hole_kind = in.byte() % 2;
        const uint8_t fill = in.byte() & 1;
        const t_pair centre = read_pair(in);
        const double radius = in.real();
        o.SetPartHole(part, h, hole_kind, hole_vertices, fill, 0, centre.a, centre.b, radius);
        for (int32_t v = 0; v < hole_vertices; ++v)
        {
            const t_pair at = read_pair(in);
            o.SetPartHoleVertex(part, h, v, 0, at.a, at.b);
        }
    }
}

void define_stock(TTrueShapeOptimizer& o, int32_t stock, t_fuzz_bytes& in)
{
    const uint64_t user = 200 + uint64_t(stock);
    const int32_t holes = in.byte() % 2;
    if (in.byte() % 3 == 0)
    {
        const t_pair centre = read_pair(in);
        const t_pair radius_and_trim = read_pair(in);
        o.SetStock(stock, 1, 0, holes, 0, user, centre.a, centre.b, radius_and_trim.a, radius_and_trim.b);
    }
    else
    {
        // Mostly a rectangle of the given sides; sometimes any outline.
        const bool rectangle = in.byte() % 2 == 0;
        const int32_t vertices = rectangle ? 4 : in.byte() % 7;
        const double trim = in.real();
        o.SetStock(stock, 0, vertices, holes, 0, user, 0, 0, 0, trim);
        if (rectangle)
        {
            const t_pair sides = read_pair(in);
            o.SetStockVertex(stock, 0, 0, 0, 0);
            o.SetStockVertex(stock, 1, 0, sides.a, 0);
            o.SetStockVertex(stock, 2, 0, sides.a, sides.b);
            o.SetStockVertex(stock, 3, 0, 0, sides.b);
        }
        else
            for (int32_t v = 0; v < vertices; ++v)
            {
                const t_pair at = read_pair(in);
                o.SetStockVertex(stock, v, 0, at.a, at.b);
            }
    }
    for (int32_t h = 0; h < holes; ++h)
    {
        const int32_t hole_vertices = in.byte() % 6;
        const int32_t hole_kind = in.byte() % 2;
        const t_pair centre = read_pair(in);
        const t_pair radius_and_trim = read_pair(in);
        o.SetStockHole(stock, h, hole_kind, hole_vertices, 0, centre.a, centre.b, radius_and_trim.a,
                       radius_and_trim.b);
        for (int32_t v = 0; v < hole_vertices; ++v)
        {
            const t_pair at = read_pair(in);
            o.SetStockHoleVertex(stock, h, v, 0, at.a, at.b);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    t_fuzz_bytes in(data, size);
    TTrueShapeOptimizer o;
    define_settings(o, in);
    const int32_t parts = in.byte() % 6;
    o.set_NumberOfParts(parts);
    for (int32_t p = 0; p < parts; ++p)
        define_part(o, p, in);
    const int32_t stocks = 1 + in.byte() % 2;
    o.set_NumberOfStocks(stocks);
    for (int32_t s = 0; s < stocks; ++s)
        define_stock(o, s, in);

    t_run run;
    run.optimizer = &o;
    o.progress_slot.Set(&on_progress, &run);
    o.finish_slot.Set(&on_finish, &run);
    o.preparation_time_slot.Set(&on_preparation_time, &run);
    {
        t_watchdog watchdog(o);
        o.Optimize(&plain_progress, &plain_progress);
    }
    // A run with nothing to nest, or stopped while it prepared, ends without
    // the finish call; any other ends with exactly one.
    if (run.finish_calls > 1)
        fuzz_fault(k_target, "a run ended with more than one finish call");
    if (!o.IsIdle())
        fuzz_fault(k_target, "the engine is still busy after its run");
    const double tolerance = std::max(k_check_tolerance, o.get_PrecisionValue());
    const std::vector<std::string> failures = CheckLayout(run.layout, 0.0, tolerance);
    if (!failures.empty())
        fuzz_fault(k_target, JoinFailures(failures).c_str());
    return 0;
}
