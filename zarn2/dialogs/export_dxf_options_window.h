#ifndef ZARN_ZARN2_DIALOGS_EXPORT_DXF_OPTIONS_WINDOW_H
#define ZARN_ZARN2_DIALOGS_EXPORT_DXF_OPTIONS_WINDOW_H

#include <cstdint>

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxShowEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
struct t_dxf_export_options;

// The "DXF Options" dialog shown before every DXF export of results: which
// sheets, whether in one file, the captions and piece texts, the unit, the
// text height and the three layer names. The caller fills it from a
// t_dxf_export_options (set_options), enables it for the number of result
// sheets, shows it modally and, only when it ends with OK, copies it back
// (get_options); Cancel leaves the record as it was. OK stays refused until
// the text height is a number above zero. Texts come from the message buffers
// when it is shown. Main thread only; created once and reused.
class t_export_dxf_options_window : public wxDialog
{
  public:
    t_export_dxf_options_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                const wxSize& size);

    // Fills the controls. A unit outside 0 .. 6 (a settings file can hold
    // anything) selects "Millimeters"; the record keeps its value until OK.
    // The height shows truncated to a whole number.
    void set_options(const t_dxf_export_options& options);
    // Copies the controls into options: the sizes box sets both size flags,
    // the unit is the chosen item's index, the height the field's number, a
    // layer name the field's text without trailing blanks or "0".
    void get_options(t_dxf_export_options& options) const;
    // "Export all diagrams" only for more than one sheet; with one or none
    // the single-file box is disabled too. Ticks stay as they are.
    void enable_for_diagram_count(int32_t n);
    // The title and the labels in the current language.
    void apply_texts();

    // Children of the dialog (the boxed ones children of their box),
    // destroyed with it.
    wxCheckBox* export_all_box;
    wxCheckBox* single_file_box;
    wxCheckBox* sheet_box;
    wxCheckBox* quantity_box;
    wxCheckBox* sheet_label_box;
    wxCheckBox* sizes_box;
    wxCheckBox* part_label_box;
    wxCheckBox* customer_box;
    wxStaticText* unit_label;
    wxComboBox* unit_combo;
    wxStaticText* font_label;
    wxTextCtrl* font_height_text;
    wxStaticText* text_layer_label;
    wxStaticText* parts_layer_label;
    wxStaticText* sheet_layer_label;
    wxTextCtrl* text_layer_text;
    wxTextCtrl* parts_layer_text;
    wxTextCtrl* sheet_layer_text;
    wxStaticBox* layer_box;
    wxStaticBox* export_box;

  private:
    // The single-file box follows "Export all diagrams": unticked with it,
    // enabled exactly while it is ticked.
    void on_export_all_clicked(wxCommandEvent& event);
    void on_show(wxShowEvent& event);
    void on_ok(wxCommandEvent& event);
};

#endif
