#ifndef ZARN_ZARN2_DIALOGS_PIECE_PROPERTIES_WINDOW_H
#define ZARN_ZARN2_DIALOGS_PIECE_PROPERTIES_WINDOW_H

#include <wx/dialog.h>

class wxGrid;
class wxIcon;
class wxShowEvent;
struct t_nest_part;

// Shows seven properties of one placed true-shape part in a one-column grid
// (type, box minimum x and y, box length and width, rotation step and
// angle) and lets the user type a new box minimum and angle. OK closes only
// when the three editable cells hold finite numbers; the dialog changes no
// data itself: its caller reads the three values after OK. The grid is a
// child of the dialog, destroyed with it. Main thread only.
class t_piece_properties_window : public wxDialog
{
  public:
    t_piece_properties_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                              const wxSize& size, const wxIcon& icon);

    // Refills every value cell from part (read, not changed); the type, the
    // sizes and the rotation step are read-only.
    void set_piece(const t_nest_part& part);
    // The typed box minimum and angle; meaningful after OK.
    void get_values(double& min_x, double& min_y, double& rotation_angle) const;

    wxGrid* grid;

  private:
    void on_ok(wxCommandEvent& event);
    void on_show(wxShowEvent& event);
    // The column header and row labels in the current language.
    void apply_texts();
};

#endif
