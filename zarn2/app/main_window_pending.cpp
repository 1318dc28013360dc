#include "zarn2/app/main_zarn_window.h"

#include <wx/grid.h>

// The pieces of the window that are still to come: the interface texts, the
// run control, the list, grid, project and dialog commands and the diagram's
// mouse and popup commands. Each does nothing yet.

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

void t_main_zarn_window::on_start(wxCommandEvent&) {}

void t_main_zarn_window::on_accept(wxCommandEvent&) {}
