// The parts panel's Open as the window runs it once the user has chosen a
// file: the main window built by the program's own start-up, then the Open
// command with the chooser answered at once (the list read, the parts grid
// emptied and filled, the result controls reset) and the window's events run
// until the grid has painted its rows. The file is a parts text of n rows of
// one line each (parts_rows_file.h), written before the timing starts.
//
// What the user waits for is the first Open in a fresh process: run one case
// per process,
//   zarn2_entry_bench --benchmark_filter=PartsPanelOpen/100000/
//   zarn2_entry_bench --benchmark_filter=PartsPanelOpen/1000000/
// CPU time of the process from the chooser's answer to the painted grid. The
// counters: rows filled, the row heights that are not the grid's default,
// the process's peak resident memory during the Open (peak_MiB, its
// high-water mark reset before it) and what of it the Open added (added_MiB)
// and still holds after it (held_MiB). A Release build gives the figures.
//
// The start-up runs with HOME at a folder of its own, made for the case and
// removed after it, as for a user who has run the program before (no
// Language dialog, no sample, no stock library), in a window maximised on
// the bench's own screen (1600 x 1000 unless --screen= says otherwise).

#include "tests/support/process_status.h"
#include "bench/zarn2_entry/parts_rows_file.h"
#include "controller/optimizer.h"
#include "project/job/parts_list.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

constexpr double k_mib = 1024.0 * 1024.0;
// Rounds of events the waits run before they give up, 10 ms of sleep each:
// a bound far above what a shown window needs on a busy machine.
constexpr int k_wait_rounds = 6000;
// Rounds of events at one size after which a window counts as laid out.
constexpr int k_steady_rounds = 5;

// The chooser's answer: the file written for the case.
wxString g_chosen_path;
bool answer_chooser(wxFileDialog&, const wxString&, wxString* path)
{
    *path = g_chosen_path;
    return true;
}

// No box is expected on this path; one would stop the case, so each is
// counted and answered at once.
int g_boxes = 0;
int answer_box(const wxString&, const wxString&, long, wxWindow*)
{
    ++g_boxes;
    return wxOK;
}

// One round of what the event loop does between two user actions.
void run_events_once()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
}

// Counts the paints of a window.
struct t_paint_count
{
    explicit t_paint_count(wxWindow* window) : window(window)
    {
        window->Bind(wxEVT_PAINT, &t_paint_count::on_paint, this);
    }
    ~t_paint_count() { window->Unbind(wxEVT_PAINT, &t_paint_count::on_paint, this); }
    t_paint_count(const t_paint_count&) = delete;
    t_paint_count& operator=(const t_paint_count&) = delete;

    void on_paint(wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    }

    wxWindow* window;
    int paints = 0;
};

// Runs the events until the window is maximised at one size and its parts
// grid has painted; false when that does not come about.
bool wait_until_shown(t_main_zarn_window& window, const t_paint_count& grid_paints)
{
    wxSize last;
    int steady = 0;
    for (int round = 0; round < k_wait_rounds; ++round)
    {
        run_events_once();
        steady = window.IsShown() && window.GetSize() == last ? steady + 1 : 0;
        last = window.GetSize();
        if (steady >= k_steady_rounds && grid_paints.paints > 0)
            return true;
    }
    return false;
}

// Runs the events until the grid has painted more than before times.
bool wait_until_painted(const t_paint_count& grid_paints, int before)
{
    for (int round = 0; round < k_wait_rounds && grid_paints.paints <= before; ++round)
        run_events_once();
    return grid_paints.paints > before;
}

// The program's folders below a home of the case's own, as a user who has
// run the program before has them; removed with the case.
struct t_bench_home
{
    t_bench_home()
    {
        char pid[32];
        std::snprintf(pid, sizeof pid, "%ld", static_cast<long>(getpid()));
        folder = wxString("/tmp/zarn_parts_open_bench_") + pid;
        wxFileName::Mkdir(folder + "/config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        setenv("HOME", folder.utf8_str().data(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").utf8_str().data(), 1);
    }
    ~t_bench_home() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    t_bench_home(const t_bench_home&) = delete;
    t_bench_home& operator=(const t_bench_home&) = delete;

    wxString folder;
};

void PartsPanelOpen(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const std::string path = write_parts_rows_file(n, "door", "zarn_parts_open_bench");
    if (path.empty())
    {
        state.SkipWithError("cannot write the parts file");
        return;
    }
    g_chosen_path = wxString::FromUTF8(path.c_str());
    const t_file_dialog_runner previous_runner = set_file_dialog_runner(answer_chooser);
    const t_message_box_function previous_box = set_message_box_function(answer_box);
    const t_bench_home home;

    start_common();
    g_interface_store.first_start = 0;
    start_interactive(nullptr);
    t_main_zarn_window* window = g_main_window;
    bool ready = window != nullptr && window->parts_grid != nullptr;
    if (ready)
    {
        const t_paint_count grid_paints(window->parts_grid->GetGridWindow());
        ready = wait_until_shown(*window, grid_paints);
        bool painted = false;
        long start_rss = 0;
        if (ready)
        {
            // Memory freed before goes back to the system and the high-water
            // mark starts again, so that the peak read after is the Open's.
            malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";
            start_rss = status_bytes("VmRSS");
            for (auto _ : state)
            {
                const int before = grid_paints.paints;
                wxCommandEvent open(wxEVT_BUTTON);
                window->on_load_parts(open);
                painted = wait_until_painted(grid_paints, before);
            }
        }
        const long peak = status_bytes("VmHWM");
        const long held = status_bytes("VmRSS");
        if (!ready)
            state.SkipWithError("the main window was not shown and painted");
        else if (!painted)
            state.SkipWithError("the parts grid did not paint after the Open");
        else if (g_boxes != 0)
            state.SkipWithError("a message box was shown on the way");
        else if (g_optimizer->parts->count != n)
            state.SkipWithError("the list did not read whole");
        state.counters["rows"] = static_cast<double>(window->parts_grid->GetNumberRows());
        state.counters["heights"] =
            static_cast<double>(window->parts_grid->GetRowSizes().m_customSizes.size());
        state.counters["peak_MiB"] = static_cast<double>(peak) / k_mib;
        state.counters["added_MiB"] = static_cast<double>(peak - start_rss) / k_mib;
        state.counters["held_MiB"] = static_cast<double>(held - start_rss) / k_mib;
    }
    else
    {
        state.SkipWithError("the start-up made no main window with a parts grid");
    }
    std::remove(path.c_str());
    // Destroyed without the close handler's questions and saves; the
    // settings the shutdown writes go with the case's home.
    if (g_main_window != nullptr)
        g_main_window->Destroy();
    for (int round = 0; round < k_steady_rounds; ++round)
        run_events_once();
    shut_down(false);
    set_message_box_function(previous_box);
    set_file_dialog_runner(previous_runner);
}
BENCHMARK(PartsPanelOpen)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
