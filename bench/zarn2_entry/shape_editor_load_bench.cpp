// The shape editor's Load as the window runs it once the user has chosen a
// drawing: the main window built by the program's own start-up, the editor
// opened from the first parts row's Shape cell as a double click opens it,
// and inside its modal loop, once it has painted, the Load pressed with the
// chooser answered at once (the drawing imported, its outlines listed, the
// picture rebuilt and fitted) and the events run until the drawing panel has
// painted the loaded outlines. The drawing is written before the timing
// starts: a small plate of the kind a workshop draws, and the heavy ones of
// the DXF import benches (bench/dxf/), whose sort and blocks the window
// waits for.
//
// What the user waits for is the first Load in a fresh process: run one case
// per process,
//   zarn2_entry_bench --benchmark_filter=ShapeEditorLoadOverlappingCircles/9/
// Time and CPU: wall and process CPU time from the press of Load to the
// painted panel; the wall time holds what the X server draws for the paint
// (the bench's own server draws in software, in a process of its own). The
// counters: the outlines the editor holds after the Load (shapes), the
// message boxes it showed (boxes: a refusal, an open contour or what was
// left out), the panel's paints up to the end of the wait (paints: the
// toolkit paints it again while a button the Load enabled changes its look),
// the CPU time of the Load's own handler (press_ms: the chooser, the import,
// the list, the picture and its fit) and of the rest up to the paint
// (paint_ms), and the process's peak resident memory during the Load
// (peak_MiB, its high-water mark reset before it; added_MiB, what the Load
// added to the memory held before). A Release build gives the figures.
//
// The start-up runs with HOME at a folder of its own, made for the case and
// removed after it, in a window maximised on the bench's own screen (1600 x
// 1000 unless --screen= says otherwise); bench_window.h.

#include "tests/support/process_status.h"
#include "bench/dxf/block_redefinition_drawing.h"
#include "bench/dxf/dxf_bench_drawing.h"
#include "bench/dxf/overlapping_outlines_drawing.h"
#include "bench/zarn2_entry/bench_window.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/shape_editor_window.h"

#include <benchmark/benchmark.h>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/panel.h>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{

constexpr double k_mib = 1024.0 * 1024.0;
// Rounds of events the waits run before they give up, 10 ms of sleep each.
constexpr int k_wait_rounds = 6000;
// Rounds of events at one size after which the editor counts as laid out.
constexpr int k_steady_rounds = 5;
// tan(pi / 8): the bulge of a quarter circle.
constexpr double k_quarter_bulge = 0.41421356237309503;

double cpu_ms()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The everyday drawing: a plate of 400 x 250 with corners rounded to 20, six
// round holes, a slot and a rectangular cut-out of four loose lines.
class t_plate_text : public t_dxf_text
{
  public:
    // A closed polyline through count points {x, y, bulge}.
    void polyline(const double (*points)[3], int count)
    {
        pair(0, "LWPOLYLINE");
        pair(8, "0");
        integer(90, count);
        integer(70, 1);
        for (int i = 0; i < count; ++i)
        {
            real(10, points[i][0]);
            real(20, points[i][1]);
            if (points[i][2] != 0.0)
                real(42, points[i][2]);
        }
    }
    void line(double x1, double y1, double x2, double y2)
    {
        pair(0, "LINE");
        pair(8, "0");
        real(10, x1);
        real(20, y1);
        real(30, 0.0);
        real(11, x2);
        real(21, y2);
        real(31, 0.0);
    }
};

std::string write_plate()
{
    t_plate_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    const double outline[8][3] = {
        {20, 0, 0},    {380, 0, k_quarter_bulge},  {400, 20, 0}, {400, 230, k_quarter_bulge},
        {380, 250, 0}, {20, 250, k_quarter_bulge}, {0, 230, 0},  {0, 20, k_quarter_bulge}};
    dxf.polyline(outline, 8);
    for (double x : {40.0, 200.0, 360.0})
        for (double y : {40.0, 210.0})
            dxf.circle(x, y, 8.0);
    const double slot[4][3] = {{150, 110, 0}, {250, 110, 1}, {250, 140, 0}, {150, 140, 1}};
    dxf.polyline(slot, 4);
    dxf.line(60, 90, 110, 90);
    dxf.line(110, 160, 110, 90);
    dxf.line(110, 160, 60, 160);
    dxf.line(60, 90, 60, 160);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path("plate.dxf");
    return dxf.save(path) ? path : std::string();
}

// Runs the events until the panel has painted more than before times.
bool wait_until_painted(const t_paint_count& paints, int before)
{
    for (int round = 0; round < k_wait_rounds && paints.paints <= before; ++round)
        run_bench_events_once();
    return paints.paints > before;
}

// Presses the editor's Load once it is shown and has painted, from inside
// its modal loop, times it to the next paint and closes the editor as its
// Cancel would. Every other modal dialog is cancelled and counted.
class t_load_in_editor : public wxModalDialogHook
{
  public:
    explicit t_load_in_editor(benchmark::State& timed) : state(timed) { Register(); }
    ~t_load_in_editor() override { Unregister(); }
    t_load_in_editor(const t_load_in_editor&) = delete;
    t_load_in_editor& operator=(const t_load_in_editor&) = delete;

    bool painted = false;
    int other_dialogs = 0;
    double press_ms = 0.0;
    double paint_ms = 0.0;
    long peak = 0;
    long start_rss = 0;
    int64_t shapes = 0;
    int painted_times = 0;

  protected:
    int Enter(wxDialog* dialog) override
    {
        t_manual_draw_shapes_window* editor = dynamic_cast<t_manual_draw_shapes_window*>(dialog);
        if (editor == nullptr)
        {
            ++other_dialogs;
            return wxID_CANCEL;
        }
        editor->CallAfter([this, editor]() { load(editor); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

  private:
    void load(t_manual_draw_shapes_window* editor)
    {
        const t_paint_count paints(editor->drawing_panel());
        wxSize last;
        int steady = 0;
        for (int round = 0; round < k_wait_rounds && (steady < k_steady_rounds || paints.paints == 0);
             ++round)
        {
            run_bench_events_once();
            steady = editor->IsShown() && editor->GetSize() == last ? steady + 1 : 0;
            last = editor->GetSize();
        }
        if (paints.paints > 0)
        {
            // Memory freed before goes back to the system and the high-water
            // mark starts again, so that the peak read after is the Load's.
            malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";
            start_rss = status_bytes("VmRSS");
            const int before = paints.paints;
            wxButton* load_button = editor->button("Load");
            wxCommandEvent pressed(wxEVT_BUTTON, load_button->GetId());
            pressed.SetEventObject(load_button);
            state.ResumeTiming();
            const double start = cpu_ms();
            load_button->GetEventHandler()->ProcessEvent(pressed);
            const double pressed_at = cpu_ms();
            painted = wait_until_painted(paints, before);
            const double end = cpu_ms();
            painted_times = paints.paints - before;
            state.PauseTiming();
            peak = status_bytes("VmHWM");
            press_ms = pressed_at - start;
            paint_ms = end - pressed_at;
            shapes = editor->shapes.entries.count;
        }
        editor->EndModal(wxID_CANCEL);
    }

    benchmark::State& state;
};

// One Load of the drawing at path in a session of its own; removes the file.
void run_load(benchmark::State& state, const std::string& path)
{
    if (path.empty())
    {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    t_bench_window session;
    session.choose(wxString::FromUTF8(path.c_str()));
    if (session.start())
    {
        t_main_zarn_window* window = session.window();
        t_load_in_editor editor_load(state);
        for (auto _ : state)
        {
            state.PauseTiming();
            window->edit_parts_shape_cell(0);
            state.ResumeTiming();
        }
        if (!editor_load.painted)
            state.SkipWithError("the editor's panel did not paint after the Load");
        else if (editor_load.other_dialogs != 0)
            state.SkipWithError("another dialog was shown on the way");
        state.counters["shapes"] = static_cast<double>(editor_load.shapes);
        state.counters["boxes"] = static_cast<double>(session.boxes());
        state.counters["paints"] = static_cast<double>(editor_load.painted_times);
        state.counters["press_ms"] = editor_load.press_ms;
        state.counters["paint_ms"] = editor_load.paint_ms;
        state.counters["peak_MiB"] = static_cast<double>(editor_load.peak) / k_mib;
        state.counters["added_MiB"] = static_cast<double>(editor_load.peak - editor_load.start_rss) / k_mib;
    }
    else
    {
        state.SkipWithError("the start-up made no main window that was shown and painted");
    }
    std::remove(path.c_str());
}

// The everyday plate: one outline with eight holes.
void ShapeEditorLoadPlate(benchmark::State& state)
{
    run_load(state, write_plate());
}

// 4^(range-1) overlapping circles from blocks of four.
void ShapeEditorLoadOverlappingCircles(benchmark::State& state)
{
    run_load(state, write_overlapping_blocks(static_cast<int32_t>(state.range(0)), false));
}

// 4^(range-1) overlapping squares from blocks of four.
void ShapeEditorLoadOverlappingSquares(benchmark::State& state)
{
    run_load(state, write_overlapping_blocks(static_cast<int32_t>(state.range(0)), true));
}

// range concentric rings of two bulged vertices each.
void ShapeEditorLoadTwoVertexRings(benchmark::State& state)
{
    run_load(state, write_two_vertex_rings(static_cast<int32_t>(state.range(0))));
}

// range rounds of two block names both defined again, one placing the other:
// texts only, or the first block placed also with a circle (range circles).
void ShapeEditorLoadTwoNamesDefinedAgain(benchmark::State& state)
{
    run_load(state, write_two_names_defined_again(static_cast<int32_t>(state.range(0)),
                                                  state.range(1) == 0 ? t_round_kind::texts_only
                                                                      : t_round_kind::first_p_with_a_circle));
}

} // namespace

BENCHMARK(ShapeEditorLoadPlate)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(ShapeEditorLoadOverlappingCircles)
    ->Arg(9)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(ShapeEditorLoadOverlappingSquares)
    ->Arg(9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(ShapeEditorLoadTwoVertexRings)
    ->Arg(50000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(ShapeEditorLoadTwoNamesDefinedAgain)
    ->Args({40000, 0})
    ->Args({40000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
