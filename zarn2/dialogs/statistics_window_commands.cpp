/*
 * Handles what the user does in the statistics window: saving as CSV, printing the page in front,
 * copying a cuts cell and resizing. Saving runs through the options dialog, the file choice and
 * the export, and stops quietly when either dialog is cancelled. Copying takes two events: the
 * right click notes the cell and opens the menu, and the menu command reads the noted cell.
 */
#include "zarn2/dialogs/statistics_zarn_window.h"

#include "geometry/wx/time_stamp_text.h"
#include "project/settings/interface_settings.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/dialogs/statistics_export.h"
#include "zarn2/dialogs/statistics_window_services.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/print_statistics_options_window.h"
#include "zarn2/print/printout_grid.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/notebook.h>

namespace
{

constexpr char k_csv_separator = ';';
const wxPoint k_options_position(50, 50);
const wxSize k_options_size(450, 340);

// The cuts cell last right-clicked; Copy reads it. It outlives the window's
// refills, like the window itself.
int g_clicked_row = 0;
int g_clicked_col = 0;

} // namespace

void t_statistics_zarn_window::on_save_clicked(wxCommandEvent&)
{
    // Created at the first save and reused from then on, with this window as its parent.
    if (g_print_statistics_options_dialog == nullptr)
        g_print_statistics_options_dialog = new t_print_statistics_options_window(
            this, "Print Statistics Options", k_options_position, k_options_size);
    t_print_statistics_options_window* options = g_print_statistics_options_dialog;
    // Loaded before each showing, so ticks from a cancelled dialog do not linger.
    options->set_options(settings.print_statistics_options_2d);
    options->Centre(wxBOTH);
    if (options->ShowModal() != wxID_OK)
        return;
    // Stored before the file is chosen: the ticks are kept even if the file choice is cancelled,
    // and the export reads them back through save_options.
    options->get_options(settings.print_statistics_options_2d);

    const wxString default_name = wxString::FromUTF8(g_txt_statistics) + "_" + make_timestamp_text();
    const wxString path = choose_file_to_save(this, "Save files", "CSV files (.csv)|*.csv", default_name);
    if (path.empty())
        return;
    if (!export_statistics_csv(*this, path, k_csv_separator))
        show_message_box(wxString::FromUTF8(g_txt_cannot_save_file), "Info", wxOK, nullptr);
}

void t_statistics_zarn_window::OnPrintClicked(wxCommandEvent&)
{
    const int page = notebook->GetSelection();
    wxGrid* grid = page_grid(page);
    if (grid == nullptr || grid->GetNumberRows() < 1)
        return;
    // The tab's caption, in the current language, becomes the printout's title. The printout lives
    // only until this method returns.
    t_printout_grid printout(grid, notebook->GetPageText(page));
    print_with_report(this, printout);
}

void t_statistics_zarn_window::on_cuts_cell_right_click(wxGridEvent& event)
{
    // Noted before the menu opens, because on_copy runs from that menu.
    g_clicked_row = event.GetRow();
    g_clicked_col = event.GetCol();
    popup_statistics_menu(cuts_grid, popup_menu);
}

void t_statistics_zarn_window::on_copy(wxCommandEvent&)
{
    // The clicked cell survives refills, which may leave fewer rows.
    if (g_clicked_row < 0 || g_clicked_col < 0 || g_clicked_row >= cuts_grid->GetNumberRows() ||
        g_clicked_col >= cuts_grid->GetNumberCols())
        return;
    wxGridTableBase* table = cuts_grid->GetTable();
    // The table is tested first, so the clipboard is never left open by an early return.
    if (table == nullptr || !wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(table->GetValue(g_clicked_row, g_clicked_col)));
    wxTheClipboard->Close();
}

void t_statistics_zarn_window::on_size(wxSizeEvent& event)
{
    // Keeps the wrapped cuts texts at their full height.
    if (cuts_grid != nullptr)
        cuts_grid->AutoSizeRows(true);
    // Lets the default handling go on and lay out the children in the new size.
    event.Skip();
}

void t_statistics_zarn_window::on_cuts_col_size(wxGridSizeEvent& event)
{
    // The other columns do not hold the long wrapped texts, so their widths leave the row heights
    // alone.
    if (event.GetRowOrCol() == k_cuts_cuts)
        cuts_grid->AutoSizeRows(true);
    event.Skip();
}
