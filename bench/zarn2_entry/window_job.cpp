/*
 * Carries a window benchmark from the job named in the environment to the results it leaves
 * behind. start_window_job takes the path from window_job and hands back the session's window, or
 * null once the case is already marked skipped, so a caller need only return. After a press of
 * Start, run_events_until_idle comes first, as it handles the window's events;
 * wait_until_worker_gone only polls and sleeps. Both measure their limit on a steady clock, which
 * a change of the system time does not move.
 */
#include "bench/zarn2_entry/window_job.h"

#include "bench/zarn2_entry/bench_window.h"
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/files/project_sections.h"
#include "project/job/parts_list.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/project_transfer.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>

namespace
{

typedef std::chrono::steady_clock t_clock;

// How long a wait for a run's end goes on.
constexpr std::chrono::seconds k_run_limit{600};

// The cast of each item is unchecked, so T must be the type the list holds. A layout of 12 pieces
// with quantity 3 adds 36; an empty list gives 0.
template <typename T> double pieces_on(const t_list& results)
{
    double pieces = 0.0;
    for (const t_list_node* node = results.head; node != nullptr; node = node->next)
    {
        const T& sheet = *static_cast<const T*>(node->item);
        pieces += static_cast<double>(sheet.num_pieces) * sheet.quantity;
    }
    return pieces;
}

} // namespace

const char* window_job(benchmark::State& state)
{
    const char* job = std::getenv("ZARN_WINDOW_JOB");
    if (job == nullptr || *job == '\0')
    {
        state.SkipWithError("ZARN_WINDOW_JOB names no project");
        return nullptr;
    }
    return job;
}

t_main_zarn_window* start_window_job(benchmark::State& state, t_bench_window& session)
{
    const char* job = window_job(state);
    if (job == nullptr)
        return nullptr;
    const wxString project = wxString::FromUTF8(job);
    if (!session.start(&project))
    {
        state.SkipWithError("the start-up made no main window that was shown and painted");
        return nullptr;
    }
    if (g_optimizer->parts->count == 0)
    {
        state.SkipWithError("the project gave the window no parts");
        return nullptr;
    }
    return session.window();
}

bool run_events_until_idle(t_main_zarn_window& window)
{
    const t_clock::time_point give_up = t_clock::now() + k_run_limit;
    while (t_clock::now() < give_up)
    {
        // Events come before the flag is read, so even a run already over gets one round.
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (!window.run_going)
            return true;
        wxMilliSleep(1);
    }
    return false;
}

bool wait_until_worker_gone(t_main_zarn_window& window)
{
    const t_clock::time_point give_up = t_clock::now() + k_run_limit;
    while (t_clock::now() < give_up)
    {
        {
            // The inner block frees the lock before the sleep, so another thread can take it
            // between polls.
            wxCriticalSectionLocker locker(window.thread_lock);
            if (window.worker_thread == nullptr)
                return true;
        }
        wxMilliSleep(1);
    }
    return false;
}

double result_pieces(const t_optimizer& optimizer)
{
    return pieces_on<t_sheet_result>(*optimizer.results_2d) +
           pieces_on<t_nest_sheet>(*optimizer.results_nest);
}

void write_window_out(benchmark::State& state, const t_optimizer& optimizer)
{
    const char* out = std::getenv("ZARN_WINDOW_OUT");
    const t_project_sections every_section;
    // An empty value counts as unset: nothing is written and the case stands.
    if (out != nullptr && *out != '\0' &&
        !write_project(wxString::FromUTF8(out), every_section, optimizer, nullptr, nullptr))
        state.SkipWithError("the project could not be written to ZARN_WINDOW_OUT");
}
