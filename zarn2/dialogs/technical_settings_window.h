#ifndef ZARN_ZARN2_DIALOGS_TECHNICAL_SETTINGS_WINDOW_H
#define ZARN_ZARN2_DIALOGS_TECHNICAL_SETTINGS_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxShowEvent;
class wxSlider;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
struct TNestingParameters;
struct t_dxf_import_parameters;
struct t_parameters_2d;
struct t_technical_parameters;

// The technical settings: a notebook of four pages for the nesting engine
// ("Polygons, circles"), the rectangular engine with the fraction rounding
// ("Rectangular"), the DXF import ("DXF") and the optimisation level and
// threads both engines share ("Others"). The caller loads every page
// (set_rectangular_page, set_polygons_page, set_dxf_page,
// set_fraction_rounding), shows it modally and, only when it ends with OK,
// stores the pages back (get_fraction_rounding, get_rectangular_page,
// get_polygons_page, get_dxf_page); Cancel stores nothing. OK ends the dialog
// only when the five dimensions of "Rectangular" and the three numbers of
// "Polygons, circles" are valid; each invalid one shows its own message and
// takes the focus. It never touches a file. Main thread only; created once
// and reused.
class t_technical_settings_zarn_window : public wxDialog
{
  public:
    t_technical_settings_zarn_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, const wxIcon& icon);
    ~t_technical_settings_zarn_window() override;

    // Records to controls. A stored code outside its control's choices shows
    // the control's initial entry (fractions "1/16", radio boxes their first
    // item), which OK then stores. Spins and the slider show the value
    // limited to their range. "Type of waste" is never loaded.
    void set_rectangular_page(const t_parameters_2d& parameters);
    void set_polygons_page(const TNestingParameters& parameters);
    void set_dxf_page(const t_dxf_import_parameters& parameters);
    void set_fraction_rounding(const t_technical_parameters& parameters);

    // Controls to records, after OK. Dimensions are read as typed (OK has
    // normalised them); a plain number is stored when one can be read from
    // the start of its text without a range error, otherwise the field keeps
    // its value. The rectangular store also takes the slider and the threads,
    // and the minimal break into both break fields.
    void get_fraction_rounding(t_technical_parameters& parameters) const;
    void get_rectangular_page(t_parameters_2d& parameters) const;
    void get_polygons_page(TNestingParameters& parameters) const;
    void get_dxf_page(t_dxf_import_parameters& parameters) const;

    // The title, tabs, captions and choices in the current language.
    void apply_texts();

    // Children of the dialog (of the notebook, its pages or their static
    // boxes), destroyed with it.
    wxNotebook* notebook;
    wxPanel* polygons_page;
    wxPanel* rectangular_page;
    wxPanel* dxf_page;
    wxPanel* others_page;

    // "Polygons, circles"
    wxStaticText* nest_cut_label;
    wxTextCtrl* nest_cut_text;
    wxStaticText* resolution_label;
    wxTextCtrl* resolution_text;
    wxStaticText* precision_label;
    wxTextCtrl* precision_text;
    wxRadioBox* overlap_cuts_radio;
    wxCheckBox* part_in_part_check;
    wxRadioBox* starting_corner_radio;
    wxRadioBox* starting_direction_radio;

    // "Rectangular"
    wxStaticText* cut_thickness_label;
    wxTextCtrl* cut_thickness_text;
    wxStaticText* minimal_break_label;
    wxTextCtrl* minimal_break_text;
    wxStaticText* rounding_label;
    wxComboBox* rounding_combo;
    wxStaticText* maximal_cut_label;
    wxTextCtrl* maximal_cut_text;
    wxStaticText* minimal_useful_label;
    wxTextCtrl* minimal_useful_text;
    wxRadioBox* waste_type_radio;
    wxRadioBox* optimization_type_radio;
    wxStaticBox* stages_box;
    wxRadioBox* first_direction_radio;
    wxStaticText* stages_label;
    wxSpinCtrl* stages_spin;
    wxCheckBox* same_height_check;
    wxStaticText* tolerance_label;
    wxTextCtrl* tolerance_text;
    wxCheckBox* one_piece_strips_check;

    // "DXF"
    wxStaticText* linking_label;
    wxTextCtrl* linking_text;
    wxCheckBox* mix_layers_check;

    // "Others"
    wxStaticBox* optimization_box;
    wxSlider* level_slider;
    wxStaticText* threads_label;
    wxSpinCtrl* threads_spin;

  private:
    // technical_settings_pages.cpp
    wxPanel* build_polygons_page();
    wxPanel* build_rectangular_page();
    wxPanel* build_dxf_page();
    wxPanel* build_others_page();
    void on_show(wxShowEvent& event);
    // technical_settings_ok.cpp
    void on_ok(wxCommandEvent& event);
};

#endif
