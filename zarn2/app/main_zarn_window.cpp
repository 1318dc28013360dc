#include "zarn2/app/main_zarn_window.h"

#include "controller/nesting_thread.h"
#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/toolkit_allocation.h"
#include "zarn2/app/window_icon.h"
#include "drawing/drawing_text.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/render/image_handlers.h"
#include "zarn2/render/text_extent.h"
#include "zarn2/render/window_relayout.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

uint8_t g_sashes_applied = 0;

namespace
{
// The drawing margin is the height of a "W" in the drawing font plus this.
constexpr int k_margin_beyond_text = 10;
constexpr int k_results_page = 1;
constexpr int k_data_page = 0;
constexpr size_t k_tabbed_page_count = 2;
// A client area below this in either direction is not laid out.
constexpr int k_least_laid_out_size = 16;

bool has_room(const wxSize& client)
{
    return client.GetWidth() >= k_least_laid_out_size && client.GetHeight() >= k_least_laid_out_size;
}
} // namespace

t_main_zarn_window::t_main_zarn_window(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), worker_thread(nullptr),
      run_going(false), closing(false), progress_timer(this), progress_seen(0), parts_grid(nullptr),
      stock_grid(nullptr), save_parts_button(nullptr), accept_button(nullptr), parts_caption(nullptr),
      parts_file_label(nullptr), parts_shape_check(nullptr), parts_sizes_check(nullptr),
      parts_mirror_check(nullptr), parts_customer_check(nullptr), parts_color_check(nullptr),
      parts_use_it_check(nullptr), stock_shape_check(nullptr), stock_sizes_check(nullptr),
      stock_priority_check(nullptr), stock_use_it_check(nullptr), two_panels_check(nullptr),
      main_splitter(nullptr), data_splitter(nullptr), data_side_panel(nullptr), results_side_panel(nullptr),
      view_notebook(nullptr), tab_images(nullptr), results_panel(nullptr), results_sizer(nullptr),
      current_result_button(nullptr), diagram_panel(nullptr), position_label(nullptr), context_row(0),
      view_offset_x(0.0), view_offset_y(0.0), pan_base_x(0.0), pan_base_y(0.0), colour_view(0),
      drag_outline(nullptr), parts_grid_menu(nullptr), stock_grid_menu(nullptr), piece_menu(nullptr),
      area_menu(nullptr), cut_menu(nullptr), movable_cut_menu(nullptr), load_parts_dialog(nullptr),
      import_stock_dialog(nullptr), save_parts_dialog(nullptr), open_files_dialog(nullptr),
      save_files_dialog(nullptr), save_picture_dialog(nullptr), save_dxf_dialog(nullptr)
{
    g_layout_view.current_nest_sheet = nullptr;
    g_layout_editor = new TManualLayoutEditor();

    build_layout(window_icon());

    if (save_parts_button != nullptr)
        save_parts_button->Enable(parts_grid != nullptr && parts_grid->modified != 0);
    if (parts_grid != nullptr)
        parts_grid->modified = 0;

    // The bar keeps no menu of its own: the Exit item only lends its id, so
    // that the platform's Quit command closes through the close handler.
    wxMenuBar* menu_bar = new wxMenuBar();
    wxMenu* file_menu = new wxMenu();
    file_menu->Append(wxID_EXIT, wxGetTranslation("Exit"));
    Bind(wxEVT_MENU, &t_main_zarn_window::on_exit_command, this, wxID_EXIT);
    menu_bar->Append(file_menu, "File");
    delete menu_bar->Remove(0);
    SetMenuBar(menu_bar);

    register_worker_slot(&worker_thread, &thread_lock);
    Bind(wxEVT_TIMER, &t_main_zarn_window::on_progress_tick, this, progress_timer.GetId());
    Bind(EVT_NESTING_FINISHED, &t_main_zarn_window::on_finished_event, this);

    // The margin follows the drawing font as the diagram panel measures it;
    // the value read from the settings file is replaced.
    if (diagram_panel != nullptr)
    {
        wxClientDC dc(diagram_panel);
        const t_drawing_text letter("W", g_interface_store.settings.font);
        g_interface_store.settings.image_margin_2d =
            text_extent_height(dc, letter, 1.0) + k_margin_beyond_text;
    }

    Bind(wxEVT_CLOSE_WINDOW, &t_main_zarn_window::OnMainWindowClose, this);
    Bind(wxEVT_SIZE, &t_main_zarn_window::on_size, this);
    Bind(wxEVT_SHOW, &t_main_zarn_window::on_show, this);

    install_missing_image_handlers();
    // The room to lay out in until a size event tells another: the frame as made.
    last_room = GetClientSize();
}

t_main_zarn_window::~t_main_zarn_window()
{
    // The close handler has waited for the worker; a frame destroyed without
    // it must not leave the worker a slot in freed memory.
    wait_for_worker();
    register_worker_slot(nullptr, nullptr);
    delete_owned_helpers();
    if (g_main_window == this)
        g_main_window = nullptr;
}

void t_main_zarn_window::on_size(wxSizeEvent& event)
{
    // While the window manager maps the frame, the toolkit first gives it a
    // client area of a pixel or two; laid out in it, every button would be
    // squeezed to nothing (the toolkit warns about each). That size is passed
    // over: the real one follows, and a layout asked for meanwhile is done
    // again in it.
    if (!has_room(GetClientSize()))
        return;
    last_room = GetClientSize();
    // The toolkit sends this event while it places the frame's widgets, and
    // takes no new places asked for meanwhile: laid out here, the controls
    // would keep on screen the places of the layout before, whatever later
    // layouts give them, until the frame changes size again. The layout
    // waits for the event to end.
    if (layout_waiting && !layout_queued)
    {
        layout_queued = true;
        CallAfter(
            [this]()
            {
                layout_queued = false;
                lay_out_frame(true);
            });
    }
    apply_stored_sashes();
    event.Skip();
}

void t_main_zarn_window::apply_stored_sashes()
{
    // The stored sash positions are applied once the maximised frame has its
    // final size; later sizes keep what the user dragged. Under a window
    // manager the frame reports itself maximised while it still has its size
    // from before, and a splitter too small for a stored position would clamp
    // it: the positions count as applied only once both splitters hold them,
    // or once the frame fills the screen's work area and cannot grow further.
    // The first frame of a process may get its size events at that size
    // before its first show: the width stored is raised to what the panels'
    // controls need only once they have the captions they show.
    if (!captions_given || !IsMaximized() || g_sashes_applied != 0 || g_interface_layout == nullptr ||
        !has_room(GetClientSize()))
        return;
    // The splitters get the new size first, so that they can hold what is
    // asked of them.
    Layout();
    bool held = true;
    if (data_splitter != nullptr)
    {
        data_splitter->SetSashPosition(g_interface_layout->PartsPanelHeight, true);
        held = data_splitter->GetSashPosition() == g_interface_layout->PartsPanelHeight;
    }
    // A stored width too narrow for the panels' captions is raised in
    // either arrangement.
    const int data_width = stored_data_width();
    if (g_interface_layout->two_panels == 0 && main_splitter != nullptr)
    {
        main_splitter->SetSashPosition(data_width, true);
        held = held && main_splitter->GetSashPosition() == data_width;
    }
    if (held || fills_work_area())
        g_sashes_applied = 1;
}

void t_main_zarn_window::lay_out_frame(bool whole)
{
    // The first show comes while the toolkit still gives the frame its
    // placeholder of a pixel or two (it realises the frame at that size and
    // maps it before the window manager hands it the maximised size): the
    // controls keep the room the frame had before, so that no caption given
    // new text is squeezed, and get their final places at the real size.
    wxSize room = GetClientSize();
    layout_waiting = !has_room(room);
    if (layout_waiting)
        room = last_room;
    if (!has_room(room))
        return;
    if (whole)
    {
        // Until the stored width of the data side has been applied, a
        // splitter split at it keeps the panels' controls their width in the
        // captions they have now (wider than the builder's, in most
        // languages).
        if (g_sashes_applied == 0 && main_splitter != nullptr && main_splitter->IsSplit())
        {
            forget_best_sizes(this);
            if (main_splitter->GetSashPosition() < least_data_width())
                main_splitter->SetSashPosition(stored_data_width(), false);
        }
        lay_out_again(this, room);
    }
    else if (GetSizer() != nullptr)
    {
        GetSizer()->SetDimension(wxPoint(0, 0), room);
    }
}

bool t_main_zarn_window::fills_work_area() const
{
    const int display = wxDisplay::GetFromWindow(this);
    if (display == wxNOT_FOUND)
        return true;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = GetSize();
    return size.GetWidth() >= area.GetWidth() && size.GetHeight() >= area.GetHeight();
}

bool t_main_zarn_window::has_room_of_its_own() const
{
    return has_room(toolkit_allocation(*this));
}

void t_main_zarn_window::on_show(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    apply_language_texts();
    apply_interface_layout();
    apply_view_options_and_grid_font();

    if (parts_grid != nullptr)
    {
        parts_grid->clear_rows();
        if (g_optimizer != nullptr)
            parts_grid->load_list(*g_optimizer->parts);
        parts_grid->modified = g_optimizer != nullptr && g_optimizer->parts->count > 0 ? 1 : 0;
    }
    if (stock_grid != nullptr)
    {
        stock_grid->clear_rows();
        if (g_optimizer != nullptr)
            stock_grid->load_list(*g_optimizer->stock);
        stock_grid->modified = 0;
    }
    if (parts_caption != nullptr)
        parts_caption->UnsetToolTip();
    if (parts_file_label != nullptr)
        parts_file_label->SetLabel(wxString());
    update_accept_button();

    if (view_notebook != nullptr && view_notebook->GetPageCount() == k_tabbed_page_count)
    {
        if (has_results())
        {
            view_notebook->SetSelection(k_results_page);
            fill_results_list();
        }
        else
        {
            view_notebook->SetSelection(k_data_page);
        }
    }
    else
    {
        fill_results_list();
    }

    g_layout_view.result_state = 0;
    update_accept_button();
    update_result_controls();
    enable_save_parts_button();

    captions_given = true;
    apply_stored_sashes();
}

void t_main_zarn_window::on_exit_command(wxCommandEvent&)
{
    Close(false);
}

void t_main_zarn_window::enable_save_parts_button()
{
    if (save_parts_button != nullptr)
        save_parts_button->Enable(parts_grid != nullptr && parts_grid->modified != 0);
}
