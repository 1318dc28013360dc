/*
 * Handlers of the main window that save, print, preview and export the layout on show. Each
 * gathers the shown sheet, the controller's result lists and the interface settings from the
 * globals and hands them to a command function that does the work. Print and preview share one
 * helper for this, while export fills a struct of its own and gets the DXF options separately.
 * Without a controller, saving stops at once; the others pass null lists on.
 */
#include "controller/optimizer.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/drawing/layout_display_state.h"
#include "zarn2/print/print_sheets_commands.h"
#include "zarn2/render/picture_file_chooser.h"
#include "zarn2/render/save_image_command.h"
#include "zarn2/view/export_dxf_command.h"

#include <wx/filedlg.h>
#include <wx/icon.h>

namespace
{

// Save picture asks for its file in the window's own picture dialog.
class t_window_picture_chooser : public t_picture_file_chooser
{
  public:
    explicit t_window_picture_chooser(wxFileDialog* file_dialog) : dialog(file_dialog) {}
    bool choose(const wxString& default_name, wxString* path) override
    {
        // Without a dialog the answer is the same as for a cancelled choice: false, with path
        // untouched.
        if (dialog == nullptr)
            return false;
        // The dialog outlives the chooser, so a name left from an earlier showing is replaced each
        // time.
        dialog->SetFilename(default_name);
        if (dialog->ShowModal() != wxID_OK)
            return false;
        *path = dialog->GetPath();
        return true;
    }

  private:
    wxFileDialog* dialog;
};

// Built anew for each click: the sheet and list pointers are those of that moment and go stale
// once the results are cleared.
t_print_sheets_sources print_sources()
{
    t_print_sheets_sources sources;
    sources.shown_nest_sheet = g_layout_view.current_nest_sheet;
    sources.shown_sheet = g_layout_view.current_sheet;
    sources.results_nest = g_optimizer != nullptr ? g_optimizer->results_nest : nullptr;
    sources.results_2d = g_optimizer != nullptr ? g_optimizer->results_2d : nullptr;
    sources.settings = &g_interface_store.settings;
    return sources;
}

} // namespace

void t_main_zarn_window::on_save_picture_clicked(wxCommandEvent&)
{
    if (g_optimizer == nullptr)
        return;
    // Lives on the stack, so the command can use it only until it returns.
    t_window_picture_chooser chooser(save_picture_dialog);
    on_save_image_clicked(this, window_icon(), g_layout_view, g_optimizer->results_nest,
                          g_optimizer->results_2d, g_interface_store.settings, chooser);
}

void t_main_zarn_window::on_export_dxf_clicked(wxCommandEvent&)
{
    t_export_dxf_sources sources;
    sources.shown_nest_sheet = g_layout_view.current_nest_sheet;
    sources.shown_sheet = g_layout_view.current_sheet;
    sources.results_nest = g_optimizer != nullptr ? g_optimizer->results_nest : nullptr;
    sources.results_2d = g_optimizer != nullptr ? g_optimizer->results_2d : nullptr;
    on_export_dxf(this, sources, g_interface_store.settings.dxf_export_options, export_dxf_options_dialog);
}

void t_main_zarn_window::OnPrintImageClicked(wxCommandEvent&)
{
    ::OnPrintImageClicked(this, window_icon(), print_sources());
}

void t_main_zarn_window::on_print_preview_image_clicked(wxCommandEvent&)
{
    ::on_print_preview_image_clicked(this, window_icon(), print_sources());
}
