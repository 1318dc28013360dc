#include "zarn2/app/main_zarn_window.h"

// The pieces of the window that are still to come: the control tree and its
// commands, the interface texts, the run control, the results list and the
// list file commands. Each does nothing yet; the controls they make stay null.

void t_main_zarn_window::build_layout(const wxIcon&) {}

void t_main_zarn_window::apply_language_texts() {}

void t_main_zarn_window::apply_interface_layout() {}

void t_main_zarn_window::apply_view_options_and_grid_font() {}

void t_main_zarn_window::on_progress_event(wxThreadEvent&)
{
    if (closing)
        return;
}

void t_main_zarn_window::on_finished_event(wxThreadEvent&)
{
    if (closing)
        return;
}

void t_main_zarn_window::clear_results() {}

void t_main_zarn_window::update_result_controls() {}

void t_main_zarn_window::update_accept_button() {}

void t_main_zarn_window::fill_results_list() {}
