#ifndef ZARN_ZARN2_ENTRY_OUTLINE_PARAMETER_DIALOGS_H
#define ZARN_ZARN2_ENTRY_OUTLINE_PARAMETER_DIALOGS_H

#include <wx/dialog.h>

#include <cstddef>
#include <vector>

class wxStaticText;
class wxTextCtrl;

// The largest vertex count the regular polygon dialog takes: a larger count
// would only make an outline too fine to cut, and an unbounded one could
// exhaust memory.
constexpr long k_max_regular_polygon_vertices = 10000;

// How one field of an outline dialog is read and checked.
enum class t_outline_field_rule
{
    real,          // a plain real number
    positive_real, // a plain real number greater than 0
    vertex_count   // a whole number from 3 to k_max_regular_polygon_vertices
};

// One field of an outline dialog: where its label comes from (read from the
// message buffers at the moment of the call), its text when the dialog is
// made, and its rule.
struct t_outline_field
{
    wxString (*label)();
    const char* default_text;
    t_outline_field_rule rule;
};

// The shared body of the small dialogs that ask for the numbers of one kind
// of outline: one label and one text field per field, OK and Cancel. OK
// checks every field (emptiness of all, then each field read and
// range-checked in order, then the interior sizes of the L and J); the first
// failure shows a message under "Message", takes the keyboard focus and keeps
// the dialog open with the typed texts. The texts stay between uses. Labels
// follow the language on every show. Fields are plain numbers in the C
// notation, never measurements. Main thread only; a child of its parent.
class t_outline_parameter_dialog : public wxDialog
{
  public:
    ~t_outline_parameter_dialog() override;

    // The field's text; only for tests and callers that show it.
    wxTextCtrl* field_control(size_t field) const { return texts[field]; }

  protected:
    // fields: count entries that outlive the dialog (static tables).
    // unbordered_field: the index of a field laid out without side borders,
    // or a value of count or more for none. check_interior: the L and J rule
    // that fields 2 and 3 lie below fields 0 and 1.
    t_outline_parameter_dialog(wxWindow* parent, const wxString& title, const wxPoint& position,
                               const wxSize& size, const t_outline_field* fields, size_t count,
                               size_t unbordered_field, bool check_interior);

    // A field's text without trailing blanks, read as a number; blanks read
    // as 0. Only meaningful after OK.
    double read_real(size_t field) const;
    long read_whole(size_t field) const;
    // Writes v in "%g" form.
    void write_real(size_t field, double v);

  private:
    void on_show(wxShowEvent& event);
    void on_ok(wxCommandEvent& event);
    // False after showing the first failure.
    bool validate();
    bool refuse(size_t field, const wxString& message);

    const t_outline_field* fields;
    size_t field_count;
    bool check_interior;
    // Children of the dialog, destroyed with it; one per field.
    std::vector<wxStaticText*> labels;
    std::vector<wxTextCtrl*> texts;
};

// Centre and radius of a circle, title "Manual Circle".
class t_manual_circle_window : public t_outline_parameter_dialog
{
  public:
    t_manual_circle_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                           const wxSize& size);
    ~t_manual_circle_window() override;
    void get_values(double* centre_x, double* centre_y, double* radius) const;
    void set_values(double centre_x, double centre_y, double radius);
};

// Minimum corner, length and width of an axis-aligned rectangle, title
// "Manual Rectangle"; length and width may be zero or negative.
class t_manual_rectangle_window : public t_outline_parameter_dialog
{
  public:
    t_manual_rectangle_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                              const wxSize& size);
    ~t_manual_rectangle_window() override;
    void get_values(double* x, double* y, double* length, double* width) const;
    void set_values(double x, double y, double length, double width);
};

// Length, width and the notch (interior length and width) of an L, title
// "Manual L".
class t_manual_L_window : public t_outline_parameter_dialog
{
  public:
    t_manual_L_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_manual_L_window() override;
    void get_values(double* length, double* width, double* interior_length, double* interior_width) const;
};

// The same four numbers for the mirrored L, title "Manual J".
class t_manual_J_window : public t_outline_parameter_dialog
{
  public:
    t_manual_J_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_manual_J_window() override;
    void get_values(double* length, double* width, double* interior_length, double* interior_width) const;
};

// Vertex count, radius and start angle (degrees) of a regular polygon, title
// "Manual Regular Polygon".
class t_manual_regular_polygon_window : public t_outline_parameter_dialog
{
  public:
    t_manual_regular_polygon_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                    const wxSize& size);
    ~t_manual_regular_polygon_window() override;
    void get_values(long* vertices, double* radius, double* start_angle) const;
};

// The one instance of each, made by the shape editor on first use; null
// before that and again once it is destroyed (with its parent).
extern t_manual_circle_window* g_circle_window;
extern t_manual_rectangle_window* g_rectangle_window;
extern t_manual_L_window* g_l_window;
extern t_manual_J_window* g_j_window;
extern t_manual_regular_polygon_window* g_regular_polygon_window;

#endif
