// The pointer moved over the main window with nothing to change in it: what
// the moves cost the program in processor time.
//
// PointerOverMainWindow/n: the main window the program's start-up builds
// (bench_window.h), maximised, with n parts rows opened through the parts
// panel's Open first (0: empty lists). PointerOverPlainWindow: a plain
// window of the GUI library of the same shape, for what the toolkit spends
// on its own: maximised, a splitter with two plain grids of the program's
// rows and columns one above the other on the left (at the program's
// default pane sizes) and a white panel with the cross-hair cursor on the
// right.
//
// The pointer is moved through the X server's test extension
// (wxUIActionSimulator), each move waited for until the server has the
// pointer there:
// - 50 crossings: from the middle of a grid's cells onto the middle of the
//   diagram (the white panel) and back, the parts and the stock grid in turn,
//   a second apart;
// - 200 motion events: moves of 4 pixels to and fro along a row inside the
//   parts grid's cells, each as soon as the last has come back.
// Between the moves the GUI library's own event loop runs, as in the
// program, so that what a move sets off later (the toolkit's scrollbars
// fade in and out over a grid for some seconds) is done at the pace the
// program would do it. After the last move of each part the loop runs until
// no watched window (each grid's cells, labels and corner, the diagram) has
// painted for two seconds. Counters: rest_ms, the process's processor time
// (all its threads) per second of the loop with the pointer at rest on the
// diagram, measured first over as many seconds as there are crossings;
// crossing_ms, the processor time per crossing, its second of the loop
// included; crossing_net_ms, crossing_ms less rest_ms, what the crossing
// itself costs;
// event_ms, per motion event; crossing_paints and motion_paints, the paints
// the grids' windows received in each part; motions, the motion events that
// reached the parts grid's cells.
//
// One case per process gives each its own start:
//   zarn2_entry_bench --screen=1920x1080 --benchmark_filter=PointerOverMainWindow/0/
//   zarn2_entry_bench --screen=1920x1080 --benchmark_filter=PointerOverMainWindow/100000/
//   zarn2_entry_bench --screen=1920x1080 --benchmark_filter=PointerOverPlainWindow
// A Release build gives the figures.

#include "bench/zarn2_entry/bench_window.h"
#include "bench/zarn2_entry/parts_rows_file.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/evtloop.h>
#include <wx/splitter.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <time.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int k_crossings = 50;
constexpr int k_motions = 200;
constexpr int k_motion_step = 4;
// The event loop's time after each crossing, and its slices while it waits
// for the watched windows to stop painting: the toolkit hides the scrollbars
// over a grid a second after the pointer last moved there, fading them for
// some seconds more.
constexpr int k_after_crossing_ms = 1000;
constexpr int k_quiet_slice_ms = 500;
constexpr int k_quiet_slices = 4;
constexpr int k_most_slices = 40;
// The loop's slices while a move comes back from the X server.
constexpr int k_move_slice_ms = 2;
constexpr int k_most_move_slices = 5000;
// Rounds of events the waits for a shown window run before they give up,
// 10 ms of sleep each.
constexpr int k_wait_rounds = 3000;
constexpr int k_steady_rounds = 5;

// The program's grid sizes and default pane sizes, for the plain window.
constexpr int k_grid_rows = 50;
constexpr int k_parts_columns = 11;
constexpr int k_stock_columns = 9;
constexpr int k_data_width = 500;
constexpr int k_parts_height = 400;
constexpr int k_minimum_pane = 100;

double process_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Counts the motion events of a window while it lives.
class t_motion_count
{
  public:
    explicit t_motion_count(wxWindow* window) : window(window)
    {
        window->Bind(wxEVT_MOTION, &t_motion_count::on_motion, this);
    }
    ~t_motion_count() { window->Unbind(wxEVT_MOTION, &t_motion_count::on_motion, this); }
    t_motion_count(const t_motion_count&) = delete;
    t_motion_count& operator=(const t_motion_count&) = delete;

    int motions = 0;

  private:
    void on_motion(wxMouseEvent& event)
    {
        ++motions;
        event.Skip();
    }

    wxWindow* window;
};

// The windows a case moves the pointer over.
struct t_pointer_places
{
    wxGrid* parts;
    wxGrid* stock;
    wxWindow* diagram;
};

wxPoint middle_of(const wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
}

// The paints of the windows a case watches.
class t_watched_paints
{
  public:
    explicit t_watched_paints(const t_pointer_places& places)
    {
        for (wxGrid* grid : {places.parts, places.stock})
        {
            grids.emplace_back(new t_paint_count(grid->GetGridWindow()));
            grids.emplace_back(new t_paint_count(grid->GetGridRowLabelWindow()));
            grids.emplace_back(new t_paint_count(grid->GetGridColLabelWindow()));
            grids.emplace_back(new t_paint_count(grid->GetGridCornerLabelWindow()));
        }
        diagram.reset(new t_paint_count(places.diagram));
    }
    int grid_paints() const
    {
        int sum = 0;
        for (const auto& count : grids)
            sum += count->paints;
        return sum;
    }
    int all_paints() const { return grid_paints() + diagram->paints; }

  private:
    std::vector<std::unique_ptr<t_paint_count>> grids;
    std::unique_ptr<t_paint_count> diagram;
};

// Runs the GUI library's event loop for ms milliseconds: it sleeps until
// the toolkit has work, as the program's loop does.
void run_loop_for(int ms)
{
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(ms);
    loop.Run();
}

// Moves the pointer and runs the loop until the server has it there.
bool move_to(wxUIActionSimulator& mouse, const wxPoint& where)
{
    mouse.MouseMove(where);
    for (int slice = 0; slice < k_most_move_slices; ++slice)
    {
        if (wxGetMousePosition() == where)
            return true;
        run_loop_for(k_move_slice_ms);
    }
    return false;
}

// Runs the loop until no watched window has painted for k_quiet_slices.
void run_until_quiet(const t_watched_paints& paints)
{
    int quiet = 0;
    for (int slice = 0; slice < k_most_slices && quiet < k_quiet_slices; ++slice)
    {
        const int before = paints.all_paints();
        run_loop_for(k_quiet_slice_ms);
        quiet = paints.all_paints() == before ? quiet + 1 : 0;
    }
}

void move_the_pointer(benchmark::State& state, const t_pointer_places& places)
{
    const t_watched_paints paints(places);
    const t_motion_count motions(places.parts->GetGridWindow());
    const wxPoint in_parts = middle_of(places.parts->GetGridWindow());
    const wxPoint in_stock = middle_of(places.stock->GetGridWindow());
    const wxPoint on_diagram = middle_of(places.diagram);
    wxUIActionSimulator mouse;
    bool moved = move_to(mouse, on_diagram);
    run_until_quiet(paints);

    double rest_ms = 0.0;
    double crossing_ms = 0.0;
    double event_ms = 0.0;
    int crossing_paints = 0;
    int motion_paints = 0;
    int motions_seen = 0;
    for (auto _ : state)
    {
        // The same loop with the pointer at rest on the diagram: what the
        // window spends while nothing moves, for as long as the crossings'
        // loop runs after each move.
        double start = process_cpu_ms();
        for (int i = 0; i < k_crossings && moved; ++i)
        {
            moved = move_to(mouse, on_diagram);
            run_loop_for(k_after_crossing_ms);
        }
        rest_ms = (process_cpu_ms() - start) / k_crossings;

        int before = paints.grid_paints();
        start = process_cpu_ms();
        for (int i = 0; i < k_crossings && moved; ++i)
        {
            const bool into_grid = i % 2 == 0;
            const wxPoint in_grid = i % 4 < 2 ? in_parts : in_stock;
            moved = move_to(mouse, into_grid ? in_grid : on_diagram);
            run_loop_for(k_after_crossing_ms);
        }
        run_until_quiet(paints);
        crossing_ms = (process_cpu_ms() - start) / k_crossings;
        crossing_paints = paints.grid_paints() - before;

        moved = moved && move_to(mouse, in_parts);
        run_until_quiet(paints);
        before = paints.grid_paints();
        const int motions_before = motions.motions;
        start = process_cpu_ms();
        for (int i = 0; i < k_motions && moved; ++i)
        {
            // To and fro along the row: 0, 4, ... 36, 40, 36, ... 4, 0, 4 ...
            const int phase = i % 20;
            const int x = k_motion_step * (phase < 10 ? phase + 1 : 19 - phase);
            moved = move_to(mouse, in_parts + wxPoint(x, 0));
        }
        run_until_quiet(paints);
        event_ms = (process_cpu_ms() - start) / k_motions;
        motion_paints = paints.grid_paints() - before;
        motions_seen = motions.motions - motions_before;
    }
    if (!moved)
        state.SkipWithError("the pointer did not reach where it was moved");
    state.counters["rest_ms"] = rest_ms;
    state.counters["crossing_ms"] = crossing_ms;
    state.counters["crossing_net_ms"] = crossing_ms - rest_ms;
    state.counters["event_ms"] = event_ms;
    state.counters["crossing_paints"] = crossing_paints;
    state.counters["motion_paints"] = motion_paints;
    state.counters["motions"] = motions_seen;
}

// Runs the events until the parts grid has painted more than before times.
bool wait_for_paint(const t_paint_count& grid_paints, int before)
{
    for (int round = 0; round < k_wait_rounds && grid_paints.paints <= before; ++round)
        run_bench_events_once();
    return grid_paints.paints > before;
}

void PointerOverMainWindow(benchmark::State& state)
{
    const int64_t n = state.range(0);
    std::string path;
    if (n > 0)
    {
        path = write_parts_rows_file(n, "door", "zarn_pointer_bench");
        if (path.empty())
        {
            state.SkipWithError("cannot write the parts file");
            return;
        }
    }
    {
        t_bench_window session;
        session.choose(wxString::FromUTF8(path.c_str()));
        bool ready = session.start();
        t_main_zarn_window* window = session.window();
        if (ready && n > 0)
        {
            const t_paint_count grid_paints(window->parts_grid->GetGridWindow());
            const int before = grid_paints.paints;
            wxCommandEvent open(wxEVT_BUTTON);
            window->on_load_parts(open);
            ready = wait_for_paint(grid_paints, before) && window->parts_grid->GetNumberRows() >= n;
        }
        if (!ready)
            state.SkipWithError("the main window was not shown and painted with its rows");
        else
            move_the_pointer(state, {window->parts_grid, window->stock_grid, window->diagram_panel});
        state.counters["rows"] = ready ? static_cast<double>(window->parts_grid->GetNumberRows()) : 0.0;
    }
    if (!path.empty())
        std::remove(path.c_str());
}
BENCHMARK(PointerOverMainWindow)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void PointerOverPlainWindow(benchmark::State& state)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "plain");
    wxSplitterWindow* sides =
        new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
    sides->SetMinimumPaneSize(k_minimum_pane);
    wxSplitterWindow* data = new wxSplitterWindow(sides, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
    data->SetMinimumPaneSize(k_minimum_pane);
    wxGrid* parts = new wxGrid(data, wxID_ANY);
    parts->CreateGrid(k_grid_rows, k_parts_columns);
    wxGrid* stock = new wxGrid(data, wxID_ANY);
    stock->CreateGrid(k_grid_rows, k_stock_columns);
    data->SplitHorizontally(parts, stock, k_parts_height);
    wxPanel* diagram =
        new wxPanel(sides, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    diagram->SetBackgroundColour(*wxWHITE);
    diagram->SetCursor(wxCursor(wxCURSOR_CROSS));
    sides->SplitVertically(data, diagram, k_data_width);
    frame->Maximize();
    frame->Show();

    {
        // Gone before the window it counts.
        const t_paint_count grid_paints(parts->GetGridWindow());
        wxSize last;
        int steady = 0;
        bool ready = false;
        for (int round = 0; round < k_wait_rounds && !ready; ++round)
        {
            run_bench_events_once();
            steady = frame->IsMaximized() && frame->GetSize() == last ? steady + 1 : 0;
            last = frame->GetSize();
            ready = steady >= k_steady_rounds && grid_paints.paints > 0;
        }
        if (!ready)
            state.SkipWithError("the plain window was not maximised and painted");
        else
            move_the_pointer(state, {parts, stock, diagram});
    }
    frame->Destroy();
    for (int round = 0; round < k_steady_rounds; ++round)
        run_bench_events_once();
}
BENCHMARK(PointerOverPlainWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
