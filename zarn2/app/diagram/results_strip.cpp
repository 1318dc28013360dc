/*
 * Builds a strip of toggle buttons, one per result sheet, and draws the sheet whose button is
 * pressed. A button's window id is the sheet's place in a combined numbering, nest sheets first
 * and rectangular sheets after them, and that id is all that links a button to its sheet. Filling
 * the strip presses the first button and shows its sheet; later presses arrive in
 * on_result_button, which moves the pressed state and calls show_result. The choice is kept in
 * g_layout_view, where show_result leaves at most one of the two current sheet pointers set.
 */
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

namespace
{

int32_t count_of(const t_list* list)
{
    return list != nullptr ? list->count : 0;
}

void show_box(wxCheckBox* box, bool shown)
{
    if (box != nullptr)
        box->Show(shown);
}

} // namespace

void t_main_zarn_window::fill_results_list()
{
    if (g_optimizer == nullptr || results_panel == nullptr || results_sizer == nullptr)
        return;
    const t_list* nest = g_optimizer->results_nest;
    const t_list* rectangular = g_optimizer->results_2d;
    const int32_t nest_count = count_of(nest);
    const int32_t rectangular_count = count_of(rectangular);
    // With no sheets at all the current sheet, the pressed button and the diagram stay as they
    // were.
    if (nest_count == 0 && rectangular_count == 0)
        return;

    const wxString quantity_caption = wxString::FromUTF8(g_txt_quantity) + ":";
    for (int32_t index = 0; index < nest_count + rectangular_count; ++index)
    {
        int32_t quantity = 0;
        // With 3 nest and 2 rectangular sheets, index 4 is past the nest sheets and reads
        // rectangular item 4 - 3 = 1; its button has id 4 and the label "# 5".
        if (index < nest_count)
            quantity = static_cast<const t_nest_sheet*>(nest->item_at(index))->quantity;
        else
            quantity = static_cast<const t_sheet_result*>(rectangular->item_at(index - nest_count))->quantity;
        wxToggleButton* entry =
            new wxToggleButton(results_panel, index, wxString::Format("# %i (%ix)", index + 1, quantity),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        entry->Bind(wxEVT_TOGGLEBUTTON, &t_main_zarn_window::on_result_button, this);
        entry->SetToolTip(quantity_caption + wxString::Format("%i", quantity));
        results_sizer->Add(entry, 0, wxALL, 0);
    }
    // The scrolled area is measured again once the buttons are in, so that those beyond the
    // visible part can be scrolled to.
    results_panel->FitInside();

    if (nest_count > 0)
    {
        g_layout_view.current_nest_sheet = static_cast<t_nest_sheet*>(nest->item_at(0));
        g_layout_view.current_sheet = nullptr;
    }
    else
    {
        g_layout_view.current_sheet = static_cast<t_sheet_result*>(rectangular->item_at(0));
        g_layout_view.current_nest_sheet = nullptr;
    }
    // The sizer's first item is taken as the button of index 0, which holds only if the sizer was
    // empty before the loop.
    current_result_button =
        static_cast<wxToggleButton*>(results_sizer->GetItem(static_cast<size_t>(0))->GetWindow());
    // SetValue sends no toggle event, so the sheet has to be shown by a direct call.
    current_result_button->SetValue(true);
    show_result(0);
}

void t_main_zarn_window::on_result_button(wxCommandEvent& event)
{
    // Only the strip's own entries are looked at: other windows may carry
    // small ids too.
    wxToggleButton* pressed = results_panel != nullptr
                                  ? wxDynamicCast(results_panel->FindWindow(event.GetId()), wxToggleButton)
                                  : nullptr;
    if (pressed == nullptr)
        return;
    // The toggle has already changed state when its event arrives, so a second press on the
    // current button has just released it.
    if (pressed == current_result_button)
    {
        // One entry always stays pressed.
        pressed->SetValue(true);
    }
    else
    {
        if (current_result_button != nullptr)
            current_result_button->SetValue(false);
        current_result_button = pressed;
    }
    show_result(current_result_button->GetId());
}

void t_main_zarn_window::show_result(int index)
{
    // A null optimizer counts as no sheets, so every index then falls to the last branch, which
    // clears both pointers.
    const int32_t nest_count = g_optimizer != nullptr ? count_of(g_optimizer->results_nest) : 0;
    const int32_t rectangular_count = g_optimizer != nullptr ? count_of(g_optimizer->results_2d) : 0;
    if (index >= 0 && index < nest_count)
    {
        g_layout_view.current_nest_sheet =
            static_cast<t_nest_sheet*>(g_optimizer->results_nest->item_at(index));
        g_layout_view.current_sheet = nullptr;
        show_box(piece_size_box, false);
        show_box(waste_size_box, false);
        show_box(piece_label_box, false);
    }
    else if (index >= nest_count && index < nest_count + rectangular_count)
    {
        // The three check boxes are shown for rectangular sheets and hidden for nest sheets; an
        // index out of range leaves them as they are.
        g_layout_view.current_sheet =
            static_cast<t_sheet_result*>(g_optimizer->results_2d->item_at(index - nest_count));
        g_layout_view.current_nest_sheet = nullptr;
        show_box(piece_size_box, true);
        show_box(waste_size_box, true);
        show_box(piece_label_box, true);
    }
    else
    {
        g_layout_view.current_sheet = nullptr;
        g_layout_view.current_nest_sheet = nullptr;
    }
    const bool shown = g_layout_view.current_sheet != nullptr || g_layout_view.current_nest_sheet != nullptr;
    if (shown)
        lay_out_result_rows();

    // The zoom goes back to its base on each call, so pressing the current button again also
    // resets the view.
    g_layout_view.zoom_step = g_layout_view.zoom_base;
    g_layout_view.clear();
    if (diagram_panel == nullptr)
        return;
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    // The diagram is built for the panel's present size before it is fitted, placed and zoomed;
    // the repaint comes last and does not erase the background first.
    rebuild_diagram(dc, area.GetWidth(), area.GetHeight());
    fit_diagram(area.GetWidth(), area.GetHeight());
    place_diagram();
    apply_diagram_zoom();
    diagram_panel->Refresh(false);
}
