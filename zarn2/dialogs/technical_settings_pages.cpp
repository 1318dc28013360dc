/*
 * Builds the settings dialog's controls once, in the constructor, and gives them their captions in
 * the current language at each showing. Each build function creates one notebook page, stores its
 * controls in the dialog's members and returns the panel, which the constructor adds as a tab. The
 * captions given while building are English; apply_texts replaces the translated ones through the
 * same members, so it needs all four pages to exist. A radio box item's position is also the code
 * that the transfer functions load and store, so the order of the items matters as much as their
 * text.
 */
#include "zarn2/dialogs/technical_settings_window.h"

#include "geometry/optimization_level.h"
#include "texts/ui_text_table.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include <initializer_list>

namespace
{

// Pixels around each row, and between a caption and the control to its right.
constexpr int k_margin = 5;
// Zero-based position of "1/16" in the list 1/2, 1/4, 1/8, 1/16, 1/32. Adding or moving a fraction
// before it means changing this number too.
constexpr int k_fraction_sixteenths = 3;
// The lower limit is also the value the stages spin starts with.
constexpr int k_fewest_stages = 2;
constexpr int k_most_stages = 10;
// Threads offered when the processor count cannot be determined.
constexpr int k_threads_when_unknown = 2;

// The text table holds UTF-8. Converting it explicitly keeps accented captions right whatever the
// system locale is; bytes that are not valid UTF-8 give an empty string.
wxString ui_text(const char* buffer)
{
    return wxString::FromUTF8(buffer);
}

// A caption with its text field to the right of it, one row of the page.
wxTextCtrl* add_text_row(wxWindow* parent, wxSizer* column, const wxString& caption, wxStaticText** label,
                         const wxString& initial = wxEmptyString)
{
    // The column owns this row once it is added below, while the label and the field belong to the
    // parent window. Nothing here needs deleting by hand.
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    *label = new wxStaticText(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    wxTextCtrl* text = new wxTextCtrl(parent, wxID_ANY, initial, wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "text");
    // Proportion 0 keeps the caption at its own width and proportion 1 gives the field the rest of
    // the row, so a longer translation takes its room from the field after a new layout.
    row->Add(*label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, k_margin);
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND | wxALL, k_margin);
    return text;
}

// A radio box with its items in one row, stretched to the page width.
wxRadioBox* add_radio(wxWindow* parent, wxSizer* column, const wxString& caption,
                      std::initializer_list<const char*> items)
{
    wxArrayString choices;
    for (const char* item : items)
        choices.Add(item);
    // With wxRA_SPECIFY_COLS the item count is the number of columns, which gives a single row:
    // the four starting corners make four columns. The items keep the order of the list, so the
    // first one has index 0.
    wxRadioBox* radio =
        new wxRadioBox(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, choices,
                       static_cast<int>(choices.size()), wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    column->Add(radio, 0, wxEXPAND | wxALL, k_margin);
    return radio;
}

wxCheckBox* add_check(wxWindow* parent, wxSizer* column, const wxString& caption)
{
    wxCheckBox* check = new wxCheckBox(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "check");
    column->Add(check, 0, wxALL, k_margin);
    return check;
}

// The result is the upper limit of the threads spin, whose lower limit is 1, so it must never be
// below 1. wxThread::GetCPUCount returns -1 when it cannot tell: -1 gives 2, while 8 gives 8.
int online_processors_or_two()
{
    const int count = wxThread::GetCPUCount();
    return count >= 1 ? count : k_threads_when_unknown;
}

} // namespace

// The order of the steps matters: the notebook comes before the pages that are its children, the
// pages before the sizer that holds them, and the fitting after all of it, when there is something
// to measure.
t_technical_settings_zarn_window::t_technical_settings_zarn_window(wxWindow* parent, const wxString& title,
                                                                   const wxPoint& pos, const wxSize& size,
                                                                   const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    if (icon.IsOk())
        SetIcon(icon);
    // The build functions use this member as the parent of their panels, so it must be set before
    // the first of them runs.
    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    polygons_page = build_polygons_page();
    rectangular_page = build_rectangular_page();
    dxf_page = build_dxf_page();
    others_page = build_others_page();
    // The order of these calls gives the tabs their indices 0 to 3, which apply_texts uses to
    // rename them. A tab inserted in between needs the same change there.
    notebook->AddPage(polygons_page, "Polygons, circles");
    notebook->AddPage(rectangular_page, "Rectangular");
    notebook->AddPage(dxf_page, "DXF");
    notebook->AddPage(others_page, "Others");

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook, 1, wxEXPAND);
    // wxWidgets may return null where a platform shows no separate buttons. The sizer places the
    // buttons in the platform's own order.
    wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND | wxALL, k_margin);
    SetSizer(column);
    fit_dialog(*this);

    Bind(wxEVT_SHOW, &t_technical_settings_zarn_window::on_show, this);
    // A handler bound here runs before wxDialog's own handling of the button, so on_ok sees the
    // click on OK first. Cancel has no handler here and keeps the standard behaviour of closing
    // the dialog.
    Bind(wxEVT_BUTTON, &t_technical_settings_zarn_window::on_ok, this, wxID_OK);
    // Done once, at creation. on_show does not select a tab, so a later showing does not go back
    // to the first one by itself.
    notebook->SetSelection(0);
}

t_technical_settings_zarn_window::~t_technical_settings_zarn_window() = default;

// The fields stay empty until set_polygons_page fills them. The keyboard's tab order follows the
// order in which the controls are created, so moving a line here moves both the row and its place
// in that order.
wxPanel* t_technical_settings_zarn_window::build_polygons_page()
{
    wxPanel* page =
        new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    nest_cut_text = add_text_row(page, column, "Cut thickness", &nest_cut_label);
    resolution_text = add_text_row(page, column, "Resolution", &resolution_label);
    precision_text = add_text_row(page, column, "Precision", &precision_label);
    // The index is stored as cutter_type: "No" is 0 and "Yes" is 1.
    overlap_cuts_radio = add_radio(page, column, "Overlap cuts", {"No", "Yes"});
    part_in_part_check = add_check(page, column, "Allow part in part");
    // The corner names are the same in every language.
    starting_corner_radio =
        add_radio(page, column, "Starting corner", {"bottom-left", "bottom_right", "top-right", "top-left"});
    // Stored as starting_direction, 0 for horizontal and 1 for vertical; apply_texts translates
    // the items by the same indices.
    starting_direction_radio = add_radio(page, column, "Starting direction", {"Horizontal", "Vertical"});
    page->SetSizer(column);
    return page;
}

// Two of the rows do not fit the helpers, the rounding combo and the stages spin, and are put
// together by hand with the same margins and alignment.
wxPanel* t_technical_settings_zarn_window::build_rectangular_page()
{
    wxPanel* page =
        new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    cut_thickness_text = add_text_row(page, column, "Cut thickness", &cut_thickness_label);
    minimal_break_text = add_text_row(page, column, "Minimal break size", &minimal_break_label);

    wxBoxSizer* rounding_row = new wxBoxSizer(wxHORIZONTAL);
    rounding_label = new wxStaticText(page, wxID_ANY, "The fractional values must be rounded to",
                                      wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // The position in this list is what round_to_fractional_index holds, so 1/2 is stored as 0 and
    // 1/32 as 4. New fractions belong at the end if stored settings are to keep their meaning.
    wxArrayString fractions;
    for (const char* fraction : {"1/2", "1/4", "1/8", "1/16", "1/32"})
        fractions.Add(fraction);
    // Being read-only, the combo lets the user pick a listed fraction but not type another, so its
    // selection can be stored directly as an index.
    rounding_combo = new wxComboBox(page, wxID_ANY, "1/16", wxDefaultPosition, wxDefaultSize, fractions,
                                    wxCB_READONLY, wxDefaultValidator, "comboBox");
    rounding_combo->SetSelection(k_fraction_sixteenths);
    rounding_row->Add(rounding_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, k_margin);
    rounding_row->Add(rounding_combo, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(rounding_row, 0, wxEXPAND | wxALL, k_margin);

    maximal_cut_text = add_text_row(page, column, "Maximal cut length", &maximal_cut_label);
    minimal_useful_text = add_text_row(page, column, "Minimal useful size", &minimal_useful_label);
    waste_type_radio =
        add_radio(page, column, "Type of waste", {"Maximal area", "At the margin of the sheet"});
    // The index becomes which_optimization_engine: 0 from edge to edge, 1 along the contour, 2
    // multiple stages.
    optimization_type_radio =
        add_radio(page, column, "Optimization type",
                  {"From edge to edge", "Follow the contour of the pieces", "Multiple stages"});

    // The controls of this group are created as children of the static box, not of the page, as
    // wxWidgets advises for controls inside a box. The box itself is a child of the page.
    wxStaticBoxSizer* stages_sizer = new wxStaticBoxSizer(wxVERTICAL, page, "Multiple stages");
    stages_box = stages_sizer->GetStaticBox();
    first_direction_radio =
        add_radio(stages_box, stages_sizer, "First cut direction for multiple stage optimization.",
                  {"Horizontal", "Vertical"});
    wxBoxSizer* stages_row = new wxBoxSizer(wxHORIZONTAL);
    stages_label = new wxStaticText(stages_box, wxID_ANY, "Number of stages", wxDefaultPosition,
                                    wxDefaultSize, 0, "staticText");
    // The range set here is also the one used for loading, since show_in_range asks the spin for
    // its limits: a stored 1 shows as 2 and a stored 12 as 10.
    stages_spin = new wxSpinCtrl(stages_box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS | wxALIGN_RIGHT, k_fewest_stages, k_most_stages,
                                 k_fewest_stages, "wxSpinCtrl");
    stages_row->Add(stages_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, k_margin);
    stages_row->Add(stages_spin, 0, wxALIGN_CENTER_VERTICAL);
    stages_sizer->Add(stages_row, 0, wxEXPAND | wxALL, k_margin);
    same_height_check = add_check(stages_box, stages_sizer, "Pieces of the same height in the last stage");
    tolerance_text = add_text_row(stages_box, stages_sizer, "Tolerance for height", &tolerance_label);
    one_piece_strips_check = add_check(stages_box, stages_sizer, "Stripes of one piece");
    column->Add(stages_sizer, 0, wxEXPAND | wxALL, k_margin);
    page->SetSizer(column);
    return page;
}

// The distance starts at 0.01, which stays in the field until set_dxf_page overwrites it.
wxPanel* t_technical_settings_zarn_window::build_dxf_page()
{
    wxPanel* page =
        new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    linking_text =
        add_text_row(page, column, "Maximum distance between 2 linked segments", &linking_label, "0.01");
    mix_layers_check = add_check(page, column, "Mix layers");
    page->SetSizer(column);
    return page;
}

// The slider and the threads spin exist once for both engines: set_polygons_page loads them, and
// both get_rectangular_page and get_polygons_page store them.
wxPanel* t_technical_settings_zarn_window::build_others_page()
{
    wxPanel* page =
        new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* level_sizer = new wxStaticBoxSizer(wxVERTICAL, page, "Optimization");
    optimization_box = level_sizer->GetStaticBox();
    // Starts at the lowest level. The limits come from the shared header, and set_polygons_page
    // reads them back from the slider to limit a stored level.
    level_slider = new wxSlider(optimization_box, wxID_ANY, k_lowest_optimization_level,
                                k_lowest_optimization_level, k_highest_optimization_level, wxDefaultPosition,
                                wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    level_sizer->Add(level_slider, 0, wxEXPAND | wxALL, k_margin);
    column->Add(level_sizer, 0, wxEXPAND | wxALL, k_margin);

    wxBoxSizer* threads_row = new wxBoxSizer(wxHORIZONTAL);
    threads_label =
        new wxStaticText(page, wxID_ANY, "Num threads", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // The processor count is read once, when the dialog is created. With 8 processors a stored 16
    // shows as 8, and the 8 is what gets stored after OK.
    threads_spin = new wxSpinCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, online_processors_or_two(), 1, "wxSpinCtrl");
    threads_row->Add(threads_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, k_margin);
    threads_row->Add(threads_spin, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(threads_row, 0, wxEXPAND | wxALL, k_margin);
    page->SetSizer(column);
    return page;
}

// Changes captions and item texts but no values, so it can run after the pages have been loaded
// without losing what they show. A new translated control needs a line here, or it keeps the
// caption it was built with.
void t_technical_settings_zarn_window::apply_texts()
{
    SetTitle(ui_text(g_txt_settings));
    // Tab indices follow the order of the AddPage calls in the constructor.
    notebook->SetPageText(0, ui_text(g_txt_polygons_circles));
    notebook->SetPageText(1, ui_text(g_txt_rectangular));
    notebook->SetPageText(2, "DXF");
    notebook->SetPageText(3, ui_text(g_txt_others));

    nest_cut_label->SetLabel(ui_text(g_txt_cut_thickness));
    resolution_label->SetLabel("Resolution");
    precision_label->SetLabel(ui_text(g_txt_precision));
    overlap_cuts_radio->SetLabel("Overlap cuts");
    // Items are replaced by index, so the translations must come in the order used when the box
    // was built; otherwise a label would stand for the wrong stored code.
    overlap_cuts_radio->SetString(0, ui_text(g_txt_no));
    overlap_cuts_radio->SetString(1, ui_text(g_txt_yes));
    part_in_part_check->SetLabel("Allow part in part");
    // The starting corner's box and the starting direction's caption stay as built.
    starting_direction_radio->SetString(0, ui_text(g_txt_horizontal));
    starting_direction_radio->SetString(1, ui_text(g_txt_vertical));

    cut_thickness_label->SetLabel(ui_text(g_txt_cut_thickness));
    minimal_break_label->SetLabel(ui_text(g_txt_minimal_break_size));
    rounding_label->SetLabel(ui_text(g_txt_fractional_values_must_rounded));
    maximal_cut_label->SetLabel(ui_text(g_txt_maximal_cut_length));
    minimal_useful_label->SetLabel(ui_text(g_txt_minimal_useful_size));
    waste_type_radio->SetLabel(ui_text(g_txt_type_waste));
    waste_type_radio->SetString(0, ui_text(g_txt_maximal_area));
    waste_type_radio->SetString(1, ui_text(g_txt_at_margin_sheet));
    optimization_type_radio->SetLabel(ui_text(g_txt_optimization_type));
    optimization_type_radio->SetString(0, ui_text(g_txt_from_edge_edge));
    optimization_type_radio->SetString(1, ui_text(g_txt_follow_contour_pieces));
    optimization_type_radio->SetString(2, ui_text(g_txt_multiple_stages));
    // The group's title uses the same text as the third optimization type, which ties the two
    // together on the page.
    stages_box->SetLabel(ui_text(g_txt_multiple_stages));
    first_direction_radio->SetLabel(ui_text(g_txt_first_cut_direction_for));
    first_direction_radio->SetString(0, ui_text(g_txt_horizontal));
    first_direction_radio->SetString(1, ui_text(g_txt_vertical));
    stages_label->SetLabel(ui_text(g_txt_number_stages));
    same_height_check->SetLabel(ui_text(g_txt_pieces_same_height_in));
    tolerance_label->SetLabel(ui_text(g_txt_tolerance_for_height));
    one_piece_strips_check->SetLabel(ui_text(g_txt_stripes_one_piece));

    linking_label->SetLabel("Maximum distance between 2 linked segments");
    mix_layers_check->SetLabel("Mix layers");
    optimization_box->SetLabel(ui_text(g_txt_optimization));
    threads_label->SetLabel("Num threads");

    // Translated captions change the rows' widths.
    for (wxPanel* page : {polygons_page, rectangular_page, dxf_page, others_page})
        page->Layout();
}

void t_technical_settings_zarn_window::on_show(wxShowEvent& event)
{
    // wxWidgets sends this event for hiding as well, when there is nothing to translate or fit.
    if (event.IsShown())
    {
        // Must come before the fitting, which has to measure the new captions and not the old
        // ones.
        apply_texts();
        // A page may need more room in this language than in the one the
        // dialog was last fitted in: its last rows would be lost below the
        // edge.
        fit_dialog(*this);
    }
    // Lets the event go on to the other handlers, as for a dialog without this one.
    event.Skip();
}
