#include "controller/optimizer.h"
#include "project/settings/interface_store.h"
#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/files/parts_text_losses.h"
#include "project/files/stock_file.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/busy_cursor.h"
#include "zarn2/app/list_file_names.h"
#include "zarn2/app/long_step.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/parts_text_loss_message.h"
#include "zarn2/app/run_outcome_message.h"
#include "zarn2/app/window_redraw.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <new>

namespace
{

// The separator of the parts list's text form.
constexpr char k_parts_text_separator = ';';
constexpr int32_t k_no_result_shown = 0;

// Also inside a longer wait (the library written at the end of Import or
// Project Open), the box waits for the user under the plain cursor.
void show_cannot_save(const wxString& path)
{
    const t_busy_cursor_pause pause;
    show_message_box(wxString::FromUTF8(g_txt_cannot_save_file) + ": " + path, "Error", wxOK | wxICON_ERROR,
                     nullptr);
}

// Trailing white space does not count, as in every grid check.
bool has_text(const wxGrid& grid, int row, int column)
{
    if (column < 0 || column >= grid.GetNumberCols())
        return false;
    wxString text = grid.GetCellValue(row, column);
    text.Trim(true);
    return !text.empty();
}

} // namespace

bool t_main_zarn_window::ask_to_save_parts()
{
    if (parts_grid == nullptr || parts_grid->modified == 0)
        return true;
    const int answer =
        show_message_box(wxString::FromUTF8(g_txt_do_you_want_save), "info", wxYES_NO | wxCANCEL, nullptr);
    if (answer == wxCANCEL)
        return false;
    // Yes goes on whatever the save did, also when its file dialog was cancelled.
    if (answer == wxYES)
        save_parts();
    return true;
}

void t_main_zarn_window::show_parts_file(const wxString& path)
{
    if (parts_caption != nullptr)
        parts_caption->SetToolTip(path);
    if (parts_file_label != nullptr)
        parts_file_label->SetLabel(path);
}

void t_main_zarn_window::on_new_parts(wxCommandEvent&)
{
    if (!ask_to_save_parts())
        return;
    if (parts_grid != nullptr)
    {
        parts_grid->clear_rows();
        parts_grid->modified = 0;
    }
    g_app_paths.parts_file = wxString();
    clear_results();
    update_result_controls();
    show_parts_file(wxString());
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
}

void t_main_zarn_window::on_load_parts(wxCommandEvent&)
{
    if (!ask_to_save_parts())
        return;
    if (load_parts_dialog == nullptr || parts_grid == nullptr || g_optimizer == nullptr)
        return;
    wxString path;
    if (!run_file_dialog(*load_parts_dialog, wxString(), &path))
        return;

    t_parts_list& parts = *g_optimizer->parts;
    const wxString extension = lower_case_extension(path);
    if (extension != "csv" && extension != "xml")
        return;
    // The XML reader marks the list saved before it knows whether the file
    // reads; a file that does not read leaves the list as it was.
    const uint8_t saved = parts.saved;
    int32_t loaded = 0;
    bool out_of_memory = false;
    {
        // The pointer shows the wait while the file is read, and again while
        // the grid is filled; not over the messages between.
        const t_busy_cursor busy;
        redraw_without_dialog(*this, *load_parts_dialog);
        long_step_begins(t_long_step::parts_list_read);
        try
        {
            if (extension == "csv")
                loaded = import_parts_text(parts, path.utf8_str().data(), k_parts_text_separator);
            else
                loaded = read_parts_file(parts, path.utf8_str().data());
        }
        catch (const std::bad_alloc&)
        {
            out_of_memory = true;
        }
    }
    if (out_of_memory)
    {
        // The readers build their records aside: the list is as it was.
        parts.saved = saved;
        report_no_memory_to_load(path.utf8_str().data());
        return;
    }
    // A file that did not read must not become the current file: the next
    // Save would overwrite it with the old list.
    if (loaded == 0)
    {
        parts.saved = saved;
        report_file_not_loaded(path.utf8_str().data(), nullptr);
        return;
    }

    report_rows_left_out({parts.rows_left_out, parts.rows_left_out_for_allowance, 0});
    g_app_paths.parts_file = path;
    {
        const t_busy_cursor busy;
        parts_grid->clear_rows();
        parts_grid->load_list(parts);
    }
    show_parts_file(path);
    parts_grid->modified = 0;
    clear_results();
    update_result_controls();
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
}

void t_main_zarn_window::on_save_parts(wxCommandEvent&)
{
    save_parts();
}

void t_main_zarn_window::on_save_parts_as(wxCommandEvent&)
{
    save_parts_under_new_name();
}

void t_main_zarn_window::save_parts()
{
    // With a file the labels already show it.
    if (!g_app_paths.parts_file.empty())
    {
        write_parts_list_file(g_app_paths.parts_file);
        return;
    }
    save_parts_under_new_name();
}

void t_main_zarn_window::save_parts_under_new_name()
{
    if (save_parts_dialog == nullptr)
        return;
    wxString path;
    if (!run_file_dialog(*save_parts_dialog, proposed_parts_file_name(app_local_time()), &path))
        return;
    wxFileName name(path);
    if (!name.HasExt())
        name.SetExt("xml");
    path = name.GetFullPath();
    // Only a file that was written becomes the current file.
    if (!write_parts_list_file(path))
        return;
    g_app_paths.parts_file = path;
    show_parts_file(path);
}

bool t_main_zarn_window::write_parts_list_file(const wxString& path)
{
    if (parts_grid == nullptr || g_optimizer == nullptr)
        return false;
    t_parts_list& parts = *g_optimizer->parts;
    const wxString extension = lower_case_extension(path);
    int32_t written = 0;
    t_parts_text_losses losses;
    {
        // A long list takes seconds to write: the wait shows over the window
        // drawn without the chooser.
        const t_busy_cursor busy;
        if (save_parts_dialog != nullptr)
            redraw_without_dialog(*this, *save_parts_dialog);
        long_step_begins(t_long_step::parts_list_write);
        if (extension == "csv")
        {
            parts_grid->transfer_to_project(parts);
            written = export_parts_text(parts, path.utf8_str().data(), k_parts_text_separator);
            losses = parts_text_losses(parts, k_parts_text_separator);
        }
        else if (extension == "xml")
        {
            parts_grid->transfer_to_project(parts);
            written = write_parts_file(parts, path.utf8_str().data());
        }
    }
    // The changes are not saved while nothing was written: the mark stays.
    if (written == 0)
    {
        show_cannot_save(path);
        return false;
    }
    parts_grid->modified = 0;
    // The text form stays as files have it; what it could not hold is told,
    // once the wait is over, instead of going without a word.
    report_parts_text_losses(losses, this);
    return true;
}

wxString t_main_zarn_window::save_stock_library(bool* backup_written)
{
    if (backup_written != nullptr)
        *backup_written = false;
    if (g_optimizer == nullptr)
        return wxString();
    t_stock_list& stock = *g_optimizer->stock;
    // Every caller wants the library to hold what the grid shows: the closing
    // window, Import after refilling the grid, Accept after reloading it and
    // Undo Accept before restoring the earlier lists. The transfer marks the
    // list unsaved, so the library is written each time.
    if (stock_grid != nullptr)
    {
        // Accept and Undo Accept mark the grid too.
        if (stock_grid->modified != 0)
            stock_list_changed = true;
        stock_grid->transfer_to_project(stock);
        stock_grid->modified = 0;
    }
    bool written = true;
    wxString backup;
    {
        // A large library takes seconds to write, whichever command writes
        // it; a failure is told once the wait is over.
        const t_busy_cursor busy;
        long_step_begins(t_long_step::stock_library_write);
        // Without the program's folders (no start-up) there is no library.
        if (stock.saved == 0 && !g_app_paths.stock_file.empty() && !stock_library_unread)
            written = write_stock_file(stock, g_app_paths.stock_file.utf8_str().data()) != 0;
        if (!g_app_paths.backup_folder.empty())
        {
            backup =
                wxFileName(g_app_paths.backup_folder, stock_backup_file_name(app_local_time())).GetFullPath();
            const bool backup_saved = write_stock_file(stock, backup.utf8_str().data()) != 0;
            if (backup_written != nullptr)
                *backup_written = backup_saved;
        }
    }
    if (!written)
        show_cannot_save(g_app_paths.stock_file);
    return backup;
}

void t_main_zarn_window::on_clear_stock(wxCommandEvent&)
{
    if (show_message_box(wxString::FromUTF8(g_txt_do_you_want_delete), "Info", wxYES_NO, nullptr) != wxYES)
        return;
    if (stock_grid != nullptr)
        stock_grid->clear_rows();
    clear_results();
    update_result_controls();
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
    if (stock_grid != nullptr)
        stock_grid->modified = 1;
}

void t_main_zarn_window::on_import_stock(wxCommandEvent&)
{
    save_stock_library();
    if (import_stock_dialog == nullptr || stock_grid == nullptr || g_optimizer == nullptr)
        return;
    wxString path;
    if (!run_file_dialog(*import_stock_dialog, wxString(), &path))
        return;
    t_stock_list& stock = *g_optimizer->stock;
    // One wait from the chooser's close to the end of the library's write:
    // the busy cursor goes only while a box waits for the user.
    const t_busy_cursor busy;
    redraw_without_dialog(*this, *import_stock_dialog);
    int32_t read = 0;
    bool out_of_memory = false;
    try
    {
        read = read_stock_file(stock, path.utf8_str().data());
    }
    catch (const std::bad_alloc&)
    {
        out_of_memory = true;
    }
    if (out_of_memory)
    {
        // The reader builds its records aside: the list, the grid and the
        // library still hold the stock of before.
        const t_busy_cursor_pause pause;
        report_no_memory_to_load(path.utf8_str().data());
        return;
    }
    const t_rows_left_out left_out{stock.rows_left_out, stock.rows_left_out_for_allowance, 0};
    // A file that did not read left the list as it was.
    if (read != 0)
        stock_list_changed = true;
    if (read != 0 && !rows_left_out_lines(left_out).empty())
    {
        const t_busy_cursor_pause pause;
        report_rows_left_out(left_out);
    }
    stock_grid->clear_rows();
    stock_grid->load_list(stock);
    clear_results();
    update_result_controls();
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
    stock_grid->modified = 0;
    // The imported rows show while the library is written.
    redraw_now(*this);
    save_stock_library();
}

void t_main_zarn_window::delete_parts_row(int row)
{
    if (parts_grid == nullptr || row < 0 || row >= parts_grid->GetNumberRows())
        return;
    const t_parts_columns& columns = g_interface_store.columns.parts[0];
    if (!has_text(*parts_grid, row, columns.Length) || !has_text(*parts_grid, row, columns.Width))
        return;
    parts_grid->DeleteRows(row, 1);
    clear_results();
    parts_grid->modified = 1;
    g_layout_view.result_state = k_no_result_shown;
    update_accept_button();
    update_result_controls();
}
