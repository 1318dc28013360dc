#include "controller/optimizer.h"
#include "geometry/wx/time_stamp_text.h"
#include "project/settings/interface_store.h"
#include "project/job/parts_list.h"
#include "project/files/project_info.h"
#include "project/files/project_sections.h"
#include "project/job/stock_list.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/busy_cursor.h"
#include "zarn2/app/long_step.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/app/run_outcome_message.h"
#include "zarn2/app/thread_counts.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/app/window_redraw.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/render/gui_font.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <new>

namespace
{

constexpr size_t k_tabbed_page_count = 2;
constexpr int k_data_page = 0;
constexpr int k_results_page = 1;

// Asks the options dialog (made on first use over window) which of the
// offered sections to take; false when the user did not confirm.
bool choose_sections(t_main_zarn_window& window, t_project_sections& sections)
{
    if (g_project_options_window == nullptr)
        g_project_options_window = new t_project_save_load_options_window(
            &window, "Options", wxDefaultPosition, wxDefaultSize, window_icon());
    g_project_options_window->set_sections(sections);
    g_project_options_window->Centre(wxBOTH);
    if (g_project_options_window->ShowModal() != wxID_OK)
        return false;
    g_project_options_window->get_sections(sections);
    return true;
}

// The common end of both saves: the file, the lists from the grids, the
// write. everything adds the project information and the interface settings.
void save_project_sections(t_main_zarn_window& window, const t_project_sections& sections, bool everything)
{
    wxString path;
    if (window.save_files_dialog == nullptr ||
        !run_file_dialog(*window.save_files_dialog, proposed_project_name(make_timestamp_text()), &path))
        return;
    path = with_project_extension(path);

    bool written = false;
    {
        // A large project takes seconds to gather from the grids and write:
        // the wait shows over every window of the program, drawn without the
        // chooser.
        const t_busy_cursor busy;
        redraw_without_dialog(window, *window.save_files_dialog);
        g_optimizer->stock->clear();
        if (window.stock_grid != nullptr)
            window.stock_grid->transfer_to_project(*g_optimizer->stock);
        g_optimizer->parts->clear();
        if (window.parts_grid != nullptr)
            window.parts_grid->transfer_to_project(*g_optimizer->parts);

        t_project_info info;
        if (everything)
        {
            info.demand_file_name = t_string(g_app_paths.parts_file.utf8_str());
            info.inventory_file_name = t_string(g_app_paths.stock_file.utf8_str());
            info.version = g_interface_store.version;
        }
        long_step_begins(t_long_step::project_write);
        written = write_project(path, sections, *g_optimizer, everything ? &info : nullptr,
                                everything ? &g_interface_store.settings : nullptr);
    }
    // A save that did not happen must not pass for one: the user would
    // leave believing the project kept.
    if (!written)
        show_message_box(wxString::FromUTF8(g_txt_cannot_save_file) + ": " + path, "Error",
                         wxOK | wxICON_ERROR, nullptr);
}

} // namespace

void t_main_zarn_window::load_project()
{
    wxString path;
    if (open_files_dialog == nullptr || !run_file_dialog(*open_files_dialog, wxString(), &path))
        return;
    if (parts_grid != nullptr && parts_grid->modified != 0)
    {
        const int answer = wxMessageBox(wxString::FromUTF8(g_txt_parts_have_been_changed_2), "Confirmation",
                                        wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
            save_parts();
    }

    t_project_sections sections;
    try
    {
        // A large file takes seconds to look through before the options can
        // be offered: the wait shows, over the window drawn without the
        // chooser or the question before.
        const t_busy_cursor busy;
        redraw_without_dialog(*this, *open_files_dialog);
        long_step_begins(t_long_step::project_probe);
        if (!probe_project_sections(path, sections))
            return;
    }
    catch (const std::bad_alloc&)
    {
        report_no_memory_to_load(path.utf8_str().data());
        return;
    }
    if (!choose_sections(*this, sections))
        return;

    clear_results();
    // One wait from the options' OK to the filled grids and the library
    // written: the busy cursor goes only while a box waits for the user.
    const t_busy_cursor busy;
    int32_t results_without_row = 0;
    int32_t loaded = 0;
    try
    {
        loaded = read_project(path, sections, *g_optimizer, g_interface_store.settings, &results_without_row);
    }
    catch (const std::bad_alloc&)
    {
        // The reader swaps in what it read only at its end: the lists and
        // parameters are as they were.
        const t_busy_cursor_pause pause;
        report_no_memory_to_load(path.utf8_str().data());
    }

    if (loaded != 0)
    {
        const t_rows_left_out left_out = rows_left_out_by_read(sections, *g_optimizer, results_without_row);
        if (!rows_left_out_lines(left_out).empty())
        {
            const t_busy_cursor_pause pause;
            report_rows_left_out(left_out);
        }
        limit_thread_counts(*g_optimizer->parameters);
        g_optimizer->summarize_true_shape_results();
        g_optimizer->summarize_rectangular_results();
        g_optimizer->stop_requested = 1;
        if (parts_caption != nullptr)
            parts_caption->UnsetToolTip();
        if (parts_file_label != nullptr)
            parts_file_label->SetLabel(wxString());
        g_layout_view.result_state = 0;
        update_accept_button();
        validate_font_record(g_interface_store.settings.font);
        validate_font_record(g_interface_store.settings.font_print);
        validate_font_record(g_interface_store.settings.font_grid);

        const bool with_stock = sections.flags[k_section_stock_chosen] != 0 && stock_grid != nullptr;
        if (with_stock)
        {
            stock_list_changed = true;
            stock_grid->clear_rows();
            stock_grid->load_list(*g_optimizer->stock);
        }
        if (sections.flags[k_section_parts_chosen] != 0)
        {
            // Parts from a project have no file of their own: closing or New
            // asks to save them.
            if (parts_grid != nullptr)
                parts_grid->modified = 1;
            g_app_paths.parts_file = wxString();
            if (parts_grid != nullptr)
            {
                parts_grid->clear_rows();
                parts_grid->load_list(*g_optimizer->parts);
            }
        }
        if (with_stock)
        {
            // The library follows the loaded stock at once, while the loaded
            // rows show.
            redraw_now(*this);
            save_stock_library();
            stock_grid->modified = 0;
        }
        if (sections.flags[k_section_results_chosen] != 0)
        {
            if (view_notebook != nullptr && view_notebook->GetPageCount() == k_tabbed_page_count)
            {
                if (!has_results())
                {
                    view_notebook->SetSelection(k_data_page);
                }
                else
                {
                    view_notebook->SetSelection(k_results_page);
                    fill_results_list();
                }
            }
            else
            {
                fill_results_list();
            }
            g_layout_view.result_state = 0;
            update_accept_button();
            g_layout_view.results_from_file = 1;
        }
    }
    update_result_controls();
}

void t_main_zarn_window::save_project()
{
    t_project_sections sections;
    sections.flags[k_section_results_offered] = has_results() ? 1 : 0;
    if (!choose_sections(*this, sections))
        return;
    save_project_sections(*this, sections, false);
}

void t_main_zarn_window::save_project_everything()
{
    const t_project_sections sections;
    save_project_sections(*this, sections, true);
}
