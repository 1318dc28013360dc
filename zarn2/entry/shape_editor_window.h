#ifndef ZARN_ZARN2_ENTRY_SHAPE_EDITOR_WINDOW_H
#define ZARN_ZARN2_ENTRY_SHAPE_EDITOR_WINDOW_H

#include "project/job/shape_list.h"
#include "drawing/drawing.h"

#include <wx/dialog.h>

#include <cstdint>

class t_shape_importer;
enum class t_shape_picture;
class wxButton;
class wxMouseCaptureLostEvent;
class wxPaintEvent;
class wxPanel;
class wxSizeEvent;
class wxStaticText;
struct t_interface_layout;
struct t_interface_settings;
struct t_polygon;
struct t_shape;
struct t_technical_parameters;

// The program's records the editor reads and writes, none owned; each must
// outlive the editor. technical: DXF linking and the nesting precision that
// decides whether an outline is edited as a rectangle; layout: the widths of
// the vertex table; interface: the picture height and the print font.
// zoom_base: the zoom step of the fitted view (the diagram's base).
struct t_shape_editor_sources
{
    const t_technical_parameters* technical;
    t_interface_layout* layout;
    t_interface_settings* interface;
    int32_t zoom_base;
};

// The dialog in which the user builds the true shape of one part or stock
// item as a list of closed outlines: added through the outline dialogs, read
// from a DXF or polygon file, shown fitted to the drawing panel with zoom,
// pan, a highlight under the pointer and a selection; a selected outline can
// be edited or deleted, and the drawing saved as a picture, printed or
// previewed. The callers fill shapes before ShowModal and read it after OK,
// making the largest outline the part and every other a hole; OK therefore
// stays in the dialog, with a message, while an outline lies outside the
// largest one.
// View scale and offsets in pixels per model unit and pixels; model y grows
// downward on the screen. Main thread only; a child of its parent, made once
// and kept (g_manual_draw_shapes_window).
class t_manual_draw_shapes_window : public wxDialog
{
  public:
    t_manual_draw_shapes_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                const wxSize& size, long style, const t_shape_editor_sources& sources);
    ~t_manual_draw_shapes_window() override;

    // The outlines; the callers fill it before showing and read it after OK.
    t_shape_list shapes;

    // Commands, as their buttons run them (public for the callers and tests).
    void add_outline(wxButton* source);
    void edit_selected();
    void delete_selected();
    void clear_shapes();
    void show_original();
    void on_load();
    void on_save_picture();
    void save_dxf();
    void OnPrintImageClicked();
    void on_print_preview_image_clicked();
    // Clear on with entries; Edit, Delete and the shape buttons by the
    // number of selected entries (1: edit and delete, 0: add, more: kept).
    void update_buttons();
    // Button labels from the message buffers.
    void apply_texts();

    // For tests: the panel, the view and the buttons by their construction label.
    wxPanel* drawing_panel() const { return panel; }
    wxButton* button(const wxString& construction_label) const;
    double get_view_scale() const { return view_scale; }
    double get_fit_scale() const { return fit; }
    int32_t get_zoom_step() const { return zoom_step; }
    int32_t get_offset_x() const { return offset_x; }
    int32_t get_offset_y() const { return offset_y; }
    const t_drawing& get_drawing() const { return drawing; }
    wxString get_coordinates_text() const;

  private:
    // shape_editor_window.cpp: construction, painting, fitting, states.
    wxButton* make_button(wxWindow* parent, const char* label, t_shape_picture picture);
    void rebuild();
    void recompute_fit();
    void reset_zoom();
    void reset_offsets();
    void update_view_scale();
    void fit_with_zoom_reset();
    void on_paint(wxPaintEvent& event);
    void on_size(wxSizeEvent& event);
    void on_show(wxShowEvent& event);
    void on_show_refresh(wxShowEvent& event);
    void on_activate(wxActivateEvent& event);
    void on_ok(wxCommandEvent& event);
    void on_button(wxCommandEvent& event);

    // shape_editor_mouse.cpp: hover, selection, pan and zoom.
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_motion(wxMouseEvent& event);
    void on_mouse_wheel(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);

    // shape_editor_outlines.cpp: the outline dialogs.
    bool edit_polygon(t_polygon& polygon, bool* remove);
    void append_outline(t_shape* shape);

    // shape_editor_files.cpp: loading and saving.
    static void on_import_finished(void* user);
    // The block of the insert the last import refused, for its message: the
    // one place where a name read from the file becomes a wxString.
    wxString refused_block_name() const;

    t_shape_editor_sources sources;
    // Children of the dialog, destroyed with it.
    wxButton* load_button;
    wxButton* clear_button;
    wxButton* edit_button;
    wxButton* delete_button;
    wxButton* original_button;
    wxButton* print_button;
    wxButton* preview_button;
    wxButton* save_button;
    wxButton* polygon_button;
    wxButton* circle_button;
    wxButton* rectangle_button;
    wxButton* regular_polygon_button;
    wxButton* l_button;
    wxButton* j_button;
    wxStaticText* coordinates_label;
    wxPanel* panel;

    int32_t press_x;
    int32_t press_y;
    t_shape_importer* importer; // owned
    uint8_t dragging;
    double view_scale;
    double pan_origin_x;
    double pan_origin_y;
    int32_t zoom_step;
    int32_t offset_x;
    int32_t offset_y;
    t_drawing drawing;
    double fit;
    // set while the importer's completion runs: the list it fills
    t_shape_list* import_target;
};

// Made by the first caller that needs it; null before that and again once it
// is destroyed (with its parent).
extern t_manual_draw_shapes_window* g_manual_draw_shapes_window;

#endif
