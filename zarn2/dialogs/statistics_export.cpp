/*
 * Joins the statistics window to the CSV writer: each notebook page's grid gets an adapter, and
 * the seven adapters are handed over in file order with the window's save options. Nothing is
 * copied beforehand; the texts are read from the grids during the save.
 */
#include "zarn2/dialogs/statistics_export.h"

#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/dialogs/statistics_csv.h"
#include "zarn2/dialogs/statistics_grid_table.h"
#include "zarn2/dialogs/statistics_zarn_window.h"

#include <wx/grid.h>

bool export_statistics_csv(const t_statistics_zarn_window& window, const wxString& path, char separator)
{
    // The grid is dereferenced unchecked, so page_grid must give one for each of the seven pages.
    const t_statistics_grid_table parts(*window.page_grid(k_statistics_parts_page));
    const t_statistics_grid_table sheets(*window.page_grid(k_statistics_sheets_page));
    const t_statistics_grid_table cuts(*window.page_grid(k_statistics_cuts_page));
    const t_statistics_grid_table reused(*window.page_grid(k_statistics_reused_waste_page));
    const t_statistics_grid_table scrap(*window.page_grid(k_statistics_disposed_scrap_page));
    const t_statistics_grid_table materials(*window.page_grid(k_statistics_materials_page));
    const t_statistics_grid_table other(*window.page_grid(k_statistics_other_page));
    // Holds only pointers to the locals above, which live until the save has returned.
    const t_statistics_csv_tables tables = {&parts, &sheets, &cuts, &reused, &scrap, &materials, &other};
    return save_statistics_csv(path.utf8_string().c_str(), tables, window.save_options(), separator);
}
