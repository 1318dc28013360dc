// The parts grid filled from an imported parts text, as the window's Load
// does once the file is read: the grid emptied and filled from the list
// (clear_rows, load_list) and its visible part painted. The rows are parts
// of one line each (parts_rows_file.h), their labels numbered; the file is
// written once per case into the temporary folder and read before the timing
// starts. CPU time of the fill; the counter "rows" is the number of rows
// filled, "heights" the number of row heights that are not the grid's
// default afterwards.
//
// The program shows the grid in a frame on its own X server
// (bench_display_main.cpp):
//   zarn2_entry_bench --benchmark_filter=PartsGridFill
// A case of a million rows takes about a minute; its peak memory, the
// import's included, comes from /usr/bin/time -v with
//   --benchmark_filter=PartsGridFill/1000000
// A Release build (-DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_BENCH=ON, no
// sanitizers) gives the figures.

#include "bench/zarn2_entry/parts_rows_file.h"
#include "project/files/parts_text.h"
#include "project/job/parts_list.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "texts/init_texts.h"
#include "zarn2/entry/parts_grid.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <string>

namespace
{

// The settings the shell makes at start-up.
struct t_bench_settings
{
    t_interface_store store;
    t_interface_layout layout;
    t_technical_parameters parameters;

    t_bench_settings()
    {
        init_texts_english();
        init_grid_columns(store);
        init_interface_layout_defaults(layout, store.columns);
        store.layout = &layout;
    }
};

void fill_parts_grid(benchmark::State& state, const char* word, const char* bands = ";;;")
{
    const int64_t n = state.range(0);
    const std::string path = write_parts_rows_file(n, word, "zarn_grid_fill_bench", bands);
    t_parts_list parts;
    if (path.empty() || import_parts_text(parts, path.c_str(), ';') == 0 || parts.count != n)
    {
        state.SkipWithError("cannot write or read the parts file");
        return;
    }
    std::remove(path.c_str());
    t_bench_settings settings;
    for (auto _ : state)
    {
        state.PauseTiming();
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid fill", wxDefaultPosition, wxSize(1200, 800));
        t_parts_grid* grid = new t_parts_grid(frame, settings.store, settings.parameters);
        grid->set_up_columns();
        grid->apply_column_labels();
        grid->apply_column_widths();
        grid->apply_column_visibility(settings.store.columns);
        frame->Show();
        wxTheApp->Yield();
        state.ResumeTiming();

        grid->clear_rows();
        grid->load_list(parts);
        grid->Update();

        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(grid->GetNumberRows());
        state.counters["heights"] = static_cast<double>(grid->GetRowSizes().m_customSizes.size());
        frame->Destroy();
        wxTheApp->Yield();
        state.ResumeTiming();
    }
}
void PartsGridFill(benchmark::State& state)
{
    fill_parts_grid(state, "door");
}
BENCHMARK(PartsGridFill)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Rows with edge bands, which no column shows: each row keeps a copy of its
// part, so that a run and a save have them.
void PartsGridFillWithEdgeBands(benchmark::State& state)
{
    fill_parts_grid(state, "door", "E;E;E;E");
}
BENCHMARK(PartsGridFillWithEdgeBands)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Labels in Cyrillic letters: rows the fit measures one by one.
void PartsGridFillCyrillicLabels(benchmark::State& state)
{
    fill_parts_grid(state, "\xd0\xb4\xd0\xb2\xd0\xb5\xd1\x80\xd1\x8c");
}
BENCHMARK(PartsGridFillCyrillicLabels)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
