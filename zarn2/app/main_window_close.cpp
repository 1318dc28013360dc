/*
 * Closes the main window in stages: the run is stopped and unsaved parts are asked about, then the
 * worker is waited for, the stock library and interface state are stored, and the helpers are
 * freed before the window goes. Up to the question the close can still be refused; once closing is
 * set it runs to the end. The worker's slot, worker_thread, is looked at only under thread_lock
 * here.
 */
#include <algorithm>

#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/app/stock_library_not_saved.h"
#include "drawing/screen_shape.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/utils.h>

namespace
{
// The stock grid's rows whose Shape renderer the close lets go of.
constexpr int k_stock_rows_with_renderers = 50;
// How often the close looks whether the worker has gone.
constexpr unsigned long k_worker_poll_ms = 100;

// Takes the pointer by reference so that the member or global itself becomes null. Deleting null
// does nothing, so a helper that was never made needs no check.
template <typename T> void delete_and_clear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// Without the box the flag keeps the value it had.
void store_check(const wxCheckBox* box, uint8_t& flag)
{
    if (box != nullptr)
        flag = box->GetValue() ? 1 : 0;
}
} // namespace

void t_main_zarn_window::OnMainWindowClose(wxCloseEvent& event)
{
    // A cancelled close leaves closing false, so the user can close again later.
    if (closing)
        return;
    // Comes before the question, so a cancelled close does not bring the run back.
    if (g_optimizer != nullptr)
        g_optimizer->stop();

    if (parts_grid != nullptr && parts_grid->modified != 0)
    {
        const int answer = show_message_box(wxString::FromUTF8(g_txt_do_you_want_save), "info",
                                            wxYES_NO | wxCANCEL, nullptr);
        // A close the system forces cannot be refused: it goes on without
        // saving, as after No.
        if (answer == wxCANCEL && event.CanVeto())
        {
            event.Veto();
            return;
        }
        if (answer == wxYES)
            save_parts();
    }

    // The worker ends before anything it may still read (results, lists, the
    // layout editor) is cleared or freed; meanwhile the run handlers do
    // nothing.
    closing = true;
    progress_timer.Stop();
    wait_for_worker();

    bool backup_written = false;
    // This call also sets stock_list_changed when the stock grid was modified, so the test below
    // has to follow it.
    const wxString backup = save_stock_library(&backup_written);
    // The user learns it while the window still shows that stock.
    if (stock_library_unread && stock_list_changed)
        report_stock_library_not_saved(backup, backup_written, this);
    // Reads grids, splitters and check boxes, so it runs while they still exist.
    store_interface_state();
    clear_results();
    if (stock_grid != nullptr)
    {
        const int shape_column = g_interface_store.columns.stock[0].Shape;
        // With 30 rows all 30 are reset, with 80 only rows 0 to 49.
        const int rows = std::min(k_stock_rows_with_renderers, stock_grid->GetNumberRows());
        if (shape_column >= 0 && shape_column < stock_grid->GetNumberCols())
            for (int row = 0; row < rows; ++row)
                stock_grid->SetCellRenderer(row, shape_column, nullptr);
    }
    delete_and_clear(g_layout_editor);
    delete_owned_helpers();
    // Destroy puts off the deletion of a top-level window until pending events are handled, so
    // handlers may still run and find the helper pointers null.
    Destroy();
}

void t_main_zarn_window::wait_for_worker()
{
    {
        // The lock covers both the null test and Delete. The block ends before the wait, because a
        // worker that needs thread_lock to leave its slot could not get it otherwise.
        wxCriticalSectionLocker locker(thread_lock);
        if (worker_thread != nullptr && worker_thread->Delete() != wxTHREAD_NO_ERROR)
            wxLogError("Can't stop the optimizer!");
    }
    wait_until_worker_gone();
}

bool t_main_zarn_window::worker_in_slot()
{
    wxCriticalSectionLocker locker(thread_lock);
    return worker_thread != nullptr;
}

void t_main_zarn_window::wait_until_worker_gone()
{
    // There is no time limit and no event is handled here, so a worker that waits for the main
    // thread would hang the close. One that leaves 20 ms after a look is noticed about 80 ms
    // later.
    while (worker_in_slot())
        wxMilliSleep(k_worker_poll_ms);
}

// Runs after the parts were saved, since that save may still use save_parts_dialog.
void t_main_zarn_window::delete_owned_helpers()
{
    delete_and_clear(parts_grid_menu);
    delete_and_clear(stock_grid_menu);
    delete_and_clear(piece_menu);
    delete_and_clear(area_menu);
    delete_and_clear(cut_menu);
    delete_and_clear(movable_cut_menu);
    delete_and_clear(drag_outline);
    delete_and_clear(edit_bridge);
    delete_and_clear(tab_images);
    delete_and_clear(load_parts_dialog);
    delete_and_clear(import_stock_dialog);
    delete_and_clear(save_parts_dialog);
    delete_and_clear(open_files_dialog);
    delete_and_clear(save_files_dialog);
    delete_and_clear(save_picture_dialog);
    delete_and_clear(save_dxf_dialog);
}

void t_main_zarn_window::store_interface_state()
{
    if (g_interface_layout == nullptr)
        return;
    t_interface_layout& layout = *g_interface_layout;
    if (parts_grid != nullptr)
        parts_grid->store_column_widths();
    if (stock_grid != nullptr)
        stock_grid->store_column_widths();
    // In tabs the splitter is hidden and holds no pane width: the width kept
    // from the settings or from the last side-by-side arrangement stays.
    if (main_splitter != nullptr && main_splitter->IsSplit())
        layout.BasicDataWidth = main_splitter->GetSashPosition();
    if (data_splitter != nullptr)
        layout.PartsPanelHeight = data_splitter->GetSashPosition();
    store_check(stock_shape_check, layout.show_stock_shape_column);
    store_check(stock_sizes_check, layout.show_stock_size_columns);
    store_check(stock_priority_check, layout.show_stock_priority_column);
    store_check(stock_use_it_check, layout.show_stock_use_it_column);
    store_check(parts_shape_check, layout.show_parts_shape_column);
    store_check(parts_sizes_check, layout.show_parts_size_columns);
    store_check(parts_mirror_check, layout.show_parts_mirror_column);
    store_check(parts_customer_check, layout.show_parts_customer_column);
    store_check(parts_color_check, layout.show_parts_color_column);
    store_check(parts_use_it_check, layout.show_parts_use_it_column);
    store_check(two_panels_check, layout.two_panels);
}
