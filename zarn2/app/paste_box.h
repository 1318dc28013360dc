#ifndef ZARN_ZARN2_APP_PASTE_BOX_H
#define ZARN_ZARN2_APP_PASTE_BOX_H

#include <wx/string.h>

class wxGrid;
struct t_grid_paste;

// The lines of the boxes the parts and stock grids show after a paste or a
// typed text, from the message buffers at the moment of use: main thread
// only.

// The line a box gives a text the cell check refused, typed or pasted.
wxString refused_text_line(const wxString& text);

// The line a box gives a text that lost the characters no data file may
// hold, pasted or typed.
wxString cleaned_text_line();

// The box a paste into grid ends with, "" for none: that characters no data
// file may hold were left out; the first texts the cell check refused, each
// kept out of its cell as a typed one is; and, when name_spanning is set,
// the first quoted cells that took line ends, each by its row in list_name
// (the grid's list, "PIECES" or "STOCK"), its column's caption and the lines
// of the pasted text it took ("PIECES row # 5, Label: 1-2").
wxString paste_box_text(const wxGrid& grid, const char* list_name, const t_grid_paste& paste,
                        bool name_spanning);

#endif
