#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_ZARN_WINDOW_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_ZARN_WINDOW_H

#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/entry/grid_widths.h"

#include <wx/dialog.h>

class t_optimizer;
class wxButton;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxShowEvent;
class wxSizeEvent;
struct t_interface_layout;
struct t_interface_settings;
struct t_measure;
struct t_part;
struct t_parts_list;
struct t_statistics_print_options;
struct t_stock_item;
struct t_stock_list;

// The statistics of the last run: seven read-only tables on the pages of a
// notebook (utilized parts, utilized sheets, the cuts of every rectangular
// sheet, reused waste, disposed scrap, figures per material and a column of
// totals), refilled from the controller's result summaries every time the
// window is shown. Save writes chosen tables as a CSV file, Print prints the
// current page's table, and the cuts table's popup menu copies one cell.
//
// The optimizer, the interface settings (grid font, the Save options) and
// the window layout (column widths and the column switches of the main
// grids) are borrowed and must outlive the window; the window reads the
// optimizer's lists without a lock, so no run may write them while it shows.
// Column widths are applied from the layout on every show, those still at
// their defaults fitted to the labels of the moment, and written back only by
// store_column_widths, which the opener calls after OK. A modal
// dialog, made once by its opener and destroyed with its parent. Main thread
// only.
class t_statistics_zarn_window : public wxDialog
{
  public:
    t_statistics_zarn_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                             const wxSize& size, const t_optimizer& optimizer, t_interface_settings& settings,
                             t_interface_layout& layout);
    ~t_statistics_zarn_window() override;
    t_statistics_zarn_window(const t_statistics_zarn_window&) = delete;
    t_statistics_zarn_window& operator=(const t_statistics_zarn_window&) = delete;

    // Every grid's row-label width and column widths into its width list of
    // layout (a hidden column stores 0; a width only fitted to the labels
    // keeps the default, so that the next show fits it to its language).
    void store_column_widths(t_interface_layout& layout) const;

    // The table of a page (k_statistics_*_page); null for another index.
    wxGrid* page_grid(int page) const;
    wxNotebook* page_notebook() const { return notebook; }
    // The tables the Save command writes.
    const t_statistics_print_options& save_options() const;

    // statistics_window_rows.cpp: row helpers the refill does not use.
    // Every entry of the list placed in the parts or sheets table in list
    // order, each as one row is placed by the refill: into the first row whose
    // Length and Width are blank, else into a new last row.
    void add_part_rows(const t_parts_list& parts);
    void add_stock_rows(const t_stock_list& stock);
    // Empties every cell of the parts or sheets table, gives its first rows
    // (as many as the table has columns) the system's button-text colour and
    // the Shape cell of every row a fresh shape renderer without shape; the
    // rows stay. The grid repaints once.
    void reset_parts_table();
    void reset_stock_table();

  private:
    // statistics_window_layout.cpp: the controls.
    void build_layout();
    wxGrid* add_page_grid(int columns, int rows);

    // statistics_window_fill.cpp: the refill on every show.
    void on_show(wxShowEvent& event);
    void apply_texts();
    void apply_grid_font();
    void clear_tables();
    void fill_stock_table();
    void fill_parts_table();
    void fill_cuts_table();
    void fill_waste_tables();
    void fill_materials_and_totals();
    void apply_column_widths(t_interface_layout& layout);
    void apply_parts_column_visibility();
    void apply_stock_column_visibility();
    int add_part_row(const t_part& part);
    int add_stock_row(const t_stock_item& item);
    void put_part_row(int row, const t_part& part);
    void put_stock_row(int row, const t_stock_item& item);

    // statistics_window_commands.cpp: Save, Print, Copy and the row heights.
    void on_save_clicked(wxCommandEvent& event);
    void OnPrintClicked(wxCommandEvent& event);
    void on_cuts_cell_right_click(wxGridEvent& event);
    void on_copy(wxCommandEvent& event);
    void on_size(wxSizeEvent& event);
    void on_cuts_col_size(wxGridSizeEvent& event);

    const t_optimizer& optimizer;
    t_interface_settings& settings;
    t_interface_layout& layout;

    // Children of the window, destroyed with it.
    wxButton* save_button;
    wxButton* print_button;
    // Owned by the window: no window owns a popup menu.
    wxMenu* popup_menu;
    // An item of popup_menu.
    wxMenuItem* copy_item;
    // Pages of the notebook, destroyed with it.
    wxGrid* utilized_parts_grid;
    wxGrid* utilized_sheets_grid;
    wxGrid* cuts_grid;
    wxGrid* reused_waste_grid;
    wxGrid* disposed_scrap_grid;
    wxGrid* materials_grid;
    wxGrid* other_statistics_grid;
    // A child of the window.
    wxNotebook* notebook;
    // The widths the last show fitted to the labels, by page.
    t_fitted_widths fitted_widths[k_statistics_page_count];
};

#endif
