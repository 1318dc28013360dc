#ifndef ZARN_ZARN2_DIALOGS_INTERFACE_SETTINGS_WINDOW_H
#define ZARN_ZARN2_DIALOGS_INTERFACE_SETTINGS_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxComboBox;
class wxShowEvent;
class wxStaticBox;
struct t_interface_settings;

// The interface settings: the interface language and the three fonts (drawing,
// printing, tables). It keeps no copy of the settings: the language lives in
// the combo box, each font in its button, which shows the font's label
// ("face, size") drawn in it. The caller loads it with set_settings before
// every opening (fonts chosen and then cancelled do not come back), shows it
// modally and, only when it ends with OK, reads it back with get_settings.
// Nothing typed here can be invalid. Main thread only; created once and
// reused.
class t_interface_settings_window : public wxDialog
{
  public:
    // The buttons start with the fonts of settings.
    t_interface_settings_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                const wxSize& size, const wxIcon& icon, const t_interface_settings& settings);
    ~t_interface_settings_window() override;

    // Selects the language named like settings.language without regard to
    // case, else "English"; gives each button its font. The button labels
    // follow when the dialog is shown.
    void set_settings(const t_interface_settings& settings);
    // The selected language's name ("" when none is selected) and the three
    // buttons' fonts; the other fields stay.
    void get_settings(t_interface_settings& settings) const;

    // The title and the box captions in the current language; the language
    // names are never translated.
    void apply_texts();

    // Children of the dialog (the buttons children of their boxes), destroyed
    // with it.
    wxComboBox* language_combo;
    wxStaticBox* drawing_box;
    wxStaticBox* printing_box;
    wxStaticBox* tables_box;
    wxButton* drawing_button;
    wxButton* printing_button;
    wxButton* tables_button;

  private:
    void on_drawing_font(wxCommandEvent& event);
    void on_printing_font(wxCommandEvent& event);
    void on_grid_font(wxCommandEvent& event);
    // Runs the font chooser from the button's font; a confirmed font replaces
    // the button's font and label, a cancelled one changes nothing.
    void choose_button_font(wxButton* button);
    void on_show(wxShowEvent& event);
};

// The label of a font button: the face, ", " and the size in points.
wxString font_button_label(const wxFont& font);

#endif
