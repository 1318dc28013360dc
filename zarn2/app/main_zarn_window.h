#ifndef ZARN_ZARN2_APP_MAIN_ZARN_WINDOW_H
#define ZARN_ZARN2_APP_MAIN_ZARN_WINDOW_H

#include <wx/frame.h>
#include <wx/thread.h>

#include <cstdint>

class t_nesting_thread;
class t_parts_grid;
class t_screen_shape;
class t_stock_grid;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxFileDialog;
class wxGrid;
class wxIcon;
class wxImageList;
class wxMenu;
class wxNotebook;
class wxPanel;
class wxScrolledWindow;
class wxShowEvent;
class wxSplitterWindow;
class wxStaticText;
class wxThreadEvent;
class wxToggleButton;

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
    // Set by the close handler once the save question is answered: the run
    // handlers then return at once, and the frame goes as soon as the worker
    // has ended.
    bool closing;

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
    wxStaticText* coordinates_label;
    int32_t context_row;

    // ---- diagram state
    double diagram_origin_x;
    double diagram_origin_y;
    double saved_origin_x;
    double saved_origin_y;
    uint8_t colour_view;          // 1: parts filled with their colours
    t_screen_shape* drag_outline; // outline of a piece being dragged, owned; null when none

    // ---- popup menus and file dialogs, owned
    wxMenu* parts_grid_menu;
    wxMenu* stock_grid_menu;
    wxMenu* piece_menu;
    wxMenu* insert_piece_menu;
    wxMenu* cut_menu;
    wxMenu* cut_direction_menu;
    wxFileDialog* load_parts_dialog;
    wxFileDialog* import_stock_dialog;
    wxFileDialog* save_parts_dialog;
    wxFileDialog* open_files_dialog;
    wxFileDialog* save_files_dialog;
    wxFileDialog* save_picture_dialog;
    wxFileDialog* save_dxf_dialog;

    // ---- frame (main_zarn_window.cpp)
    void on_size(wxSizeEvent& event);
    void on_show(wxShowEvent& event);
    void on_exit_command(wxCommandEvent& event);
    // Enables the parts Save button exactly when the parts grid is marked modified.
    void enable_save_parts_button();

    // ---- close (main_window_close.cpp)
    void OnMainWindowClose(wxCloseEvent& event);
    // Copies column widths, sash positions and the column and 2 Panels
    // switches into g_interface_layout.
    void store_interface_state();

    // ---- later pieces of the window (main_window_pending.cpp); each does
    // nothing yet
    void build_layout(const wxIcon& icon);
    void apply_language_texts();
    void apply_interface_layout();
    void apply_view_options_and_grid_font();
    void on_progress_event(wxThreadEvent& event);
    void on_finished_event(wxThreadEvent& event);
    void clear_results();
    void update_result_controls();
    void update_accept_button();
    void fill_results_list();
    void save_parts();
    void save_stock_library();

    // ---- grid, project and dialog commands (project_commands.cpp)
    // Load project: file, the parts question, the probe and the sections to
    // read; then the grids, the results strip and the result state.
    void load_project();
    // Save project with the sections the user chooses.
    void save_project();
    // Save project with every section, the project information and the
    // interface settings.
    void save_project_everything();
    // grid_commands.cpp: the special cells of the parts grid, each with the
    // grid row.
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

    // ---- run control, texts and list files
    // list_files.cpp: the parts panel's New, Load, Save and Save as, the
    // stock panel's Clear and Import, and the stock library.
    void on_new_parts(wxCommandEvent& event);
    void on_load_parts(wxCommandEvent& event);
    void on_save_parts(wxCommandEvent& event);
    void on_save_parts_as(wxCommandEvent& event);
    void on_clear_stock(wxCommandEvent& event);
    void on_import_stock(wxCommandEvent& event);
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
    bool write_parts_list_file(const wxString& path);
    // The current parts file in the caption's tool tip and the file label.
    void show_parts_file(const wxString& path);
    // Deletes that parts row when both its sizes are filled.
    void delete_parts_row(int row);

  private:
    // Ends the worker, if any, and waits until it has cleared worker_thread.
    void wait_for_worker();
    // Deletes the popup menus, the drag outline, the image list and the file dialogs.
    void delete_owned_helpers();
};

// Set once the stored sash positions have been applied (at the first size
// event of the maximised frame); never cleared.
extern uint8_t g_sashes_applied;

#endif
