// The time a run takes over many part rows before any engine starts: each
// phase walks every part record, selects the rows of a material and copies
// them. The rows here are of a material without stock, so the run ends with
// code 9 short of the engines and the time is the phases' own (it was
// quadratic in the rows while every append copied the whole list).

#include "controller/optimizer.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{

// A used sheet part of 100 x 50 (a default record is a used sheet part).
t_part SheetPart()
{
    t_part part;
    part.length = 100.0;
    part.width = 50.0;
    part.quantity = 1;
    part.material = "M";
    return part;
}

// Argument: the part rows.
void BM_RunOverManyPartRows(benchmark::State& state)
{
    const int32_t rows = static_cast<int32_t>(state.range(0));
    const t_part part = SheetPart();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<t_optimizer> optimizer(new t_optimizer());
        for (int32_t i = 0; i < rows; ++i)
        {
            optimizer->parts->append(part);
            optimizer->parts->items[i].row_index = i;
        }
        t_stock_item sheet;
        sheet.length = 600.0;
        sheet.width = 400.0;
        sheet.quantity = 1;
        sheet.material = "other";
        sheet.row_index = 0;
        optimizer->stock->append(sheet);
        state.ResumeTiming();
        benchmark::DoNotOptimize(optimizer->run(nullptr).code);
        // The controller's destruction is not the run's.
        state.PauseTiming();
        optimizer.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RunOverManyPartRows)->Arg(10000)->Arg(60000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
