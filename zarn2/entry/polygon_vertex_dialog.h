#ifndef ZARN_ZARN2_ENTRY_POLYGON_VERTEX_DIALOG_H
#define ZARN_ZARN2_ENTRY_POLYGON_VERTEX_DIALOG_H

#include "geometry/string_type.h"

#include <wx/dialog.h>

struct t_interface_layout;
struct t_polygon;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxKeyEvent;

// Column positions of the vertex table.
constexpr int k_vertex_x_column = 0;
constexpr int k_vertex_y_column = 1;
constexpr int k_is_arc_column = 2;
constexpr int k_clockwise_column = 3;
constexpr int k_centre_x_column = 4;
constexpr int k_centre_y_column = 5;
constexpr int k_vertex_column_count = 6;

// Lets the user type an outline as a table of vertices, one row per vertex
// describing the edge that leaves it: straight, or an arc with a centre and a
// direction. Rows without both X and Y are skipped; the last used row closes
// onto the first. Coordinates are plain numbers in the C notation. The rows
// stay between uses until reset_grid or load_polygon. layout (not owned, may
// be null) gives the column widths applied on every show. Main thread only;
// a child of its parent.
class t_manual_polygon_window : public wxDialog
{
  public:
    t_manual_polygon_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                            const wxSize& size, t_interface_layout* layout);
    ~t_manual_polygon_window() override;

    // One empty row.
    void reset_grid();
    // One row per vertex ("%g" numbers; Is arc "1" or "0"; for arcs Clockwise
    // "1" or empty and the centre). A null or empty polygon gives one empty
    // row. Returns 1.
    int load_polygon(const t_polygon* polygon);
    // Replaces polygon's contour with the used rows; true when that gives two
    // or more vertices.
    bool get_polygon(t_polygon& polygon) const;
    // The row-label width and the column widths into the layout's vertex
    // table widths.
    void store_column_widths(t_interface_layout& layout) const;
    // Raises widths below 25 in layout, then applies them to the table.
    void apply_column_widths(t_interface_layout& layout);

    // The vertex table; a child of the dialog.
    wxGrid* vertex_grid() const { return grid; }

  private:
    void on_add(wxCommandEvent& event);
    void on_insert(wxCommandEvent& event);
    void on_delete(wxCommandEvent& event);
    void on_clear(wxCommandEvent& event);
    void on_grid_key_down(wxKeyEvent& event);
    void on_cell_left_click(wxGridEvent& event);
    void on_show(wxShowEvent& event);
    void on_ok(wxCommandEvent& event);
    void append_row();
    // False after showing the first unreadable cell.
    bool validate();

    t_interface_layout* layout;
    // Children of the dialog, destroyed with it.
    wxButton* add_button;
    wxButton* delete_button;
    wxButton* insert_button;
    wxButton* clear_button;
    wxGrid* grid;
};

// prefix, "_", the local time as in default file names ("%Y_%m_%d_%H_%M_%S"),
// "_" and the C library's next pseudo-random number in decimal. Advances
// that generator.
t_string make_unique_name(const char* prefix);

// Made by the shape editor on first use; null before that and again once it
// is destroyed (with its parent).
extern t_manual_polygon_window* g_polygon_window;

#endif
