// The main of the grids' bench: its cases show windows, so it starts an X
// server with a window manager of its own (Xvfb and Openbox, as the GUI tests
// do) and wxWidgets on it around the benchmarks.

#include "tests/support/gui/test_display.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    t_test_display display;
    if (!display.start(test_screen_size(argc, argv)))
    {
        std::fprintf(stderr, "zarn2_entry_bench: %s\n", display.failure().c_str());
        return 1;
    }
    // The screen's size is the bench's own option; the GUI library would
    // refuse it.
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screen=", std::strlen("--screen=")) != 0)
            argv[kept++] = argv[i];
    argc = kept;
    argv[argc] = nullptr;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    display.stop();
    return 0;
}
