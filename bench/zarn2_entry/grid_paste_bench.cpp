// The parts grid's Paste as the window runs it: the main window built by the
// program's own start-up, the clipboard holding n rows as a spreadsheet
// leaves them (length, width and quantity split by tabs, each line ended by
// a carriage return and a newline), the cursor on the first row's Length,
// then the grid menu's Paste (the text written into the cells, rows
// appended, the rows checked, the results reset) and the window's events
// run until the grid has painted.
//
// What the user waits for is the first Paste in a fresh process: run one
// case per process,
//   zarn2_entry_bench --benchmark_filter=PartsGridPaste/20000/
// CPU time of the process from the command to the painted grid. The
// counters: the grid's rows afterwards, and the pasted rows whose three
// cells hold the texts of their line (all n when the paste is whole). A
// Release build gives the figures.

#include "bench/zarn2_entry/bench_window.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"

#include <benchmark/benchmark.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace
{

// Rounds of events the wait runs before it gives up, 10 ms of sleep each.
constexpr int k_wait_rounds = 6000;
// The grid menu's Paste on the parts grid.
constexpr int k_paste_parts_command = 1014;

wxString row_length(int64_t i)
{
    return wxString() << (1000 + i % 500);
}
wxString row_width(int64_t i)
{
    return wxString() << (300 + i % 200);
}
wxString row_quantity(int64_t i)
{
    return wxString() << (1 + i % 9);
}

void PartsGridPaste(benchmark::State& state)
{
    const int64_t n = state.range(0);
    wxString text;
    for (int64_t i = 0; i < n; ++i)
        text << row_length(i) << '\t' << row_width(i) << '\t' << row_quantity(i) << "\r\n";
    t_bench_window session;
    if (!session.start())
    {
        state.SkipWithError("the start-up made no main window that was shown and painted");
        return;
    }
    if (!wxTheClipboard->Open())
    {
        state.SkipWithError("the clipboard did not open");
        return;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text)); // the clipboard owns it
    wxTheClipboard->Close();
    t_main_zarn_window* window = session.window();
    t_parts_grid& grid = *window->parts_grid;
    const t_parts_columns& c = g_interface_store.columns.parts[0];
    grid.SetGridCursor(0, c.Length);
    const t_paint_count grid_paints(grid.GetGridWindow());
    bool painted = false;
    for (auto _ : state)
    {
        const int before = grid_paints.paints;
        wxCommandEvent paste(wxEVT_MENU, k_paste_parts_command);
        window->GetEventHandler()->ProcessEvent(paste);
        for (int round = 0; round < k_wait_rounds && grid_paints.paints <= before; ++round)
            run_bench_events_once();
        painted = grid_paints.paints > before;
    }
    int64_t whole = 0;
    for (int64_t i = 0; i < n && i < grid.GetNumberRows(); ++i)
    {
        const int row = static_cast<int>(i);
        if (grid.GetCellValue(row, c.Length) == row_length(i) &&
            grid.GetCellValue(row, c.Width) == row_width(i) &&
            grid.GetCellValue(row, c.Quantity) == row_quantity(i))
            ++whole;
    }
    if (!painted)
        state.SkipWithError("the parts grid did not paint after the Paste");
    else if (session.boxes() != 0)
        state.SkipWithError("a message box was shown on the way");
    state.counters["rows"] = static_cast<double>(grid.GetNumberRows());
    state.counters["pasted"] = static_cast<double>(whole);
}
BENCHMARK(PartsGridPaste)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
