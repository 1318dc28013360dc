#ifndef ZARN_ZARN2_ENTRY_INSERT_PIECE_WINDOW_H
#define ZARN_ZARN2_ENTRY_INSERT_PIECE_WINDOW_H

#include <wx/dialog.h>

class wxCheckBox;
class wxMouseEvent;
class wxPanel;
class wxShowEvent;
class wxStaticText;
class wxTextCtrl;
struct t_part;
struct t_technical_parameters;

// Asks for one rectangular piece to add to the demand: length and width as
// measurements (rounded to the fraction grid of parameters and checked above
// 0 on OK), a label, a colour (the swatch's background) and whether it may
// turn. Every control is a child of the dialog, destroyed with it. The
// parameters are the caller's and outlive the dialog. Main thread only.
class t_insert_piece_rectangular_window : public wxDialog
{
  public:
    t_insert_piece_rectangular_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                      const wxSize& size, const t_technical_parameters& parameters);

    // White swatch, empty fields, rotation allowed: each use starts empty.
    void reset_fields();
    // Fills length, width, label, colour and the rotation fields of part from
    // the dialog; leaves part untouched when a size field is empty.
    void get_piece(t_part& part);

    wxStaticText* length_label;
    wxStaticText* width_label;
    wxStaticText* label_label;
    wxStaticText* color_label;
    wxTextCtrl* length_text;
    wxTextCtrl* width_text;
    wxTextCtrl* label_text;
    wxPanel* color_swatch;
    wxCheckBox* rotation_check;

  private:
    void on_ok(wxCommandEvent& event);
    void on_close(wxCloseEvent& event);
    void on_show(wxShowEvent& event);
    void on_swatch_left_up(wxMouseEvent& event);
    // Checks one size field, rewriting it rounded on success; a failure
    // shows its message and takes the focus.
    bool validate_size_field(wxTextCtrl* field);

    const t_technical_parameters& parameters;
};

#endif
