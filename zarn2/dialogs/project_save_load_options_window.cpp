/*
 * Asks which sections of a project to save or load. Offered flags come in through set_sections and
 * decide which boxes can be used; chosen flags go out through get_sections. Ticking the results
 * forces the other available sections along, a rule applied by apply_results_rule both on loading
 * and on each click. That rule reads the offered flags from the shared g_project_sections, so
 * set_sections has to run before the dialog is used.
 */
#include "zarn2/dialogs/project_save_load_options_window.h"

#include "project/files/project_sections.h"
#include "texts/ui_text_table.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

// Neither the constructor nor the destructor touches this pointer, so making a dialog does not
// fill it.
t_project_save_load_options_window* g_project_options_window = nullptr;

namespace
{

constexpr int k_margin = 10;

wxCheckBox* make_box(wxWindow* parent, const wxString& label)
{
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "check");
}

} // namespace

t_project_save_load_options_window::t_project_save_load_options_window(wxWindow* parent,
                                                                       const wxString& title,
                                                                       const wxPoint& pos, const wxSize& size,
                                                                       const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog"), parts_box(nullptr),
      stock_box(nullptr), parameters_box(nullptr), results_box(nullptr)
{
    if (icon.IsOk())
        SetIcon(icon);
    parts_box = make_box(this, "Parts");
    stock_box = make_box(this, "Stock");
    parameters_box = make_box(this, "Parameters");
    results_box = make_box(this, "Results");
    // Only this box has a click handler, as the other three do not influence each other.
    results_box->Bind(wxEVT_CHECKBOX, &t_project_save_load_options_window::on_results_clicked, this);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* box : {parts_box, stock_box, parameters_box, results_box})
        column->Add(box, 0, wxEXPAND | wxALL, k_margin);
    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    Bind(wxEVT_SHOW, &t_project_save_load_options_window::on_show, this);
}

t_project_save_load_options_window::~t_project_save_load_options_window() = default;

void t_project_save_load_options_window::set_sections(const t_project_sections& sections)
{
    struct t_box_flag
    {
        wxCheckBox* box;
        int offered;
    };
    const t_box_flag boxes[] = {{parts_box, k_section_parts_offered},
                                {stock_box, k_section_stock_offered},
                                {parameters_box, k_section_parameters_offered},
                                {results_box, k_section_results_offered}};
    for (const t_box_flag& b : boxes)
    {
        // Each section on offer starts ticked; one that is not starts unticked and disabled.
        const bool offered = sections.flags[b.offered] != 0;
        b.box->Enable(offered);
        b.box->SetValue(offered);
    }
    // Must come before the rule below, which reads the offered flags from this global, not from
    // the argument. With all four sections offered, the rule then finds the results ticked and
    // locks the other three in their ticked state, leaving only the results box free to click.
    g_project_sections = sections;
    apply_results_rule();
}

// Reads the ticks whether or not a box is enabled, so sections locked by the results rule count as
// chosen. The offered flags in sections are left unchanged.
void t_project_save_load_options_window::get_sections(t_project_sections& sections) const
{
    sections.flags[k_section_parts_chosen] = parts_box->GetValue() ? 1 : 0;
    sections.flags[k_section_stock_chosen] = stock_box->GetValue() ? 1 : 0;
    sections.flags[k_section_parameters_chosen] = parameters_box->GetValue() ? 1 : 0;
    sections.flags[k_section_results_chosen] = results_box->GetValue() ? 1 : 0;
}

void t_project_save_load_options_window::apply_results_rule()
{
    wxCheckBox* const boxes[] = {parts_box, stock_box, parameters_box};
    if (!results_box->GetValue())
    {
        // The offered flags of the current preparation decide what may be
        // chosen again; the ticks stay as they are.
        const int offered[] = {k_section_parts_offered, k_section_stock_offered,
                               k_section_parameters_offered};
        // With parts offered and stock not, unticking the results frees the parts box and leaves
        // the stock box disabled.
        for (int i = 0; i < 3; ++i)
            boxes[i]->Enable(g_project_sections.flags[offered[i]] != 0);
        return;
    }
    // Results always travel with the parts, the stock and the parameters, as
    // far as they are available.
    for (wxCheckBox* box : boxes)
    {
        // An enabled box is an offered one here, so a section not on offer never gets a tick.
        // IsThisEnabled asks for the box's own state; IsEnabled would also be false whenever the
        // parent is disabled.
        if (box->IsThisEnabled())
            box->SetValue(true);
        // Comes after the test above, which it would otherwise defeat. When the rule runs again on
        // locked boxes, their ticks stay.
        box->Enable(false);
    }
}

void t_project_save_load_options_window::on_results_clicked(wxCommandEvent& /*event*/)
{
    // The box already holds its new state when the event arrives, so the rule can read it
    // directly.
    apply_results_rule();
}

void t_project_save_load_options_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
    {
        SetTitle(wxString::FromUTF8(g_txt_options));
        parts_box->SetLabel(wxString::FromUTF8(g_txt_pieces));
        stock_box->SetLabel(wxString::FromUTF8(g_txt_stock));
        // Joins two translated words as "settings (technical)" in the current language.
        parameters_box->SetLabel(wxString::FromUTF8(g_txt_settings) + " (" +
                                 wxString::FromUTF8(g_txt_technical) + ")");
        results_box->SetLabel(wxString::FromUTF8(g_txt_results));
        // Follows the labels, since their length varies with the language.
        fit_dialog(*this);
    }
    event.Skip();
}
