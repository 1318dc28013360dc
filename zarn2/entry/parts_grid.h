#ifndef ZARN_ZARN2_ENTRY_PARTS_GRID_H
#define ZARN_ZARN2_ENTRY_PARTS_GRID_H

#include <wx/grid.h>

#include <cstdint>

struct t_parts_list;

// The parts (demand) grid of the main window. Its rows, columns and cell
// operations are still to come: for now the operations the main window calls
// do nothing. A child of its parent window, destroyed with it. Main thread
// only.
class t_parts_grid : public wxGrid
{
  public:
    explicit t_parts_grid(wxWindow* parent);

    uint8_t modified; // 1 after an edit that is not saved

    // Empties every row.
    void clear_rows();
    // Writes record i into row i; the caller clears first.
    void load_list(const t_parts_list& list);
    // Writes the current column widths back into the window layout.
    void store_column_widths();
};

#endif
