#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/command_icons.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/mixed_number_message.h"
#include "zarn2/app/run_outcome_message.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/app/worker_start.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <memory>

namespace
{

constexpr int32_t k_no_result_shown = 0;
constexpr int32_t k_result_shown = 1;
constexpr int32_t k_result_accepted = 2;
// The gauge cycles through these steps; it measures no amount of work.
constexpr int32_t k_progress_steps = 100;
// How often the window looks at the worker's progress while a run goes: the
// gauge moves at most this often, twenty steps a second.
constexpr int k_progress_look_ms = 50;
// How often a start that waits for the last run's worker looks whether it
// has gone.
constexpr int k_worker_gone_look_ms = 10;
constexpr int k_accept_image_size = 32;
constexpr size_t k_tabbed_page_count = 2;
constexpr int k_results_page = 1;

const wxPoint k_progress_position(50, 50);
const wxSize k_progress_size(550, 340);

void enable_if_made(wxWindow* control, bool enable)
{
    if (control != nullptr)
        control->Enable(enable);
}

} // namespace

void t_main_zarn_window::on_start(wxCommandEvent&)
{
    start();
}

void t_main_zarn_window::start()
{
    if (g_optimizer == nullptr)
        return;
    // Start is also Stop. A worker that has already gone may still have its
    // finished event queued: a new run started now would have that event
    // close its progress dialog and read its results while its worker writes
    // them, so the run counts as going until the event is handled. A start
    // that still waits for the last worker has nothing to stop yet: it is
    // dropped.
    if (run_going)
    {
        if (worker_start_pending)
            cancel_waiting_start();
        else
            g_optimizer->stop();
        return;
    }

    if (parts_grid != nullptr && !parts_grid->validate_rows())
        return;
    if (stock_grid != nullptr && !stock_grid->validate_rows())
        return;

    // Once the last run's finished event is handled, its worker touches the
    // controller no more: it only frees the engine's records it took and
    // gives the memory back, which may take a second or two. The lists are
    // the main thread's meanwhile.
    clear_results();
    update_result_controls();

    g_optimizer->parts->clear();
    if (parts_grid != nullptr)
        parts_grid->transfer_to_project(*g_optimizer->parts);
    g_optimizer->stock->clear();
    if (stock_grid != nullptr)
        stock_grid->transfer_to_project(*g_optimizer->stock);

    wxSetCursor(wxCursor(wxCURSOR_WAIT));

    g_layout_view.progress_counter = 0;
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
    g_layout_view.results_from_file = 0;
    progress_seen = progress_reports();

    // Going before the worker starts: a run that ends at once may have its
    // finished event handled before the next line here.
    run_going = true;
    // Two workers never run at once: while the last one frees its run, the
    // new run waits behind its progress dialog, and the event loop goes on;
    // the progress look starts the worker once the slot is empty.
    worker_start_pending = worker_in_slot();
    if (!worker_start_pending && !launch_worker())
        return;
    // Stopped by the finished event or the close; a run whose finished event
    // has been handled by now stops it at its first tick.
    progress_timer.Start(worker_start_pending ? k_worker_gone_look_ms : k_progress_look_ms);

    if (g_progress_dialog == nullptr)
    {
        g_progress_dialog = new t_progress_dialog_window(this, "Optimizing...", k_progress_position,
                                                         k_progress_size, wxCAPTION, window_icon());
        g_progress_dialog->Bind(wxEVT_IDLE, &t_main_zarn_window::on_progress_dialog_idle, this);
        g_progress_dialog->Bind(wxEVT_BUTTON, &t_main_zarn_window::on_progress_dialog_cancel, this,
                                wxID_CANCEL);
    }
    g_progress_dialog->Centre(wxBOTH);
    // The dialog always ends with Cancel: after the user's Cancel the run
    // stops at its next poll; after the finished event, or a start dropped
    // before its worker ran, this does nothing. The window may be gone by
    // now (closed while the dialog was shown): nothing of it is touched.
    if (g_progress_dialog->ShowModal() == wxID_CANCEL)
        g_optimizer->stop();
}

bool t_main_zarn_window::launch_worker()
{
    t_nesting_thread* worker = new t_nesting_thread();
    worker->owner = this;
    {
        wxCriticalSectionLocker locker(thread_lock);
        worker_thread = worker;
    }
    if (start_worker(*worker) == wxTHREAD_NO_ERROR)
        return true;
    // A worker that never ran sends no finished event: without this the
    // close would wait for it forever and the busy cursor would stay.
    run_going = false;
    progress_timer.Stop();
    wxLogError("Can't create the analyzer!");
    delete worker;
    {
        wxCriticalSectionLocker locker(thread_lock);
        worker_thread = nullptr;
    }
    wxSetCursor(*wxSTANDARD_CURSOR);
    return false;
}

void t_main_zarn_window::cancel_waiting_start()
{
    worker_start_pending = false;
    run_going = false;
    progress_timer.Stop();
    wxSetCursor(*wxSTANDARD_CURSOR);
}

void t_main_zarn_window::on_progress_dialog_cancel(wxCommandEvent& event)
{
    // The dialog's own handling ends its modal loop.
    event.Skip();
    if (worker_start_pending)
        cancel_waiting_start();
}

void t_main_zarn_window::on_progress_dialog_idle(wxIdleEvent& event)
{
    event.Skip();
    // Idle time of a modal dialog comes from its own loop, so ending it here
    // returns ShowModal. A finished event handled before the loop ran (by
    // anything that lets events through on the way to the loop or while the
    // dialog is being shown) found the dialog not modal and could not end it.
    if (!run_going && g_progress_dialog != nullptr && g_progress_dialog->IsModal())
        g_progress_dialog->Close(false);
}

void t_main_zarn_window::on_progress_tick(wxTimerEvent&)
{
    if (closing || !run_going)
    {
        progress_timer.Stop();
        return;
    }
    if (worker_start_pending)
    {
        if (worker_in_slot())
            return;
        worker_start_pending = false;
        // A worker that does not start ends the run; the dialog's idle
        // handler then takes it down.
        if (launch_worker())
            progress_timer.Start(k_progress_look_ms);
        return;
    }
    show_progress();
}

void t_main_zarn_window::show_progress()
{
    const uint32_t reports = progress_reports();
    if (reports == progress_seen)
        return;
    progress_seen = reports;
    g_layout_view.progress_counter = (g_layout_view.progress_counter + 1) % k_progress_steps;
    if (g_progress_dialog != nullptr)
        g_progress_dialog->set_progress(g_layout_view.progress_counter);
}

bool t_main_zarn_window::has_results() const
{
    return g_optimizer != nullptr &&
           (g_optimizer->results_2d->count > 0 || g_optimizer->results_nest->count > 0);
}

void t_main_zarn_window::on_finished_event(wxThreadEvent&)
{
    if (closing || g_optimizer == nullptr)
        return;
    // The run's last reports are counted by now: the gauge takes them before
    // the dialog closes, and no look at the progress follows.
    progress_timer.Stop();
    show_progress();
    run_going = false;
    if (g_progress_dialog != nullptr)
        g_progress_dialog->Close(false);
    g_layout_view.results_from_file = 0;

    const bool with_results = has_results();
    if (with_results)
    {
        fill_results_list();
        g_layout_view.dragged_piece = nullptr;
    }
    g_layout_view.result_state = with_results ? k_result_shown : k_no_result_shown;
    update_accept_button();
    wxSetCursor(*wxSTANDARD_CURSOR);

    report_run_outcome();

    if (view_notebook != nullptr && view_notebook->GetPageCount() == k_tabbed_page_count)
    {
        if (with_results)
            view_notebook->SetSelection(k_results_page);
        show_result(0);
    }
    update_result_controls();
}

void t_main_zarn_window::report_run_outcome()
{
    t_run_outcome outcome;
    g_optimizer->get_outcome(outcome);
    const long style = wxOK | wxICON_INFORMATION;
    if (outcome.code == k_outcome_out_of_range || outcome.code == k_outcome_no_memory)
    {
        show_message_box(wxString::FromUTF8(refused_run_message(outcome).c_str()), "Info", style, nullptr);
    }
    else if (outcome.code == k_outcome_not_placed)
    {
        show_message_box(wxString::FromUTF8(not_placed_message(outcome).c_str()), "Info", style, nullptr);
        if (parts_grid != nullptr)
            parts_grid->mark_unplaced_rows(*g_optimizer->results_nest, *g_optimizer->results_2d);
    }
    else if (outcome.code == k_outcome_mixed_numbers)
    {
        const t_string text = mixed_number_kinds_message(outcome.items[0], outcome.items[1],
                                                         outcome.values[0], g_optimizer->parts->count,
                                                         g_optimizer->stock->count, outcome.reals[0]);
        show_message_box(wxString::FromUTF8(text.text), "Info", style, nullptr);
    }
}

void t_main_zarn_window::clear_results()
{
    if (g_optimizer != nullptr)
        g_optimizer->clear_results();
    g_layout_view.current_sheet = nullptr;
    g_layout_view.current_nest_sheet = nullptr;
    if (results_sizer != nullptr)
        results_sizer->Clear(true);
    if (results_panel != nullptr)
        results_panel->FitInside();
    if (diagram_panel != nullptr)
    {
        wxClientDC dc(diagram_panel);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    if (parts_grid != nullptr)
        parts_grid->update_row_colours();
}

void t_main_zarn_window::update_result_controls()
{
    const bool with_results = has_results();
    enable_if_made(save_picture_button, with_results);
    enable_if_made(print_image_button, with_results);
    enable_if_made(statistics_button, with_results);
    enable_if_made(export_dxf_button, with_results);
    enable_if_made(preview_image_button, with_results);
    update_view_controls();
}

void t_main_zarn_window::update_view_controls()
{
    const bool with_results = has_results();
    enable_if_made(piece_size_box, with_results);
    enable_if_made(waste_size_box, with_results);
    enable_if_made(piece_label_box, with_results);
    enable_if_made(color_box, with_results);
    enable_if_made(move_piece_box, with_results);
    enable_if_made(reset_view_button, with_results);
}

void t_main_zarn_window::update_accept_button()
{
    if (accept_button == nullptr)
        return;
    const int32_t state = g_layout_view.result_state;
    if (state != k_no_result_shown && state != k_result_shown && state != k_result_accepted)
        return;
    const bool accepted = state == k_result_accepted;
    accept_button->SetBitmap(
        command_icon(accepted ? t_command_icon::undo_accept : t_command_icon::accept, k_accept_image_size),
        wxLEFT);
    accept_button->SetLabel(wxString::FromUTF8(accepted ? g_txt_undo_accept : g_txt_accept) + "\n");
    accept_button->Enable(state != k_no_result_shown);
    lay_out_result_rows();
}

void t_main_zarn_window::on_accept(wxCommandEvent&)
{
    if (g_optimizer == nullptr)
        return;
    if (g_layout_view.result_state == k_result_accepted)
    {
        g_layout_view.result_state = k_no_result_shown;
        update_accept_button();
        if (stock_grid != nullptr)
            stock_grid->modified = 1;
        SetCursor(wxCursor(wxCURSOR_WAIT));
        // The library receives the accepted stock; the restored one is
        // written at the next save (closing, Import, Accept).
        save_stock_library();
        g_optimizer->undo_accept_results();
        reload_grids();
        SetCursor(wxCursor(wxCURSOR_ARROW));
        if (parts_grid != nullptr)
            parts_grid->modified = 1;
        return;
    }
    // A run still going may change the results under the hand.
    if (g_layout_view.result_state != k_result_shown || g_optimizer->is_running() || !has_results())
        return;
    SetCursor(wxCursor(wxCURSOR_WAIT));
    g_optimizer->accept_results();
    reload_grids();
    SetCursor(wxCursor(wxCURSOR_ARROW));
    if (stock_grid != nullptr)
        stock_grid->modified = 1;
    save_stock_library();
    g_layout_view.result_state = k_result_accepted;
    update_accept_button();
}

void t_main_zarn_window::reload_grids()
{
    if (parts_grid != nullptr)
    {
        parts_grid->clear_rows();
        parts_grid->load_list(*g_optimizer->parts);
    }
    if (stock_grid != nullptr)
    {
        stock_grid->clear_rows();
        stock_grid->load_list(*g_optimizer->stock);
    }
}

void t_main_zarn_window::disable_inputs()
{
    enable_inputs_as(false);
}

void t_main_zarn_window::enable_inputs()
{
    enable_inputs_as(true);
}

void t_main_zarn_window::enable_inputs_as(bool enable)
{
    enable_if_made(start_button, enable);
    enable_if_made(settings_button, enable);
    enable_if_made(interface_button, enable);
    enable_if_made(project_button, enable);
    enable_if_made(new_parts_button, enable);
    enable_if_made(load_parts_button, enable);
    enable_if_made(parts_grid, enable);
    enable_if_made(clear_stock_button, enable);
    enable_if_made(stock_grid, enable);
}
