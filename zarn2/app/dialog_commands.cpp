/*
 * Opens the main window's dialogs and carries their outcome into the program's settings. The
 * handlers share a pattern: make the window on first use, centre it, run it modally and act on the
 * value ShowModal returns. Since the windows are reused, the settings dialogs are filled from the
 * stored values before each showing and read back only on wxID_OK. Technical settings then drop
 * the results, while interface settings are applied at once to the texts, grids and diagram.
 */
#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/update_check.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/interface_settings_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/dialogs/technical_settings_window.h"
#include "drawing/drawing_text.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/render/gui_font.h"
#include "zarn2/render/text_extent.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/stattext.h>

t_technical_settings_zarn_window* g_technical_settings_window = nullptr;
t_statistics_zarn_window* g_statistics_window = nullptr;
t_interface_settings_window* g_interface_settings_window = nullptr;

namespace
{
// The drawing margin is the height of a "W" in the drawing font plus this.
constexpr int k_margin_beyond_text = 10;
} // namespace

// Edits the optimizer's parameters in place. Anything but OK returns before the first read, so the
// parameters and the results stay untouched.
void t_main_zarn_window::on_settings(wxCommandEvent&)
{
    if (g_technical_settings_window == nullptr)
        g_technical_settings_window = new t_technical_settings_zarn_window(
            this, "Technical Settings", wxPoint(50, 50), wxSize(650, 340), wxNullIcon);
    t_technical_parameters& parameters = *g_optimizer->parameters;
    // The pages are filled at every opening, because the kept window would otherwise still show
    // entries from a showing that was cancelled.
    g_technical_settings_window->set_rectangular_page(parameters.rectangular);
    g_technical_settings_window->set_polygons_page(parameters.true_shape);
    g_technical_settings_window->set_dxf_page(parameters.dxf);
    g_technical_settings_window->set_fraction_rounding(parameters);
    g_technical_settings_window->Centre(wxBOTH);
    if (g_technical_settings_window->ShowModal() != wxID_OK)
        return;
    g_technical_settings_window->get_fraction_rounding(parameters);
    g_technical_settings_window->get_rectangular_page(parameters.rectangular);
    g_technical_settings_window->get_polygons_page(parameters.true_shape);
    g_technical_settings_window->get_dxf_page(parameters.dxf);

    // Present results were made with the earlier parameters, so OK discards them, even when no
    // value was changed.
    clear_results();
    g_layout_view.result_state = 0;
    update_accept_button();
    update_result_controls();
}

// The window receives the optimizer, settings and layout only when it is made, so later openings
// reuse those it was given. Column widths go back to the layout on OK alone; closing it another
// way leaves the stored widths as they were.
void t_main_zarn_window::on_statistics(wxCommandEvent&)
{
    if (g_statistics_window == nullptr)
        g_statistics_window =
            new t_statistics_zarn_window(this, "Statistics", wxPoint(50, 50), wxSize(450, 340), *g_optimizer,
                                         g_interface_store.settings, *g_interface_layout);
    g_statistics_window->Centre(wxBOTH);
    if (g_statistics_window->ShowModal() == wxID_OK)
        g_statistics_window->store_column_widths(*g_interface_layout);
}

void t_main_zarn_window::on_about(wxCommandEvent&)
{
    if (g_about_window == nullptr)
        g_about_window = new t_about_window_zarn(this, "About", wxPoint(50, 50), wxSize(450, 340));
    // The version label is written at each opening, not just when the window is made.
    g_about_window->version_text->SetLabel(wxString::FromUTF8(g_interface_store.version.text));
    g_about_window->Centre(wxBOTH);
    g_about_window->ShowModal();
}

void t_main_zarn_window::on_interface(wxCommandEvent&)
{
    t_interface_settings& settings = g_interface_store.settings;
    if (g_interface_settings_window == nullptr)
        g_interface_settings_window = new t_interface_settings_window(
            this, "Interface Settings", wxPoint(50, 0), wxSize(450, -1), window_icon(), settings);
    // The constructor gets the settings too, but only the first time; this call brings a reused
    // window up to date.
    g_interface_settings_window->set_settings(settings);
    g_interface_settings_window->Centre(wxBOTH);
    if (g_interface_settings_window->ShowModal() != wxID_OK)
        return;
    // The choices are written straight into the store, which apply_interface_settings then reads,
    // so this has to come first.
    g_interface_settings_window->get_settings(settings);
    apply_interface_settings();
}

// Brings the running window in line with the stored interface settings: first the language, then
// the grid font, then the drawing. Grids or a diagram panel that do not exist are passed over, and
// the results are kept.
void t_main_zarn_window::apply_interface_settings()
{
    t_interface_settings& settings = g_interface_store.settings;
    // Only the chosen language's texts are written: a message it lacks keeps
    // the text it had until the program starts again.
    set_language_by_name(settings.language.text);
    apply_language_texts();

    if (parts_grid != nullptr && stock_grid != nullptr)
    {
        // The parts grid's font is the starting point for both grids; the stored record is applied
        // to this copy, so the two end up with the same font.
        wxFont font = parts_grid->GetFont();
        apply_font_record(font, settings.font_grid);
        // The casts give both pointers the common type the braced list needs, as the grids are of
        // different classes.
        for (wxGrid* grid : {static_cast<wxGrid*>(parts_grid), static_cast<wxGrid*>(stock_grid)})
        {
            grid->SetLabelFont(font);
            grid->SetDefaultCellFont(font);
        }
        // Rows are fitted after the new font is set, since their height has to suit it.
        parts_grid->fit_rows();
        stock_grid->fit_rows();
        // As at a start in this language and with this font.
        parts_grid->fit_labels(font);
        stock_grid->fit_labels(font);
    }

    g_layout_view.clear();
    if (diagram_panel != nullptr)
    {
        wxClientDC dc(diagram_panel);
        const wxSize size = diagram_panel->GetClientSize();
        const t_drawing_text letter("W", settings.font);
        // The margin follows the drawing font: a "W" 14 units high gives 14 + 10 = 24. It is
        // stored before the rebuild, and it is left alone when there is no panel to measure on.
        settings.image_margin_2d = text_extent_height(dc, letter, 1.0) + k_margin_beyond_text;
        // The fit stays as it was, so the user's zoom survives the change.
        if (g_layout_view.current_sheet != nullptr || g_layout_view.current_nest_sheet != nullptr)
            rebuild_diagram(dc, size.GetWidth(), size.GetHeight());
        diagram_panel->Refresh();
    }
}

// The selector only returns which action was chosen. Loading or saving starts after its modal loop
// has ended, and any other return value, such as a cancel, does nothing.
void t_main_zarn_window::on_project(wxCommandEvent&)
{
    if (g_project_selector_window == nullptr)
        g_project_selector_window =
            new t_project_selector_window(this, "Project", wxDefaultPosition, wxDefaultSize, window_icon());
    g_project_selector_window->Centre(wxBOTH);
    switch (g_project_selector_window->ShowModal())
    {
    case k_project_choice_load:
        load_project();
        break;
    case k_project_choice_save:
        save_project();
        break;
    case k_project_choice_save_everything:
        save_project_everything();
        break;
    default:
        break;
    }
}

void t_main_zarn_window::on_updates(wxCommandEvent&)
{
    check_for_updates(this, wxString::FromUTF8(g_interface_store.version.text));
}
