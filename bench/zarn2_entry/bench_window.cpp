/*
 * Brings up the program's main window inside a benchmark process and stands in for the user while
 * it runs. The constructor installs the answering functions and points HOME at a folder of this
 * process, which has to happen before start() runs the program's start-up. The destructor puts the
 * earlier functions back and removes the folder once the program is shut down. The answering
 * functions are plain functions, so what they share with the object sits in namespace variables.
 */
#include "bench/zarn2_entry/bench_window.h"

#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// Rounds of events the waits run before they give up, 10 ms of sleep each:
// a bound far above what a shown window needs on a busy machine.
constexpr int k_wait_rounds = 6000;
// Rounds of events at one size after which a window counts as laid out.
constexpr int k_steady_rounds = 5;

wxString g_chosen_path;
bool answer_chooser(wxFileDialog&, const wxString&, wxString* path)
{
    *path = g_chosen_path;
    return true;
}

int g_boxes = 0;
int answer_box(const wxString&, const wxString&, long, wxWindow*)
{
    ++g_boxes;
    return wxOK;
}

// Kept for the destructor to put back. A second live object would overwrite them with the
// answering functions themselves, and the originals would be lost.
t_file_dialog_runner g_previous_runner = nullptr;
t_message_box_function g_previous_box = nullptr;

} // namespace

void run_bench_events_once()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
}

t_paint_count::t_paint_count(wxWindow* window) : window(window)
{
    window->Bind(wxEVT_PAINT, &t_paint_count::on_paint, this);
}

t_paint_count::~t_paint_count()
{
    window->Unbind(wxEVT_PAINT, &t_paint_count::on_paint, this);
}

void t_paint_count::on_paint(wxPaintEvent& event)
{
    ++paints;
    // Lets the window's own paint handler run too; without it paints would be counted but nothing
    // drawn.
    event.Skip();
}

t_bench_window::t_bench_window()
{
    g_chosen_path = wxString();
    g_boxes = 0;
    g_previous_runner = set_file_dialog_runner(answer_chooser);
    g_previous_box = set_message_box_function(answer_box);
    char pid[32];
    std::snprintf(pid, sizeof pid, "%ld", static_cast<long>(getpid()));
    folder = wxString("/tmp/zarn_bench_window_") + pid;
    wxFileName::Mkdir(folder + "/config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    setenv("HOME", folder.utf8_str().data(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").utf8_str().data(), 1);
}

t_bench_window::~t_bench_window()
{
    // The settings the shutdown writes go with the case's home.
    if (g_main_window != nullptr)
        g_main_window->Destroy();
    // Destroy() only queues a top-level window for deletion; the idle work in these rounds deletes
    // it before the shutdown.
    for (int round = 0; round < k_steady_rounds; ++round)
        run_bench_events_once();
    shut_down(false);
    set_message_box_function(g_previous_box);
    set_file_dialog_runner(g_previous_runner);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

bool t_bench_window::start(const wxString* project_file)
{
    start_common();
    g_interface_store.first_start = 0;
    start_interactive(project_file);
    t_main_zarn_window* shown = g_main_window;
    if (shown == nullptr || shown->parts_grid == nullptr)
        return false;
    const t_paint_count grid_paints(shown->parts_grid->GetGridWindow());
    wxSize last;
    int steady = 0;
    for (int round = 0; round < k_wait_rounds; ++round)
    {
        run_bench_events_once();
        // A changed size starts the count again. With one size from the first round on, steady is
        // 0 there and reaches 5 in the sixth, the earliest round that can succeed.
        steady = shown->IsShown() && shown->GetSize() == last ? steady + 1 : 0;
        last = shown->GetSize();
        if (steady >= k_steady_rounds && grid_paints.paints > 0)
            return true;
    }
    return false;
}

t_main_zarn_window* t_bench_window::window() const
{
    return g_main_window;
}

void t_bench_window::choose(const wxString& path)
{
    g_chosen_path = path;
}

int t_bench_window::boxes() const
{
    return g_boxes;
}
