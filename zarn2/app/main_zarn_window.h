#ifndef ZARN_ZARN2_APP_MAIN_ZARN_WINDOW_H
#define ZARN_ZARN2_APP_MAIN_ZARN_WINDOW_H

#include <wx/frame.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <cstdint>

class t_export_dxf_options_window;
class t_nesting_thread;
struct t_diagram_view;
struct t_sheet_result;
struct t_polygon;
struct t_nest_sheet;
struct t_nest_part;
struct t_layout_edit_bridge;
struct t_circle;
class t_piece_properties_window;
class t_insert_piece_rectangular_window;
class t_parts_grid;
class t_screen_shape;
class t_stock_grid;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxDC;
class wxFileDialog;
class wxGrid;
class wxGridEvent;
class wxIcon;
class wxImage;
class wxImageList;
class wxKeyEvent;
class wxMenu;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxNotebook;
class wxPaintEvent;
class wxPanel;
class wxScrolledWindow;
class wxShowEvent;
class wxSplitterWindow;
class wxStaticText;
class wxThreadEvent;
class wxToggleButton;
class wxWrapSizer;

// The program's one frame (g_main_window): the data and results sides, the
// run of an optimisation on a worker thread and the commands. Made by the
// interactive start-up; its close handler stops a run, asks whether to save
// changed parts, saves the stock library, stores the window state, waits
// until the worker has gone and destroys the frame, which ends the event
// loop.
//
// Every control pointer is a child of the frame, destroyed with it, and null
// until the layout builder makes it; every step that uses a control skips it
// while it is null. The popup menus, the image list and the file dialogs are
// owned here and deleted by the close handler.
//
// Threads: everything runs on the main thread, except that the worker clears
// worker_thread under thread_lock when it ends and queues the two run events
// to the frame.
class t_main_zarn_window : public wxFrame
{
  public:
    t_main_zarn_window(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~t_main_zarn_window() override;

    // ---- the run in progress (guarded by thread_lock)
    t_nesting_thread* worker_thread; // null when no worker runs; cleared by the worker's destructor
    wxCriticalSection thread_lock;
    // Main thread only: set when Start has begun a run (its worker started,
    // or waiting to start), cleared when its finished event is handled or
    // the waiting start is cancelled. The worker empties worker_thread before
    // that event is handled, so only this tells that the run's results and
    // events are still to come.
    bool run_going;
    // Main thread only: set while a Start waits, its progress dialog shown,
    // for the worker of the run before to be gone (that worker frees the
    // run's memory after its finished event); the progress look starts the
    // new run's worker once worker_thread is empty. The window answers
    // meanwhile; the dialog's Cancel or a close drops the waiting start.
    bool worker_start_pending = false;
    // Set by the close handler once the save question is answered: the run
    // handlers then return at once, and the frame goes as soon as the worker
    // has ended.
    bool closing;
    // Main thread only: while a run goes, moves the progress dialog's gauge
    // when the worker has reported since the last look (progress_seen, the
    // worker's count then). The worker queues nothing per report, so the
    // window looks on its own time.
    wxTimer progress_timer;
    uint32_t progress_seen;

    // ---- controls
    t_parts_grid* parts_grid;
    t_stock_grid* stock_grid;
    wxButton* save_parts_button;
    wxButton* accept_button;
    wxStaticText* parts_caption;
    wxStaticText* parts_file_label;
    wxCheckBox* parts_shape_check;
    wxCheckBox* parts_sizes_check;
    wxCheckBox* parts_mirror_check;
    wxCheckBox* parts_customer_check;
    wxCheckBox* parts_color_check;
    wxCheckBox* parts_use_it_check;
    wxCheckBox* stock_shape_check;
    wxCheckBox* stock_sizes_check;
    wxCheckBox* stock_priority_check;
    wxCheckBox* stock_use_it_check;
    wxCheckBox* two_panels_check;
    wxSplitterWindow* main_splitter; // data side beside the results side
    wxSplitterWindow* data_splitter; // parts panel over stock panel
    wxPanel* data_side_panel;
    wxPanel* results_side_panel;
    wxNotebook* view_notebook; // two pages in the tabbed arrangement, else none
    wxImageList* tab_images;   // owned
    wxScrolledWindow* results_panel;
    wxBoxSizer* results_sizer;
    wxToggleButton* current_result_button;
    wxPanel* diagram_panel;
    wxStaticText* position_label; // coordinates_label
    int32_t context_row;

    // ---- diagram state
    double view_offset_x;         // diagram_origin_x: pixel of model x 0
    double view_offset_y;         // diagram_origin_y: pixel of model y 0
    double pan_base_x;            // saved_origin_x: the offsets when the pan began
    double pan_base_y;            // saved_origin_y
    uint8_t colour_view;          // 1: parts filled with their colours
    t_screen_shape* drag_outline; // outline of a piece being dragged, owned; null when none

    // ---- popup menus and file dialogs, owned
    wxMenu* parts_grid_menu;
    wxMenu* stock_grid_menu;
    wxMenu* piece_menu;
    wxMenu* area_menu; // insert_piece_menu
    wxMenu* cut_menu;
    wxMenu* movable_cut_menu; // cut_direction_menu
    wxFileDialog* load_parts_dialog;
    wxFileDialog* import_stock_dialog;
    wxFileDialog* save_parts_dialog;
    wxFileDialog* open_files_dialog;
    wxFileDialog* save_files_dialog;
    wxFileDialog* save_picture_dialog;
    wxFileDialog* save_dxf_dialog;

    // ---- frame (main_zarn_window.cpp)
    void on_size(wxSizeEvent& event);
    // Lays the frame out: with whole, every panel again with its best sizes
    // forgotten (after new captions), else the frame's own sizer. While the
    // toolkit gives the frame a placeholder client area of a pixel or two,
    // it is laid out in the client area it last had, and whole again at the
    // first size event that gives it room.
    void lay_out_frame(bool whole);
    // True when the frame is as large as the work area of its screen.
    bool fills_work_area() const;
    // True once the toolkit has laid the frame out in a size with room, the
    // size the X server gave it, instead of its placeholder of a pixel or
    // two while the window manager maps it. The frame's client size has room
    // before that: it is the size asked for.
    bool has_room_of_its_own() const;
    void on_show(wxShowEvent& event);
    void on_exit_command(wxCommandEvent& event);
    // Enables the parts Save button exactly when the parts grid is marked modified.
    void enable_save_parts_button();

    // ---- close (main_window_close.cpp)
    void OnMainWindowClose(wxCloseEvent& event);
    // Copies column widths, sash positions and the column and 2 Panels
    // switches into g_interface_layout.
    void store_interface_state();

    // ---- interface texts and layout, and the run's events (interface_texts.cpp,
    // run_control.cpp)
    void apply_language_texts();
    void apply_interface_layout();
    void apply_view_options_and_grid_font();
    void on_progress_tick(wxTimerEvent& event);
    void on_finished_event(wxThreadEvent& event);
    // There are results to list, show and accept: rectangular or true-shape
    // sheets. Bar results are written along with a project but not listed.
    bool has_results() const;
    void clear_results();
    void update_result_controls();
    void update_accept_button();
    void save_parts();
    // Writes the stock grid's rows to the stock library and a time-stamped
    // copy of them to the backup folder; the library is left alone while
    // stock_library_unread is set. Returns the backup copy's path ("" without
    // a backup folder); backup_written, when given, receives whether it was
    // written.
    wxString save_stock_library(bool* backup_written = nullptr);
    // Set by the start-up when the stock library exists but could not be
    // read (for want of memory, or as a file that did not open or parse), or
    // read with rows left out: the session never writes it, so that the
    // user's library is not replaced by the list without its rows.
    bool stock_library_unread = false;
    // Set once the session has changed the stock list: an edit of the stock
    // grid that reached a save, Accept, Undo Accept, Import, or a project's
    // stock loaded. The close of a session that does not write the library
    // then tells where that stock went.
    bool stock_list_changed = false;

    // ---- layout, results strip and diagram panel (main_window_layout.cpp,
    // results_strip.cpp, diagram_view.cpp, result_commands.cpp)
    wxPanel* main_tools_panel = nullptr;
    wxButton* start_button = nullptr;
    wxButton* project_button = nullptr;
    wxButton* settings_button = nullptr;
    wxButton* interface_button = nullptr;
    wxButton* about_button = nullptr;
    wxButton* updates_button = nullptr;
    wxButton* new_parts_button = nullptr;
    wxButton* load_parts_button = nullptr;
    wxButton* save_parts_as_button = nullptr;
    wxButton* print_parts_button = nullptr;
    wxStaticText* stock_caption = nullptr;
    wxButton* clear_stock_button = nullptr;
    wxButton* print_stock_button = nullptr;
    wxButton* import_stock_button = nullptr;
    wxPanel* result_tools_panel = nullptr;
    wxButton* save_picture_button = nullptr;
    wxButton* export_dxf_button = nullptr;
    wxButton* print_image_button = nullptr;
    wxButton* preview_image_button = nullptr;
    wxButton* statistics_button = nullptr;
    wxPanel* view_options_panel = nullptr;
    wxWrapSizer* view_options_sizer = nullptr;
    wxCheckBox* piece_size_box = nullptr;  // Piece's size
    wxCheckBox* waste_size_box = nullptr;  // Waste's size
    wxCheckBox* piece_label_box = nullptr; // Piece's label
    wxCheckBox* color_box = nullptr;
    wxButton* reset_view_button = nullptr; // Original
    wxCheckBox* move_piece_box = nullptr;
    wxPanel* status_panel = nullptr;
    // The Export DXF command's options dialog, a child of the frame made on first use.
    t_export_dxf_options_window* export_dxf_options_dialog = nullptr;
    // Pixels of the diagram's pointer: last press, last motion, during a drag.
    int32_t press_x = 0;
    int32_t press_y = 0;
    int32_t last_x = 0;
    int32_t last_y = 0;
    int32_t drag_x = 0;
    int32_t drag_y = 0;
    // The rectangle of the rectangular piece being dragged, taken when it was grabbed.
    int32_t marker_x = 0;
    int32_t marker_y = 0;
    int32_t marker_width = 0;
    int32_t marker_height = 0;
    int32_t selected_cut = -1; // cut under the last right click; -1 none

    // The control tree, its popup menus and file dialogs; once, from the constructor.
    void build_layout(const wxIcon& icon);
    void build_data_side();
    void build_results_side();
    void build_result_tools(wxPanel* panel);
    void build_view_options(wxPanel* panel);
    void build_main_tools(wxPanel* panel);
    // Lays the results side out again after a caption of the result tools
    // changed or view options were shown or hidden: their rows may wrap onto
    // another number of lines.
    void lay_out_result_rows();
    // Tabs ("Data", "Results") when in_tabs, else the two panels side by side.
    // Going into tabs keeps the data side's width the user had side by side
    // as the width to store.
    void arrange_panels(bool in_tabs);
    // The least width of the data side: every control of the parts and stock
    // panels gets the width it needs, their rows wrapping as far as they can.
    int least_data_width() const;
    // The stored width of the data side ("BasicDataWidth"), first raised to
    // least_data_width() when below it: a width that would squeeze the
    // panels' controls is no width to show (or to store again).
    int stored_data_width();
    void on_two_panels_toggled(wxCommandEvent& event);
    void on_notebook_page_changed(wxBookCtrlEvent& event);

    // The results strip: one toggle button per true-shape, then rectangular
    // result; exactly one pressed. show_result draws entry index fitted.
    void fill_results_list();
    void show_result(int index);
    void on_result_button(wxCommandEvent& event);

    // The diagram panel.
    void on_diagram_paint(wxPaintEvent& event);
    void on_diagram_size(wxSizeEvent& event);
    void on_diagram_wheel(wxMouseEvent& event);
    void on_show_piece_size(wxCommandEvent& event);  // on_show_piece_size_toggled
    void on_show_waste_size(wxCommandEvent& event);  // on_show_waste_size_toggled
    void on_show_piece_label(wxCommandEvent& event); // on_show_piece_label_toggled
    void on_show_color(wxCommandEvent& event);       // on_show_colors_toggled
    void on_reset_view(wxCommandEvent& event);       // on_reset_zoom_clicked
    void on_true_shape_option(wxCommandEvent& event);
    // The diagram's shared steps: the whole drawing of the shown sheet with
    // its texts for a panel of width x height measured on dc; the texts only;
    // the fit scale; the offsets that put the drawing's least corner at the
    // margin; the zoom from the fit scale and the zoom step.
    void rebuild_diagram(wxDC& dc, int32_t width, int32_t height);
    void rebuild_diagram_texts(wxDC& dc, int32_t width, int32_t height);
    void fit_diagram(int32_t width, int32_t height);
    void place_diagram();
    void apply_diagram_zoom();
    // Paints what the panel shows, with the drag marker, into dc.
    void paint_diagram(wxDC& dc, int32_t width, int32_t height);
    // The drag marker, moved by (dx, dy), over the painted picture.
    void draw_circle_marker(wxImage& picture, int32_t dx, int32_t dy);
    void draw_polygon_marker(wxImage& picture, int32_t dx, int32_t dy);
    void draw_rect_marker(wxImage& picture, bool turned, int32_t dx, int32_t dy);

    // The result commands on the shown sheet.
    void on_save_picture_clicked(wxCommandEvent& event);
    void on_export_dxf_clicked(wxCommandEvent& event);
    void OnPrintImageClicked(wxCommandEvent& event);
    void on_print_preview_image_clicked(wxCommandEvent& event);

    // Handlers the layout binds; their bodies live with their commands.
    void on_start(wxCommandEvent& event);
    void on_project(wxCommandEvent& event);
    void on_settings(wxCommandEvent& event);
    void on_interface(wxCommandEvent& event);
    // What OK in the Interface dialog applies from the interface settings:
    // the language's texts to every control of the frame, the grid font to
    // both grids, whose columns still at their default width take the room
    // of their new labels, and the drawing font's margin to the diagram,
    // drawn again. The dialogs kept between openings fit themselves to the
    // new texts when they are next shown.
    void apply_interface_settings();
    void on_about(wxCommandEvent& event);
    void on_updates(wxCommandEvent& event);
    void on_new_parts(wxCommandEvent& event);
    void on_load_parts(wxCommandEvent& event);
    void on_save_parts(wxCommandEvent& event);
    void on_save_parts_as(wxCommandEvent& event);
    void on_print_parts(wxCommandEvent& event);
    void on_parts_shape_column_toggled(wxCommandEvent& event);
    void on_parts_size_columns_toggled(wxCommandEvent& event);
    void on_parts_mirror_column_toggled(wxCommandEvent& event);
    void on_parts_customer_column_toggled(wxCommandEvent& event);
    void on_parts_color_column_toggled(wxCommandEvent& event);
    void on_parts_use_it_column_toggled(wxCommandEvent& event);
    void on_parts_cell_left_click(wxGridEvent& event);
    void on_parts_grid_right_click(wxGridEvent& event); // on_parts_cell_right_click
    void on_parts_cell_changing(wxGridEvent& event);
    void on_parts_grid_key_down(wxKeyEvent& event);
    void on_delete_parts_row(wxCommandEvent& event);
    void on_copy_parts_cells(wxCommandEvent& event);
    void on_paste_parts_cells(wxCommandEvent& event);
    void on_clear_stock(wxCommandEvent& event);
    void on_print_stock(wxCommandEvent& event);
    void on_import_stock(wxCommandEvent& event);
    void on_stock_shape_column_toggled(wxCommandEvent& event);
    void on_stock_size_columns_toggled(wxCommandEvent& event);
    void on_stock_priority_column_toggled(wxCommandEvent& event);
    void on_stock_use_it_column_toggled(wxCommandEvent& event);
    void on_stock_cell_changing(wxGridEvent& event);
    void on_stock_cell_left_click(wxGridEvent& event);
    void on_stock_cell_right_click(wxGridEvent& event);
    void on_stock_grid_key_down(wxKeyEvent& event);
    // A left click on a label of either grid (rows, columns or the corner).
    void on_grid_label_left_click(wxGridEvent& event);
    void on_delete_stock_row(wxCommandEvent& event);
    void on_copy_stock_cells(wxCommandEvent& event);
    void on_paste_stock_cells(wxCommandEvent& event);
    void on_accept(wxCommandEvent& event);
    void on_statistics(wxCommandEvent& event);
    void on_move_pieces_toggled(wxCommandEvent& event);
    void on_diagram_motion(wxMouseEvent& event);
    void on_diagram_left_down(wxMouseEvent& event);
    void on_diagram_left_up(wxMouseEvent& event);
    void on_diagram_right_up(wxMouseEvent& event);
    void on_diagram_capture_lost(wxMouseCaptureLostEvent& event);
    void on_delete_piece(wxCommandEvent& event);
    void on_insert_piece(wxCommandEvent& event);
    void on_piece_properties(wxCommandEvent& event);
    void on_delete_cut(wxCommandEvent& event);
    void on_change_cut_direction(wxCommandEvent& event);

    // ---- grid, project and dialog commands (grid_commands.cpp,
    // project_commands.cpp, dialog_commands.cpp, update_check.cpp)
    // Load project: file, the parts question, the probe and the sections to
    // read; then the grids, the results strip and the result state.
    void load_project();
    // Save project with the sections the user chooses.
    void save_project();
    // Save project with every section, the project information and the
    // interface settings.
    void save_project_everything();
    // The special cells of the parts grid, each with the grid row.
    void choose_part_color(int row);
    void edit_parts_shape_cell(int row);
    void toggle_parts_use_it(int row);
    void toggle_parts_mirroring(int row);
    // After an edit of a grid: the results go, the grid's modified mark is
    // set and the result controls follow.
    void reset_results_after_edit(uint8_t& grid_modified);
    // Runs the shape editor on the row's Shape cell of grid; true when the
    // row took the editor's outlines (OK).
    bool edit_shape_cell(wxGrid* grid, int row, int shape_column, int length_column, int width_column,
                         int quantity_column);
    // Bound to nothing: the part of the parts grid's cursor row alone on the
    // first sheet, its sheets in the results strip.
    void prepare_single_part_nesting();
    // The shown sheet drawn again at the current zoom and fit, after a colour
    // or the texts changed.
    void redraw_shown_sheet();
    // What the window's last Copy put on the clipboard, from either grid
    // ("" before the first): a paste of it is no text from elsewhere.
    wxString copied_text;

    // ---- hand editing of the diagram (diagram_editing.cpp, diagram_mouse.cpp,
    // diagram_popup.cpp, insert_piece_command.cpp)
    // The link to g_layout_editor, made on first use and deleted with the frame.
    t_layout_edit_bridge* edit_bridge = nullptr;
    // Made on first use; children of the frame, destroyed with it.
    t_piece_properties_window* piece_properties_dialog = nullptr;
    t_insert_piece_rectangular_window* insert_piece_dialog = nullptr;
    // No run is going and there are results (has_results).
    bool idle_with_results() const;
    // Idle with results, Move piece ticked, the shown sheet (rectangular or
    // true-shape) not accepted and the results computed, not loaded.
    bool hand_editing_allowed() const;
    // The panel's pan and zoom for the hit tests.
    t_diagram_view diagram_hit_view() const;
    t_layout_edit_bridge& layout_bridge();
    // The sheet's own integer units for an edit; "Out of range!" and false
    // when a value does not fit them.
    bool prepare_sheet_units(const t_sheet_result& sheet);
    // Full rebuild of the shown sheet's drawing at the panel's size, and a repaint.
    void redraw_edited_sheet();
    // Shows menu at the pointer and runs the chosen command; no insertion is
    // pending afterwards.
    void run_diagram_popup(wxMenu* menu);
    // Whether the pixel lies in the part's outline as drawn.
    bool hit_test_nest_part(int32_t x, int32_t y, const t_nest_part& part);
    void make_piece_marker();
    void make_part_outline_polygon(const t_polygon& outline);
    void make_part_outline_circle(const t_circle& circle);
    // The drop of a dragged true-shape part or rectangular piece.
    void drop_nest_part();
    void drop_rectangular_piece();
    // The two branches of Insert piece.
    void insert_rectangular_piece(t_sheet_result& sheet);
    void insert_true_shape_part(t_nest_sheet& sheet);

    // ---- run control, texts and list files
    // list_files.cpp: the parts panel's New, Load, Save and Save as, the
    // stock panel's Clear and Import, and the stock library.
    // Asks whether to save the changed parts list (when the grid is marked
    // modified); Yes saves. False on Cancel: the command goes no further.
    bool ask_to_save_parts();
    // Asks for a name (a fresh proposal each time; ".xml" added when the
    // name has none) and writes the parts grid there; the path becomes the
    // current parts file only when it was written.
    void save_parts_under_new_name();
    // Writes the parts grid to path in the form of its extension (xml, or
    // csv for the ";" text form) and clears the grid's mark. Anything that
    // leaves the file unwritten is reported and returns false, the mark set.
    // A text file written without some of what the parts hold (a grain, a
    // shape, ...) is followed by an "Info" box naming those fields.
    bool write_parts_list_file(const wxString& path);
    // The current parts file in the caption's tool tip and the file label.
    void show_parts_file(const wxString& path);
    // Deletes that parts row when both its sizes are filled.
    void delete_parts_row(int row);
    // run_control.cpp: Start, which is also Stop; with a run going it only
    // asks the controller to stop.
    void start();
    // Makes the run's worker, puts it in worker_thread and starts it. When it
    // does not start, logs "Can't create the analyzer!", ends the run
    // (run_going cleared, standard cursor) and returns false.
    bool launch_worker();
    // The start that waits for the last worker: drops it (nothing runs; the
    // progress dialog is taken down by its idle handler) and gives the
    // window its cursor back.
    void cancel_waiting_start();
    // The progress dialog's Cancel (the button, Escape, or its Close): drops
    // a start that still waits for the last worker.
    void on_progress_dialog_cancel(wxCommandEvent& event);
    // The progress dialog's idle time while its modal loop runs: ends the
    // dialog when the run is already over. The run's finished event can come
    // before the loop runs (the dialog then is not modal yet and nothing
    // ends it); this makes the dialog's end independent of that order.
    void on_progress_dialog_idle(wxIdleEvent& event);
    // One step of the gauge when the worker has reported since the last look.
    void show_progress();
    // The outcome of the finished run as an information message.
    void report_run_outcome();
    // Enables the view options exactly when a result is listed.
    void update_view_controls();
    // Both grids emptied and filled from the controller's lists.
    void reload_grids();
    void disable_inputs();
    void enable_inputs();
    void enable_inputs_as(bool enable);
    // interface_texts.cpp: the five view options back into the settings.
    void store_view_options();

  private:
    // The last client area of the frame with room to lay out in.
    wxSize last_room;
    // Set while the frame, laid out in last_room, waits for a client area
    // of its own with room.
    bool layout_waiting = false;
    // Set while that layout is queued to run after the size event.
    bool layout_queued = false;
    // Set once the first show has given the controls their captions.
    bool captions_given = false;
    // Gives the splitters the stored sash positions, once, when the frame
    // is maximised and its controls have their captions.
    void apply_stored_sashes();
    // Ends the worker, if any, and waits until it has cleared worker_thread.
    void wait_for_worker();
    // Whether a worker is in worker_thread: running, or freeing its run
    // once its finished event is queued.
    bool worker_in_slot();
    // Waits until the worker, if any, has cleared worker_thread.
    void wait_until_worker_gone();
    // Deletes the popup menus, the drag outline, the image list and the file dialogs.
    void delete_owned_helpers();
};

// Set once the stored sash positions have been applied (at the first size
// event of the maximised frame); never cleared.
extern uint8_t g_sashes_applied;

#endif
